#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QToolButton>

#include "core/dados/utils/documentos.h"
#include "core/dados/utils/formatos.h"
#include "core/look/maiusculas.h"
#include "core/ui/dicasimples.h"
#include "core/ui/modelolinhas.h"
#include "registries/dados/empresa.h"
#include "registries/dados/pessoas.h"
#include "registries/empresa/tfrmbuscacidade.h"
#include "registries/empresa/tfrmempresa.h"
#include "registries/pattern/campolistatexto.h"

// The company's seven pages. Fields are added in the order of Valida: the
// nine required fields of the first page come first, in the order of their
// messages.

namespace {
DefCampo Def(const QString& controle, const QString& coluna, const QString& rotulo, int tamanho = 0,
             const QString& obrigatorio = QString(), bool caixaLivre = false) {
  return DefCampo{.controle = controle,
                  .coluna = coluna,
                  .rotulo = rotulo,
                  .obrigatorio = obrigatorio,
                  .tamanho = tamanho,
                  .caixaLivre = caixaLivre,
                  .dica = QString()};
}

// Texts typed in lower case (e-mail addresses).
void ForcaMinusculas(QLineEdit* e) {
  QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
    const QString m = t.toLower();
    if (m == t) return;
    const int cursor = e->cursorPosition();
    e->setText(m);
    e->setCursorPosition(cursor);
  });
}
}  // namespace

Posicao TfrmEmpresa::GrupoTitulado(int pagina, int coluna, const QString& nome, const QString& titulo) {
  const Posicao p{pagina, coluna, coluna == 0 && nome.isEmpty() ? QString() : nome};
  QGroupBox* g = Grupo(p, titulo);
  g->setTitle(titulo);
  return p;
}

CampoCadastro* TfrmEmpresa::Numero(std::unique_ptr<CampoMascara> campo, const Posicao& onde) {
  campo->GuardaComoMostrado();
  return AdicionaCampo(std::move(campo), onde);
}

CampoCadastro* TfrmEmpresa::Texto(const QString& controle, const QString& coluna, const QString& rotulo, int tamanho,
                                  const Posicao& onde, const QString& obrigatorio, bool caixaLivre) {
  return AdicionaCampo(std::make_unique<CampoTexto>(Def(controle, coluna, rotulo, tamanho, obrigatorio, caixaLivre)),
                       onde);
}

void TfrmEmpresa::MontaDadosBasicos() {
  const Posicao principal = GrupoTitulado(0, 0, QString(), QStringLiteral(" Principal "));
  Texto(QStringLiteral("dbedRazao"), QStringLiteral("RAZAOSOCIAL"), QStringLiteral("Razão:"), 60, principal,
        QStringLiteral("NOME"));
  Texto(QStringLiteral("dbedFantasia"), QStringLiteral("FANTASIA"), QStringLiteral("Fantasia:"), 60, principal,
        QStringLiteral("APELIDO"));
  Numero(std::make_unique<CampoMascara>(Def(QStringLiteral("dbedCNPJ"), QStringLiteral("CNPJ"),
                                            QStringLiteral("CNPJ/CPF:"), 18, QStringLiteral("CPF")),
                                        &MascaraCpfCnpj),
         principal);
  Texto(QStringLiteral("dbedIE"), QStringLiteral("INSCRICAOESTADUAL"), QStringLiteral("IE:"), 14, principal,
        QStringLiteral("RG/IE"));

  const Posicao endereco = GrupoTitulado(0, 0, QStringLiteral("gbEndereco"), QStringLiteral(" Dados Endereço "));
  Texto(QStringLiteral("dbedEndereco"), QStringLiteral("ENDERECO"), QStringLiteral("Endereço:"), 60, endereco,
        QStringLiteral("ENDEREÇO"));
  AdicionaCampo(std::make_unique<CampoInteiro>(
                    Def(QStringLiteral("dbedNumero"), QStringLiteral("NUMRUA"), QStringLiteral("Numero:"), 0,
                        QStringLiteral("NUMERO"))),
                endereco);
  Texto(QStringLiteral("dbedBairro"), QStringLiteral("BAIRRO"), QStringLiteral("Bairro:"), 40, endereco,
        QStringLiteral("BAIRRO"));
  Numero(std::make_unique<CampoMascara>(
             Def(QStringLiteral("dbedCEP"), QStringLiteral("CEP"), QStringLiteral("CEP:"), 9, QStringLiteral("CEP")),
             QStringLiteral("00000\\-000;0;_")),
         endereco);
  DefBusca busca;
  busca.tipo = TTipoBusca::tCidades;
  busca.controleCodigo = QStringLiteral("dbedCidade");
  busca.botao = QStringLiteral("btnCidade");
  busca.tecla = Qt::Key_F2;
  // The city picker starts from the name typed; the city chosen is written
  // into the field.
  busca.nomeEditavel = true;
  busca.abre = [this] {
    if (const auto escolha = EscolheCidade(this, cidade_->editNome()->text()))
      cidade_->Define(escolha->value(0), escolha->value(1));
    cidade_->editNome()->setFocus();
  };
  cidade_ = Adiciona(std::make_unique<CampoBusca>(Def(QStringLiteral("edCidade"), QStringLiteral("CIDADE"),
                                                      QStringLiteral("Cidade:"), 0, QStringLiteral("CIDADE")),
                                                  busca, [](Database& db, const QVariant& codigo) {
                                                    return NomeCidade(db, codigo);
                                                  }),
                     endereco);
  Texto(QStringLiteral("dbedCxPostal"), QStringLiteral("CXPOSTAL"), QStringLiteral("CX Postal:"), 5, endereco);
  Texto(QStringLiteral("dbedComplemento"), QStringLiteral("COMPLEMENTO"), QStringLiteral("Complemento:"), 60,
        endereco);

  const Posicao fones = GrupoTitulado(0, 1, QStringLiteral("gbFones"), QStringLiteral(" Fones "));
  Numero(std::make_unique<CampoMascara>(Def(QStringLiteral("dbedFone"), QStringLiteral("FONE"), QStringLiteral("Fone 01:"), 16),
                                        &MascaraFone),
         fones);
  Numero(std::make_unique<CampoMascara>(Def(QStringLiteral("dbedFax"), QStringLiteral("FAX"), QStringLiteral("Fone 02:"), 16),
                                        &MascaraFone),
         fones);
  const Posicao digitais = GrupoTitulado(0, 1, QStringLiteral("gbDigitais"), QStringLiteral(" Endereços Digitais "));
  auto* email = static_cast<CampoTexto*>(Texto(QStringLiteral("dbedEmail"), QStringLiteral("EMAIL"),
                                               QStringLiteral("Emails: "), 60, digitais, QString(), true));
  ForcaMinusculas(email->edit());
}

void TfrmEmpresa::MontaContato() {
  const int p = AdicionaPagina(QStringLiteral("tsContato"), QStringLiteral("Pessoa Contato / Sócios"));
  const Posicao contato = GrupoTitulado(p, 0, QString(), QStringLiteral("  Dados Pessoa Contato  "));
  Texto(QStringLiteral("dbedContatoNome"), QStringLiteral("CONTATONOME"), QStringLiteral("Nome:"), 100, contato,
        QString(), true);
  Numero(std::make_unique<CampoMascara>(Def(QStringLiteral("dbedContatoCPF"), QStringLiteral("CONTATOCPF"),
                                            QStringLiteral("CPF:"), 18),
                                        &MascaraCpfCnpj),
         contato);
  Numero(std::make_unique<CampoMascara>(Def(QStringLiteral("dbedContatoFone"), QStringLiteral("CONTATOFONE01"),
                                            QStringLiteral("Fone:"), 16),
                                        &MascaraFone),
         contato);
  Numero(std::make_unique<CampoMascara>(Def(QStringLiteral("dbedContatoCelular"), QStringLiteral("CONTATOFONE02"),
                                            QStringLiteral("Celular:"), 16),
                                        &MascaraFone),
         contato);
  Texto(QStringLiteral("dbedContatoEmail"), QStringLiteral("CONTATOEMAIL"), QStringLiteral("Email:"), 255, contato,
        QString(), true);
  MontaSocios(GrupoTitulado(p, 1, QStringLiteral("gbSocios"), QStringLiteral("  Sócios  ")));
}

void TfrmEmpresa::MontaSocios(const Posicao& onde) {
  using T = ColunaLista::Tipo;
  socios_ = AdicionaListaFilha(
      std::make_unique<ListaFilha>(FilhosSociosEmpresa(),
                                   QList<ColunaLista>{{QStringLiteral("NOME")},
                                                      {QStringLiteral("RESPONDERECEITA"), QStringLiteral("RESP. RECEITA"),
                                                       T::Inteiro},
                                                      {QStringLiteral("PERCENTUAL"), QStringLiteral("PERCENTUAL COTA"),
                                                       T::Decimal}},
                                   QStringLiteral("dbgSocios")),
      onde);
  socios_->botaoRemover()->setObjectName(QStringLiteral("BitBtn7"));
  // Two rows: the person, with room for a long name; then the quota.
  auto* entrada = new QWidget(socios_);
  auto* linhas = new QVBoxLayout(entrada);
  linhas->setContentsMargins(0, 0, 0, 0);
  auto* l = new QHBoxLayout;
  auto* l2 = new QHBoxLayout;
  linhas->addLayout(l);
  linhas->addLayout(l2);
  edCodPessoa = new QLineEdit(entrada);
  edCodPessoa->setObjectName(QStringLiteral("edCodPessoa"));
  edCodPessoa->setReadOnly(true);
  edCodPessoa->setMaximumWidth(70);
  edPessoa = new QLineEdit(entrada);
  edPessoa->setObjectName(QStringLiteral("edPessoa"));
  edPessoa->setReadOnly(true);
  edPessoa->setMinimumWidth(260);
  // A long name read whole.
  connect(edPessoa, &QLineEdit::textChanged, edPessoa, [this](const QString& t) { edPessoa->setToolTip(DicaSimples(t)); });
  btnPessoa = new QToolButton(entrada);
  btnPessoa->setObjectName(QStringLiteral("btnPessoa"));
  btnPessoa->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  btnPessoa->setToolTip(QStringLiteral("Pesquisar a pessoa"));
  ckResponsavel = new QCheckBox(QStringLiteral("Responsável na Receita"), entrada);
  ckResponsavel->setObjectName(QStringLiteral("ckResponsavel"));
  const auto cota = [entrada](const QString& nome) {
    auto* e = new QLineEdit(entrada);
    e->setObjectName(nome);
    e->setMaximumWidth(90);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), e));
    return e;
  };
  edCotaPercentual = cota(QStringLiteral("edCotaPercentual"));
  edCotaValor = cota(QStringLiteral("edCotaValor"));
  btnAddMulti = new QToolButton(entrada);
  btnAddMulti->setObjectName(QStringLiteral("btnAddMulti"));
  btnAddMulti->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
  btnAddMulti->setToolTip(QStringLiteral("Incluir o sócio"));
  l->addWidget(edCodPessoa);
  l->addWidget(edPessoa, 1);
  l->addWidget(btnPessoa);
  l2->addWidget(ckResponsavel);
  l2->addWidget(new QLabel(QStringLiteral("Cota %:"), entrada));
  l2->addWidget(edCotaPercentual);
  l2->addWidget(new QLabel(QStringLiteral("Cota R$:"), entrada));
  l2->addWidget(edCotaValor);
  l2->addWidget(btnAddMulti);
  l2->addStretch(1);
  socios_->barra()->insertWidget(0, entrada, 1);
}

void TfrmEmpresa::MontaEnquadramento() {
  const int p = AdicionaPagina(QStringLiteral("tsEnquadramento"), QStringLiteral("Enquadramento Fiscal / Contábil"));
  const Posicao apuracao = GrupoTitulado(p, 0, QString(), QString());
  AdicionaCampo(std::make_unique<CampoOpcoes>(
                    Def(QStringLiteral("rgApuracaoIR"), QStringLiteral("TIPOAPURACAOLUCRO"), QStringLiteral("Apuração IR")),
                    QList<OpcaoCampo>{{QStringLiteral("Simples"), QStringLiteral("Simples")},
                                      {QStringLiteral("Lucro Presumido"), QStringLiteral("Lucro Pres")},
                                      {QStringLiteral("Lucro Real"), QStringLiteral("Lucro Real")}}),
                apuracao);
  AdicionaCampo(std::make_unique<CampoOpcoes>(Def(QStringLiteral("rgCreditoICMS"), QStringLiteral("CREDITOICMS"),
                                                  QStringLiteral(" Enquadramento ICMS ")),
                                              QList<OpcaoCampo>{{QStringLiteral("Simples"), QStringLiteral("S")},
                                                                {QStringLiteral("Normal"), QStringLiteral("N")}}),
                apuracao);
  const Posicao outros = GrupoTitulado(p, 0, QStringLiteral("gbOutrosDados"), QStringLiteral("Outros Dados"));
  AdicionaCampo(std::make_unique<CampoLista>(
                    Def(QStringLiteral("cbRegimeFederal"), QStringLiteral("TRIBUTACAOFEDERAL"),
                        QStringLiteral("Regime Federal:")),
                    [](Database&) {
                      const QStringList campos{QStringLiteral("ID"), QStringLiteral("DESCRICAO")};
                      return QList<Row>{LinhaDe(campos, {0, QStringLiteral("Simples Nacional")}),
                                        LinhaDe(campos, {1, QStringLiteral("Regime Normal")})};
                    }),
                outros);
  AdicionaCampo(std::make_unique<CampoDecimal>(Def(QStringLiteral("dbedAliquotaSimples"),
                                                   QStringLiteral("ALIQUOTASIMPLES"), QStringLiteral("Alíquota Simples:"))),
                outros);
  Texto(QStringLiteral("dbedIEST"), QStringLiteral("IEST"), QStringLiteral("I.E Subistitudo:"), 14, outros);
  Texto(QStringLiteral("dbedIM"), QStringLiteral("IM"), QStringLiteral("IM:"), 14, outros);
  Texto(QStringLiteral("dbedCNAE"), QStringLiteral("CNAE"), QStringLiteral("CNAE:"), 14, outros);
  AdicionaCampo(std::make_unique<CampoInteiro>(
                    Def(QStringLiteral("dbedSuframa"), QStringLiteral("SUFRAMA"), QStringLiteral("Suframa:"))),
                outros);
  gravamAoSair_ << Texto(QStringLiteral("dbedInscricaoMunicipal"), QStringLiteral("INSCRICAOMUNICIPAL"),
                         QStringLiteral("Inscrição Municipal:"), 14, outros)
                       ->controle();
  AdicionaCampo(std::make_unique<CampoMarca>(
                    Def(QStringLiteral("ckIndustria"), QStringLiteral("INDUSTRIA"), QStringLiteral("Industria"))),
                outros);

  const Posicao empresa = GrupoTitulado(p, 1, QStringLiteral("gbEmpresa"), QStringLiteral(" Empresa "));
  Texto(QStringLiteral("dbedCodigoAtividade"), QStringLiteral("CODIGOATIVIDADE"), QStringLiteral("Código Comercial:"), 10,
        empresa);
  Texto(QStringLiteral("dbedNaturezaJuridica"), QStringLiteral("CODIGONATUREZAJURIDICA"),
        QStringLiteral("Nat. Juridica: "), 10, empresa);
  gravamAoSair_ << Texto(QStringLiteral("dbedRegistroJunta"), QStringLiteral("REGISTROJUNTA"),
                         QStringLiteral("Registro na Junta:"), 20, empresa)
                       ->controle();
  plano_ = Adiciona(std::make_unique<CampoListaTexto>(
                        Def(QStringLiteral("dblcTabelaPCRFB"), QStringLiteral("TABELAPCRFB"),
                            QStringLiteral("Plano de Conta RFB:")),
                        [](Database& db) { return ListaPlanosContaRfb(db); }),
                    empresa);
  AdicionaCampo(std::make_unique<CampoLista>(Def(QStringLiteral("dblcTipoEmpresa"), QStringLiteral("ES_TIPOEMPRESA"),
                                                 QStringLiteral("Tipo Empresa:")),
                                             [](Database& db) { return ListaTiposEmpresa(db); }, QStringLiteral("CODIGO")),
                empresa);

  const Posicao social = GrupoTitulado(p, 1, QStringLiteral("gbSocial"), QStringLiteral("Social"));
  AdicionaCampo(std::make_unique<CampoInteiro>(
                    Def(QStringLiteral("dbedFPAS"), QStringLiteral("ES_FPAS"), QStringLiteral("Código FPAS:"))),
                social);
  AdicionaCampo(std::make_unique<CampoInteiro>(Def(QStringLiteral("dbedCodigoTerceiro"), QStringLiteral("ES_CODIGOTERCEIRO"),
                                                   QStringLiteral("Código Terceiros:"))),
                social);
  gravamAoSair_ << AdicionaCampo(std::make_unique<CampoDecimal>(Def(QStringLiteral("dbedAliquotaTerceiro"),
                                                                    QStringLiteral("ES_ALIQUOTATERCEIRO"),
                                                                    QStringLiteral("Alíquota Terceiros:"))),
                                 social)
                       ->controle();
  gravamAoSair_ << Texto(QStringLiteral("dbedTrabalhoTemporario"), QStringLiteral("ES_NUMEROTRABALHADORTEMPORARIO"),
                         QStringLiteral("Numero do registro da Empresa de Trabalho Temporário:"), 60, social)
                       ->controle();
  const struct {
    const char *controle, *coluna, *rotulo;
  } marcas[] = {{"ckRegimeEletronico", "ES_REGIMEELETRONICO", "Optou pelo registro eletrônico de empregados"},
                {"ckSituacaoPJ", "ES_SITUACAOPJ", "CNPJ OK"},
                {"ckSituacaoPF", "ES_SITUACAOPF", "CPF OK"},
                {"ckDesoneracao", "ES_DESONERACAO", "Desoneração em Folha"}};
  for (const auto& m : marcas)
    AdicionaCampo(std::make_unique<CampoMarca>(
                      Def(QLatin1String(m.controle), QLatin1String(m.coluna), QString::fromUtf8(m.rotulo))),
                  social);
}

void TfrmEmpresa::MontaContadorTransporte() {
  const int p = AdicionaPagina(QStringLiteral("tsContador"), QStringLiteral(" Dados do Contador "));
  const Posicao contador = GrupoTitulado(p, 0, QString(), QString());
  // Documents and phones through the mask of their digits; the rest as typed.
  using Mascara = QString (*)(const QString&);
  const Mascara documento = &MascaraCpfCnpj, fone = &MascaraFone;
  const struct {
    const char *controle, *coluna, *rotulo;
    int tamanho;
    Mascara mascara;
  } campos[] = {{"dbedContNome", "CONT_NOME", "Nome:", 60, nullptr},
                {"dbedContCPF", "CONT_CPF", "CPF:", 18, documento},
                {"dbedContCNPJ", "CONT_CNPJ", "CNPJ:", 18, documento},
                {"dbedContEndereco", "CONT_ENDERECO", "Endereço:", 100, nullptr},
                {"dbedContNumero", "CONT_NUMERO", "Numero:", 10, nullptr},
                {"dbedContComplemento", "CONT_COMPLEMENTO", "Complemento:", 60, nullptr},
                {"dbedContBairro", "CONT_BAIRRO", "Bairro:", 60, nullptr},
                {"dbedContCRC", "CONT_CRC", "CRC:", 60, nullptr},
                {"dbedContFone", "CONT_FONE", "Fone:", 16, fone},
                {"dbedContFax", "CONT_FAX", "Fax:", 16, fone},
                {"dbedContEmail", "CONT_EMAIL", "Email:", 40, nullptr},
                {"dbedContIBGE", "CONT_IBGE", "Cod. IBGE:", 15, nullptr}};
  for (const auto& c : campos) {
    const DefCampo d = Def(QLatin1String(c.controle), QLatin1String(c.coluna), QString::fromUtf8(c.rotulo), c.tamanho,
                           QString(), true);
    if (c.mascara)
      Numero(std::make_unique<CampoMascara>(d, c.mascara), contador);
    else
      AdicionaCampo(std::make_unique<CampoTexto>(d), contador);
  }

  const int t = AdicionaPagina(QStringLiteral("tsTransportadora"), QStringLiteral(" Dados Transportadora / Exportadoras "));
  const Posicao transporte = GrupoTitulado(t, 0, QString(), QString());
  Texto(QStringLiteral("dbedRNTRC"), QStringLiteral("CTE_RNTRC"), QStringLiteral("RNTRC:"), 14, transporte);
  Texto(QStringLiteral("dbedNRE"), QStringLiteral("NRE"), QStringLiteral("NRE:"), 20, transporte);
}

void TfrmEmpresa::MontaEmailLogo() {
  const int p = AdicionaPagina(QStringLiteral("tsEmail"), QStringLiteral("Dados Email (NFE/CTE/MDFE)"));
  const Posicao email = GrupoTitulado(p, 0, QString(), QString());
  Texto(QStringLiteral("dbedEmailHost"), QStringLiteral("EMAIL_HOST"), QStringLiteral("Servidor SMTP:"), 255, email,
        QString(), true);
  Texto(QStringLiteral("dbedEmailEmail"), QStringLiteral("EMAIL_EMAIL"), QStringLiteral("Email:"), 255, email, QString(),
        true);
  Texto(QStringLiteral("dbedEmailPorta"), QStringLiteral("EMAIL_PORTA"), QStringLiteral("Porta SSL:"), 10, email,
        QString(), true);
  Texto(QStringLiteral("dbedEmailLogin"), QStringLiteral("EMAIL_LOGIN"), QStringLiteral("Usuário:"), 60, email, QString(),
        true);
  // Stored as typed: the programs that send the mail read it back.
  AdicionaCampo(std::make_unique<CampoSenha>(Def(QStringLiteral("dbedEmailSenha"), QStringLiteral("EMAIL_SENHA"),
                                                 QStringLiteral("Senha:"), 60, QString(), true),
                                             CampoSenha::Cifra()),
                email);
  Texto(QStringLiteral("dbedEmailAssunto"), QStringLiteral("EMAIL_ASSUNTO"), QStringLiteral("Assunto email:"), 60, email,
        QString(), true);
  AdicionaCampo(std::make_unique<CampoMemo>(Def(QStringLiteral("dbmmEmailMensagem"), QStringLiteral("EMAIL_MENSAGEM"),
                                                QStringLiteral("Mensagem:"), 4000, QString(), true)),
                email);
  AdicionaCampo(std::make_unique<CampoMarca>(
                    Def(QStringLiteral("ckUsaSSL"), QStringLiteral("EMAIL_USASSL"), QStringLiteral("Utiliza SSL"))),
                email);
  AdicionaCampo(std::make_unique<CampoMarca>(
                    Def(QStringLiteral("ckUsaTSL"), QStringLiteral("EMAIL_USATSL"), QStringLiteral("Utiliza TSL"))),
                email);

  const int l = AdicionaPagina(QStringLiteral("tsLogo"), QStringLiteral("Logo"));
  AdicionaCampo(std::make_unique<CampoImagem>(Def(QStringLiteral("DBImage1"), QStringLiteral("LOGO"), QString())),
                GrupoTitulado(l, 0, QString(), QString()));
}
