#include "core/configuracao/tfrmbanco.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

#include "core/configuracao/comum.h"
#include "core/configuracao/tfrmbancoempresas.h"
#include "core/configuracao/tfrmconfigpaf.h"
#include "core/dados/configbanco.h"
#include "core/look/maiusculas.h"
#include "core/ui/botoes.h"
#include "core/mensagem.h"

TfrmBanco* frmBanco = nullptr;

namespace {

const QString kCodigoAcesso = QStringLiteral("MOLDARINE");

// Codes, paths and passwords keep the case typed: file names and passwords tell it apart.
QLineEdit* edita(QWidget* pai, const QString& nome, bool senha = false) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(nome);
  e->setProperty(kCaixaLivre, true);
  if (senha) e->setEchoMode(QLineEdit::Password);
  return e;
}

}  // namespace

TfrmBanco::TfrmBanco(QWidget* owner)
    : JanelaBase(owner, QStringLiteral("frmBanco"), QStringLiteral("Configuração Banco de Dados")),
      configini(ArquivoConfiguracao()) {
  frmBanco = this;
  setModal(false);
  setWindowFlag(Qt::FramelessWindowHint);
  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(0, 0, 0, 0);
  pnPrincipal = new QStackedWidget(this);
  pnPrincipal->setObjectName(QStringLiteral("pnPrincipal"));
  raiz->addWidget(pnPrincipal);
  pnLoginConfig = montaAcesso();
  pnConfig = montaConfiguracao();
  pnPrincipal->addWidget(pnLoginConfig);
  pnPrincipal->addWidget(pnConfig);
  // 576 by 342; taller only while the second database's group needs the room.
  setFixedWidth(576);
  resize(576, 342);
  conecta();
}

TfrmBanco::~TfrmBanco() {
  if (frmBanco == this) frmBanco = nullptr;
}

QWidget* TfrmBanco::montaAcesso() {
  auto* pn = new QWidget(pnPrincipal);
  pn->setObjectName(QStringLiteral("pnLoginConfig"));
  auto* l = new QGridLayout(pn);
  auto* lbConfigBD = new QLabel(QStringLiteral("Usuário Adminsitrador:"), pn);
  lbConfigBD->setObjectName(QStringLiteral("lbConfigBD"));
  auto* Label6 = new QLabel(QStringLiteral("DIGITE A SENHA DE CONFIGURAÇÃO"), pn);
  Label6->setObjectName(QStringLiteral("Label6"));
  QFont f = Label6->font();
  f.setBold(true);
  Label6->setFont(f);
  edPassConfigBD = edita(pn, QStringLiteral("edPassConfigBD"), true);
  btAcessarConfig = CriaBotaoTexto(pn, QStringLiteral("btAcessarConfig"), QStringLiteral("&Acessar Config"));
  btSairConfig = CriaBotaoTexto(pn, QStringLiteral("btSairConfig"), QStringLiteral("&Sair"));
  l->setRowStretch(0, 1);
  l->addWidget(Label6, 1, 0, 1, 3, Qt::AlignCenter);
  l->addWidget(lbConfigBD, 2, 0);
  l->addWidget(edPassConfigBD, 2, 1, 1, 2);
  l->addWidget(btAcessarConfig, 3, 1);
  l->addWidget(btSairConfig, 3, 2);
  l->setRowStretch(4, 1);
  l->setColumnMinimumWidth(1, 150);
  return pn;
}

QWidget* TfrmBanco::montaConfiguracao() {
  auto* pn = new QWidget(pnPrincipal);
  pn->setObjectName(QStringLiteral("pnConfig"));
  auto* raiz = new QVBoxLayout(pn);
  auto* GroupBox1 = new QGroupBox(QStringLiteral(" Detalhe da Parametrização "), pn);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  raiz->addWidget(GroupBox1);
  auto* l = new QGridLayout(GroupBox1);
  l->addWidget(new QLabel(QStringLiteral("Selecione um Banco de Dados:"), GroupBox1), 0, 0, 1, 3);
  cbEmpresas = new QComboBox(GroupBox1);
  cbEmpresas->setObjectName(QStringLiteral("cbEmpresas"));
  l->addWidget(cbEmpresas, 1, 0, 1, 3);
  BitBtn1 = CriaBotaoTexto(GroupBox1, QStringLiteral("BitBtn1"), QStringLiteral("Alterar Empresa"));
  BitBtn4 = CriaBotaoTexto(GroupBox1, QStringLiteral("BitBtn4"), QStringLiteral("Nova Empresa"));
  BitBtn3 = CriaBotaoTexto(GroupBox1, QStringLiteral("BitBtn3"), QStringLiteral("Tipo PAF"));
  l->addWidget(BitBtn1, 2, 0);
  l->addWidget(BitBtn4, 2, 1);
  l->addWidget(BitBtn3, 2, 2);
  cbPDV = new QCheckBox(QStringLiteral("PDV PAF"), GroupBox1);
  cbPDV->setObjectName(QStringLiteral("cbPDV"));
  l->addWidget(cbPDV, 3, 0, 1, 3);
  GroupBox2 = montaPdv(GroupBox1);
  l->addWidget(GroupBox2, 4, 0, 1, 3);
  l->setRowStretch(5, 1);
  imCancela = CriaBotaoTexto(pn, QStringLiteral("imCancela"), QStringLiteral("&Cancela"), true);
  imGravar = CriaBotaoTexto(pn, QStringLiteral("imGravar"), QStringLiteral("&Gravar"), true);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(imGravar);
  botoes->addWidget(imCancela);
  raiz->addLayout(botoes);
  return pn;
}

QGroupBox* TfrmBanco::montaPdv(QWidget* pai) {
  auto* g = new QGroupBox(QStringLiteral("Banco PDV"), pai);
  g->setObjectName(QStringLiteral("GroupBox2"));
  auto* l = new QGridLayout(g);
  edBancoPDV = edita(g, QStringLiteral("edBancoPDV"));
  BitBtn2 = CriaBotaoTexto(g, QStringLiteral("BitBtn2"), QStringLiteral("Procurar..."));
  edUsuarioPDV = edita(g, QStringLiteral("edUsuarioPDV"));
  edSenhaPDV = edita(g, QStringLiteral("edSenhaPDV"), true);
  l->addWidget(new QLabel(QStringLiteral("Caminho Banco Configuração:"), g), 0, 0);
  l->addWidget(edBancoPDV, 0, 1);
  l->addWidget(BitBtn2, 0, 2);
  l->addWidget(new QLabel(QStringLiteral("Usuário do Banco de Dados:"), g), 1, 0);
  l->addWidget(edUsuarioPDV, 1, 1, 1, 2);
  l->addWidget(new QLabel(QStringLiteral("Senha do Banco de Dados:"), g), 2, 0);
  l->addWidget(edSenhaPDV, 2, 1, 1, 2);
  auto* Label9 = new QLabel(QStringLiteral("****ATENÇÃO: NÃO CONFIGURE NADA AQUI SE VOCÊ NÃO SABE O QUE ESTÁ FAZENDO****"), g);
  Label9->setObjectName(QStringLiteral("Label9"));
  Label9->setWordWrap(true);
  QFont f = Label9->font();
  f.setBold(true);
  f.setItalic(true);
  Label9->setFont(f);
  l->addWidget(Label9, 3, 0, 1, 3);
  return g;
}

void TfrmBanco::conecta() {
  // Leaving the code (Enter moves on) tests it as the button does.
  ConectaGuardado(edPassConfigBD, &QLineEdit::editingFinished, this, [this] { btAcessarConfigClick(); });
  ConectaGuardado(btAcessarConfig, &QPushButton::clicked, this, [this] { btAcessarConfigClick(); });
  ConectaGuardado(btSairConfig, &QPushButton::clicked, this, [this] { close(); });
  ConectaGuardado(cbPDV, &QCheckBox::toggled, this, [this] { cbPDVClick(); });
  ConectaGuardado(cbEmpresas, &QComboBox::currentIndexChanged, this,
                  [this](int linha) { BitBtn1->setEnabled(linha >= 0); });
  ConectaGuardado(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  ConectaGuardado(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  ConectaGuardado(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  ConectaGuardado(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  ConectaGuardado(imGravar, &QPushButton::clicked, this, [this] { imGravarClick(); });
  ConectaGuardado(imCancela, &QPushButton::clicked, this, [this] { close(); });
  DefineTecla(Qt::Key_Escape, [this] { close(); }, {QStringLiteral("Não foi possível inviar a solicitação!"), false});
}

void TfrmBanco::Exibe() {
  show();
  raise();
  activateWindow();
}

void TfrmBanco::showEvent(QShowEvent* e) {
  JanelaBase::showEvent(e);
  Guarda([this] { FormShow(); });
}

void TfrmBanco::FormShow() {
  CarregaBanco();
  edPassConfigBD->clear();
  pnPrincipal->setCurrentWidget(pnLoginConfig);
  edPassConfigBD->setFocus();
  if (!GravaConfiguracao([this] { MarcaModeloConfiguracao(configini); }) || !configini.existe()) return;
  const DadosPdv pdv = LePdv(configini);
  edBancoPDV->setText(pdv.caminho);
  edUsuarioPDV->setText(pdv.usuario);
  edSenhaPDV->setText(pdv.senha);
  cbPDV->setChecked(pdv.ligado);
  cbPDVClick();
}

void TfrmBanco::CarregaBanco() {
  cbEmpresas->clear();
  for (const EntradaBanco& e : ListaEntradasBanco(configini)) cbEmpresas->addItem(e.empresa, e.numero);
  const int pos = configini.ReadInteger(QStringLiteral("CONFIG"), QStringLiteral("EMPRESALOGADA"), 0);
  cbEmpresas->setCurrentIndex(pos >= 0 && pos < cbEmpresas->count() ? pos : -1);
  BitBtn1->setEnabled(cbEmpresas->currentIndex() >= 0);
}

bool TfrmBanco::AcessoLiberado() const { return pnPrincipal->currentWidget() == pnConfig; }

void TfrmBanco::btAcessarConfigClick() {
  if (AcessoLiberado() || !isVisible()) return;
  if (edPassConfigBD->text() == kCodigoAcesso) {
    pnPrincipal->setCurrentWidget(pnConfig);
    cbEmpresas->setFocus();
  } else {
    edPassConfigBD->setFocus();
  }
}

// The group's warning wraps: the window takes the height its lines need.
void TfrmBanco::cbPDVClick() {
  GroupBox2->setVisible(cbPDV->isChecked());
  layout()->activate();
  const int altura = qMax(342, layout()->totalHeightForWidth(576));
  setMinimumHeight(altura);
  resize(576, altura);
}

void TfrmBanco::BitBtn2Click() {
  ProcuraBancoFirebird(this, edBancoPDV);
}

// The entry on the selected line, by the number the line carries.
void TfrmBanco::BitBtn1Click() {
  if (cbEmpresas->currentIndex() < 0) return;
  editaEntrada(TBanco{cbEmpresas->currentData().toInt(), QStringLiteral("S")});
}

void TfrmBanco::BitBtn4Click() { editaEntrada(TBanco{}); }

// The list shows what the entry form wrote, with that entry selected.
void TfrmBanco::editaEntrada(const TBanco& banco) {
  const int gravada = TfrmBancoEmpresas::Executa(this, banco);
  if (gravada < 0) return;
  CarregaBanco();
  cbEmpresas->setCurrentIndex(cbEmpresas->findData(gravada));
}

void TfrmBanco::BitBtn3Click() { TfrmConfigPAF::Executa(this); }

// Saves the second database's choice: ticked, the station's database takes
// entry 0; unticked, the second database is emptied. Each asks first when it
// would replace what is configured.
void TfrmBanco::imGravarClick() {
  if (!configini.existe()) return;
  const DadosPdv pdv{cbPDV->isChecked(), edBancoPDV->text(), edUsuarioPDV->text(), edSenhaPDV->text()};
  if (pdv.ligado && PdvSubstituiEntradaPrincipal(configini, pdv)) {
    if (!Mensagem(CONF_OTHER, QStringLiteral("A empresa principal já tem um banco de dados configurado. "
                                             "Deseja substituí-lo pelo banco do PDV?"))
             .sim())
      return;
  }
  if (!pdv.ligado && SegundoBancoConfigurado(configini)) {
    if (!Mensagem(CONF_OTHER, QStringLiteral("O banco do PDV configurado será apagado do arquivo de configuração. "
                                             "Deseja continuar?"))
             .sim())
      return;
  }
  if (GravaConfiguracao([&] { GravaPdv(configini, pdv); })) close();
}
