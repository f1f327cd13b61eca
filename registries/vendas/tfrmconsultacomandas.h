#pragma once
#include <QList>
#include <optional>

#include "core/dados/busca/pedidobusca.h"
#include "core/dados/db/database.h"
#include "core/ui/janelabase.h"

class ModeloLinhas;
class QLabel;
class QLineEdit;
class QScrollArea;
class QTableView;
class QToolButton;

// The part of the order-tab query window that the search dialog's order-tab
// target acts on: the order tabs with items laid out as boxes in rows, and
// the details of the one clicked (its items, service fee and total).
class TfrmConsultaComandas : public JanelaBase, public ReceptorBusca {
  Q_OBJECT
 public:
  explicit TfrmConsultaComandas(QWidget* pai = nullptr);

  int LarguraTela;      // the screen's width: the rows of boxes end 550 pixels before it
  int FlagUnidade = 0;  // the point-of-sale unit's flag: shows ControlesUnidade when not 0
  int IDComanda = 0;    // the order tab being viewed
  std::optional<Row> ConfigPdv;  // the point-of-sale settings read by MontaComandas

  // Moves the items of the order tab being viewed into the chosen empty one
  // (the search dialog's order-tab target) and lays the boxes out again.
  void TransfereItens(int idDestino);
  // The empty order tab chosen in the search dialog (tComandas with
  // trConsultaComandas) takes the items.
  void RecebeBusca(const EscolhaFeita& escolha) override;

  QLineEdit* edPesquisa;
  QList<QWidget*> ControlesUnidade;
  QScrollArea* sbComandas;
  QWidget* pnComandas;    // where the boxes are laid
  QToolButton* btnModelo;  // the template of the boxes' buttons
  QList<QWidget*> Detalhes;  // shown once an order tab is clicked
  QTableView* dbgItens;
  ModeloLinhas* fdqItens;
  QLabel* lbComanda;
  QLabel* lbCliente;
  QLabel* lbRegistros;
  QLabel* lbTaxas;
  QLabel* lbValorTotal;

  bool eventFilter(QObject* o, QEvent* e) override;
};

// Lays out a box with a button for every order tab that matches the search
// edit, yellow while being served; the details hide until one is clicked.
void MontaComandas(TfrmConsultaComandas& f);
// The click on an order tab's box or button: shows its items, fee and total.
void ComandaClick(TfrmConsultaComandas& f, QObject* sender);
