#pragma once
#include <QList>
#include <QWidget>

#include "core/ui/modelolinhas.h"
#include "registries/dados/filhos.h"

class QHBoxLayout;
class QTableView;
class QToolButton;

// A child list of a registry's record: its rows in a grid, with the
// registry's own entry controls in a bar above it and a button that removes
// the current row. The pattern reads it with the record, empties it for a new
// one and writes it in the record's own transaction.
class ListaFilha : public QWidget {
  Q_OBJECT
 public:
  ListaFilha(DescricaoFilhos descricao, QList<ColunaLista> colunas, const QString& nome, QWidget* pai = nullptr);

  const DescricaoFilhos& descricao() const { return d_; }
  QTableView* grade() const { return grade_; }
  ModeloLinhas* modelo() const { return modelo_; }
  // Where the registry puts the controls that make a new row.
  QHBoxLayout* barra() const { return barra_; }
  QToolButton* botaoRemover() const { return remover_; }

  const QList<Row>& linhas() const { return modelo_->linhas(); }
  const QList<Row>& lidas() const { return lidas_; }
  // A new row made of values for the description's columns, in their order.
  void Adiciona(const QList<QVariant>& valores);
  // Removes the current row; false when the list is empty.
  bool RemoveAtual();
  bool Contem(const QString& coluna, const QVariant& valor) const;

  // The parent's rows as stored.
  void Carrega(Database& db, const QVariant& chavePai);
  // A new parent: no rows.
  void Limpa();
  // Replaces the stored rows (the record's transaction); afterwards they are the rows read.
  void Grava(Database& db, const QVariant& chavePai);
  void Gravou() { lidas_ = linhas(); }

 signals:
  void removida();

 private:
  DescricaoFilhos d_;
  QList<Row> lidas_;
  ModeloLinhas* modelo_;
  QTableView* grade_;
  QHBoxLayout* barra_;
  QToolButton* remover_;
};
