#include "testsupport/teclado.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QtTest>

bool MostraAtiva(QWidget* janela, bool maximizada) {
  if (maximizada) janela->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
  janela->show();
  janela->activateWindow();
  return QTest::qWaitForWindowActive(janela);
}

bool Foca(QWidget* controle) {
  controle->setFocus(Qt::TabFocusReason);
  return QTest::qWaitFor([controle] { return controle->hasFocus(); }, 2000);
}

QWidget* DestinoDaTecla() {
  if (QWidget* popup = QApplication::activePopupWidget()) return popup->focusWidget() ? popup->focusWidget() : popup;
  return QApplication::focusWidget();
}

void Tecla(QKeyCombination tecla) {
  QWidget* destino = DestinoDaTecla();
  if (!destino) {
    qWarning("no widget takes the key");
    return;
  }
  QTest::keyClick(destino, tecla.key(), tecla.keyboardModifiers());
  QCoreApplication::processEvents();
}

void Digita(const QString& texto) {
  for (const QChar c : texto) {
    QWidget* destino = DestinoDaTecla();
    if (!destino) return;
    if (c == QLatin1Char('\b')) {
      QTest::keyClick(destino, Qt::Key_Backspace);
    } else {
      // The key of the character (its upper-case code, as the display
      // reports a letter's key, accented ones too) with the character as text.
      QTest::sendKeyEvent(QTest::Click, destino, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
    QCoreApplication::processEvents();
  }
}

void NaProximaJanela(std::function<void(QWidget*)> faz) {
  const QPointer<QWidget> antes = QApplication::activeModalWidget();
  auto* vigia = new QTimer;
  auto inicio = std::make_shared<QElapsedTimer>();
  inicio->start();
  QObject::connect(vigia, &QTimer::timeout, [vigia, antes, inicio, faz = std::move(faz)] {
    QWidget* w = QApplication::activeModalWidget();
    const bool pronta = w && w != antes && w->isVisible() && w->isActiveWindow();
    if (!pronta && inicio->elapsed() < 10000) return;
    vigia->stop();
    vigia->deleteLater();
    if (pronta) faz(w);
    else qWarning("no window opened");
  });
  vigia->start(30);
}
