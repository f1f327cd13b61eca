#include "core/login/tfrmlogin.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "core/configuracao/tfrmbanco.h"
#include "core/dados/sessao.h"
#include "core/dados/usuarios.h"
#include "core/dmconnection.h"
#include "core/encerramento.h"
#include "core/formularios.h"
#include "core/login/login.h"
#include "core/look/arte.h"
#include "core/look/estilo.h"
#include "core/look/imagemclicavel.h"
#include "core/look/maiusculas.h"
#include "core/main/tfrmmaster.h"
#include "core/mensagem.h"
#include "core/ui/dicasimples.h"
#include "core/ui/guarda.h"

TfrmLogin* frmLogin = nullptr;

namespace {

const QString kTitulo = QStringLiteral("Riruviza ro Derororud");
const QString kErroInviar = QStringLiteral("Não foi possível inviar a solicitação!");

// The login's own look, set on its controls one by one: a sheet on the window
// would reach every window it parents (the main window and all it opens).
const QString kFolhaEdicao = QStringLiteral(
    "QLineEdit { background-color: #f4fbfc; color: #0f2a33; border: 0; border-bottom: 2px solid #1fa3b5;"
    "  border-radius: 0; padding: 0 6px; }"
    "QLineEdit:focus { background-color: white; border-bottom: 2px solid #5fd3e2; }");
const QString kFolhaCombo = QStringLiteral(
    "QComboBox { background-color: #f4fbfc; color: #0f2a33; border: 1px solid #1fa3b5; padding: 2px 6px; }");

// Where the artwork ends and the entry panel begins.
constexpr int kPainel = 520;

QFont fonteCampo() {
  QFont f;
  f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  f.setPixelSize(27);
  return f;
}

QLabel* rotulo(QWidget* pai, const QString& texto, int y) {
  auto* l = new QLabel(texto, pai);
  l->setGeometry(kPainel + 40, y, 320, 18);
  l->setStyleSheet(QStringLiteral("color: #8fe2ee; font-weight: bold; background: transparent;"));
  return l;
}

}  // namespace

TfrmLogin::TfrmLogin(QWidget* parent) : JanelaBase(parent, QStringLiteral("frmLogin"), QString()) {
  // The program's main form: a borderless window of its own, never modal.
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setModal(false);
  MantemAparenciaPropria();
  setFixedSize(901, 501);
  setFont(FonteSistema(8));

  rotulo(this, QStringLiteral("Empresa"), 118);
  cbEmpresas = new QComboBox(this);
  cbEmpresas->setObjectName(QStringLiteral("cbEmpresas"));
  cbEmpresas->setGeometry(kPainel + 40, 138, 320, 28);
  cbEmpresas->setFocusPolicy(Qt::ClickFocus);  // not a tab stop
  QFont fc;
  fc.setFamilies({QStringLiteral("Ubuntu Light"), QStringLiteral("DejaVu Sans")});
  fc.setPointSize(8);
  cbEmpresas->setFont(fc);
  cbEmpresas->setStyleSheet(kFolhaCombo);
  // A chosen name longer than the box is whole in its tool tip.
  connect(cbEmpresas, &QComboBox::currentTextChanged, this, [this](const QString& texto) {
    const bool cabe = cbEmpresas->fontMetrics().horizontalAdvance(texto) <= cbEmpresas->width() - 30;
    cbEmpresas->setToolTip(cabe ? QString() : DicaSimples(texto));
  });

  rotulo(this, QStringLiteral("Usuário"), 186);
  edLogin = new QLineEdit(this);
  edLogin->setObjectName(QStringLiteral("edLogin"));
  edLogin->setGeometry(kPainel + 40, 206, 320, 42);
  edLogin->setFont(fonteCampo());
  edLogin->setStyleSheet(kFolhaEdicao);
  ForcaMaiusculas(edLogin);

  rotulo(this, QStringLiteral("Senha"), 266);
  edPassword = new QLineEdit(this);
  edPassword->setObjectName(QStringLiteral("edPassword"));
  edPassword->setGeometry(kPainel + 40, 286, 320, 42);
  edPassword->setFont(fonteCampo());
  edPassword->setStyleSheet(kFolhaEdicao);
  edPassword->setEchoMode(QLineEdit::Password);
  ForcaMaiusculas(edPassword);
  setTabOrder(edLogin, edPassword);

  imLogin = new ImagemClicavel(this);
  imLogin->setObjectName(QStringLiteral("imLogin"));
  imLogin->setGeometry(kPainel + 40, 356, 320, 48);
  imLogin->setPixmap(DesenhaBotaoEntrar(320, 48));
  imLogin->setToolTip(QStringLiteral("Entrar"));

  imSair = new ImagemClicavel(this);
  imSair->setObjectName(QStringLiteral("imSair"));
  imSair->setGeometry(901 - 44, 10, 32, 32);
  imSair->setPixmap(DesenhaSair(32));
  imSair->setToolTip(QStringLiteral("Sair"));

  imConfig = new ImagemClicavel(this);
  imConfig->setObjectName(QStringLiteral("imConfig"));
  imConfig->setGeometry(kPainel + 16, 501 - 44, 30, 30);
  imConfig->setPixmap(DesenhaEngrenagem(30));
  imConfig->setToolTip(QStringLiteral("Configuração do banco de dados"));

  defineTeclas();
  connect(imLogin, &ImagemClicavel::clicked, this, &TfrmLogin::imLoginClick);
  connect(imSair, &ImagemClicavel::clicked, this, &TfrmLogin::imSairClick);
  connect(imConfig, &ImagemClicavel::clicked, this, &TfrmLogin::imConfigClick);

  CarregaBanco();
  // The title check: this program always carries the first title.
  if (QApplication::applicationName() == kTitulo) {
    Modulo = QStringLiteral("RumaqAux");
    setWindowTitle(kTitulo);
  } else {
    Modulo = QStringLiteral("Quorvane");
    setWindowTitle(QStringLiteral("Rumaq - Sistema de Gestão Comercial"));
  }
  if (QScreen* tela = QGuiApplication::primaryScreen()) move(tela->availableGeometry().center() - rect().center());
  edLogin->setFocus();
}

void TfrmLogin::CarregaBanco() {
  carregaEmpresas();
  edLogin->setText(dmConnection ? dmConnection->configini.ReadString(QStringLiteral("CONFIG"), QStringLiteral("USER"),
                                                                     QStringLiteral("ADMIN"))
                                : QStringLiteral("ADMIN"));
}

void TfrmLogin::carregaEmpresas() {
  cbEmpresas->clear();
  if (!dmConnection) return;
  for (const EntradaBanco& e : dmConnection->ListaEntradas())
    cbEmpresas->addItem(QStringLiteral("Empresa: ") + e.empresa, e.numero);
  const int pos = dmConnection->configini.ReadInteger(QStringLiteral("CONFIG"), QStringLiteral("EMPRESALOGADA"), 0);
  cbEmpresas->setCurrentIndex(pos >= 0 && pos < cbEmpresas->count() ? pos : -1);
  // The list opens as wide as its longest name (up to the screen's width), so
  // companies whose names differ only at the end can be told apart.
  int largura = 0;
  const QFontMetrics fm(cbEmpresas->view()->font());
  for (int i = 0; i < cbEmpresas->count(); ++i) largura = qMax(largura, fm.horizontalAdvance(cbEmpresas->itemText(i)));
  const int tela = screen() ? screen()->availableGeometry().width() : 1366;
  cbEmpresas->view()->setMinimumWidth(qMin(largura + 40, tela - 20));
}

void TfrmLogin::FormShow() {
  Guarda([] { TestaEmpresas(SessaoAtual().db()); });
}

void TfrmLogin::imLoginClick() {
  Guarda([this] { entra(); });
}

void TfrmLogin::entra() {
  const int posicao = cbEmpresas->currentIndex();
  if (posicao < 0) {
    Mensagem(ERR_OTHER, QStringLiteral("Nenhuma empresa selecionada!"), QString(),
             QStringLiteral("Escolha a empresa na lista ou cadastre o banco de dados na configuração."));
    return;
  }
  const QString usuario = edLogin->text();
  if (dmConnection) dmConnection->ConfiguraEmpresaLogada(cbEmpresas->itemData(posicao).toInt(), posicao);
  const ResultadoLogin r = ConfereLogin(usuario, edPassword->text());
  if (r.acao == ResultadoLogin::Acao::Recusado) {
    if (r.foco == QLatin1String("edLogin")) edLogin->setFocus();
    if (r.foco == QLatin1String("edPassword")) edPassword->setFocus();
    return;
  }
  if (dmConnection) dmConnection->GravaUsuarioLogado(usuario);
  if (r.acao == ResultadoLogin::Acao::AbreCaixa) {
    abreCaixa(*r.usuario);
  } else {
    abrePrincipal(r);
  }
}

TfrmMaster* TfrmLogin::PreparaPrincipal(const Row& usuario, const std::optional<Row>& caixa, bool comTroco) {
  if (!frmMaster) new TfrmMaster(this);
  DefineUsuarioSessao(usuario.toInt(QStringLiteral("CODIGO")), usuario);
  if (caixa) frmMaster->MostraCaixa(*caixa, usuario.str(QStringLiteral("USUARIO")), comTroco);
  return frmMaster;
}

void TfrmLogin::abrePrincipal(const ResultadoLogin& r) { PreparaPrincipal(*r.usuario, r.caixa, r.comTroco)->Exibe(); }

// The cash-opening form opens the main window itself, and makes the user the
// session's then.
void TfrmLogin::abreCaixa(const Row& usuario) {
  if (AbreFormulario(QStringLiteral("TfrmAbreCaixa"), this, QVariant::fromValue(usuario))) return;
  Mensagem(MSG_WAR, QStringLiteral("A abertura de caixa não está disponível nesta estação."), QString(),
           QStringLiteral("Peça a abertura do caixa ao administrador do sistema."));
}

// The database-configuration form, kept for the run and shown without
// waiting; what it wrote is in the entry list once it closes.
void TfrmLogin::imConfigClick() {
  Guarda(
      [this] {
        if (!frmBanco) {
          new TfrmBanco(this);
          ConectaGuardado(frmBanco, &QDialog::finished, this, [this] { carregaEmpresas(); });
        }
        frmBanco->Exibe();
      },
      TextoErro{kErroInviar});
}

void TfrmLogin::imSairClick() { close(); }

// Esc closes the window, and with it the program. Enter in the password
// enters (the login shows its own errors); elsewhere it moves to the next
// control, from the user name to the password.
void TfrmLogin::defineTeclas() {
  const auto enter = [this] {
    QWidget* foco = focusWidget();
    if (foco == edPassword) {
      imLoginClick();
    } else {
      PassaAoProximo(foco ? foco : this);
    }
  };
  const TextoErro erro{kErroInviar, false};
  DefineTecla(Qt::Key_Escape, [this] { close(); }, erro);
  DefineTecla(Qt::Key_Return, enter, erro);
  DefineTecla(Qt::Key_Enter, enter, erro);
}

void TfrmLogin::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  DesenhaPaisagem(p, QRectF(0, 0, kPainel, height()));
  // Title over the artwork.
  QFont f = FonteSistema();
  f.setPixelSize(30);
  f.setBold(true);
  p.setFont(f);
  p.setPen(QColor(0xf0, 0xfb, 0xfc));
  p.drawText(QRectF(36, 40, kPainel - 60, 40), Qt::AlignLeft | Qt::AlignVCenter, kTitulo);
  f.setPixelSize(14);
  f.setBold(false);
  p.setFont(f);
  p.setPen(QColor(0xb9, 0xe6, 0xec));
  p.drawText(QRectF(38, 80, kPainel - 60, 24), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Sistema de Gerenciamento de Bovra"));
  // Entry panel.
  QLinearGradient g(kPainel, 0, width(), height());
  g.setColorAt(0, Cores::Fundo);
  g.setColorAt(1, Cores::FundoEscuro);
  p.fillRect(QRectF(kPainel, 0, width() - kPainel, height()), g);
  p.fillRect(QRectF(kPainel, 0, 3, height()), Cores::Destaque);
  f.setPixelSize(22);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Cores::Texto);
  p.drawText(QRectF(kPainel + 40, 50, 320, 36), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Acesso ao sistema"));
  p.setPen(QPen(Cores::Destaque, 2));
  p.drawLine(QPointF(kPainel + 40, 90), QPointF(kPainel + 100, 90));
  p.setPen(QColor(0x7f, 0xa9, 0xb1));
  f.setPixelSize(11);
  f.setBold(false);
  p.setFont(f);
  p.drawText(QRectF(kPainel + 56, height() - 44, 300, 30), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Versão ") + TdmConnection::VersaoSistema());
}

// The company table is read once the window is on the screen.
void TfrmLogin::aoMostrar() { QTimer::singleShot(0, this, &TfrmLogin::FormShow); }

// Closing the login window ends the program.
void TfrmLogin::closeEvent(QCloseEvent* e) {
  TerminaAplicacao();
  JanelaBase::closeEvent(e);
}
