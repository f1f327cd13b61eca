// A search over typed text never fails because the text is longer than the
// column it is compared with: the search takes as much of it as the column
// holds. Writes still refuse a text the column cannot hold.
#include <QtTest>

#include "testsupport/fazenda.h"
#include "testsupport/testdb.h"

class TstPesquisaLonga : public QObject {
  Q_OBJECT

 private slots:
  // BOI_PASTO.DESCRICAO is VARCHAR(255), BOI_CATEGORIA.SEXO CHAR(1).
  void cortaNaLarguraDaColuna_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("listados");
    QTest::addColumn<bool>("cabe");  // the plain select takes the text too
    const QString pasto = QStringLiteral("SELECT DESCRICAO AS D FROM BOI_PASTO WHERE DESCRICAO LIKE :P ORDER BY 1");
    const QString sexo = QStringLiteral("SELECT DESCRICAO AS D FROM BOI_CATEGORIA WHERE SEXO = :P ORDER BY 1");
    const QString longa = QString(255, QLatin1Char('A'));
    QTest::newRow("fits") << pasto << "AA%" << QStringList{"AA", longa} << true;
    QTest::newRow("the width and a wildcard") << pasto << longa + "%" << QStringList{longa} << false;
    QTest::newRow("far beyond the width") << pasto << QString(300, QLatin1Char('A')) + "%" << QStringList{longa} << false;
    QTest::newRow("beyond, matching nothing") << pasto << QString(300, QLatin1Char('B')) << QStringList{} << false;
    QTest::newRow("a fixed-width code") << sexo << "FEMEA" << QStringList{"VACA"} << false;
  }
  void cortaNaLarguraDaColuna() {
    QFETCH(QString, sql);
    QFETCH(QString, texto);
    QFETCH(bool, cabe);
    TestDb t;
    auto db = t.conecta(QStringLiteral("pesquisa"));
    FazendaTeste f(*db);
    f.pasto(QString(255, QLatin1Char('A')));
    f.pasto(QStringLiteral("AA"));
    f.pasto(QStringLiteral("B"));
    f.categoria(QStringLiteral("VACA"), QStringLiteral("F"));
    f.categoria(QStringLiteral("BOI"), QStringLiteral("M"));
    QStringList listados;
    for (const Row& r : db->pesquisa(sql, {{QStringLiteral("P"), texto}})) listados << r.str(QStringLiteral("D"));
    QTEST(listados, "listados");
    if (!cabe) QVERIFY_THROWS_EXCEPTION(DbError, db->select(sql, {{QStringLiteral("P"), texto}}));
  }

  void escritaNaoCorta() {
    TestDb t;
    auto db = t.conecta(QStringLiteral("escrita"));
    QVERIFY_THROWS_EXCEPTION(DbError, db->execute(QStringLiteral("INSERT INTO BOI_PASTO (DESCRICAO) VALUES (:D)"),
                                                  {{QStringLiteral("D"), QString(256, QLatin1Char('A'))}}));
    QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM BOI_PASTO")).toInt(), 0);
  }
};

QTEST_GUILESS_MAIN(TstPesquisaLonga)
#include "tst_pesquisalonga.moc"
