#pragma once
#include <QString>

#include "core/dados/busca/pedidobusca.h"
#include "core/dados/vendas.h"
#include "core/ui/janelabase.h"

struct DatasetsDocumento;
class ComboLookup;
class QLabel;
class QLineEdit;
class QStackedWidget;

// The part of the sales-document window that the search dialog's person
// target acts on: the person's code and name, the five person labels, the
// vehicle or equipment of a service order, the item entry and the totals.
// The document itself is the shared document datasets' cdsNF.
class TfrmDAV : public JanelaBase, public ReceptorBusca {
  Q_OBJECT
 public:
  explicit TfrmDAV(QWidget* pai = nullptr, DatasetsDocumento* documento = nullptr);

  DatasetsDocumento& documento() const { return documento_; }

  // A client chosen in the search dialog (tPessoas with trDAV): its code is
  // applied as if typed, then the name edit takes the focus.
  void RecebeBusca(const EscolhaFeita& escolha) override;

  int TipoDocumento = 0;          // 3: service order
  int CodigoPessoaDocumento = -1;  // the person the document was opened with
  bool PagaComissao = false;
  bool ConsumidorFinal = false;
  bool MensagemReferencia = false;  // the client's commercial reference was shown

  QLineEdit* edCodPessoa;
  QLineEdit* edPessoa;
  QLabel* lbNome;
  QLabel* lbFone;
  QLabel* lbCpfCnpj;
  QLabel* lbRgIe;
  QLabel* lbMensagem;

  QWidget* pnItens;               // the item panel
  QStackedWidget* pcItens;        // its pages: vehicle or equipment, item entry
  QWidget* pnVeiculoEquipamento;
  QWidget* pnVeiculo;
  ComboLookup* cbVeiculo;
  QLabel* lbPlaca;
  QLabel* lbAnoModelo;
  QWidget* pnEquipamento;
  ComboLookup* cbEquipamento;
  QList<QWidget*> ControlesTransporte;  // shown only when service orders carry transport data

  QWidget* pnItemEntrada;
  QLineEdit* edCodItem;
  QLineEdit* edDescricaoItem;
  QLineEdit* edQuantidade;
  QLineEdit* edValorUnitario;
  QLineEdit* edDesconto;
  QLineEdit* edValorTotal;
  QLabel* lbEstoque;

  QLabel* lbServicos;
  QLabel* lbProdutos;
  QLabel* lbTotal;
  QLabel* lbTotalItens;
  QLabel* lbDesconto;
  QLabel* lbRestante;

 private:
  QWidget* montaPessoa();
  QWidget* montaItens();
  QWidget* montaTotais();
  DatasetsDocumento& documento_;
};

// Loads a person of a role for a sales document (roles 1 client, 2
// supplier, 3 carrier, 4 employee, 5 seller, 6 driver); a failure is shown.
void CarregaPessoa(int codigo, quint8 papel, TDAVPessoa& pessoa);
// Applies the person typed in the person code edit, while the document is
// being edited: name, labels, flags and, for a client of a service order,
// the vehicles or equipment.
void SelecionaPessoa(TfrmDAV& dav, quint8 papel);
// Brings the vehicle or equipment lookup to the front and focuses it.
void FocaVeiculo(TfrmDAV& dav);
// Readies the item entry.
void LimpaItem(TfrmDAV& dav);
// Sums the items and services into the document's totals and labels.
void CalculaTotais(TfrmDAV& dav);
// What the payment lines leave of the document's total, "#,##0.00".
QString CalculaRestante(TfrmDAV& dav);
