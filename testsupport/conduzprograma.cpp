// Loaded into the installed program (LD_PRELOAD) by scripts/confere-instalacao.sh:
// works the program's own windows as a user does, with nothing of the
// program's code but what the program itself runs. It logs in as ADMIN on the
// configured company, opens the retiros' registry, prints its list, exports
// the preview to PDF under the name the program offers and copies that file
// to the one TRELIX_PDF names, then ends the program with SIGTERM, as a
// logout does. A message of an error, or nothing done within
// two minutes, ends the program with a non-zero status and what was on screen.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTextStream>
#include <QTimer>
#include <QToolBar>
#include <QtTest>
#include <csignal>
#include <unistd.h>

namespace {

enum class Passo { Login, Principal, Registro, Listagem, Arquivo, Aviso, Fim };

QWidget* Janela(const QString& nome) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->objectName() == nome) return w;
  return nullptr;
}

template <class T>
T* Visivel() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return t;
  return nullptr;
}

QWidget* MensagemVisivel() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->objectName().startsWith(QLatin1String("frmMensagem"))) return w;
  return nullptr;
}

QString TextoMensagem(QWidget* m) {
  auto* l = m->findChild<QLabel*>(QStringLiteral("lbMsg"));
  return l ? l->text() : QString();
}

[[noreturn]] void Desiste(const QString& motivo) {
  QTextStream err(stderr);
  err << "conduzprograma: " << motivo << "\n";
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) err << "  visible: " << w->metaObject()->className() << " " << w->objectName() << "\n";
  err.flush();
  _exit(3);
}

// Runs an action that may open a modal window later, outside the polling
// timer's own call, so that the polling goes on inside that window's loop.
void Depois(QObject* alvo, std::function<void()> acao) { QTimer::singleShot(0, alvo, std::move(acao)); }

// Once the window of that name shows, triggers its menu item or presses its
// button of that name; false while the window is not there.
template <class T>
bool Aciona(const QString& janela, const QString& nome) {
  QWidget* w = Janela(janela);
  if (!w) return false;
  T* alvo = w->findChild<T*>(nome);
  if (!alvo) Desiste(nome + QStringLiteral(" missing in ") + janela);
  Depois(w, [alvo] {
    if constexpr (std::is_same_v<T, QAction>)
      alvo->trigger();
    else
      alvo->click();
  });
  return true;
}

void Inicia() {
  const QString pdf = qEnvironmentVariable("TRELIX_PDF");
  if (pdf.isEmpty()) Desiste(QStringLiteral("TRELIX_PDF names no file"));
  auto* passo = new Passo(Passo::Login);
  auto* exportado = new QString;
  auto* relogio = new QElapsedTimer;
  relogio->start();
  auto* timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, qApp, [=] {
    if (relogio->elapsed() > 120000) Desiste(QStringLiteral("nothing done within two minutes"));
    QWidget* m = MensagemVisivel();
    if (m && *passo < Passo::Aviso) {
      // A wait notice goes by itself; any other message here is a failure.
      auto* botao = m->findChild<QAbstractButton*>(QStringLiteral("btOk"));
      if (botao && botao->text() == QLatin1String("Aguarde...")) return;
      Desiste(QStringLiteral("message shown: ") + TextoMensagem(m));
    }
    switch (*passo) {
      case Passo::Login:
        if (QWidget* login = Janela(QStringLiteral("frmLogin"))) {
          auto* usuario = login->findChild<QLineEdit*>(QStringLiteral("edLogin"));
          auto* senha = login->findChild<QLineEdit*>(QStringLiteral("edPassword"));
          if (!usuario || !senha) Desiste(QStringLiteral("login fields missing"));
          usuario->setText(QStringLiteral("ADMIN"));
          senha->setText(QStringLiteral("ADMIN"));
          *passo = Passo::Principal;
          // Enter in the password enters, as a clerk does.
          Depois(senha, [login, senha] {
            login->activateWindow();
            senha->setFocus();
            QTest::keyClick(senha, Qt::Key_Return);
          });
        }
        break;
      case Passo::Principal:
        if (Aciona<QAction>(QStringLiteral("frmMaster"), QStringLiteral("GRetiros1"))) *passo = Passo::Registro;
        break;
      case Passo::Registro:
        if (Aciona<QAbstractButton>(QStringLiteral("frmBoiRetiro"), QStringLiteral("btnImprimir")))
          *passo = Passo::Listagem;
        break;
      case Passo::Listagem:
        // Several lists: the first of the menu; one: the preview comes at once.
        if (auto* menu = Visivel<QMenu>(); menu && !menu->actions().isEmpty()) {
          QAction* primeira = menu->actions().first();
          Depois(menu, [menu, primeira] {
            menu->close();
            primeira->trigger();
          });
          break;
        }
        for (QWidget* w : QApplication::topLevelWidgets()) {
          auto* barra = w->isVisible() ? w->findChild<QToolBar*>() : nullptr;
          if (!barra) continue;
          for (QAction* a : barra->actions())
            if (a->text() == QLatin1String("E&xportar PDF")) {
              *passo = Passo::Arquivo;
              Depois(w, [a] { a->trigger(); });
              return;
            }
        }
        break;
      case Passo::Arquivo:
        if (auto* dialogo = Visivel<QFileDialog>()) {
          *exportado = dialogo->selectedFiles().value(0);
          *passo = Passo::Aviso;
          QMetaObject::invokeMethod(dialogo, "accept", Qt::QueuedConnection);
        }
        break;
      case Passo::Aviso:
        if (m) {
          // The dialog breaks long words with zero-width spaces.
          if (!TextoMensagem(m).remove(QChar(0x200B)).contains(QStringLiteral("Relatório exportado")))
            Desiste(QStringLiteral("message shown: ") + TextoMensagem(m));
          auto* ok = m->findChild<QAbstractButton*>(QStringLiteral("btOk"));
          *passo = Passo::Fim;
          Depois(ok, [ok] { ok->click(); });
        }
        break;
      case Passo::Fim:
        if (!QFile::copy(*exportado, pdf)) Desiste(QStringLiteral("no PDF written at ") + *exportado);
        timer->stop();
        ::kill(::getpid(), SIGTERM);
        break;
    }
  });
  timer->start(100);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Inicia)
