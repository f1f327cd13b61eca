#pragma once
#include <QString>
#include <functional>

#include "core/dados/produtos.h"
#include "core/ui/janelabase.h"

struct DatasetsDocumento;
class ImagemClicavel;
class ListaOrdenada;
class ModeloLinhas;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableView;

// What the product detail dialog shows: the similar products of a product,
// its variants (for the product registry, a fiscal document, the point of
// sale or a sales document), the documents a document refers to, or its stock.
enum TtrTipo { trSimilarConsulta, trGradeConsulta, trNF, trChaveExp, trEstoque, trPAF, trrDAV };

// Where the chosen product goes. The windows that receive it (fiscal
// document, product registry, point of sale, sales document) are not part
// of this program: the caller gives what it does with the code.
struct DestinoSimilares {
  std::function<void(int codigo)> produto;  // the variant or similar product chosen
  std::function<void()> semProduto;         // trNF with an empty list: back to the search
};

// The product detail dialog "Similares": one list about one product, chosen
// with Enter, a double click, "&Selecionar" or its picture; Esc closes.
class TfrmSimilares : public JanelaBase {
  Q_OBJECT
 public:
  explicit TfrmSimilares(QWidget* pai = nullptr, DatasetsDocumento* documento = nullptr);

  TtrTipo TipoTela = trSimilarConsulta;
  DestinoSimilares Destino;
  // The stock list's options (the product registry's); all off by default.
  OpcoesEstoque Estoque;

  // Opens the list of the mode in TipoTela for a product; false when it
  // could not be read (the stock mode also says why).
  bool AbreTela(int codigo, const QString& nome);
  // Hands the current row over as the mode says, and closes.
  void Seleciona();
  // The stock report of a product.
  void GeraRelatorio(int codigo);
  void btnImprimirClick();

  QLabel* Label1;
  QTableView* dbgGrade;
  QTableView* dbgSimilarNovo;
  QTableView* dbgEstoque;
  QTableView* dbgDev;
  QGroupBox* gbSeleciona;
  QPushButton* btnSelecionar;
  ImagemClicavel* imSelecionar;
  QPushButton* btnImprimir;

  ModeloLinhas* fdqGrade;
  ModeloLinhas* fdqSimilar;
  ModeloLinhas* fdqEstoque;
  ModeloLinhas* cdsNFDev;

 protected:
  void aoMostrar() override;

 private:
  QTableView* criaGrade(const QString& nome, ModeloLinhas* modelo);
  QTableView* gradeDoModo() const;
  // The current row of the mode's list, or -1.
  int linhaAtual() const;
  void conecta();
  DatasetsDocumento& documento_;
  int codigo_ = 0;  // the product of the last AbreTela, for the report button
  bool imprimindo_ = false;
};
