// The criabanco tool: its command line, and what every new company database
// carries in its header (character set, page size, page cache).
#include <QtTest>

#include "core/db/criabanco.h"
#include "testsupport/testdb.h"

using Opcoes = std::optional<OpcoesCriaBanco>;

class TstCriaBanco : public QObject {
  Q_OBJECT

 private slots:
  void opcoesRecusadas_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("nothing") << QStringList{};
    QTest::newRow("help") << QStringList{"--help"};
    QTest::newRow("unknown option") << QStringList{"-x", "banco.fdb"};
    QTest::newRow("unknown option after the name") << QStringList{"banco.fdb", "--senhas", "S"};
    QTest::newRow("option without value") << QStringList{"banco.fdb", "--usuario"};
    QTest::newRow("two names") << QStringList{"a.fdb", "b.fdb"};
  }
  void opcoesRecusadas() {
    QFETCH(QStringList, args);
    QVERIFY(!LeOpcoesCriaBanco(args));
  }

  void opcoesAceitas() {
    const Opcoes tudo = LeOpcoesCriaBanco(
        {"--demo", "--usuario", "U", "--senha", "S", "--config", "/pasta", "host:/srv/empresa.fdb"});
    QVERIFY(tudo);
    QVERIFY(tudo->demo);
    QCOMPARE(tudo->usuario, QStringLiteral("U"));
    QCOMPARE(tudo->senha, QStringLiteral("S"));
    QCOMPARE(tudo->pastaConfig, QStringLiteral("/pasta"));
    QCOMPARE(tudo->banco, QStringLiteral("host:/srv/empresa.fdb"));
    const Opcoes so = LeOpcoesCriaBanco({"/tmp/x.fdb"});
    QVERIFY(so);
    QVERIFY(!so->demo);
    QCOMPARE(so->usuario, QStringLiteral("SYSDBA"));
    QCOMPARE(so->banco, QStringLiteral("/tmp/x.fdb"));
  }

  // The page cache travels with the file: a copy opened anywhere uses it.
  void cabecalho() {
    TestDb t;
    auto db = t.conecta(QStringLiteral("cabecalho"));
    const auto r = db->selectOne(QStringLiteral(
        "SELECT M.MON$PAGE_BUFFERS AS BUFFERS, M.MON$PAGE_SIZE AS PAGINA, TRIM(D.RDB$CHARACTER_SET_NAME) AS CHARSET "
        "FROM MON$DATABASE M CROSS JOIN RDB$DATABASE D"));
    QCOMPARE(r->toInt("BUFFERS"), kPaginasCache);
    QCOMPARE(r->toInt("PAGINA"), kTamanhoPagina);
    QCOMPARE(r->str("CHARSET"), QStringLiteral("ISO8859_1"));
  }

  void bancoQueJaExiste() {
    TestDb t;
    try {
      CriaArquivoBanco(t.arquivo(), t.usuario(), t.senha());
      QFAIL("an existing database was created again");
    } catch (const DbError& e) {
      QCOMPARE(e.mensagem(), QStringLiteral("Não foi possível criar o banco de dados %1.").arg(t.arquivo()));
    }
  }
};

QTEST_GUILESS_MAIN(TstCriaBanco)
#include "tst_criabanco.moc"
