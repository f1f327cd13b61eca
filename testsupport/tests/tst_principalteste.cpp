// The main of every test program, run on a planted one: an exception fails
// only its case (data row) and the later ones run; a skipped case makes the program
// print the line ctest reads as skipped, unless a case failed; a missing
// requirement fails under CI.
#include <QProcess>
#include <QtTest>

class TstPrincipalTeste : public QObject {
  Q_OBJECT

 private slots:
  void plantado_data() {
    QTest::addColumn<QString>("modo");
    QTest::addColumn<bool>("ci");
    QTest::addColumn<int>("saida");
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<QStringList>("ausentes");
    const QString pulado = QStringLiteral("TRELIX: caso(s) pulado(s)");
    QTest::newRow("all pass") << "" << false << 0 << QStringList{"PASS   : Plantado::depois()"} << QStringList{pulado};
    QTest::newRow("exceptions in two rows of a test function")
        << "excecao" << false << 2
        << QStringList{"FAIL!  : Plantado::lanca()", "Caught unhandled exception", "encerrou lanca(um)", "falha plantada",
                       "PASS   : Plantado::lanca(dois)", "encerrou lanca(tres)", "PASS   : Plantado::lanca(quatro)",
                       "PASS   : Plantado::depois()"}
        << QStringList{pulado};
    QTest::newRow("skipped case") << "pulo" << false << 0 << QStringList{pulado, "PASS   : Plantado::depois()"}
                                  << QStringList{};
    QTest::newRow("skipped and failed") << "pulofalha" << false << 1 << QStringList{"FAIL!  : Plantado::falha()"}
                                        << QStringList{pulado};
    QTest::newRow("requirement missing") << "requisito" << false << 0 << QStringList{pulado} << QStringList{};
    QTest::newRow("requirement missing under CI")
        << "requisito" << true << 1 << QStringList{"requisito plantado ausente: obrigatório na integração contínua"}
        << QStringList{pulado};
  }
  void plantado() {
    QFETCH(QString, modo);
    QFETCH(bool, ci);
    QFETCH(int, saida);
    QFETCH(QStringList, textos);
    QFETCH(QStringList, ausentes);
    QProcess p;
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    amb.insert(QStringLiteral("PLANTADO"), modo);
    amb.remove(QStringLiteral("CI"));
    if (ci) amb.insert(QStringLiteral("CI"), QStringLiteral("true"));
    p.setProcessEnvironment(amb);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/principal_plantado"), QStringList());
    QVERIFY(p.waitForFinished(60000));
    const QString saidaTexto = QString::fromUtf8(p.readAll());
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QVERIFY2(p.exitCode() == saida, qPrintable(saidaTexto));
    for (const QString& t : textos) QVERIFY2(saidaTexto.contains(t), qPrintable(t + QStringLiteral("\n") + saidaTexto));
    for (const QString& t : ausentes) QVERIFY2(!saidaTexto.contains(t), qPrintable(t + QStringLiteral("\n") + saidaTexto));
  }
};

QTEST_GUILESS_MAIN(TstPrincipalTeste)
#include "tst_principalteste.moc"
