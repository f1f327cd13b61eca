#include "registries/pessoas/tfrmpessoas.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "core/dados/sessao.h"
#include "core/dados/utils/documentos.h"
#include "core/dados/utils/formatos.h"
#include "core/mensagem.h"
#include "core/relatorios/relatorio.h"
#include "core/ui/combolookup.h"
#include "registries/pessoas/tfrmconsultacnpj.h"

namespace {

QString Fone(const QVariant& v) { return FormataFone(v.toString()); }
QString Cep(const QVariant& v) { return AplicaMascara(QStringLiteral("00.000\\-000;0;_"), SoNumeros(v.toString())); }

QList<ColunaLista> Colunas() {
  QList<ColunaLista> l;
  for (const ColunaPessoa& c : ColunasListaPessoas()) {
    ColunaLista col{c.campo, c.titulo};
    if (c.campo == QLatin1String("CODIGO") || c.campo == QLatin1String("CXPOSTAL")) col.tipo = ColunaLista::Tipo::Inteiro;
    if (c.campo.startsWith(QLatin1String("FONE")) || c.campo == QLatin1String("CELULAR")) col.formata = Fone;
    if (c.campo == QLatin1String("CEP")) col.formata = Cep;
    l << col;
  }
  return l;
}

DescricaoCadastro Descricao() {
  DescricaoCadastro d;
  d.nomeFormulario = QStringLiteral("frmPessoas");
  d.titulo = QStringLiteral("Cadastro de Pessoas");
  d.tabela = QStringLiteral("PESSOAS");
  d.chave = QStringLiteral("CODIGO");
  d.colunas = Colunas();
  d.numeroCadastro = 3;
  d.atrasoPesquisa = 500;
  d.aliasRelatorio = QStringLiteral("PESSOAS");
  d.modeloLista = QStringLiteral("pessoas");
  d.modeloDetalhe = QStringLiteral("detalhe_pessoas");
  // Carried without a control; zero for a new person.
  d.colunasExtras = {QStringLiteral("DESC_AVISTA"),    QStringLiteral("DESC_APRAZO"),    QStringLiteral("DESC_ADEBITO"),
                     QStringLiteral("DESC_ACREDITO"),  QStringLiteral("DESC_ACC"),       QStringLiteral("COMISSAOAVISTA"),
                     QStringLiteral("COMISSAOAPRAZO"), QStringLiteral("ES_HORASTRABALHADAS")};
  const QVariant zero(0);
  for (const QString& c : d.colunasExtras) d.padroes.insert(c, zero);
  for (const char* c : {"COMISSAO", "LIMITECREDITO", "PARCELAMAXIMA", "TOTALHORASMENSAIS", "OPERACAOPADRAO"})
    d.padroes.insert(QLatin1String(c), zero);
  const QList<QPair<const char*, const char*>> escolhas = {
      {"PESSOAFISICAJURIDICA", "F"}, {"CONTRIBUINTEICMS", "0"}, {"CONTRIBUINTEIPI", "0"}, {"SEXO", "M"},
      {"ESTADOCIVIL", "S"},          {"CONSUMIDORFINAL", "1"},  {"MOSTRAIMPOSTOIBPT", "1"}, {"PAGACOMISSAO", "1"},
      {"USABARRAS", "1"},            {"REGIMETRIBUTARIO", "0"}};
  for (const auto& [coluna, valor] : escolhas) d.padroes.insert(QLatin1String(coluna), QLatin1String(valor));
  // Person 1 is never switched off; switching asks for special permission 73.
  d.ativacao = AtivacaoCadastro{73, {1}, {}};
  return d;
}

}  // namespace

TfrmPessoas::TfrmPessoas(QWidget* parent) : TfrmCadastroBase(Descricao(), parent) {
  AdicionaPagina(QStringLiteral("TabSheet1"), QStringLiteral(" Dados &Contato "));
  AdicionaPagina(QStringLiteral("TabSheet6"), QStringLiteral("Dados Familiares / Trabalho"));
  AdicionaPagina(QStringLiteral("TabSheet2"), QStringLiteral(" Outros Dados "));
  AdicionaPagina(QStringLiteral("TabSheet4"), QStringLiteral(" Dados de Comercialização "));
  AdicionaPagina(QStringLiteral("TabSheet5"), QStringLiteral(" Dados Funcionário "));
  AdicionaPagina(QStringLiteral("TabSheet3"), QStringLiteral(" Bônus  "));
  MontaBasicos();
  MontaEndereco();
  MontaContato();
  MontaFamilia();
  MontaOutros();
  MontaComercial();
  MontaFuncionario();
  MontaBonus();
  MontaLista();
  MontaRelatorios();
  LigaCampos();
}

TfrmPessoas::~TfrmPessoas() = default;

void TfrmPessoas::ModoFuncionario() {
  modoFuncionario_ = true;
  GroupBox4->hide();
  Label43->show();
  dbedRG->controle()->hide();
  if (QWidget* r = findChild<QWidget*>(QStringLiteral("dbedRG_rotulo"))) r->hide();
  cbFuncionario->Marca(true);
  cbCliente->Marca(false);
  cbFornecedor->Marca(false);
  AtualizaPaginas();
}

// ---- Reactions of the edit pages

void TfrmPessoas::LigaCampos() {
  const auto liga = [this](QButtonGroup* g, auto fn) { ConectaGuardado(g, &QButtonGroup::idClicked, this, fn, ErroJanela()); };
  ConectaGuardado(cbCliente->caixa(), &QCheckBox::toggled, this, [this] { AtualizaPaginas(); }, ErroJanela());
  ConectaGuardado(cbFuncionario->caixa(), &QCheckBox::toggled, this, [this] { AtualizaPaginas(); }, ErroJanela());
  liga(dbrgFisica->botoes(), [this] { MudaFisicaJuridica(); });
  liga(dbrgEstadoCivil->botoes(), [this] { AtualizaConjuge(); });
  liga(dbrgConsumidor->botoes(), [this] { cbImprimeIbpt->Marca(dbrgConsumidor->escolhido() == QLatin1String("1")); });
  ConectaGuardado(dbedCPF->edit(), &QLineEdit::editingFinished, this, [this] { dbedCPFExit(); }, ErroJanela());
  dbedCidade->AoEscolher([this] {
    const auto c = CidadePessoa(db(), dbedCidade->Valor());
    UFPessoa = c ? c->str(QStringLiteral("ESTADO")) : QString();
  });
}

void TfrmPessoas::MudaFisicaJuridica() {
  const bool juridica = dbrgFisica->escolhido() == QLatin1String("J");
  dbedCPF->DefineMascara(juridica ? QStringLiteral("99.999.999\\/9999\\-99;0;_") : QStringLiteral("999.999.999\\-99;0;_"));
  const auto rotulo = [this](CampoCadastro* c, const char* pj, const char* pf, bool juridicaAqui) {
    if (auto* l = findChild<QLabel*>(c->def().controle + QStringLiteral("_rotulo")))
      l->setText(QString::fromUtf8(juridicaAqui ? pj : pf));
  };
  rotulo(dtNascimento, "Abertura:", "Nascim:", juridica);
  rotulo(dbedApelido, "Fantasia:", "Apelido:", juridica);
  rotulo(dbedCPF, "CNPJ:", "CPF:", juridica);
  rotulo(dbedRG, "IE:", "RG:", juridica);
  for (CampoCadastro* c : std::initializer_list<CampoCadastro*>{rgRegime, dbedMunicipal, dbedIEST}) {
    c->controle()->setVisible(juridica);
    if (auto* l = findChild<QLabel*>(c->def().controle + QStringLiteral("_rotulo"))) l->setVisible(juridica);
  }
  dbedOrigem->controle()->setVisible(!juridica);
  if (auto* l = findChild<QLabel*>(QStringLiteral("dbedOrigem_rotulo"))) l->setVisible(!juridica);
  if (juridica) dbrgSexo->Escolhe(QStringLiteral("O"));
  dbrgSexo->controle()->setVisible(!juridica);
  Label121->setVisible(juridica);
}

void TfrmPessoas::AtualizaPaginas() {
  const bool cliente = cbCliente->marcado() && !modoFuncionario_;
  MostraPagina(pgContato, !modoFuncionario_);
  MostraPagina(pgFamilia, cliente);
  MostraPagina(pgOutros, !modoFuncionario_);
  MostraPagina(pgComercial, mostraFinanceiro_ && !modoFuncionario_);
  MostraPagina(pgFuncionario, cbFuncionario->marcado());
  MostraPagina(pgBonus, cbFuncionario->marcado());
}

void TfrmPessoas::AtualizaConjuge() { gbConjuge->setVisible(dbrgEstadoCivil->escolhido() == QLatin1String("C")); }

// ---- New and loaded records

void TfrmPessoas::AposNovo() {
  IDPessoa = 0;
  UFPessoa.clear();
  cbCliente->Marca(!modoFuncionario_);
  cbFornecedor->Marca(false);
  cbFuncionario->Marca(modoFuncionario_);
  // Without the financial right a new person starts blocked.
  dbrgBloqueado->Escolhe(mostraFinanceiro_ ? QStringLiteral("0") : QStringLiteral("1"));
  for (auto it = config_.padroesFinanceiros.cbegin(); it != config_.padroesFinanceiros.cend(); ++it)
    if (CampoCadastro* c = campo(it.key())) c->Mostra(it.value());
  if (auto* agentes = dblcAgenteNocivo->combo(); agentes->count() > 0) agentes->escolhePrimeiraLida();
  if (auto* listas = dblcListaPreco->combo(); listas->count() > 0) listas->escolhePrimeiraLida();
  if (config_.preCadastro) {
    if (const auto e = EnderecoPreCadastro(db(), SessaoAtual().empresa)) {
      dbedNumero->Mostra(QStringLiteral("SN"));
      dbedEndereco->Mostra(QStringLiteral("RUA"));
      dbedBairro->Mostra(QStringLiteral("CENTRO"));
      dbedCidade->Define(QString::number(e->cidade), e->nomeCidade);
      dbedCEP->Mostra(e->cep);
      dbedCPF->Mostra(QStringLiteral("00000000000"));
    }
  }
  vendedorSemEntrada_ = QVariant();
  listaPlanos->Limpa();
  listaBonus->Limpa();
  dblcPlanoVenda->carrega(ListaPlanosVenda(db()));
  if (dblcPlanoVenda->count() > 0) dblcPlanoVenda->escolhePrimeiraLida();
  MudaFisicaJuridica();
  AtualizaConjuge();
  AtualizaPaginas();
}

void TfrmPessoas::AposCarregar() {
  // A document of 14 digits is a company's, whatever the record says.
  const QString documento = editor().valor(QStringLiteral("CPFCNPJ")).toString().trimmed();
  dbrgFisica->Escolhe(documento.size() == 14 ? QStringLiteral("J") : QStringLiteral("F"));
  IDPessoa = editor().chave().toInt();
  // A seller's code the combo does not list (-1 after "Remover Vendedor")
  // is kept as stored.
  const QVariant vendedor = editor().valor(QStringLiteral("IDVENDEDOR"));
  vendedorSemEntrada_ = dblcVendedor->Vazio() ? vendedor : QVariant();
  // Without the financial right the person is blocked for sales until the
  // financial staff review the change.
  if (!mostraFinanceiro_) dbrgBloqueado->Escolhe(QStringLiteral("1"));
  const auto cidade = CidadePessoa(db(), editor().valor(QStringLiteral("CIDADE")));
  UFPessoa = cidade ? cidade->str(QStringLiteral("ESTADO")) : QString();
  dblcPlanoVenda->carrega(ListaPlanosVenda(db()));
  if (dblcPlanoVenda->count() > 0) dblcPlanoVenda->escolhePrimeiraLida();
  MudaFisicaJuridica();
  dbedCPF->Mostra(documento);  // shown again in the mask of its kind
  AtualizaConjuge();
  AtualizaPaginas();
}

bool TfrmPessoas::PodeAlterar(const QVariant& chave) {
  if (chave.toInt() != 2) return true;
  Volta();
  Mensagem(ERR_OTHER, QStringLiteral("Você não pode alterar esse cadastro!!!"));
  return false;
}

// People 1 and 2 belong to the system (the consumer and the company itself).
bool TfrmPessoas::PodeExcluir(const QVariant& chave) {
  if (chave.toInt() != 1 && chave.toInt() != 2) return true;
  Mensagem(INF_OTHER, QStringLiteral("Não foi possível excluir o registro!"));
  return false;
}

// ---- The CNPJ lookup's hand-over

void TfrmPessoas::AplicaReceita(const TCadPessoasReceitaFederal& r) {
  dbedCPF->Mostra(r.CPFCNPJ);
  dbedNome->Mostra(r.RazaoSocial);
  dbedApelido->Mostra(r.Fantasia);
  dbedEndereco->Mostra(r.Endereco);
  dbedNumero->Mostra(r.Numero);
  campo(QStringLiteral("COMPLEMENTO"))->Mostra(r.Complemento);
  dbedBairro->Mostra(r.Bairro);
  dbedCEP->Mostra(r.Cep);
  campo(QStringLiteral("EMAIL"))->Mostra(r.Email);
  campo(QStringLiteral("FONE01"))->Mostra(r.Telefone);
}

// "Baixar cadastro da Receita Federal": an existing company is changed only
// when the user says so; what is confirmed fills the record, which is saved
// with "Gravar" as usual.
void TfrmPessoas::AbreCadastroCNPJ() {
  if (!EmCadastro()) return;
  if (editor().estado() == RegistroEditor::Estado::Editando) {
    if (!Mensagem(CONF_OTHER, QStringLiteral("Deseja altualizar o cadastro através das informações da Receita Federal?"))
             .sim())
      return;
  }
  if (dbrgFisica->escolhido() != QLatin1String("J")) return;  // people are not looked up
  try {
    if (const auto r = TfrmConsultaCNPJ::Executa(this, dbedCPF->digitos())) AplicaReceita(*r);
  } catch (const std::exception& e) {
    Mensagem(ERR_OTHER, QString::fromUtf8(e.what()));
  }
}
