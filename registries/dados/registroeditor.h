#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <stdexcept>

#include "core/dados/db/database.h"

// A change refused with its reason; nothing was written. One refused because
// another station changed or deleted the row since it was read (porOutraEstacao)
// gives its reason as its message's headline.
class RegistroRecusado : public std::runtime_error, public CausaConhecida {
 public:
  explicit RegistroRecusado(const QString& motivo, bool porOutraEstacao = false)
      : std::runtime_error(motivo.toStdString()), porOutraEstacao_(porOutraEstacao) {}
  QString mensagem() const { return QString::fromStdString(what()); }
  QString manchete() const override { return porOutraEstacao_ ? mensagem() : QString(); }

 private:
  bool porOutraEstacao_;
};

// The record of a registry while it is edited: one row of one table, read by
// its key, with the values as they were read and as they are now.
//
// An insert writes the data columns that hold a value (a null column keeps
// the database's default) and takes the key the database gives (INSERT ...
// RETURNING). An update or a delete finds its row by the key and by the old
// value of every data column but pictures (a null matches only a null) and must
// touch exactly one row; otherwise it is refused, rolled back and reported
// (RegistroRecusado), so a row another station changed is never overwritten.
// Every write is one short transaction, committed at once.
class RegistroEditor {
 public:
  enum class Estado { Fechado, Inserindo, Editando };
  // Work done inside the write's transaction (child rows), with the record's key.
  using Complemento = std::function<void(Database& db, const QVariant& chave)>;

  RegistroEditor(QString tabela, QString chave, QStringList colunas);

  const QString& tabela() const { return tabela_; }
  const QString& colunaChave() const { return chave_; }
  const QStringList& colunas() const { return colunas_; }

  // A new empty record.
  void Novo();
  // Reads the row with this key for editing; RegistroRecusado when it no longer exists.
  void Carrega(Database& db, const QVariant& chave);
  // Drops whatever is pending.
  void Fecha();

  Estado estado() const { return estado_; }
  QVariant chave() const { return chaveValor_; }
  QVariant valor(const QString& coluna) const { return novos_.value(coluna.toUpper()); }
  QVariant valorAntigo(const QString& coluna) const { return antigos_.value(coluna.toUpper()); }
  void defineValor(const QString& coluna, const QVariant& valor);

  // Writes the pending insert or update with the complement in the same
  // transaction; returns the record's key. Afterwards the record is being
  // edited again with the written values as its old values. Throws
  // RegistroRecusado or DbError; then nothing was written and the values typed
  // are kept.
  QVariant Grava(Database& db, const Complemento& complemento = {});
  // The same write inside the caller's transaction, for a save that checks
  // the stored row there first: the key written (the record keeps its state
  // until Gravou).
  QVariant Escreve(Database& db) const;
  // After the caller committed what Escreve wrote.
  void Gravou(const QVariant& chave);
  // Deletes the loaded row (the complement runs first, in the same
  // transaction). Throws RegistroRecusado or DbError; then nothing was deleted.
  void Apaga(Database& db, const Complemento& complemento = {});

 private:
  // "C1 = :O_C1 AND C2 IS NULL ...": the old values of the data columns.
  QString CondicaoAntigos(Params& p) const;
  void ExigeUmaLinha(int linhas, const QString& operacao) const;

  QString tabela_, chave_;
  QStringList colunas_;
  Estado estado_ = Estado::Fechado;
  QVariant chaveValor_;
  QHash<QString, QVariant> antigos_, novos_;
};
