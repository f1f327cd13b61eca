#pragma once
#include <QList>
#include <QString>
#include <optional>

#include "registries/dados/consultacnpj.h"
#include "registries/dados/pessoas.h"
#include "registries/dados/regraspessoa.h"
#include "registries/pattern/tfrmcadastrobase.h"

class QButtonGroup;
class QLabel;
class QListWidget;
class QMenu;

// The people registry: every kind of person the business deals with, told
// apart by role flags, in seven pages, with the sales plans and bonus bands
// saved with the person and the company data fetched by CNPJ.
class TfrmPessoas : public TfrmCadastroBase {
  Q_OBJECT
 public:
  explicit TfrmPessoas(QWidget* parent = nullptr);
  ~TfrmPessoas() override;

  // Set up as the employee registry (the main window's "Pessoas"): the
  // person is an employee, the pages of clients are hidden, and the window
  // stays so while it is open.
  void ModoFuncionario();
  bool modoFuncionario() const { return modoFuncionario_; }

  // Pages by position.
  enum Pagina { pgBasicos, pgContato, pgFamilia, pgOutros, pgComercial, pgFuncionario, pgBonus };

  // ---- Operations of the list side.
  void AbreCadastroCNPJ();  // "Baixar cadastro da Receita Federal"
  // Takes over a company found by the CNPJ lookup into the record being edited.
  void AplicaReceita(const TCadPessoasReceitaFederal& r);
  // The check of the CPF/CNPJ field when it is left; false after a message.
  bool dbedCPFExit();
  void AdicionaPlano();
  void AdicionaBonus();
  void MostraDetalhe();

  // State read by the list and the save.
  int IDPessoa = 0;    // the person edited; re-selected by the next search
  QString UFPessoa;    // state of the person's city

  // ---- Controls.
  QButtonGroup *rgTipo = nullptr, *rgPessoas = nullptr;
  ComboLookup *dblcClassificacaoFrente = nullptr, *dblcVendedorFrente = nullptr;
  QListWidget* ListBox1 = nullptr;
  QToolButton* btnOutros = nullptr;
  QMenu* pmRelatorios = nullptr;
  QLabel *Label121 = nullptr, *Label43 = nullptr, *Label59 = nullptr;
  QGroupBox *GroupBox4 = nullptr, *gbConjuge = nullptr;
  CampoTexto *dbedNome = nullptr, *dbedApelido = nullptr, *dbedRG = nullptr, *dbedOrigem = nullptr;
  CampoTexto *dbedEndereco = nullptr, *dbedNumero = nullptr, *dbedBairro = nullptr;
  CampoMascara *dbedCPF = nullptr, *dbedCEP = nullptr, *dbedMunicipal = nullptr, *dbedIEST = nullptr;
  CampoBusca *dbedCidade = nullptr, *dbedTributacao = nullptr, *dbedCategoria = nullptr;
  CampoOpcoes *dbrgFisica = nullptr, *dbrgConsumidor = nullptr, *dbrgContribuinte = nullptr, *dbrgSexo = nullptr;
  CampoOpcoes *dbrgEstadoCivil = nullptr, *dbrgBloqueado = nullptr, *rgRegime = nullptr;
  CampoMarca *cbCliente = nullptr, *cbFornecedor = nullptr, *cbFuncionario = nullptr, *cbImprimeIbpt = nullptr;
  CampoLista *dblcClassificacao = nullptr, *dblcVendedor = nullptr, *dblcAgenteNocivo = nullptr;
  CampoLista *dblcListaPreco = nullptr, *dblcOperacao = nullptr;
  CampoDataCadastro* dtNascimento = nullptr;
  CampoDecimal* dbedComissao = nullptr;
  CampoInteiro *dbedDiasBloqueio = nullptr, *dbedHorasMensais = nullptr;
  ListaFilha *listaPlanos = nullptr, *listaBonus = nullptr;
  ComboLookup* dblcPlanoVenda = nullptr;
  QLineEdit *dbedValorI = nullptr, *dbedValorF = nullptr, *dbedPercentual = nullptr;
  QToolButton *btnADD = nullptr, *btnAddProduto = nullptr;

 protected:
  ConsultaSql MontaPesquisa(const QString& texto) const override;
  bool ValidaPassos() override;
  bool ConfirmaGravacao(bool inserindo) override;
  void AntesDeGravar(RegistroEditor& ed) override;
  void ComplementoGravacao(Database& db, const QVariant& chave) override;
  void AposNovo() override;
  void AposCarregar() override;
  void AoAbrirTela() override;
  void AposPesquisa() override;
  TextoErro ErroPesquisa() const override;
  void AoOrdenar(int coluna) override;
  bool PodeAlterar(const QVariant& chave) override;
  bool PodeExcluir(const QVariant& chave) override;
  void ImprimeDetalhes(const QVariant& chave) override;

 private:
  // Building (tfrmpessoas_paginas.cpp).
  void MontaBasicos();
  void MontaEndereco();
  void MontaContato();
  void MontaFamilia();
  void MontaOutros();
  void MontaComercial();
  void MontaFuncionario();
  void MontaHorario();
  void MontaBonus();
  // The list side (tfrmpessoas_lista.cpp).
  void MontaLista();
  void MontaRelatorios();
  void RelatorioPessoa(const QString& modelo);
  void AplicaColunas();
  // Reactions of the edit pages.
  void LigaCampos();
  void MudaFisicaJuridica();
  void AtualizaPaginas();
  void AtualizaConjuge();

  bool modoFuncionario_ = false;
  bool mostraFinanceiro_ = false;
  // The seller's code saved while the combo shows none: -1 after "Remover
  // Vendedor", a stored code the combo does not list; null saves 0.
  QVariant vendedorSemEntrada_;
  ConfigPessoas config_;
  QString ordem_ = QStringLiteral("CODIGO");
  QList<CampoHora*> horas_;
};
