// The message dialog from the keyboard, on a real X display: the reason of a
// refusal opens and closes with Alt+E, as the link's underlined letter says,
// and its toggle is reached with Tab; the permission prompt's fields show
// which one has the focus.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QtTest>

#include "core/janelamensagem/tfrmmensagem.h"
#include "core/mensagem.h"
#include "testsupport/pixels.h"
#include "testsupport/sessaoteste.h"
#include "testsupport/teclado.h"

class XcbMensagem : public QObject {
  Q_OBJECT
  std::unique_ptr<ProgramaLogado> programa_;

 private slots:
  void initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    programa_ = std::make_unique<ProgramaLogado>();
  }
  void cleanupTestCase() {
    programa_.reset();
  }

  // A refusal's reason by keys alone: Alt+E opens it and closes it with the
  // focus left on "&Fechar"; Tab reaches the toggle, where Space and Enter
  // open and close it; Enter on "&Fechar" answers.
  void detalhePeloTeclado_data() {
    QTest::addColumn<int>("tipo");
    QTest::newRow("error") << int(ERR_OTHER);
    QTest::newRow("caution") << int(MSG_WAR);
    QTest::newRow("procedure completed") << int(INF_OK);
    QTest::newRow("question") << int(CONF_OTHER);
  }
  void detalhePeloTeclado() {
    QFETCH(int, tipo);
    QStringList passos;
    QString problema;
    NaProximaJanela([&](QWidget* w) {
      auto* d = qobject_cast<TfrmMensagem*>(w);
      if (!d) return void(problema = QStringLiteral("no message dialog"));
      QWidget* inicial = QApplication::focusWidget();
      const auto estado = [d] {
        return QStringLiteral("%1 %2 %3")
            .arg(d->detalhesVisiveis() ? QStringLiteral("open") : QStringLiteral("closed"),
                 QTextDocumentFragment::fromHtml(d->lbDetalhes->text()).toPlainText(),
                 QApplication::focusWidget() == d->btDetalhes ? QStringLiteral("on the toggle")
                                                              : QStringLiteral("where it was"));
      };
      // The link shows its access letter.
      if (!d->lbDetalhes->text().contains(QStringLiteral("<u>E</u>"))) problema = QStringLiteral("no underlined E");
      for (const QKeyCombination tecla : {QKeyCombination(Qt::AltModifier, Qt::Key_E),
                                          QKeyCombination(Qt::AltModifier, Qt::Key_E)}) {
        Tecla(tecla);
        passos << estado() + (QApplication::focusWidget() == inicial ? QString() : QStringLiteral(" (moved)"));
      }
      // Tab from the last button reaches the toggle.
      for (int i = 0; i < 4 && QApplication::focusWidget() != d->btDetalhes; ++i) Tecla(Qt::Key_Tab);
      for (const Qt::Key tecla : {Qt::Key_Space, Qt::Key_Return}) {
        Tecla(tecla);
        QTest::qWait(50);
        passos << estado();
      }
      // Back to the answer button and Enter there.
      Tecla(QKeyCombination(Qt::ShiftModifier, Qt::Key_Backtab));
      Tecla(Qt::Key_Return);
    });
    const RespostaMensagem r = Mensagem(eMSG(tipo), QStringLiteral("Não foi possível enviar a solicitação!"),
                                        QStringLiteral("OPS, ALGO DEU ERRADO!"),
                                        QStringLiteral("Com esse lançamento o SALDO ficará negativo em: -1"));
    QVERIFY2(problema.isEmpty(), qPrintable(problema));
    QCOMPARE(passos, (QStringList{QStringLiteral("open Ocultar detalhamento de mensagem where it was"),
                                  QStringLiteral("closed Exibir detalhamento de mensagem where it was"),
                                  QStringLiteral("open Ocultar detalhamento de mensagem on the toggle"),
                                  QStringLiteral("closed Exibir detalhamento de mensagem on the toggle")}));
    // The answer of the button the focus came back to.
    QCOMPARE(r.retorno, tipo == CONF_OTHER ? 7 : 3);
  }

  // Without a detail Alt+E opens nothing.
  void semDetalhe() {
    bool fechado = false;
    NaProximaJanela([&](QWidget* w) {
      auto* d = qobject_cast<TfrmMensagem*>(w);
      if (!d) return;
      Tecla(QKeyCombination(Qt::AltModifier, Qt::Key_E));
      fechado = !d->detalhesVisiveis() && d->height() == TfrmMensagem::kAlturaNormal;
      Tecla(Qt::Key_Return);
    });
    Mensagem(ERR_OTHER, QStringLiteral("Não foi possível enviar a solicitação!"));
    QVERIFY(fechado);
  }

  // The permission prompt: the field with the focus looks clearly unlike the
  // other, in turn as Tab moves between them.
  void permissaoMostraFoco() {
    double usuario = 0, senha = 0;
    NaProximaJanela([&](QWidget* w) {
      auto* d = qobject_cast<TfrmMensagem*>(w);
      if (!d) return;
      const auto fecha = qScopeGuard([d] { d->btOk->click(); });
      if (!QTest::qWaitFor([d] { return d->edUsuario->hasFocus(); }, 2000)) return;
      QTest::qWait(50);
      const QImage usuarioComFoco = Pixels(d->edUsuario), senhaSemFoco = Pixels(d->edEdit);
      Tecla(Qt::Key_Tab);
      if (!QTest::qWaitFor([d] { return d->edEdit->hasFocus(); }, 2000)) return;
      QTest::qWait(50);
      usuario = FracaoDiferente(usuarioComFoco, Pixels(d->edUsuario));
      senha = FracaoDiferente(senhaSemFoco, Pixels(d->edEdit));
    });
    Mensagem(MSG_PASSWORD, QStringLiteral("Digite a senha com permissão:"), QStringLiteral("PERMISSÃO DE USUÁRIO"));
    QVERIFY2(usuario >= 0.1, qPrintable(QString::number(usuario)));
    QVERIFY2(senha >= 0.1, qPrintable(QString::number(senha)));
  }
};

QTEST_MAIN(XcbMensagem)
#include "xcb_mensagem.moc"
