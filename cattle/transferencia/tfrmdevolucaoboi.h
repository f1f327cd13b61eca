#pragma once
#include <QList>

#include "core/ui/janelabase.h"
#include "cattle/dados/transferencia.h"

class QLabel;
class QPushButton;
class ModeloLinhas;
class QTableView;
class TfrmTransferencia;

// The transfer picker: lists the groups of one invernada with their balances
// and opens the transfer form of its kind for the chosen group. One class for
// both kinds: TfrmDevolucaoBoi (invernada) and TfrmDevolucaoBoiCat (category).
class TfrmDevolucaoBoi : public JanelaBase {
  Q_OBJECT
 public:
  TfrmDevolucaoBoi(QWidget* pai, TipoTransferencia tipo);

  // The invernada whose groups are listed; set before the picker is shown.
  int IDInvernada = 0;

  // Lists the groups again and puts the names of the first one in the labels.
  void Pesquisa();
  // Asks special permission 76, opens the transfer form for the current group
  // (when there is one) and lists the groups again.
  void btnConfirmaClick();

  const QList<Transferencia::TValoresBoi>& Grupos() const { return grupos_; }
  // The group of the current row, or -1.
  int LinhaAtual() const;
  void DefineLinhaAtual(int linha);
  TipoTransferencia Tipo() const { return tipo_; }

  QLabel* lb1;
  QLabel* lb2;
  QPushButton* btnConfirma;
  QTableView* DBGrid1;

 protected:
  void aoMostrar() override;

 private:
  TfrmTransferencia* criaTransferencia();
  TipoTransferencia tipo_;
  ModeloLinhas* modelo_;
  QList<Transferencia::TValoresBoi> grupos_;
};

// Opens the picker of the given kind for an invernada, modally; it frees itself when closed.
void AbreDevolucaoBoi(QWidget* pai, TipoTransferencia tipo, int idInvernada);
