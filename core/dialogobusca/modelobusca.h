#pragma once
#include <QStyledItemDelegate>

#include "core/dados/busca/apresentacaobusca.h"
#include "core/ui/modelolinhas.h"

// The search dialog's list: the columns of the current statement in their
// select order, shown as the kind's look says (titles, decimals, hidden
// columns, font colour, and the CPF/CNPJ and phone masks chosen row by row).
class ModeloBusca : public ModeloLinhas {
  Q_OBJECT
 public:
  // True for a row drawn apart: a summary account (INCIDE 0) of a list that marks them.
  static constexpr int PapelSintetica = ModeloLinhas::PapelValor + 1;

  explicit ModeloBusca(QObject* parent = nullptr);
  void DefineApresentacao(ApresentacaoBusca apresentacao);
  const ApresentacaoBusca& apresentacao() const { return apresentacao_; }

  // Loads a search's rows. An empty result keeps the columns of the last
  // one; true when the columns changed.
  bool Carrega(QList<Row> linhas);
  // The text the list displays for a field of a row (the field's own text
  // when the list does not show it).
  QString Exibicao(int linha, const QString& campo) const;

  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  const AjusteColuna* ajuste(const QString& campo) const;
  ApresentacaoBusca apresentacao_;
};

// Draws the rows the model marks as summary accounts in bold italic, in the grid's own font.
class DelegadoBusca : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& index) const override;
};
