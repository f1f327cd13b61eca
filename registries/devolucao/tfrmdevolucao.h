#pragma once
#include <QList>
#include <functional>

#include "core/dados/datasetsdocumento.h"
#include "core/ui/janelabase.h"
#include "registries/dados/devolucao.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableView;
class ModeloDevolucao;

// The return-items picker "Selecione os Itens": the items of one fiscal
// document with what each can still return; the user types the quantity
// per item (a click on its title returns everything) and "Confirmar" copies
// the chosen items, prorated, into the document being built.
class TfrmDevolucao : public JanelaBase {
  Q_OBJECT
 public:
  explicit TfrmDevolucao(QWidget* pai = nullptr, DatasetsDocumento* documento = nullptr);

  int IDNF = 0;       // the origin document (NF.CODIGO)
  int Documento = 0;  // its number, shown and copied
  // Shown for each copied item when the taxes are to be typed ("Digita
  // Tributação"): the manual-taxation form of the window that builds the document.
  std::function<void(Registro& item)> DigitaTributacao;
  // What the last confirmation handed over.
  std::optional<EntregaDevolucao> Entrega;

  // Lists the origin's items again (the opening does it).
  void Carrega();
  // The quantity typed on a row (as the grid's editor would give it).
  void DigitaQuantidade(int linha, Money quantidade);
  // A click on a column title: the quantity's title returns everything.
  void DBGrid1TitleClick(int coluna);
  void btnConfirmaClick();

  const QList<ItemDevolucao>& Itens() const { return itens_; }

  QGroupBox* gbDados;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QGroupBox* rgTributacao;
  QButtonGroup* opcoesTributacao;
  QPushButton* btnConfirma;
  QTableView* DBGrid1;

 protected:
  void aoMostrar() override;

 private:
  void mostraItens();
  DatasetsDocumento& documento_;
  ModeloDevolucao* modelo_;
  QList<ItemDevolucao> itens_;
};

// Opens the picker for a document, modally; hides the tax choice when asked
// (a sale collected later keeps the items' taxes). It frees itself when closed.
void AbreDevolucao(QWidget* pai, int idnf, int documento, bool escolheTributacao = true);
