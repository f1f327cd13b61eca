/*
 * Builds and runs the message dialog, laying out one message kind at a time. The constructor
 * creates every widget once and connects the buttons and keys. Prepara then shows or hides them by
 * kind and fills the texts, and calls aplicaTipo for captions, picture, button roles and the
 * bring-to-front timer, then pintaFaixas for colours. Each button handler writes a code into
 * resposta_ and closes through conclui. padrao_ and cancelar_, set per kind, tell Enter and Escape
 * which button to press.
 */
#include "core/janelamensagem/tfrmmensagem.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/janelamensagem/figuras.h"
#include "core/look/maiusculas.h"
#include "core/ui/rotuloelidido.h"

namespace {

QFont fonte(int pixels, bool negrito) {
  QFont f;
  f.setFamilies({QStringLiteral("Segoe UI"), QStringLiteral("DejaVu Sans")});
  f.setPixelSize(pixels);
  f.setBold(negrito);
  return f;
}

QString css(const QColor& c) { return c.name(QColor::HexRgb); }

bool ehEntrada(eMSG t) { return t >= MSG_PASSWORD && t <= MSG_INPUT_CURR; }
bool ehEspera(eMSG t) { return t == MSG_WAIT || t == WAIT_TEXT; }
bool ehPergunta(eMSG t) { return t == MSG_CONF || t == CONF_OTHER; }

// Both input kinds and any kind not listed fall to the value-entry picture.
FiguraMensagem figuraDoTipo(eMSG t) {
  switch (t) {
    case MSG_ERR:
    case ERR_OTHER: return FiguraMensagem::Erro;
    case MSG_WAR: return FiguraMensagem::Cuidado;
    case MSG_INF:
    case INF_OTHER: return FiguraMensagem::Informacao;
    case MSG_WAIT:
    case WAIT_TEXT: return FiguraMensagem::Aguarde;
    case MSG_CONF:
    case CONF_OTHER:
    case MSG_NOTACUPOM: return FiguraMensagem::Pergunta;
    case MSG_OK:
    case INF_OK: return FiguraMensagem::Concluido;
    case MSG_PASSWORD: return FiguraMensagem::Senha;
    default: return FiguraMensagem::Valor;
  }
}

// A word longer than a line of the dialog holds (a file path, a code) with a
// break allowed inside it: an invisible space after its separators and every
// few characters, so the label wraps it to its width instead of pushing it
// past the edge. Shorter words are left as they are.
QString QuebraPalavraLonga(const QString& palavra) {
  // kTrecho is both the longest word left untouched and the most characters between two breaks.
  // For "ABCDEFGHIJKLMNOPQRST" (20 letters), a break goes before the 17th letter, "Q".
  constexpr int kTrecho = 16;
  if (palavra.size() <= kTrecho) return palavra;
  const QChar quebra(0x200B);
  QString r;
  int seguidos = 0;
  for (const QChar c : palavra) {
    // Combining marks and the second half of a surrogate pair never get a break before them and do
    // not count, so a break never splits a letter from its accent or a pair.
    const bool meioDeLetra = c.isMark() || c.isLowSurrogate();
    if (!meioDeLetra && seguidos >= kTrecho) {
      r += quebra;
      seguidos = 0;
    }
    r += c;
    if (meioDeLetra) continue;
    ++seguidos;
    // After a separator the break comes at once and the count restarts. "C:/a" becomes "C:",
    // break, "/", break, "a" once it is over 16 characters.
    if (QStringLiteral("/\\_.-:;,").contains(c)) {
      r += quebra;
      seguidos = 0;
    }
  }
  return r;
}

// Splits on whitespace and keeps each space character as it was. The loop runs one step past the
// end to flush the last word. Runs of spaces give empty words, which pass unchanged, and empty
// text gives empty text.
QString QuebraPalavrasLongas(const QString& texto) {
  QString r;
  int inicio = 0;
  for (int i = 0; i <= texto.size(); ++i) {
    if (i < texto.size() && !texto.at(i).isSpace()) continue;
    r += QuebraPalavraLonga(texto.mid(inicio, i - inicio));
    if (i < texto.size()) r += texto.at(i);
    inicio = i + 1;
  }
  return r;
}

}  // namespace

// Kinds outside the switch get the information blue from the final return.
QColor TfrmMensagem::CorDoTipo(eMSG t) {
  switch (t) {
    case MSG_ERR:
    case ERR_OTHER: return QColor(255, 0, 0);
    case MSG_WAR:
    case MSG_CONF:
    case CONF_OTHER: return QColor(234, 117, 0);
    case MSG_INF:
    case INF_OTHER:
    case MSG_WAIT:
    case WAIT_TEXT: return QColor(0, 113, 225);
    case MSG_OK:
    case INF_OK: return QColor(0, 128, 0);
    case MSG_PASSWORD: return QColor(128, 128, 128);
    case MSG_INPUT_TEXT:
    case MSG_INPUT_INT:
    case MSG_INPUT_CURR: return QColor(37, 157, 245);
    case MSG_NOTACUPOM: return QColor(0, 255, 255);
  }
  return QColor(0, 113, 225);
}

QString TfrmMensagem::LegendaDoTipo(eMSG t) {
  switch (t) {
    case MSG_ERR:
    case ERR_OTHER: return QStringLiteral("OCORREU UM ERRO");
    case MSG_WAR: return QStringLiteral("CUIDADO");
    case MSG_INF:
    case INF_OTHER: return QStringLiteral("INFORMAÇÃO AO USUÁRIO");
    case MSG_WAIT:
    case WAIT_TEXT: return QStringLiteral("AGUARDE, ISTO PODE DEMORAR");
    case MSG_CONF:
    case CONF_OTHER: return QStringLiteral("ISTO REQUER SUA ATENÇÃO");
    case MSG_OK:
    case INF_OK: return QStringLiteral("PROCEDIMENTO CONCLUÍDO");
    case MSG_PASSWORD: return QStringLiteral("DIGITE O USUÁRIO E A SENHA");
    case MSG_INPUT_TEXT:
    case MSG_INPUT_INT:
    case MSG_INPUT_CURR: return QStringLiteral("INSIRA UM VALOR");
    case MSG_NOTACUPOM: return QStringLiteral("ESCOLHA CUPOM OU NOTA FISCAL");
  }
  // A kind outside the switch has no caption.
  return QString();
}

TfrmMensagem::TfrmMensagem(QWidget* parent) : JanelaBase(parent, QStringLiteral("frmMensagem"), QString()) {
  // A frameless dialog, so the coloured bands at top and bottom are its only title.
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  MantemAparenciaPropria();
  setFont(fonte(12, false));
  setMinimumSize(550, 300);

  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(0, 0, 0, 0);
  raiz->setSpacing(0);

  // A title longer than the band is cut, whole in its tool tip.
  auto faixa = [this](const QString& nome) {
    auto* l = new RotuloElidido(this, nome);
    l->setFixedHeight(50);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(fonte(24, true));
    l->setTextFormat(Qt::PlainText);
    return l;
  };
  pnTiraAlerta = faixa(QStringLiteral("pnTiraAlerta"));
  raiz->addWidget(pnTiraAlerta);

  pnFundo = new QWidget(this);
  pnFundo->setObjectName(QStringLiteral("pnFundo"));
  pnFundo->setFixedHeight(150);
  auto* fundo = new QHBoxLayout(pnFundo);
  fundo->setContentsMargins(0, 0, 12, 0);
  fundo->setSpacing(8);
  imMsgStatus = new QLabel(pnFundo);
  imMsgStatus->setObjectName(QStringLiteral("imMsgStatus"));
  imMsgStatus->setFixedSize(150, 150);
  imMsgStatus->setAlignment(Qt::AlignCenter);
  fundo->addWidget(imMsgStatus);
  auto* direita = new QVBoxLayout;
  direita->setContentsMargins(0, 8, 0, 8);
  direita->setSpacing(4);
  // A text longer than the panel scrolls within it.
  auto* rolagem = new QScrollArea(pnFundo);
  rolagem->setObjectName(QStringLiteral("sbMsg"));
  rolagem->setFrameShape(QFrame::NoFrame);
  rolagem->setWidgetResizable(true);
  rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  rolagem->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  lbMsg = new QLabel(rolagem);
  lbMsg->setObjectName(QStringLiteral("lbMsg"));
  lbMsg->setFont(fonte(15, true));
  lbMsg->setWordWrap(true);
  // Plain text also keeps a message's "<" from being read as markup.
  lbMsg->setTextFormat(Qt::PlainText);  // "&" shows as it is
  lbMsg->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  lbMsg->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  rolagem->setWidget(lbMsg);
  rolagem->setMinimumWidth(380);
  direita->addWidget(rolagem, 1);
  edUsuario = new QLineEdit(pnFundo);
  edUsuario->setObjectName(QStringLiteral("edUsuario"));
  edUsuario->setFont(fonte(16, true));
  edUsuario->setPlaceholderText(QStringLiteral("USUÁRIO"));
  ForcaMaiusculas(edUsuario);
  direita->addWidget(edUsuario);
  edEdit = new QLineEdit(pnFundo);
  edEdit->setObjectName(QStringLiteral("edEdit"));
  edEdit->setFont(fonte(16, true));
  edEdit->setEchoMode(QLineEdit::Password);
  direita->addWidget(edEdit);
  fundo->addLayout(direita, 1);
  raiz->addWidget(pnFundo);

  Panel1 = new QWidget(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  auto* botoes = new QHBoxLayout(Panel1);
  botoes->setContentsMargins(10, 8, 10, 8);
  btDetalhes = new QToolButton(Panel1);
  btDetalhes->setObjectName(QStringLiteral("btDetalhes"));
  btDetalhes->setAutoRaise(true);
  btDetalhes->setFixedSize(23, 23);
  // The toggle is reached with Tab after the buttons, and Space or Enter toggles it.
  btDetalhes->setFocusPolicy(Qt::StrongFocus);  // reached with Tab after the buttons; Space or Enter toggles
  btDetalhes->setIcon(DesenhaGlifo(Glifo::DetalhesOcultos));
  botoes->addWidget(btDetalhes);
  lbDetalhes = new QLabel(Panel1);
  lbDetalhes->setObjectName(QStringLiteral("lbDetalhes"));
  lbDetalhes->setFont(fonte(12, true));
  lbDetalhes->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  botoes->addWidget(lbDetalhes);
  // Sets the closed-state link text and tool tip before any message is prepared.
  mostraLinkDetalhes(false);
  botoes->addStretch(1);
  auto botao = [this](const QString& nome, const QString& texto, Glifo g) {
    auto* b = new QPushButton(texto, Panel1);
    b->setObjectName(nome);
    b->setFont(fonte(13, true));
    b->setFixedSize(120, 40);
    b->setIcon(DesenhaGlifo(g));
    b->setIconSize(QSize(20, 20));
    // Without auto-default, the focused button does not take Enter on its own. Enter is handled
    // only by the Enter method through DefineTecla.
    b->setAutoDefault(false);
    return b;
  };
  btnAguarde = botao(QStringLiteral("btnAguarde"), QStringLiteral("&Aguarde"), Glifo::Aguarde);
  // Never shown. It still supplies the hourglass icon that aplicaTipo copies onto btOk for the
  // wait kinds, and its click is routed like btSim.
  btnAguarde->hide();
  btSim = botao(QStringLiteral("btSim"), QStringLiteral("&Sim"), Glifo::Sim);
  btNao = botao(QStringLiteral("btNao"), QStringLiteral("&Não"), Glifo::Nao);
  btOk = botao(QStringLiteral("btOk"), QStringLiteral("&Fechar"), Glifo::Fechar);
  botoes->addWidget(btnAguarde);
  botoes->addWidget(btSim);
  botoes->addWidget(btNao);
  botoes->addWidget(btOk);
  raiz->addWidget(Panel1, 1);

  pnMsgExtendida = new QWidget(this);
  pnMsgExtendida->setObjectName(QStringLiteral("pnMsgExtendida"));
  pnMsgExtendida->setFixedHeight(124);
  auto* ext = new QVBoxLayout(pnMsgExtendida);
  ext->setContentsMargins(10, 2, 10, 6);
  mmMsgExtendida = new QPlainTextEdit(pnMsgExtendida);
  mmMsgExtendida->setObjectName(QStringLiteral("mmMsgExtendida"));
  mmMsgExtendida->setReadOnly(true);
  mmMsgExtendida->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  mmMsgExtendida->setFocusPolicy(Qt::ClickFocus);
  ext->addWidget(mmMsgExtendida);
  pnMsgExtendida->hide();
  raiz->addWidget(pnMsgExtendida);

  pnTiraAlerta2 = faixa(QStringLiteral("pnTiraAlerta2"));
  raiz->addWidget(pnTiraAlerta2);

  TelaaFrente = new QTimer(this);
  TelaaFrente->setObjectName(QStringLiteral("TelaaFrente"));
  // Ticks every second, but only aplicaTipo starts it, and only for the kinds that wait for an
  // answer.
  TelaaFrente->setInterval(1000);

  const TextoErro soNoLog = TextoErro::SoNoLog();
  ConectaGuardado(btOk, &QPushButton::clicked, this, [this] { btOkClick(); }, soNoLog);
  ConectaGuardado(btSim, &QPushButton::clicked, this, [this] { btSimClick(); }, soNoLog);
  ConectaGuardado(btnAguarde, &QPushButton::clicked, this, [this] { btSimClick(); }, soNoLog);
  ConectaGuardado(btNao, &QPushButton::clicked, this, [this] { btNaoClick(); }, soNoLog);
  ConectaGuardado(btDetalhes, &QToolButton::clicked, this, [this] { lbDetalhesClick(); }, soNoLog);
  ConectaGuardado(lbDetalhes, &QLabel::linkActivated, this, [this] { lbDetalhesClick(); }, soNoLog);
  // Only raises the dialog, which cannot fail; a guard would flash the busy
  // cursor every second.
  connect(TelaaFrente, &QTimer::timeout, this, &TfrmMensagem::TelaaFrenteTimer);
  // Alt+E opens and closes the detail, as the link's underlined letter says;
  // the focus stays where it was.
  DefineTecla(Qt::ALT | Qt::Key_E, [this] {
    if (lbDetalhes->isVisible()) lbDetalhesClick();
  }, soNoLog);
  DefineTecla(Qt::Key_Escape, [this] { Escape(); }, soNoLog);
  DefineTecla(Qt::Key_Return, [this] { Enter(); }, soNoLog);
  DefineTecla(Qt::Key_Enter, [this] { Enter(); }, soNoLog);

  // The fixed size overrides the minimum size set above. Only the height changes later, between
  // kAlturaNormal and kAlturaDetalhes.
  setFixedSize(556, kAlturaNormal);
}

void TfrmMensagem::Prepara(eMSG tipo, const QString& texto, const QString& titulo, const QString& detalhe, int espera) {
  iMsgTypeNo = tipo;
  iMsgSleep = espera;
  // Wait kinds are modeless so the program keeps running while the dialog shows.
  setModal(!ehEspera(tipo));
  pnMsgExtendida->hide();
  setFixedSize(556, kAlturaNormal);
  // Retorno 2 means closed without an answer. conclui turns it into Rejected, so a dialog closed
  // by other means reports that too.
  resposta_ = RespostaMensagem{};
  resposta_.retorno = 2;

  // The detail toggle appears only for these kinds, and only when a detail text was given. Wait,
  // password, input, MSG_OK and MSG_NOTACUPOM never offer it.
  static const QList<eMSG> comDetalhe = {MSG_ERR, ERR_OTHER, MSG_WAR, MSG_INF, INF_OTHER, MSG_CONF, CONF_OTHER, INF_OK};
  const bool detalhes = !detalhe.isEmpty() && comDetalhe.contains(tipo);
  lbDetalhes->setVisible(detalhes);
  btDetalhes->setVisible(detalhes);
  // Set before aplicaTipo, because MSG_NOTACUPOM overrides these three visibilities there.
  btSim->setVisible(ehPergunta(tipo));
  btNao->setVisible(ehPergunta(tipo) || ehEntrada(tipo));
  btOk->setVisible(!ehPergunta(tipo));
  edEdit->setVisible(ehEntrada(tipo));
  edUsuario->setVisible(tipo == MSG_PASSWORD);

  lbMsg->setText(QuebraPalavrasLongas(texto));
  mmMsgExtendida->setPlainText(detalhe);
  aplicaTipo(LegendaDoTipo(tipo));
  // Comes after aplicaTipo, which writes the caption as window title and top band. A given title
  // replaces both, while the bottom band stays blank.
  if (!titulo.isEmpty()) {
    setWindowTitle(titulo);
    pnTiraAlerta->setText(titulo);
  }
  pintaFaixas(CorDoTipo(tipo));
}

// Captions, picture, buttons and timer of each kind.
void TfrmMensagem::aplicaTipo(const QString& legenda) {
  const eMSG t = iMsgTypeNo;
  setWindowTitle(legenda);
  pnTiraAlerta->setText(t == MSG_PASSWORD ? QStringLiteral("SENHA DE LIBERAÇÃO") : t == MSG_NOTACUPOM ? QString() : legenda);
  imMsgStatus->setPixmap(DesenhaFigura(figuraDoTipo(t)));
  // Reset on every call so a default button from an earlier kind does not remain. For most kinds
  // Enter then falls back to the focused button or the next control.
  padrao_ = nullptr;
  cancelar_ = btOk;
  // The timer runs for errors, warnings, questions, completions and the password. Information,
  // wait, input and MSG_NOTACUPOM dialogs are not pulled forward.
  const bool timer = t == MSG_ERR || t == ERR_OTHER || t == MSG_WAR || ehPergunta(t) || t == MSG_OK || t == INF_OK ||
                     t == MSG_PASSWORD;
  // Stopping first restarts the interval when the dialog is prepared again.
  TelaaFrente->stop();
  if (timer) TelaaFrente->start();

  if (t == MSG_ERR || t == ERR_OTHER || t == MSG_WAR) {
    btOk->setText(QStringLiteral("&Fechar"));
  } else if (ehEspera(t)) {
    btOk->setText(QStringLiteral("Aguarde..."));
    btOk->setFixedWidth(165);
    btOk->setIcon(btnAguarde->icon());
    // No cancel button, so Escape cannot close a wait dialog.
    cancelar_ = nullptr;
  } else if (ehPergunta(t)) {
    cancelar_ = btNao;
  } else if (t == MSG_OK || t == INF_OK) {
    btOk->setText(QStringLiteral("&OK"));
  } else if (t == MSG_PASSWORD) {
    // For the password, btNao becomes the confirm button and btOk the close button. Enter in the
    // password field presses btNao, as in the Enter method.
    btNao->setText(QStringLiteral("&OK"));
    btNao->setIcon(btSim->icon());
    btOk->setText(QStringLiteral("&Fechar"));
    btOk->setIcon(DesenhaGlifo(Glifo::Nao));
    edEdit->setEchoMode(QLineEdit::Password);
    edEdit->setPlaceholderText(QStringLiteral("SENHA"));
  } else if (ehEntrada(t)) {
    btNao->setText(QStringLiteral("&OK"));
    btOk->setText(QStringLiteral("&Fechar"));
    edEdit->setEchoMode(QLineEdit::Normal);
    padrao_ = btNao;
  } else if (t == MSG_NOTACUPOM) {
    btNao->setText(QStringLiteral("&Cupom"));
    btSim->setText(QStringLiteral("&Nota"));
    QFont f = btNao->font();
    f.setPointSize(12);
    btNao->setFont(f);
    btSim->setFont(f);
    btNao->setVisible(true);
    btSim->setVisible(true);
    btOk->setVisible(false);
    padrao_ = btNao;
    // Neither choice is a cancel, so Escape does nothing here.
    cancelar_ = nullptr;
  }
  if (padrao_) padrao_->setDefault(true);

  // Tab order: the fields first, then the buttons from left to right, then the detail's toggle.
  setTabOrder(edUsuario, edEdit);
  setTabOrder(edEdit, btSim);
  setTabOrder(btSim, btNao);
  setTabOrder(btNao, btOk);
  setTabOrder(btOk, btDetalhes);
}

// The panels carry their own colours, whatever the application's look.
void TfrmMensagem::pintaFaixas(const QColor& cor) {
  // A light band gets dark text, and every other band gets white text.
  const QString texto = cor.lightness() > 170 ? QStringLiteral("#10303a") : QStringLiteral("white");
  const QString faixa = QStringLiteral("background-color: %1; color: %2;").arg(css(cor), texto);
  pnTiraAlerta->setStyleSheet(faixa);
  pnTiraAlerta2->setStyleSheet(faixa);
  // WA_StyledBackground lets a plain QWidget paint the background-color of its style sheet.
  pnFundo->setAttribute(Qt::WA_StyledBackground);
  pnFundo->setStyleSheet(QStringLiteral(
      "#pnFundo { background-color: white; } #lbMsg { color: black; background: transparent; }"
      "#sbMsg, #sbMsg > QWidget { background: transparent; }"
      "QLineEdit { background: white; color: black; border: 1px solid #8a9ba0; padding: 2px; }"
      "QLineEdit:focus { background: #fff8dc; border: 2px solid #0b8fa3; padding: 1px; }"));
  Panel1->setAttribute(Qt::WA_StyledBackground);
  Panel1->setStyleSheet(QStringLiteral("#Panel1 { background-color: #f2f5f6; border-top: 1px solid #d9e0e2; }"
                                       "#lbDetalhes { background: transparent; }"));
  pnMsgExtendida->setAttribute(Qt::WA_StyledBackground);
  pnMsgExtendida->setStyleSheet(QStringLiteral(
      "#pnMsgExtendida { background-color: #f2f5f6; }"
      "QPlainTextEdit { background: white; color: black; border: 1px solid #c5cfd2; }"));
}

// Uses isHidden rather than isVisible, so the answer holds before the dialog is shown as well.
bool TfrmMensagem::detalhesVisiveis() const { return !pnMsgExtendida->isHidden(); }

void TfrmMensagem::showEvent(QShowEvent* e) {
  JanelaBase::showEvent(e);
  // Centres on the screen the dialog is on, each time it is shown.
  if (QScreen* tela = screen()) move(tela->availableGeometry().center() - rect().center());
  // Focus goes to the first field shown, then to Sim, then to btOk. btNao is never chosen, so
  // input kinds start in edEdit.
  if (edUsuario->isVisible()) {
    edUsuario->setFocus();
  } else if (edEdit->isVisible()) {
    edEdit->setFocus();
  } else if (btSim->isVisible()) {
    btSim->setFocus();
  } else if (btOk->isVisible()) {
    btOk->setFocus();
  }
}

void TfrmMensagem::conclui(int retorno) {
  resposta_.retorno = retorno;
  TelaaFrente->stop();
  // Return codes written by the handlers: 3 for btOk, 6 for Sim, 1 for confirmed entry, 7 for Não
  // or Cupom, 0 after a refused number. Only 2 rejects.
  done(retorno == 2 ? QDialog::Rejected : QDialog::Accepted);
}

void TfrmMensagem::btOkClick() {
  // The wait caption is on btOk itself, and clicking it must not close the dialog.
  if (ehEspera(iMsgTypeNo)) return;  // "Aguarde..." does nothing
  resposta_.texto.clear();
  resposta_.usuario.clear();
  conclui(3);
}

void TfrmMensagem::btSimClick() {
  if (ehEspera(iMsgTypeNo)) return;
  conclui(6);
}

void TfrmMensagem::recusaNumero(const QString& aviso) {
  // The dialog stays open. Retorno 0 records the refusal, and the red colour stays on the message
  // for the rest of the dialog's life.
  resposta_.retorno = 0;
  lbMsg->setText(aviso);
  lbMsg->setStyleSheet(QStringLiteral("color: #ff0000;"));
  edEdit->setFocus();
  edEdit->selectAll();
}

void TfrmMensagem::btNaoClick() {
  switch (iMsgTypeNo) {
    case MSG_PASSWORD:
    case MSG_INPUT_TEXT:
      // The user name is read for every kind handled here, even where edUsuario is hidden.
      resposta_.texto = edEdit->text();
      resposta_.usuario = edUsuario->text();
      conclui(1);
      return;
    case MSG_INPUT_INT: {
      bool ok = false;
      // toInt fails on an empty field, on any non-digit such as "12a" and on values beyond int,
      // and all of these are refused.
      const int n = edEdit->text().toInt(&ok);
      if (!ok) return recusaNumero(QStringLiteral("Insira um valor numérico inteiro válido!"));
      resposta_.texto = edEdit->text();
      resposta_.inteiro = n;
      conclui(1);
      return;
    }
    case MSG_INPUT_CURR: {
      bool ok = false;
      // Trimming applies to the parse only. The stored texto keeps what was typed.
      const Money v = Money::parseBr(edEdit->text().trimmed(), &ok);
      if (!ok) return recusaNumero(QStringLiteral("Insira um valor numérico real válido!"));
      resposta_.texto = edEdit->text();
      resposta_.valor = v;
      conclui(1);
      return;
    }
    default:
      // Reached by Não on questions and by Cupom on MSG_NOTACUPOM.
      conclui(7);
  }
}

void TfrmMensagem::lbDetalhesClick() {
  const bool mostrar = pnMsgExtendida->isHidden();
  pnMsgExtendida->setVisible(mostrar);
  // The height follows the panel, so the fixed size and the panel cannot drift apart.
  setFixedSize(556, mostrar ? kAlturaDetalhes : kAlturaNormal);
  mostraLinkDetalhes(mostrar);
  btDetalhes->setIcon(DesenhaGlifo(mostrar ? Glifo::DetalhesVisiveis : Glifo::DetalhesOcultos));
}

// "Exibir detalhamento de mensagem", or "Ocultar detalhamento de mensagem"
// while the detail is shown: a link with its access letter underlined, E in
// both (Alt+E opens and closes; Alt+O is the "&OK" of some kinds).
void TfrmMensagem::mostraLinkDetalhes(bool mostrados) {
  const QString texto = mostrados ? QStringLiteral("Ocultar d<u>e</u>talhamento de mensagem")
                                  : QStringLiteral("<u>E</u>xibir detalhamento de mensagem");
  lbDetalhes->setText(QStringLiteral("<a href=\"#\" style=\"text-decoration: none\">%1</a>").arg(texto));
  btDetalhes->setToolTip(mostrados ? QStringLiteral("Ocultar detalhamento de mensagem")
                                   : QStringLiteral("Exibir detalhamento de mensagem"));
}

// Escape presses the cancel button of the kind.
void TfrmMensagem::Escape() {
  // The visibility check stops Escape from pressing a button the kind hid.
  if (cancelar_ && cancelar_->isVisible()) cancelar_->click();
}

// Enter presses the focused button, confirms from the password, else presses
// the default button, else moves to the next control.
void TfrmMensagem::Enter() {
  // Checked first because edEdit is not a button, so without it Enter would only move on from the
  // password.
  if (iMsgTypeNo == MSG_PASSWORD && focusWidget() == edEdit) {
    btNao->click();  // "&OK"
  } else if (auto* b = qobject_cast<QAbstractButton*>(focusWidget()); b && b->isVisible()) {
    b->click();
  } else if (padrao_ && padrao_->isVisible()) {
    padrao_->click();
  } else {
    PassaAoProximo(focusWidget() ? focusWidget() : this);
  }
}

// Keeps the unanswered dialog in front of the program's other windows.
void TfrmMensagem::TelaaFrenteTimer() {
  // The timer can outlive the dialog's showing, so a hidden dialog is not raised.
  if (!isVisible()) return;
  raise();
  activateWindow();
}
