#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "core/dados/db/database.h"

// A table as two databases have it: the copy moves the columns both have,
// by name, every value bound.
struct TabelaComum {
  QString nome;
  QStringList comuns;    // columns both databases have, in the destination's order
  QStringList destino;   // every stored column of the destination's table
  QString chave;         // the destination table's one-column primary key
  bool md5 = false;      // the destination table keeps row digests

  // Reads both catalogues. origemExiste is false when the source lacks the
  // table (nothing to copy). Throws DbError when the destination lacks it.
  static TabelaComum Le(Database& destino, Database& origem, const QString& nome, bool* origemExiste = nullptr);

  // INSERT of the given columns (values from the row, or from `fixos` for the
  // columns named there, through Valores) that returns the given columns.
  QString Insercao(const QStringList& colunas, const QStringList& retorno) const;
  static Params Valores(const Row& linha, const QStringList& colunas, const QHash<QString, QVariant>& fixos = {});
};

// The values of some columns of a row as one comparable text: a null differs
// from every value, and numbers, dates and texts compare as the digest
// writes them, so that two databases' rows are matched whatever types their
// drivers hand back.
QString Identidade(const Row& linha, const QStringList& colunas);
