// SIGTERM and SIGINT end a real program process cleanly: idle, it ends at
// once; in the middle of a write (a dialog open inside the transaction), the
// write rolls back, its next statement is refused and the program ends; with
// the main window open over the login, both windows go and the program ends.
#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QProcess>
#include <QTimer>
#include <QtTest>
#include <csignal>
#include <cstdio>

#include "core/dados/db/database.h"
#include "core/dados/utils/apppaths.h"
#include "core/dados/utils/sistema.h"
#include "core/inicio/sinais.h"
#include "core/inicio/startup.h"
#include "core/login/tfrmlogin.h"
#include "core/main/tfrmmaster.h"
#include "testsupport/sessaoteste.h"
#include "testsupport/testdb.h"

namespace {

// The program under test: this same executable started with "--programa".
int Programa(const QString& banco, bool emTransacao) {
  int argc = 1;
  char nome[] = "programa";
  char* argv[] = {nome, nullptr};
  InstalaTerminacaoPorSinal();
  QApplication app(argc, argv);
  Database& db = Database::main();
  db.configura(banco, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
  db.scalar(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
  QTimer::singleShot(0, [&] {
    if (!emTransacao) {
      puts("pronto");
      fflush(stdout);
      return;
    }
    try {
      Transaction t(db);
      db.execute(QStringLiteral("INSERT INTO BOI_RETIRO (DESCRICAO) VALUES ('ANTES DO SINAL')"));
      puts("pronto");
      fflush(stdout);
      QEventLoop dialogo;
      dialogo.exec();
      db.execute(QStringLiteral("INSERT INTO BOI_RETIRO (DESCRICAO) VALUES ('DEPOIS DO SINAL')"));
      t.commit();
      puts("gravado");
    } catch (const DbError&) {
      puts("recusado");
    }
    fflush(stdout);
  });
  const int r = app.exec();
  printf("fim %d %d\n", r, TerminadoPorSinal() ? 1 : 0);
  fflush(stdout);
  db.fecha();
  return r;
}

// The program as a user runs it: the login window, then the main window,
// whose loop runs inside the login's handler for the rest of the run.
int ProgramaComJanelas(const QString& pasta) {
  int argc = 1;
  char nome[] = "programa";
  char* argv[] = {nome, nullptr};
  InstalaTerminacaoPorSinal();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Riruviza ro Derororud"));
  DefinePastaPrograma(pasta);
  TfrmLogin* login = IniciaAplicacao();
  login->show();
  QTimer aberta;
  QObject::connect(&aberta, &QTimer::timeout, [&aberta] {
    if (!frmMaster || !frmMaster->isVisible()) return;
    aberta.stop();
    puts("pronto");
    fflush(stdout);
  });
  aberta.start(20);
  QTimer::singleShot(0, login, [login] {
    login->edPassword->setText(QStringLiteral("ADMIN"));
    login->imLoginClick();
    printf("janelas %d %d\n", frmMaster && frmMaster->isVisible() ? 1 : 0, login->isVisible() ? 1 : 0);
    fflush(stdout);
  });
  const int r = app.exec();
  printf("fim %d %d\n", r, TerminadoPorSinal() ? 1 : 0);
  fflush(stdout);
  FinalizaAplicacao();
  return r;
}

// Starts the program with the arguments and waits until it says it is ready.
QByteArray IniciaPronto(QProcess& p, const QStringList& argumentos) {
  p.setProcessChannelMode(QProcess::SeparateChannels);
  p.start(QCoreApplication::applicationFilePath(), argumentos);
  QByteArray saida;
  if (!p.waitForStarted()) return saida;
  while (!saida.contains("pronto") && p.waitForReadyRead(20000)) saida += p.readAllStandardOutput();
  return saida;
}

// A program the program starts: prints the signals it has blocked.
int ProgramaComFilho() {
  int argc = 1;
  char nome[] = "programa";
  char* argv[] = {nome, nullptr};
  InstalaTerminacaoPorSinal();
  QCoreApplication app(argc, argv);
  QProcess sh;
  sh.setProgram(QStringLiteral("/bin/sh"));
  sh.setArguments({QStringLiteral("-c"), QStringLiteral("grep SigBlk /proc/self/status")});
  PreparaProcessoFilho(sh);
  sh.start();
  sh.waitForFinished();
  fputs(sh.readAllStandardOutput().constData(), stdout);
  return 0;
}

}  // namespace

class TstSinais : public QObject {
  Q_OBJECT

 private slots:
  void terminaLimpo_data() {
    QTest::addColumn<int>("sinal");
    QTest::addColumn<bool>("emTransacao");
    QTest::newRow("SIGTERM idle") << int(SIGTERM) << false;
    QTest::newRow("SIGINT idle") << int(SIGINT) << false;
    QTest::newRow("SIGTERM in a write") << int(SIGTERM) << true;
    QTest::newRow("SIGINT in a write") << int(SIGINT) << true;
  }
  void terminaLimpo() {
    QFETCH(int, sinal);
    QFETCH(bool, emTransacao);
    TestDb banco;
    QProcess p;
    QByteArray saida = IniciaPronto(
        p, {QStringLiteral("--programa"), banco.arquivo(), emTransacao ? QStringLiteral("1") : QStringLiteral("0")});
    QVERIFY2(saida.contains("pronto"), saida.constData());
    QCOMPARE(::kill(pid_t(p.processId()), sinal), 0);
    QVERIFY2(p.waitForFinished(20000), "the program did not end");
    saida += p.readAllStandardOutput();
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    QVERIFY2(saida.contains("fim 0 1"), saida.constData());
    if (emTransacao) QVERIFY2(saida.contains("recusado") && !saida.contains("gravado"), saida.constData());

    std::unique_ptr<Database> db = banco.conecta(QStringLiteral("verifica"));
    QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM BOI_RETIRO WHERE DESCRICAO LIKE '%SINAL'")).toInt(), 0);
  }

  void terminaComJanelaPrincipal_data() {
    QTest::addColumn<int>("sinal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
  }
  void terminaComJanelaPrincipal() {
    QFETCH(int, sinal);
    TestDb banco;
    const QString pasta = TestDb::pastaTemporaria();
    EscreveConfiguracaoTeste(pasta, banco);
    QProcess p;
    QByteArray saida = IniciaPronto(p, {QStringLiteral("--janelas"), pasta});
    QVERIFY2(saida.contains("pronto"), (saida + p.readAllStandardError()).constData());
    QCOMPARE(::kill(pid_t(p.processId()), sinal), 0);
    QVERIFY2(p.waitForFinished(20000), "the program did not end");
    saida += p.readAllStandardOutput();
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    QVERIFY2(saida.contains("janelas 0 0") && saida.contains("fim 0 1"), saida.constData());
  }

  // The program's own threads leave the signals to its waiting thread; a
  // program it starts gets them as usual.
  void filhoRecebeSinais() {
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--filho")});
    QVERIFY(p.waitForFinished(20000));
    const QString saida = QString::fromLatin1(p.readAllStandardOutput());
    const QRegularExpression re(QStringLiteral("SigBlk:\\s*([0-9a-f]+)"));
    const auto m = re.match(saida);
    QVERIFY2(m.hasMatch(), qPrintable(saida));
    const qulonglong bloqueados = m.captured(1).toULongLong(nullptr, 16);
    QCOMPARE(bloqueados & ((1ULL << (SIGTERM - 1)) | (1ULL << (SIGINT - 1))), 0ULL);
  }
};

int main(int argc, char* argv[]) {
  if (argc == 4 && qstrcmp(argv[1], "--programa") == 0)
    return Programa(QString::fromLocal8Bit(argv[2]), qstrcmp(argv[3], "1") == 0);
  if (argc == 2 && qstrcmp(argv[1], "--filho") == 0) return ProgramaComFilho();
  if (argc == 3 && qstrcmp(argv[1], "--janelas") == 0) return ProgramaComJanelas(QString::fromLocal8Bit(argv[2]));
  QApplication app(argc, argv);
  TstSinais t;
  return trelix::ExecutaTestes(&t, argc, argv);
}

#include "tst_sinais.moc"
