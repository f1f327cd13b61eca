// The edit pages of the people registry: each page's fields, in the order
// the record is checked.
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimeEdit>
#include <QToolButton>

#include "core/dados/busca/tipobusca.h"
#include "core/look/imagemclicavel.h"
#include "core/ui/combolookup.h"
#include "registries/pessoas/tfrmbuscatributacao.h"
#include "registries/pessoas/tfrmpessoas.h"

namespace {
// kMascaraCpf serves both the person's document and the spouse's CPF. kSoDigitos14 serves both the
// ST and the municipal registration.
const QString kMascaraCpf = QStringLiteral("999.999.999\\-99;0;_");
const QString kMascaraCep = QStringLiteral("00.000\\-000;0;_");
const QString kSoDigitos14 = QStringLiteral("99999999999999;0; ");

// The same two options in two orders, so a group can show Não or Sim first. The stored values stay
// 1 and 0 either way, and ValidaPassos compares escolhido() with 1.
QList<OpcaoCampo> SimNao() { return {{QStringLiteral("Sim"), QStringLiteral("1")}, {QStringLiteral("Não"), QStringLiteral("0")}}; }
QList<OpcaoCampo> NaoSim() { return {{QStringLiteral("Não"), QStringLiteral("0")}, {QStringLiteral("Sim"), QStringLiteral("1")}}; }

// Moves the DefCampo in and forwards any extra constructor arguments. Each call site can then
// build a field from designated initializers in one expression and hand the unique_ptr straight to
// Adiciona.
template <class Campo, class... Args>
std::unique_ptr<Campo> Cria(DefCampo d, Args&&... args) {
  return std::make_unique<Campo>(std::move(d), std::forward<Args>(args)...);
}
}  // namespace

// Builds the first page: identity, documents, birth date, classification and seller at Posicao 0,
// and the roles group and the fiscal options at 1. Fields kept in members are the ones other
// methods read; the rest are only bound to their columns.
void TfrmPessoas::MontaBasicos() {
  const Posicao principal{pgBasicos, 0};
  dbedNome = Adiciona(Cria<CampoTexto>({.controle = "dbedNome", .coluna = "NOME", .rotulo = "Nome:",
                                        .obrigatorio = "NOME", .tamanho = 60}), principal);
  dbedApelido = Adiciona(Cria<CampoTexto>({.controle = "dbedApelido", .coluna = "APELIDO", .rotulo = "Apelido:",
                                           .obrigatorio = "APELIDO", .tamanho = 60}), principal);
  dbrgFisica = Adiciona(Cria<CampoOpcoes>({.controle = "dbrgFisica", .coluna = "PESSOAFISICAJURIDICA",
                                           .rotulo = " Fisica / Jurídica "},
                                          QList<OpcaoCampo>{{"Fisica", "F"}, {"Jurídica", "J"}}), principal);
  // ValidaPassos, ConfirmaGravacao and dbedCPFExit all work on its digits(), and dbedCPFExit
  // writes the checked digits back through Mostra.
  dbedCPF = Adiciona(Cria<CampoMascara>({.controle = "dbedCPF", .coluna = "CPFCNPJ", .rotulo = "CPF:",
                                         .dica = "Digite apenas números!"}, kMascaraCpf), principal);
  // Built hidden; nothing in this file shows it.
  Label43 = new QLabel(QStringLiteral("* Se não tiver o CPF informar 00000000000 (11 zeros)"));
  Label43->setObjectName(QStringLiteral("Label43"));
  AdicionaControle(Label43, principal);
  Label43->hide();
  // Its raw text is what ValidaPassos checks. AntesDeGravar converts that text with UFPessoa into
  // the RGIE it saves, and an empty result is saved as null.
  dbedRG = Adiciona(Cria<CampoTexto>({.controle = "dbedRG", .coluna = "RGIE", .rotulo = "RG:", .tamanho = 14}), principal);
  dbedOrigem = Adiciona(Cria<CampoTexto>({.controle = "dbedOrigem", .coluna = "ORIGEMRG",
                                          .rotulo = "SSP / Doc[2] Estrangeiro", .tamanho = 40}), principal);
  Adiciona(Cria<CampoMascara>({.controle = "dbedFone01", .coluna = "FONE01", .rotulo = "Fone 01:"}, QString(), true),
           principal);
  dtNascimento = Adiciona(Cria<CampoDataCadastro>({.controle = "dtNascimento", .coluna = "DATANASCIMENTO",
                                                   .rotulo = "Nascim:"}), principal);
  dblcClassificacao = Adiciona(Cria<CampoLista>({.controle = "dblcClassificacao", .coluna = "CLASSIFICACAO",
                                                 .rotulo = "Classificação:"}, ListaClassificacoes), principal);
  // Clears the classification by showing a null value in its combo.
  auto* remove = new QToolButton;
  remove->setObjectName(QStringLiteral("BitBtn2"));
  remove->setText(QStringLiteral("Remove Classificação"));
  AdicionaControle(remove, principal);
  ConectaGuardado(remove, &QToolButton::clicked, this, [this] { dblcClassificacao->Mostra(QVariant()); }, ErroJanela());
  // Keyed by CODIGO with NOME shown. When the combo gives null, AntesDeGravar saves
  // vendedorSemEntrada_ as IDVENDEDOR, or 0 when that is null too.
  dblcVendedor = Adiciona(Cria<CampoLista>({.controle = "dblcVendedor", .coluna = "IDVENDEDOR", .rotulo = "Vendedor:"},
                                           ListaVendedores, QStringLiteral("CODIGO"), QStringLiteral("NOME")),
                          principal);
  auto* removeVendedor = new QToolButton;
  removeVendedor->setObjectName(QStringLiteral("BitBtn1"));
  removeVendedor->setText(QStringLiteral("Remover Vendedor"));
  AdicionaControle(removeVendedor, principal);
  // Example: after this button the combo is null and vendedorSemEntrada_ is -1, so the save writes
  // IDVENDEDOR -1. Choosing seller 7 afterwards resets the saved code to null, and 7 from the
  // combo is saved.
  ConectaGuardado(removeVendedor, &QToolButton::clicked, this, [this] {
    dblcVendedor->Mostra(QVariant());
    vendedorSemEntrada_ = -1;
  }, ErroJanela());
  // QComboBox::activated fires only on a choice by the user, not when code sets the index, so
  // filling the combo from a record leaves the saved code alone.
  ConectaGuardado(dblcVendedor->combo(), &QComboBox::activated, this, [this] { vendedorSemEntrada_ = QVariant(); },
                  ErroJanela());
  auto* link = new ImagemClicavel;
  link->setObjectName(QStringLiteral("Label121"));
  link->setText(QStringLiteral("Baixar cadastro da Receita Federal"));
  // Red at rest, blue and underlined under the mouse.
  link->setStyleSheet(QStringLiteral("QLabel { color: red; } QLabel:hover { color: blue; text-decoration: underline; }"));
  Label121 = link;
  AdicionaControle(link, principal);
  // A click opens the lookup by CNPJ through AbreCadastroCNPJ.
  ConectaGuardado(link, &ImagemClicavel::clicked, this, [this] { AbreCadastroCNPJ(); });

  // The roles, and how the person buys.
  const Posicao papeis{pgBasicos, 1, QStringLiteral("GroupBox4")};
  // One mark per role, each bound to its own column. Only Cliente, Fornecedor and Funcionário are
  // kept in members.
  GroupBox4 = Grupo(papeis, QStringLiteral(" Tipo de Pessoa "));
  cbCliente = Adiciona(Cria<CampoMarca>({.controle = "cbCliente", .coluna = "CLIENTE", .rotulo = "Cliente"}), papeis);
  cbFornecedor = Adiciona(Cria<CampoMarca>({.controle = "cbFornecedor", .coluna = "FORNECEDOR", .rotulo = "Fornecedor"}), papeis);
  cbFuncionario = Adiciona(Cria<CampoMarca>({.controle = "cbFuncionario", .coluna = "FUNCIONARIO", .rotulo = "Funcionário"}), papeis);
  Adiciona(Cria<CampoMarca>({.controle = "dbcbRepresentante", .coluna = "REPRESENTANTE", .rotulo = "Representante"}), papeis);
  Adiciona(Cria<CampoMarca>({.controle = "dbcbTransportador", .coluna = "TRANSPORTADOR", .rotulo = "Transportador"}), papeis);
  Adiciona(Cria<CampoMarca>({.controle = "dbcbMotorista", .coluna = "MOTORISTA", .rotulo = "Motorista"}), papeis);
  Adiciona(Cria<CampoMarca>({.controle = "dbcbOperadora", .coluna = "OPERADORACARTAO", .rotulo = "Operadora Cartão"}), papeis);
  const Posicao fiscal{pgBasicos, 1};
  // Consumidor Final shows Não first and Contribuinte ICMS shows Sim first. ValidaPassos turns
  // both into booleans by testing for 1.
  dbrgConsumidor = Adiciona(Cria<CampoOpcoes>({.controle = "dbrgConsumidor", .coluna = "CONSUMIDORFINAL",
                                               .rotulo = " Consumidor Final?"}, NaoSim()), fiscal);
  dbrgContribuinte = Adiciona(Cria<CampoOpcoes>({.controle = "dbrgContribuinte", .coluna = "CONTRIBUINTEICMS",
                                                 .rotulo = " Contribuinte ICMS "}, SimNao()), fiscal);
  Adiciona(Cria<CampoOpcoes>({.controle = "dbrgContribuinteIPI", .coluna = "CONTRIBUINTEIPI", .rotulo = " Contribuinte IPI"},
                             SimNao()), fiscal);
  // Stored as M, F or O.
  dbrgSexo = Adiciona(Cria<CampoOpcoes>({.controle = "dbrgSexo", .coluna = "SEXO", .rotulo = " Sexo "},
                                        QList<OpcaoCampo>{{"Masculino", "M"}, {"Feminino", "F"}, {"Outro", "O"}}),
                      fiscal);
}

// Address fields go in gbEndereco at 0 of the first page, and the notes memo in gbObservacoes at
// 1. Endereço, Número, Bairro, CEP and Cidade are among the fields ValidaPassos sends the focus
// back to on a refusal.
void TfrmPessoas::MontaEndereco() {
  const Posicao endereco{pgBasicos, 0, QStringLiteral("gbEndereco")};
  Grupo(endereco, QStringLiteral(" Endereço "));
  dbedEndereco = Adiciona(Cria<CampoTexto>({.controle = "dbedEndereco", .coluna = "ENDERECO", .rotulo = "Endereço:",
                                            .obrigatorio = "ENDEREÇO", .tamanho = 60}), endereco);
  dbedNumero = Adiciona(Cria<CampoTexto>({.controle = "dbedNumero", .coluna = "NUMERORUA", .rotulo = "Numero:",
                                          .obrigatorio = "NUMERO", .tamanho = 8, .largura = 120}), endereco);
  dbedBairro = Adiciona(Cria<CampoTexto>({.controle = "dbedBairro", .coluna = "BAIRRO", .rotulo = "Bairro:",
                                          .obrigatorio = "BAIRRO", .tamanho = 60}), endereco);
  Adiciona(Cria<CampoTexto>({.controle = "dbedComplemento", .coluna = "COMPLEMENTO", .rotulo = "Complemento:",
                             .tamanho = 60}), endereco);
  // Its digits() go to ValidaPessoa as the CEP.
  dbedCEP = Adiciona(Cria<CampoMascara>({.controle = "dbedCEP", .coluna = "CEP", .rotulo = "CEP:", .largura = 120},
                                        kMascaraCep), endereco);
  // Picked through a tCidades search, with the code in dbedCidadeID and NomeCidade giving the
  // shown name. ValidaPassos hands its Valor() to ValidaPessoa, whose uf becomes UFPessoa for the
  // RGIE conversion.
  dbedCidade = Adiciona(Cria<CampoBusca>({.controle = "edCidade", .coluna = "CIDADE", .rotulo = "Cidade:",
                                          .obrigatorio = "CIDADE"},
                                         DefBusca{.tipo = TTipoBusca::tCidades, .retorno = TTipoRetorno::trCliForn,
                                                  .controleCodigo = "dbedCidadeID", .botao = "btnPesquisaCIDADE"},
                                         NomeCidade), endereco);
  const Posicao obs{pgBasicos, 1, QStringLiteral("gbObservacoes")};
  Grupo(obs, QStringLiteral(" Observações E Referências Comerciais"));
  // Saved in RESTRICAOMOTIVO, the column MostraDetalhe shows as Observação.
  Adiciona(Cria<CampoMemo>({.controle = "dbmObservacoes", .coluna = "RESTRICAOMOTIVO", .tamanho = 4000}), obs);
}

// Phones, contact name, e-mails, site, and the Skype field bound to the MSN column. The phones get
// an empty mask and the extra true argument, as Fone 01 does.
void TfrmPessoas::MontaContato() {
  const Posicao p{pgContato, 0};
  Adiciona(Cria<CampoMascara>({.controle = "dbedFone02", .coluna = "FONE02", .rotulo = "Fone 02:"}, QString(), true), p);
  Adiciona(Cria<CampoMascara>({.controle = "dbedFone03", .coluna = "FONE03", .rotulo = "Fone 03:"}, QString(), true), p);
  Adiciona(Cria<CampoMascara>({.controle = "dbedFone04", .coluna = "FONE04", .rotulo = "Fone 04:"}, QString(), true), p);
  Adiciona(Cria<CampoMascara>({.controle = "dbedCelular", .coluna = "CELULAR", .rotulo = "Celular:"}, QString(), true), p);
  Adiciona(Cria<CampoTexto>({.controle = "dbedContato", .coluna = "CONTATO", .rotulo = "Nome de Contato:", .tamanho = 30}), p);
  Adiciona(Cria<CampoTexto>({.controle = "dbedEmail", .coluna = "EMAIL", .rotulo = "Emails: ", .tamanho = 500}), p);
  Adiciona(Cria<CampoTexto>({.controle = "dbedSite", .coluna = "HOMEPAGE", .rotulo = "Site:", .tamanho = 60}), p);
  Adiciona(Cria<CampoTexto>({.controle = "dbedMsn", .coluna = "MSN", .rotulo = "Skype:", .tamanho = 60}), p);
}

// ESTADOCIVIL holds S or C. Unless it is C, AntesDeGravar rewrites the spouse columns bound below.
void TfrmPessoas::MontaFamilia() {
  const Posicao p{pgFamilia, 0};
  Adiciona(Cria<CampoTexto>({.controle = "dbedPai", .coluna = "NOMEPAI", .rotulo = "Nome do Pai:", .tamanho = 60}), p);
  Adiciona(Cria<CampoTexto>({.controle = "dbedMae", .coluna = "NOMEMAE", .rotulo = "Nome da Mãe:", .tamanho = 60}), p);
  dbrgEstadoCivil = Adiciona(Cria<CampoOpcoes>({.controle = "dbrgEstadoCivil", .coluna = "ESTADOCIVIL",
                                                .rotulo = " Estado Civil "},
                                               QList<OpcaoCampo>{{"Solteiro", "S"}, {"Casado", "C"}}), p);
  const Posicao trabalho{pgFamilia, 0, QStringLiteral("gbTrabalho")};
  Grupo(trabalho, QStringLiteral("Dados do Local de Trabalho"));
  // Each row is control name, column, label and tamanho, so a new workplace text field is one more
  // row. Labels are UTF-8 and go through fromUtf8 because of their accents.
  const QList<std::tuple<const char*, const char*, const char*, int>> textos = {
      {"dbedTrabRazao", "TRAB_RAZAOSOCIAL", "Razão Social:", 100}, {"dbedTrabFantasia", "TRAB_FANTASIA", "Fantasia:", 100},
      {"dbedTrabEndereco", "TRAB_ENDERECO", "Endereço:", 100},    {"dbedTrabNumero", "TRAB_NUMERO", "Número:", 14},
      {"dbedTrabBairro", "TRAB_BAIRRO", "Bairro:", 60},           {"dbedTrabCidade", "TRAB_CIDADEUF", "Cidade/UF:", 100},
      {"dbedTrabCnpj", "TRAB_CNPJ", "CNPJ:", 18},                 {"dbedTrabIe", "TRAB_IE", "IE:", 14},
      {"dbedProfissao", "PROFISSAO", "Profissão:", 100},          {"dbedTempo", "TEMPOTRABALHO", "Tempo de Trabalho:", 60}};
  for (const auto& [controle, coluna, rotulo, tamanho] : textos)
    Adiciona(Cria<CampoTexto>({.controle = controle, .coluna = coluna, .rotulo = QString::fromUtf8(rotulo),
                               .tamanho = tamanho}), trabalho);
  Adiciona(Cria<CampoDecimal>({.controle = "dbedSalario", .coluna = "SALARIO", .rotulo = "Salário:"}), trabalho);

  // Example: saving a Solteiro person blanks CONJUGE, CONJ_PROFISSAO, CONJ_CPF, CONJ_RG,
  // CONJ_LOCALTRAB and CONJ_TEMPOTRABALHO. It also sets CONJ_SALARIO to an empty Money and
  // CONJ_NASCIMENTO to the day of the save, whatever was typed here.
  const Posicao conjuge{pgFamilia, 1, QStringLiteral("gbConjuge")};
  gbConjuge = Grupo(conjuge, QStringLiteral(" Conjuge "));
  Adiciona(Cria<CampoTexto>({.controle = "dbedConjuge", .coluna = "CONJUGE", .rotulo = "Nome:", .tamanho = 60}), conjuge);
  Adiciona(Cria<CampoTexto>({.controle = "dbedConjProfissao", .coluna = "CONJ_PROFISSAO", .rotulo = "Profissão:",
                             .tamanho = 100}), conjuge);
  Adiciona(Cria<CampoMascara>({.controle = "dbedConjCpf", .coluna = "CONJ_CPF", .rotulo = "CPF:"}, kMascaraCpf), conjuge);
  Adiciona(Cria<CampoTexto>({.controle = "dbedConjRg", .coluna = "CONJ_RG", .rotulo = "RG:", .tamanho = 14}), conjuge);
  Adiciona(Cria<CampoDataCadastro>({.controle = "dtConjNascimento", .coluna = "CONJ_NASCIMENTO", .rotulo = "Nascimento:"}),
           conjuge);
  Adiciona(Cria<CampoTexto>({.controle = "dbedConjLocal", .coluna = "CONJ_LOCALTRAB", .rotulo = "Local Trab:",
                             .tamanho = 100}), conjuge);
  Adiciona(Cria<CampoDecimal>({.controle = "dbedConjSalario", .coluna = "CONJ_SALARIO", .rotulo = "Salário:"}), conjuge);
  Adiciona(Cria<CampoTexto>({.controle = "dbedConjTempo", .coluna = "CONJ_TEMPOTRABALHO", .rotulo = "Func. desde:",
                             .tamanho = 60}), conjuge);
}

// The ST and municipal registrations share the 14-place digit mask, and the policy number has its
// own 30-place one.
void TfrmPessoas::MontaOutros() {
  const Posicao p{pgOutros, 0};
  Adiciona(Cria<CampoInteiro>({.controle = "dbedSuframa", .coluna = "SUFRAMA", .rotulo = "Suframa:"}), p);
  dbedIEST = Adiciona(Cria<CampoMascara>({.controle = "dbedIEST", .coluna = "IESUSTITUTO", .rotulo = "Inscrição ST:"},
                                         kSoDigitos14), p);
  Adiciona(Cria<CampoTexto>({.controle = "dbedRntrc", .coluna = "CTE_RNTRC", .rotulo = "RNTRC:", .tamanho = 14}), p);
  dbedMunicipal = Adiciona(Cria<CampoMascara>({.controle = "dbedMunicipal", .coluna = "INSCRICAOMUNICIPAL",
                                               .rotulo = "Inscrição Municipal:"}, kSoDigitos14), p);
  Adiciona(Cria<CampoMascara>({.controle = "dbedApolice", .coluna = "APOLICE", .rotulo = "Apólice:"},
                              QStringLiteral("999999999999999999999999999999;0; ")), p);
  // Bound to TRIBUTACAO, with the code in dbedTributacao. F2 or btnTributacao opens
  // TfrmBuscaTributacao. section(" - ", 1) keeps everything after the first " - ": a shown "A - B
  // - C" searches "B - C", and a name with no " - " searches an empty text.
  dbedTributacao = Adiciona(
      Cria<CampoBusca>({.controle = "edDescricao", .coluna = "TRIBUTACAO", .rotulo = "Tributação:"},
                       DefBusca{.controleCodigo = "dbedTributacao", .botao = "btnTributacao", .tecla = Qt::Key_F2,
                                .abre = [this] {
                                  // The description shown, without its CST, is what is searched.
                                  const auto e = TfrmBuscaTributacao::Escolhe(
                                      this, dbedTributacao->editNome()->text().section(QStringLiteral(" - "), 1));
                                  // When the picker returns nothing, the field is left as it was.
                                  // Otherwise the first two values of the choice go to Define.
                                  if (e) dbedTributacao->Define(e->value(0), e->value(1));
                                }},
                       DescricaoTributacao), p);
  // Read by ValidaPassos as imprimeIbpt.
  cbImprimeIbpt = Adiciona(Cria<CampoMarca>({.controle = "dbcbIbpt", .coluna = "MOSTRAIMPOSTOIBPT",
                                             .rotulo = "Imprime IBPT/XML"}), p);
  Adiciona(Cria<CampoMarca>({.controle = "dbcbBarras", .coluna = "USABARRAS",
                             .rotulo = "Usa código de barras na importação Entrada/Saída"}), p);
  Adiciona(Cria<CampoDecimal>({.controle = "dbedValorServico", .coluna = "VALORSERVICO",
                               .rotulo = "Valor de Serviços / Percentual Comissão:"}), p);
  // Stored as the text 0 to 4.
  rgRegime = Adiciona(Cria<CampoOpcoes>({.controle = "rgRegime", .coluna = "REGIMETRIBUTARIO", .rotulo = " Regime Tributário "},
                                        QList<OpcaoCampo>{{"Não sei", "0"}, {"Simples", "1"}, {"Lucro Real", "2"},
                                                          {"Presumido", "3"}, {"MEI", "4"}}), p);
}

// Credit rules, sales defaults and the plans of sale. An empty DIASAPOSVENCIDO is saved as 0 by
// AntesDeGravar.
void TfrmPessoas::MontaComercial() {
  const Posicao p{pgComercial, 0};
  dbrgBloqueado = Adiciona(Cria<CampoOpcoes>({.controle = "dbrgBloqueado", .coluna = "BLOQUEARVENDA",
                                              .rotulo = " Cliente Bloqueado Independente de débitos "}, SimNao()), p);
  Adiciona(Cria<CampoDecimal>({.controle = "dbedLimite", .coluna = "LIMITECREDITO", .rotulo = "Limite de Crédito:"}), p);
  Adiciona(Cria<CampoDecimal>({.controle = "dbedParcela", .coluna = "PARCELAMAXIMA", .rotulo = "Valor Máximo Parcela:"}), p);
  dbedDiasBloqueio = Adiciona(Cria<CampoInteiro>({.controle = "dbedDiasBloqueio", .coluna = "DIASAPOSVENCIDO",
                                                  .rotulo = "Carência Bloqueio:"}), p);
  // One bound mark per row: control, column and UTF-8 label.
  const QList<std::tuple<const char*, const char*, const char*>> marcas = {
      {"dbcbBloqueiaDebito", "BLOQUEIADEBITO", "Bloquear houver débitos (não pede senha)"},
      {"dbcbBloqueiaDebitoSenha", "BLOQUEIADEBITOSENHA", "Bloquear houver débitos (pede senha)"},
      {"dbcbMsgDebito", "MSGDEBITO", "Exibir mensagem de débitos vencidos"},
      {"dbcbBloqueiaLimite", "BLOQUEIALIMITE", "Bloquear exceder o limíte (não pede senha)"},
      {"dbcbBloqueiaLimiteSenha", "BLOQUEIALIMITESENHA", "Bloquear exceder o limíte (pede senha)"},
      {"dbcbMsgLimite", "MSGLIMITE", "Exibir mensagem com saldo de limite"},
      {"dbcbAtacado", "ATACADO", "Preço Atacado?"},
      {"dbcbPagaComissao", "PAGACOMISSAO", "Paga Comissão"}};
  for (const auto& [controle, coluna, rotulo] : marcas)
    Adiciona(Cria<CampoMarca>({.controle = controle, .coluna = coluna, .rotulo = QString::fromUtf8(rotulo)}), p);
  // The memo labelled Restrições Motivo saves REFERENCIACOMERCIAL, while the Observações memo on
  // the first page saves RESTRICAOMOTIVO.
  Adiciona(Cria<CampoMemo>({.controle = "dbmReferencia", .coluna = "REFERENCIACOMERCIAL", .rotulo = "Restrições Motivo:",
                            .tamanho = 4000}), p);
  const Posicao vendas{pgComercial, 1};
  // The operation list is keyed by CODIGO.
  dblcOperacao = Adiciona(Cria<CampoLista>({.controle = "dblcOperacao", .coluna = "OPERACAOPADRAO",
                                            .rotulo = "Operação Específica:"},
                                           ListaOperacoesPessoa, QStringLiteral("CODIGO")), vendas);
  dblcListaPreco = Adiciona(Cria<CampoLista>({.controle = "dblcListaPreco", .coluna = "IDLISTAPRECO",
                                              .rotulo = "Lista de Preços:"}, ListaListasPreco), vendas);
  const Posicao planos{pgComercial, 1, QStringLiteral("gbPlanos")};
  Grupo(planos, QStringLiteral("Planos de Venda Específicos"));
  // Plan rows shown by DESCRICAO and saved with the person. AdicionaPlano adds the combo's plan
  // only when no row already has that IDPLANO.
  listaPlanos = AdicionaListaFilha(std::make_unique<ListaFilha>(
                                       FilhosPlanoVenda(),
                                       QList<ColunaLista>{{QStringLiteral("DESCRICAO"), QStringLiteral("PLANO DE VENDA")}},
                                       QStringLiteral("DBGrid1")),
                                   planos);
  dblcPlanoVenda = new ComboLookup(listaPlanos, QStringLiteral("dblcPlanoVenda"));
  dblcPlanoVenda->setMinimumWidth(220);
  btnADD = new QToolButton(listaPlanos);
  btnADD->setObjectName(QStringLiteral("btnADD"));
  btnADD->setText(QStringLiteral("Adicionar"));
  // Inserted at 0 and 1, the combo and Adicionar come before whatever the bar already held.
  listaPlanos->barra()->insertWidget(0, dblcPlanoVenda);
  listaPlanos->barra()->insertWidget(1, btnADD);
  listaPlanos->botaoRemover()->setObjectName(QStringLiteral("btnDel"));
  ConectaGuardado(btnADD, &QToolButton::clicked, this, [this] { AdicionaPlano(); }, ErroJanela());
  // After a row is removed, the focus goes back to the plan combo for the next pick.
  ConectaGuardado(listaPlanos, &ListaFilha::removida, this, [this] { dblcPlanoVenda->setFocus(); }, ErroJanela());
}

// When the record passes ValidaPassos, an empty commission is shown as 0, and AntesDeGravar saves
// a null COMISSAO as 0.
void TfrmPessoas::MontaFuncionario() {
  const Posicao p{pgFuncionario, 0};
  dbedComissao = Adiciona(Cria<CampoDecimal>({.controle = "dbedComissao", .coluna = "COMISSAO",
                                              .rotulo = "Percentual Comissão:"}), p);
  const QList<std::tuple<const char*, const char*, const char*>> marcas = {
      {"dbcbOpServico", "OPSERVICO", "Executa serviços para a empresa?"},
      {"dbcbConsultor", "CONSULTOR", "Consultor Técnico?"},
      {"dbcbEntregaPecas", "ENTREGAPECAS", "Entrega Mercadorias / Identifid (Cobustíveis)"},
      {"dbcbVendedor", "VENDEDOR", "Vendedor?"},
      {"dbcbComissaoTotal", "COMISSAOTOTALNAVENDA", "Comissão Total na Venda"}};
  for (const auto& [controle, coluna, rotulo] : marcas)
    Adiciona(Cria<CampoMarca>({.controle = controle, .coluna = coluna, .rotulo = QString::fromUtf8(rotulo)}), p);
  const Posicao folha{pgFuncionario, 0, QStringLiteral("gbFolha")};
  Grupo(folha, QStringLiteral(" Dados Folha / ESocial "));
  // AntesDeGravar saves null hours as 0 and copies TOTALHORASMENSAIS into ES_HORASTRABALHADAS.
  dbedHorasMensais = Adiciona(Cria<CampoInteiro>({.controle = "dbedHorasMensais", .coluna = "TOTALHORASMENSAIS",
                                                  .rotulo = "Horas Mensais:"}), folha);
  Adiciona(Cria<CampoTexto>({.controle = "dbedPonto", .coluna = "IDIDENTIFID", .rotulo = "Código Ponto:", .tamanho = 30}),
           folha);
  dblcAgenteNocivo = Adiciona(Cria<CampoLista>({.controle = "dblcAgenteNocivo", .coluna = "ES_AGENTENOCIVO",
                                                .rotulo = "Agente Nocivo:"},
                                               ListaAgentesNocivos, QStringLiteral("CODIGO")), folha);
  // Searched with tCategoriaTrabalhador, with the code in edCodCategoria and codigoInteiro set to
  // false.
  dbedCategoria = Adiciona(Cria<CampoBusca>({.controle = "edNomeCategoria", .coluna = "ES_TIPOTRABALHADOR",
                                             .rotulo = "Categoria:"},
                                            DefBusca{.tipo = TTipoBusca::tCategoriaTrabalhador,
                                                     .retorno = TTipoRetorno::trCliForn,
                                                     .controleCodigo = "edCodCategoria", .botao = "btnPessoa",
                                                     .codigoInteiro = false},
                                            NomeCategoriaTrabalhador), folha);
  Adiciona(Cria<CampoTexto>({.controle = "dbedPis", .coluna = "ES_PIS", .rotulo = "NIS/PIS:", .tamanho = 60}), folha);
  Adiciona(Cria<CampoDecimal>({.controle = "dbedSalarioBase", .coluna = "ES_SALARIOBASE", .rotulo = "Salário Base:"}), folha);
  Adiciona(Cria<CampoDataCadastro>({.controle = "dtAdmissao", .coluna = "ES_DATAINICIO", .rotulo = "Data Admissão:"}), folha);
  // The timetable goes in its own group, at 1 of the same page.
  MontaHorario();
}

// The weekly timetable: a row per day, Monday first; in each the first
// entry and exit, then the second (HORA1..HORA4 are Monday's).
void TfrmPessoas::MontaHorario() {
  // The group is made first. The grid is added to it only at the end, once all 28 time fields are
  // in place.
  QGroupBox* g = Grupo(Posicao{pgFuncionario, 1, QStringLiteral("gbHorario")}, QStringLiteral(" Horário de Trabalho "));
  auto* grade = new QWidget(g);
  grade->setObjectName(QStringLiteral("pnHorario"));
  auto* l = new QGridLayout(grade);
  const QStringList dias = {" Segunda-feira ", " Terça-feira ", " Quarta-feira ", " Quinta-feira ",
                            " Sexta-feira ", " Sábado ", " Domingo"};
  const QStringList titulos = {"Entrada", "Saída", "Entrada", "Saída"};
  // Row 0 holds the four headings in columns 1 to 4. Column 0 of each later row holds the day.
  for (int c = 0; c < 4; ++c) l->addWidget(new QLabel(titulos[c], grade), 0, c + 1);
  for (int d = 0; d < 7; ++d) {
    // The day names carry spaces, and trimmed() drops them for the labels.
    l->addWidget(new QLabel(dias[d].trimmed(), grade), d + 1, 0);
    for (int c = 0; c < 4; ++c) {
      // Example: Tuesday (d = 1) and its second exit (c = 3) give n = 1*4 + 3 + 1 = 8, so control
      // m8 and column HORA8. Sunday's last field is n = 28.
      const int n = d * 4 + c + 1;
      // No rotulo is given; the grid's headings and day labels name the fields.
      auto campo = Cria<CampoHora>({.controle = QStringLiteral("m%1").arg(n), .coluna = QStringLiteral("HORA%1").arg(n)});
      // The field makes its control with the grid as parent. RegistraCampo then takes ownership of
      // the field under pgFuncionario, and horas_ keeps the pointers.
      l->addWidget(campo->CriaControle(grade), d + 1, c + 1);
      horas_ << static_cast<CampoHora*>(RegistraCampo(std::move(campo), pgFuncionario));
    }
  }
  AdicionaControle(grade, Posicao{pgFuncionario, 1, QStringLiteral("gbHorario")});
}

// Bonus bands are rows of initial value, final value and percentage, all decimal, and the
// percentage column has no heading. AdicionaBonus reads the three edits built here and clears them
// once a band is accepted.
void TfrmPessoas::MontaBonus() {
  const Posicao p{pgBonus, 0};
  listaBonus = AdicionaListaFilha(
      std::make_unique<ListaFilha>(
          FilhosBonus(),
          QList<ColunaLista>{{QStringLiteral("VALORINICIAL"), QStringLiteral("VALOR INICIAL"), ColunaLista::Tipo::Decimal},
                             {QStringLiteral("VALORFINAL"), QStringLiteral("VALOR FINAL"), ColunaLista::Tipo::Decimal},
                             {QStringLiteral("PERCENTUAL"), QString(), ColunaLista::Tipo::Decimal}},
          QStringLiteral("dbgSimilar")),
      p);
  // Builds a right-aligned edit on the list with a placeholder. No validator is set, so any text
  // can be typed until the edit is left and ValorBonus reformats it.
  const auto edit = [this](const char* nome, const char* dica) {
    auto* e = new QLineEdit(listaBonus);
    e->setObjectName(QLatin1String(nome));
    e->setPlaceholderText(QString::fromUtf8(dica));
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setMaximumWidth(140);
    // Left, an amount shows again as the system writes amounts.
    ConectaGuardado(e, &QLineEdit::editingFinished, this, [e] { e->setText(ValorBonus(e->text()).toBr(2)); }, ErroJanela());
    return e;
  };
  dbedValorI = edit("dbedValorI", "Valor Inicial");
  dbedValorF = edit("dbedValorF", "Valor Final");
  dbedPercentual = edit("dbedPercentual", "Percentual Bônus");
  btnAddProduto = new QToolButton(listaBonus);
  btnAddProduto->setObjectName(QStringLiteral("btnAddProduto"));
  btnAddProduto->setText(QStringLiteral("Adicionar"));
  // Positions 0 to 3 put the three edits and Adicionar, in that order, ahead of whatever the bar
  // already held.
  int i = 0;
  for (QWidget* w : std::initializer_list<QWidget*>{dbedValorI, dbedValorF, dbedPercentual, btnAddProduto})
    listaBonus->barra()->insertWidget(i++, w);
  // The list's remove button is given the object name btnDelProduto.
  listaBonus->botaoRemover()->setObjectName(QStringLiteral("btnDelProduto"));
  ConectaGuardado(btnAddProduto, &QToolButton::clicked, this, [this] { AdicionaBonus(); }, ErroJanela());
  // After a row is removed, the three edits are emptied.
  ConectaGuardado(listaBonus, &ListaFilha::removida, this, [this] {
    for (QLineEdit* e : {dbedValorI, dbedValorF, dbedPercentual}) e->clear();
  }, ErroJanela());
}
