#pragma once
#include "core/dados/busca/pedidobusca.h"
#include "registries/dados/cheques.h"
#include "registries/pattern/tfrmcadastrobase.h"

class CampoData;
class ComboLookup;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;

// The company's cheques: the list of one kind by due date, and the edit page
// where a cheque is written with the bank account that pays it, its
// operation and the split of its value (over management accounts or over
// accounting items, as the company's settings choose). Saving writes the
// cheque, its cash movement and its split lines in one transaction and
// prints an own cheque at once; deleting removes all of them. Rights of
// registry 9.
//
// Under this program's own name ("RumaqAuxiliar") the payee and the place
// are typed freely (their codes and searches are hidden) and a cheque may
// have no document number (stored as 0).
//
// A window of the sales side pays an instalment of a sales document with a
// cheque by setting IDDocumento (above 0) and the instalment before showing
// this one: it opens straight into that new cheque, with the document, value
// and dates fixed and the person's city as the place, and closes when the
// cheque is saved (accepted) or cancelled (rejected).
class TfrmCheque : public TfrmCadastroBase, private ReceptorBusca {
  Q_OBJECT
 public:
  explicit TfrmCheque(TCheque tipo = TCheque::tpcProprio, QWidget* parent = nullptr);

  const TCheque TipoCheque;
  // Written into IDDUPLICATA; 0 whenever the list opens.
  int IDCodigo = 0;
  // This program's own variant (set from the program's name; a test sets it before showing).
  bool ProgramaAuxiliar;

  // The instalment a cheque is written for: the document, its person, the
  // instalment's emission and due dates and its value.
  int IDDocumento = 0;
  int IDPessoa = 0;
  QDate DataEmissao, DataVencimento;
  Money ValorParcela;
  // The caller's own references; the window keeps them and does not read them.
  int IDNF = 0, IDDuplicata = 0;
  Money ValorDocumento;
  bool ModoParcela() const { return IDDocumento > 0; }

  // The split in front, and the value of its management lines.
  SplitCheque Split() const;
  Money ValorTotal() const;
  Money ValorCheque() const;

  // The edit page's own actions.
  void LancaItem();          // adds a management line
  void RemoveLancamento();   // gives the selected management line back to its edits
  void AdicionaItem();       // adds an item line
  void AbreBuscaPessoa();
  void AbreBuscaCidade();
  void AbreBuscaOperacao();
  void AbreBuscaConta();
  void Reimprime();          // "&Reimprimir": the selected cheque

  // List filters.
  CampoData *dtDataI, *dtDataF;
  QToolButton* BitBtn2;
  // Edit page.
  QLabel* lbNominal;
  QLineEdit *edCodPessoa, *edPessoa, *edCodCidade, *edCidade, *edOperacao, *edOperacaoDescricao, *dbedBanco;
  QToolButton *btnPessoa, *BitBtn1, *btnOperacao;
  ComboLookup* gbBanco;
  QStackedWidget* pnSplit;
  QWidget *Panel1, *pnDespesas;
  QLineEdit *Edit1, *edContaDescricao, *edValor, *Edit2;
  QToolButton *btnConta, *BitBtn3, *BitBtn4;
  ComboLookup* dblcVariavel;
  QLineEdit *edConta, *edHistorico, *edDebito, *edCredito;
  QToolButton* btnAddProduto;
  ListaFilha* gerencial() const { return gerencial_; }
  ListaFilha* itens() const { return itens_; }

 protected:
  void AoAbrirTela() override;
  ConsultaSql MontaPesquisa(const QString& texto) const override;
  bool ValidaPassos() override;
  void AposNovo() override;
  void AposCarregar() override;
  void AntesDeGravar(RegistroEditor& ed) override;
  void ComplementoGravacao(Database& db, const QVariant& chave) override;
  void ComplementoExclusao(Database& db, const QVariant& chave) override;
  void AposGravar(const QVariant& chave, bool inserido) override;
  void ImprimeDetalhes(const QVariant& chave) override;
  void AjustaDireitos(DireitosCadastro& direitos) const override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void aoMostrar() override;

 private:
  static DescricaoCadastro Descricao(TCheque tipo);
  void RecebeBusca(const EscolhaFeita& escolha) override;
  // Building the pages.
  void MontaFiltros();
  void MontaCheque();
  QWidget* LinhaCodigo(QLineEdit*& codigo, QToolButton*& botao, QLineEdit*& nome, const QString& nomeCodigo,
                       const QString& nomeBotao, const QString& nomeTexto);
  void MontaSplitGerencial();
  void MontaSplitItens();
  void Liga();
  // Lookups of the codes typed.
  void BuscaPessoa();
  void BuscaOperacao();
  void BuscaConta();
  int Empresa() const;
  void LimpaEntradas();
  // The cheque of a document's instalment (tfrmcheque_parcela.cpp).
  void AbreParcela();
  void PreencheParcela();
  void LigaBotoesParcela();

  ListaFilha* gerencial_ = nullptr;
  ListaFilha* itens_ = nullptr;
  int configCentroCusto_ = 0, configChequeProprio_ = 0;
  QString nomeEmpresa_;
  bool gravado_ = false;  // the last save wrote its cheque
};
