// The message dialog: kinds, answers, cleaning of texts and the daily log.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>

#include "core/dados/utils/apppaths.h"
#include "core/dados/utils/sistema.h"
#include "core/janelamensagem/exibicao.h"
#include "core/janelamensagem/tfrmmensagem.h"
#include "core/mensagem.h"
#include "testsupport/mensagensroteiro.h"
#include "testsupport/testdb.h"

// Registers eMSG with the meta-type system, so that QTest::addColumn<eMSG> and QFETCH can carry
// the message kind through the data-driven rows below.
Q_DECLARE_METATYPE(eMSG)

namespace {

// Runs the action on the message dialog as soon as it is on screen.
void quandoAberta(std::function<void(TfrmMensagem*)> acao) {
  // The timer has no parent and polls every 5 ms. It must start before the blocking Mensagem call,
  // because it fires inside the dialog's own event loop. The modal dialog is told apart from a
  // wait notice by WA_DeleteOnClose: wait notices carry that attribute, which esperaAberta looks
  // for. Until a dialog appears, the timer keeps polling.
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, acao] {
    TfrmMensagem* d = nullptr;
    // When more than one match is on screen, the last one in topLevelWidgets() order wins.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* m = qobject_cast<TfrmMensagem*>(w); m && m->isVisible() && !m->testAttribute(Qt::WA_DeleteOnClose))
        d = m;
    // No dialog yet, so wait for the next tick.
    if (!d) return;
    // Stopping the timer before the action runs keeps a later tick from starting the action a
    // second time while events are processed inside it. deleteLater then frees the timer once
    // control returns to the event loop.
    timer->stop();
    timer->deleteLater();
    acao(d);
  });
  timer->start();
}

// The wait notice on screen, if any.
TfrmMensagem* esperaAberta() {
  // Returns the first visible dialog that has WA_DeleteOnClose set, which is the non-modal wait
  // notice. It returns nullptr when none is shown.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<TfrmMensagem*>(w); m && m->isVisible() && m->testAttribute(Qt::WA_DeleteOnClose))
      return m;
  return nullptr;
}

void tecla(TfrmMensagem* d, Qt::Key k) {
  // The key goes to the focused child when there is one, as a real keystroke would, so the line
  // edits' own Enter handling is exercised.
  QWidget* alvo = d->focusWidget() ? d->focusWidget() : d;
  QTest::keyClick(alvo, k);
}

QByteArray le(const QString& caminho) {
  QFile f(caminho);
  // An unopened QFile makes readAll return an empty array, so a missing log shows up as failed
  // comparisons rather than a crash.
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

}  // namespace

class TstMensagem : public QObject {
  Q_OBJECT

 private slots:
  // Runs once before the first test. The tests after it expect Mensagem to open a TfrmMensagem
  // that they can find among the top-level widgets.
  void initTestCase() { InstalaDialogoMensagem(); }
  // Runs before every test function. The log tests build their expected paths from
  // PastaPrograma(), so they depend on this.
  void init() { DefinePastaPrograma(TestDb::pastaTemporaria()); }

  // One row per kind and way out: button, Escape, Enter, or closing the window.
  void respostas_data() {
    // confirmacaoAntes seeds iMsgConfirmacao before the call, and confirmacao is its expected
    // value afterwards. For example, "question, Nao" starts at 6 and ends at 9999, so Não
    // overwrites an earlier Sim. Closing the window gives 9999 both after a Sim and after a Não.
    QTest::addColumn<eMSG>("tipo");
    QTest::addColumn<QString>("acao");
    QTest::addColumn<int>("confirmacaoAntes");
    QTest::addColumn<int>("retorno");
    QTest::addColumn<int>("confirmacao");
    QTest::newRow("error, Fechar") << ERR_OTHER << "btOk" << 0 << 3 << 0;
    QTest::newRow("error, Escape") << MSG_ERR << "escape" << 0 << 3 << 0;
    QTest::newRow("error, closed") << ERR_OTHER << "fechar" << 0 << 2 << 0;
    QTest::newRow("caution, Enter") << MSG_WAR << "enter" << 0 << 3 << 0;
    QTest::newRow("information, Escape") << INF_OTHER << "escape" << 0 << 3 << 0;
    QTest::newRow("completed, OK") << INF_OK << "btOk" << 0 << 3 << 0;
    QTest::newRow("question, Sim") << CONF_OTHER << "btSim" << 0 << 6 << 6;
    QTest::newRow("question, Nao") << CONF_OTHER << "btNao" << 6 << 7 << 9999;
    QTest::newRow("question, Escape") << CONF_OTHER << "escape" << 0 << 7 << 9999;
    QTest::newRow("question, Enter on Sim") << CONF_OTHER << "enter" << 0 << 6 << 6;
    QTest::newRow("question closed after an earlier Sim") << CONF_OTHER << "fechar" << 6 << 2 << 9999;
    QTest::newRow("question closed keeps a Nao") << CONF_OTHER << "fechar" << 9999 << 2 << 9999;
    QTest::newRow("confirmation, Nao keeps 9999") << MSG_CONF << "btNao" << 9999 << 7 << 9999;
    QTest::newRow("confirmation, Nao after Sim") << MSG_CONF << "btNao" << 6 << 7 << 9999;
    QTest::newRow("confirmation, Sim") << MSG_CONF << "btSim" << 0 << 6 << 6;
    QTest::newRow("password, Fechar") << MSG_PASSWORD << "btOk" << 0 << 3 << 0;
    QTest::newRow("password, Escape") << MSG_PASSWORD << "escape" << 0 << 3 << 0;
    QTest::newRow("password, closed") << MSG_PASSWORD << "fechar" << 0 << 2 << 0;
    QTest::newRow("input, Enter confirms") << MSG_INPUT_TEXT << "enter" << 0 << 1 << 0;
    QTest::newRow("input, keypad Enter confirms") << MSG_INPUT_TEXT << "keypad" << 0 << 1 << 0;
    QTest::newRow("input, Escape") << MSG_INPUT_TEXT << "escape" << 0 << 3 << 0;
    QTest::newRow("coupon or invoice, Cupom") << MSG_NOTACUPOM << "btNao" << 0 << 7 << 0;
    QTest::newRow("coupon or invoice, Nota") << MSG_NOTACUPOM << "btSim" << 0 << 6 << 6;
    // Escape is sent first and must leave this dialog open. close() then ends it with 2, as
    // closing the window does in the other rows.
    QTest::newRow("coupon or invoice ignores Escape") << MSG_NOTACUPOM << "escape,fechar" << 0 << 2 << 0;
  }
  void respostas() {
    QFETCH(eMSG, tipo);
    QFETCH(QString, acao);
    QFETCH(int, confirmacaoAntes);
    QFETCH(int, retorno);
    QFETCH(int, confirmacao);
    // The global is set before the call so that each row can check whether the answer overwrites
    // it or leaves it as it was.
    iMsgConfirmacao = confirmacaoAntes;
    // The action has to be queued before Mensagem, because Mensagem does not return until the
    // dialog is answered.
    quandoAberta([acao](TfrmMensagem* d) {
      // A comma-separated action runs its steps in order on the same dialog.
      for (const QString& a : acao.split(QLatin1Char(','))) {
        if (a == QLatin1String("escape")) {
          tecla(d, Qt::Key_Escape);
        } else if (a == QLatin1String("enter")) {
          tecla(d, Qt::Key_Return);
        } else if (a == QLatin1String("keypad")) {
          // The keypad Enter is Key_Enter with KeypadModifier, a different key from Key_Return, so
          // both paths are checked.
          QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Enter, Qt::KeypadModifier);
        } else if (a == QLatin1String("fechar")) {
          d->close();
        } else {
          // Any other step names a button by its objectName. A failing QVERIFY inside the lambda
          // records the failure and leaves only the lambda.
          auto* b = d->findChild<QPushButton*>(a);
          QVERIFY(b && b->isVisible());
          QTest::mouseClick(b, Qt::LeftButton);
        }
      }
    });
    const RespostaMensagem r = Mensagem(tipo, QStringLiteral("Texto"), QString(), QStringLiteral("detalhe"));
    // The answer must agree in the returned struct and in the global iMsgRetorno.
    QCOMPARE(r.retorno, retorno);
    QCOMPARE(iMsgRetorno, retorno);
    QCOMPARE(iMsgConfirmacao, confirmacao);
  }

  // Buttons, captions and the detail link of each kind.
  void aparencia_data() {
    QTest::addColumn<eMSG>("tipo");
    QTest::addColumn<QString>("legenda");
    QTest::addColumn<QString>("faixa");
    // Each entry has the form objectName=text, joined by single spaces in the order btSim, btNao,
    // btOk. Hidden buttons are left out.
    QTest::addColumn<QString>("botoes");  // visible buttons with their captions
    QTest::addColumn<bool>("linkDetalhes");
    QTest::addColumn<QColor>("cor");
    QTest::newRow("0") << MSG_ERR << "OCORREU UM ERRO" << "OCORREU UM ERRO" << "btOk=&Fechar" << true << QColor(255, 0, 0);
    QTest::newRow("2") << MSG_WAR << "CUIDADO" << "CUIDADO" << "btOk=&Fechar" << true << QColor(234, 117, 0);
    QTest::newRow("4") << INF_OTHER << "INFORMAÇÃO AO USUÁRIO" << "INFORMAÇÃO AO USUÁRIO" << "btOk=&Fechar" << true
                       << QColor(0, 113, 225);
    QTest::newRow("6") << WAIT_TEXT << "AGUARDE, ISTO PODE DEMORAR" << "AGUARDE, ISTO PODE DEMORAR" << "btOk=Aguarde..."
                       << false << QColor(0, 113, 225);
    QTest::newRow("8") << CONF_OTHER << "ISTO REQUER SUA ATENÇÃO" << "ISTO REQUER SUA ATENÇÃO" << "btSim=&Sim btNao=&Não"
                       << true << QColor(234, 117, 0);
    QTest::newRow("9") << MSG_OK << "PROCEDIMENTO CONCLUÍDO" << "PROCEDIMENTO CONCLUÍDO" << "btOk=&OK" << false
                       << QColor(0, 128, 0);
    QTest::newRow("10") << INF_OK << "PROCEDIMENTO CONCLUÍDO" << "PROCEDIMENTO CONCLUÍDO" << "btOk=&OK" << true
                        << QColor(0, 128, 0);
    // For a password, btNao carries "&OK" and btOk carries "&Fechar", and the strip's text differs
    // from the window title.
    QTest::newRow("11") << MSG_PASSWORD << "DIGITE O USUÁRIO E A SENHA" << "SENHA DE LIBERAÇÃO" << "btNao=&OK btOk=&Fechar"
                        << false << QColor(128, 128, 128);
    QTest::newRow("13") << MSG_INPUT_INT << "INSIRA UM VALOR" << "INSIRA UM VALOR" << "btNao=&OK btOk=&Fechar" << false
                        << QColor(37, 157, 245);
    // A coupon-or-invoice choice leaves the strip empty and uses btSim for "&Nota" and btNao for
    // "&Cupom".
    QTest::newRow("15") << MSG_NOTACUPOM << "ESCOLHA CUPOM OU NOTA FISCAL" << "" << "btSim=&Nota btNao=&Cupom" << false
                        << QColor(0, 255, 255);
  }
  void aparencia() {
    QFETCH(eMSG, tipo);
    QFETCH(QString, legenda);
    QFETCH(QString, faixa);
    QFETCH(QString, botoes);
    QFETCH(bool, linkDetalhes);
    QFETCH(QColor, cor);
    TfrmMensagem d;
    d.Prepara(tipo, QStringLiteral("Texto"), QString(), QStringLiteral("detalhe"));
    // The dialog is built with Prepara and shown without a modal loop. A child's isVisible() is
    // false while its window is hidden, so the dialog has to be shown before the visibility
    // checks.
    d.show();
    QCOMPARE(d.windowTitle(), legenda);
    QCOMPARE(d.pnTiraAlerta->text(), faixa);
    QStringList visiveis;
    for (QPushButton* b : {d.btSim, d.btNao, d.btOk})
      if (b->isVisible()) visiveis << b->objectName() + QLatin1Char('=') + b->text();
    QCOMPARE(visiveis.join(QLatin1Char(' ')), botoes);
    QCOMPARE(d.lbDetalhes->isVisible(), linkDetalhes);
    QCOMPARE(d.btDetalhes->isVisible(), linkDetalhes);
    QCOMPARE(TfrmMensagem::CorDoTipo(tipo), cor);
    // The edit field is expected for every kind from MSG_PASSWORD through MSG_INPUT_CURR, so this
    // check depends on the order of the eMSG values.
    QCOMPARE(d.edEdit->isVisible(), tipo >= MSG_PASSWORD && tipo <= MSG_INPUT_CURR);
    QCOMPARE(d.edUsuario->isVisible(), tipo == MSG_PASSWORD);
    // The second alert strip must carry the same style sheet as the first.
    QVERIFY(d.pnTiraAlerta2->styleSheet() == d.pnTiraAlerta->styleSheet());
  }

  void tituloSubstituiLegenda() {
    TfrmMensagem d;
    // A non-empty title replaces the kind's default caption in both the window title and the
    // strip.
    d.Prepara(ERR_OTHER, QStringLiteral("Texto"), QStringLiteral("OPS, ALGO DEU ERRADO!"), QString());
    QCOMPARE(d.windowTitle(), QStringLiteral("OPS, ALGO DEU ERRADO!"));
    QCOMPARE(d.pnTiraAlerta->text(), QStringLiteral("OPS, ALGO DEU ERRADO!"));
    // A title of blanks that LimpaTexto cleans to empty falls back to the kind's caption. Prepara
    // can be called again on the same dialog.
    d.Prepara(ERR_OTHER, QStringLiteral("Texto"), LimpaTexto(QStringLiteral("   ")), QString());
    QCOMPARE(d.pnTiraAlerta->text(), QStringLiteral("OCORREU UM ERRO"));
  }

  void painelDeDetalhes() {
    TfrmMensagem d;
    d.Prepara(ERR_OTHER, QStringLiteral("Texto"), QString(), QStringLiteral("a causa"));
    d.show();
    // The dialog is 326 pixels high with details hidden and 450 with them shown, toggled both by
    // btDetalhes and by lbDetalhesClick.
    QCOMPARE(d.height(), 326);
    QVERIFY(!d.detalhesVisiveis());
    QTest::mouseClick(d.btDetalhes, Qt::LeftButton);
    QVERIFY(d.detalhesVisiveis());
    QCOMPARE(d.height(), 450);
    QCOMPARE(d.mmMsgExtendida->toPlainText(), QStringLiteral("a causa"));
    // The label holds HTML, so its text is turned into plain text before it is compared.
    const auto link = [&d] { return QTextDocumentFragment::fromHtml(d.lbDetalhes->text()).toPlainText(); };
    QCOMPARE(link(), QStringLiteral("Ocultar detalhamento de mensagem"));
    d.lbDetalhesClick();
    QCOMPARE(d.height(), 326);
    QCOMPARE(link(), QStringLiteral("Exibir detalhamento de mensagem"));
  }

  // An invalid number keeps the dialog open with the red warning; a valid one is taken.
  void entradaNumerica_data() {
    QTest::addColumn<eMSG>("tipo");
    QTest::addColumn<QString>("invalido");
    QTest::addColumn<QString>("aviso");
    QTest::addColumn<QString>("valido");
    QTest::newRow("integer") << MSG_INPUT_INT << "1a" << "Insira um valor numérico inteiro válido!" << "42";
    // The amount uses Brazilian form, with a dot for thousands and a comma for decimals. "12,3,4"
    // fails because it has two commas.
    QTest::newRow("amount") << MSG_INPUT_CURR << "12,3,4" << "Insira um valor numérico real válido!" << "1.234,56";
  }
  void entradaNumerica() {
    QFETCH(eMSG, tipo);
    QFETCH(QString, invalido);
    QFETCH(QString, aviso);
    QFETCH(QString, valido);
    quandoAberta([=](TfrmMensagem* d) {
      d->edEdit->setText(invalido);
      // For input kinds, btNao is the "&OK" button. An invalid value leaves the dialog open and
      // retorno at 0, and replaces lbMsg with the warning.
      d->btNao->click();
      QVERIFY(d->isVisible());
      QCOMPARE(d->resposta().retorno, 0);
      QCOMPARE(d->lbMsg->text(), aviso);
      d->edEdit->setText(valido);
      // Enter with a valid value confirms, and the call returns 1.
      tecla(d, Qt::Key_Return);
    });
    const RespostaMensagem r = Mensagem(tipo, QStringLiteral("Quantos?"));
    QCOMPARE(r.retorno, 1);
    if (tipo == MSG_INPUT_INT) QCOMPARE(r.inteiro, 42);
    else QCOMPARE(r.valor, Money::parseBr(QStringLiteral("1234,56")));
  }

  void numeroInvalidoEFechar() {
    quandoAberta([](TfrmMensagem* d) {
      d->edEdit->setText(QStringLiteral("x"));
      d->btNao->click();
      // After an invalid value, "&Fechar" returns 3 and leaves inteiro at 0.
      d->btOk->click();
    });
    const RespostaMensagem r = Mensagem(MSG_INPUT_INT, QStringLiteral("Quantos?"));
    QCOMPARE(r.retorno, 3);
    QCOMPARE(r.inteiro, 0);
  }

  void senha() {
    iMsgConfirmacao = 0;
    quandoAberta([](TfrmMensagem* d) {
      // "maria" comes back as "MARIA", so the user name is upper-cased while the password is kept
      // as typed.
      QTest::keyClicks(d->edUsuario, QStringLiteral("maria"));
      QTest::keyClicks(d->edEdit, QStringLiteral("abc"));
      QCOMPARE(d->edEdit->echoMode(), QLineEdit::Password);
      d->btNao->click();
    });
    const RespostaMensagem r =
        Mensagem(MSG_PASSWORD, QStringLiteral("Digite a senha com permissão:"), QStringLiteral("PERMISSÃO DE USUÁRIO"));
    QCOMPARE(r.retorno, 1);
    QCOMPARE(r.usuario, QStringLiteral("MARIA"));
    QCOMPARE(r.texto, QStringLiteral("abc"));
    QCOMPARE(iMsgRetorno, 1);
    // iMsgConfirmacao, seeded with 0, is 2 after a confirmed password.
    QCOMPARE(iMsgConfirmacao, 2);
    QCOMPARE(sMsgUsuario, QStringLiteral("MARIA"));
    QCOMPARE(sMsgTexto, QStringLiteral("abc"));
    // "&Fechar" empties what was typed before.
    quandoAberta([](TfrmMensagem* d) {
      QTest::keyClicks(d->edEdit, QStringLiteral("xyz"));
      d->btOk->click();
    });
    const RespostaMensagem fechada = Mensagem(MSG_PASSWORD, QStringLiteral("Digite a senha com permissão:"));
    QCOMPARE(fechada.retorno, 3);
    QVERIFY(fechada.texto.isEmpty() && fechada.usuario.isEmpty());
    QCOMPARE(iMsgRetorno, 3);
    // The globals that held "MARIA" and "abc" from the first call are emptied as well.
    QVERIFY(sMsgTexto.isEmpty() && sMsgUsuario.isEmpty());
  }

  // Enter in the user name moves to the password; Enter in the password confirms at once.
  void senhaConfirmadaComEnter() {
    quandoAberta([](TfrmMensagem* d) {
      QTest::keyClicks(d->edUsuario, QStringLiteral("maria"));
      tecla(d, Qt::Key_Return);
      // Enter in the user field moves focus to the password and keeps the dialog open.
      QCOMPARE(d->focusWidget(), d->edEdit);
      QVERIFY(d->isVisible());
      QTest::keyClicks(d->edEdit, QStringLiteral("abc"));
      tecla(d, Qt::Key_Return);
    });
    const RespostaMensagem r = Mensagem(MSG_PASSWORD, QStringLiteral("Digite a senha com permissão:"));
    QCOMPARE(r.retorno, 1);
    QCOMPARE(r.usuario, QStringLiteral("MARIA"));
    QCOMPARE(r.texto, QStringLiteral("abc"));
  }

  void esperas() {
    // A wait notice does not block: Mensagem returns 2 at once and leaves the notice on screen.
    QCOMPARE(Mensagem(MSG_WAIT, QStringLiteral("Um")).retorno, 2);
    TfrmMensagem* primeira = esperaAberta();
    QVERIFY(primeira && primeira->isVisible());
    QVERIFY(!primeira->isModal());  // the program goes on working under the notice
    QPointer<TfrmMensagem> p1(primeira);
    QCOMPARE(Mensagem(WAIT_TEXT, QStringLiteral("Dois")).retorno, 2);
    QPointer<TfrmMensagem> p2(esperaAberta());
    // By the time the second notice's call returns, the first notice has been destroyed, which the
    // QPointer reports as null.
    QVERIFY(p1.isNull());
    QVERIFY(p2 && p2->isVisible());
    QCOMPARE(iMsgRetorno, 2);
    // Its "Aguarde..." button does nothing.
    p2->btOk->click();
    QVERIFY(p2 && p2->isVisible());
    // A modal message closes the wait notice first; FechaMensagem, called
    // while the modal dialog is open, leaves that dialog alone.
    quandoAberta([&p2](TfrmMensagem* d) {
      QVERIFY(p2.isNull());
      FechaMensagem();
      QVERIFY(d->isVisible());
      d->btOk->click();
    });
    // This call blocks until the action clicks btOk, which gives 3.
    Mensagem(INF_OTHER, QStringLiteral("Pronto"));
    QCOMPARE(iMsgRetorno, 3);
    Mensagem(MSG_WAIT, QStringLiteral("Três"));
    QPointer<TfrmMensagem> p3(esperaAberta());
    QVERIFY(p3);
    // With no modal dialog open, FechaMensagem destroys the wait notice.
    FechaMensagem();
    QVERIFY(p3.isNull());
  }

  void limpaTexto_data() {
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("saida");
    // Each pair of blanks becomes one in a single left-to-right pass: 2 becomes 1, 3 becomes 2, 4
    // becomes 2 and 5 becomes 3. Outer whitespace, tabs, CR and LF included, is trimmed. An
    // unaccented first letter is upper-cased.
    QTest::newRow("outer blanks, run of three, first letter") << "  nao foi   possivel \t" << "Nao foi  possivel";
    QTest::newRow("pair") << "a  b" << "A b";
    QTest::newRow("run of four") << "a    b" << "A  b";
    QTest::newRow("run of five") << "a     b" << "A   b";
    QTest::newRow("accented first letter kept") << "ção" << "ção";
    QTest::newRow("control characters trimmed") << "\r\nerro\n" << "Erro";
    QTest::newRow("line break inside kept") << "a\nb" << "A\nb";
    QTest::newRow("only blanks") << "   " << "";
    QTest::newRow("empty") << "" << "";
  }
  void limpaTexto() {
    QFETCH(QString, entrada);
    QFETCH(QString, saida);
    QCOMPARE(LimpaTexto(entrada), saida);
  }

  // One line per message, cleaned, in Latin-1 with CRLF, in the file of the day.
  void log() {
    // With the scripted seam installed, Mensagem does not open the dialog, and exibidas records
    // every message in the cleaned form shown.
    MensagensRoteiro r;
    const QString arquivo = ArquivoLogDoDia(QDate::currentDate());
    QCOMPARE(arquivo, PastaPrograma() + QStringLiteral("/log/") + QDate::currentDate().toString(QStringLiteral("ddMMyyyy")) +
                          QStringLiteral(".trelix"));
    // The day's file must not exist yet, so the first message is what creates it.
    QVERIFY(!QFile::exists(arquivo));
    // The title goes after "tipo:" and the detail after "erro:". The detail is cleaned too, so it
    // reads "Linha1", and its inner LF is written raw.
    Mensagem(ERR_OTHER, QStringLiteral("  não   foi"), QStringLiteral("OPS"), QStringLiteral("linha1\nlinha2"));
    // "€" has no Latin-1 byte and is written as "?". "ã" and "á" become single Latin-1 bytes.
    Mensagem(INF_OTHER, QStringLiteral("Olá €"));
    QCOMPARE(r.exibidas.size(), 2);
    QCOMPARE(r.exibidas.first().texto, QStringLiteral("Não  foi"));
    const QByteArray bytes = le(arquivo);
    const QList<QByteArray> linhas = bytes.split('\n');
    QCOMPARE(linhas.size(), 4);  // the detail's own line break, two CRLFs, the empty end
    const QRegularExpression evento(QStringLiteral("^\\| evento: \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d tipo: "));
    QVERIFY(evento.match(QString::fromLatin1(linhas[0])).hasMatch());
    QVERIFY(bytes.contains(" tipo: OPS descricao: N\xE3o  foi erro: Linha1\nlinha2 |\r\n"));
    // A message without a title or detail leaves "tipo:" and "erro:" empty.
    QVERIFY(bytes.endsWith(" tipo:  descricao: Ol\xE1 ? erro:  |\r\n"));
  }

  void logInacessivelNaoImpedeMensagem() {
    MensagensRoteiro r;
    QDir().mkpath(PastaPrograma() + QStringLiteral("/log"));
    const QString arquivo = ArquivoLogDoDia(QDate::currentDate());
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    // Making the empty log read-only makes the write fail. The message must still be shown and
    // answered.
    QFile::setPermissions(arquivo, QFileDevice::ReadOwner);
    r.respondeSim();
    QVERIFY(Mensagem(CONF_OTHER, QStringLiteral("Apagar?")).sim());
    QCOMPARE(r.exibidas.size(), 1);
    // Write permission is given back afterwards.
    QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }

  // A message releases blocked input, so that it can be answered.
  void desbloqueiaEntrada() {
    MensagensRoteiro r;
    BloqueiaEntrada();
    Mensagem(ERR_OTHER, QStringLiteral("Erro"));
    // Input stays unblocked even when the seam answers in place of the dialog.
    QVERIFY(!EntradaBloqueada());
  }

  // The scripted seam answers like the dialog: typed numbers, and wait
  // notices that take no queued answer.
  void roteiro() {
    MensagensRoteiro r;
    r.digita(QStringLiteral("7"));
    r.respondeSim();
    // The wait notice takes none of the queued answers: "7" goes to the number, and Sim goes to
    // the first question.
    Mensagem(WAIT_TEXT, QStringLiteral("Aguarde"));
    const RespostaMensagem n = Mensagem(MSG_INPUT_INT, QStringLiteral("Quantos?"));
    QCOMPARE(n.retorno, 1);
    QCOMPARE(n.inteiro, 7);
    QVERIFY(Mensagem(CONF_OTHER, QStringLiteral("Confirma?")).sim());
    QVERIFY(!Mensagem(CONF_OTHER, QStringLiteral("Outra?")).sim());  // nothing queued: "&Não"
    QCOMPARE(iMsgConfirmacao, 9999);
    // Four messages are recorded, the wait notice included.
    QCOMPARE(r.exibidas.size(), 4);
  }
};

// Provides main() and creates the application object the widgets need. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstMensagem)
#include "tst_mensagem.moc"
