// The site's text: the connection speaks ISO8859_1, so accented text is read
// and written as Latin-1 bytes, on columns declared ISO8859_1 and on columns
// of character set NONE that other programs fill with Latin-1 bytes. Every
// check of the stored bytes goes through isql-fb with its own ISO8859_1
// connection.
#include <QtTest>

#include "testsupport/testdb.h"

namespace {
QByteArray L1(const char* utf8) { return QString::fromUtf8(utf8).toLatin1(); }
}  // namespace

class TstLatin1Banco : public QObject {
  Q_OBJECT

 private slots:
  // A database whose columns carry no character set, filled by another
  // program with Latin-1 bytes.
  void colunasSemCharset() {
    TestDb modelo;  // only for its folder; the file is replaced
    const QString arquivo = modelo.arquivo() + QStringLiteral(".none.fdb");
    const QByteArray cria = "CREATE DATABASE '" + arquivo.toLocal8Bit() +
                            "' USER 'SYSDBA' PASSWORD 'masterkey' DEFAULT CHARACTER SET NONE;\n"
                            "CREATE TABLE T (ID INTEGER NOT NULL, TEXTO VARCHAR(30), FIXO CHAR(10));\n"
                            "INSERT INTO T VALUES (1, '" + L1("AÇÃO") + "', '" + L1("AÇÃO") + "');\n"
                            "INSERT INTO T VALUES (2, '" + L1("PÊSSEGO") + "', '" + L1("PÊSSEGO") + "');\n"
                            "INSERT INTO T VALUES (3, '" + L1("ÇÃÕ") + "', '" + L1("ÇÃÕ") + "');\nCOMMIT;\n";
    Isql(cria);
    QVERIFY(QFile::exists(arquivo));
    {
      Database db(QStringLiteral("none"));
      db.configura(arquivo, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
      const QList<Row> linhas = db.select(QStringLiteral("SELECT TEXTO, FIXO FROM T ORDER BY ID"));
      QCOMPARE(linhas.size(), 3);
      const QStringList esperados = {QStringLiteral("AÇÃO"), QStringLiteral("PÊSSEGO"), QStringLiteral("ÇÃÕ")};
      for (int i = 0; i < 3; ++i) {
        QCOMPARE(linhas[i].str("TEXTO"), esperados[i]);
        QCOMPARE(linhas[i].str("FIXO"), esperados[i]);
      }
      // Written back, a text is stored as one byte a character.
      db.execute(QStringLiteral("UPDATE T SET TEXTO = :T WHERE ID = 1"), {{"T", QStringLiteral("ÇÃÕ NOVO É")}});
      db.execute(QStringLiteral("INSERT INTO T (ID, TEXTO, FIXO) VALUES (4, :T, :T)"), {{"T", QStringLiteral("PÊSSEGO")}});
      QCOMPARE(db.scalar(QStringLiteral("SELECT OCTET_LENGTH(TEXTO) FROM T WHERE ID = 1")).toInt(), 10);
      QCOMPARE(db.scalar(QStringLiteral("SELECT TEXTO FROM T WHERE ID = 1")).toString(), QStringLiteral("ÇÃÕ NOVO É"));
      QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM T WHERE TEXTO = :T AND FIXO = :T"),
                         {{"T", QStringLiteral("PÊSSEGO")}})
                   .toInt(),
               2);
    }
    const QByteArray saida = Isql("SELECT ID, TEXTO, FIXO FROM T ORDER BY ID;\n", arquivo);
    QVERIFY2(saida.contains(L1("ÇÃÕ NOVO É")), saida.constData());
    QCOMPARE(saida.count(L1("PÊSSEGO")), 4);
    QVERIFY(saida.contains(L1("AÇÃO")));
    QFile::remove(arquivo);
  }

  // The project's own schema: columns declared ISO8859_1.
  void esquemaProprio() {
    TestDb t;
    {
      auto db = t.conecta(QStringLiteral("proprio"));
      db->execute(QStringLiteral("INSERT INTO BOI_PASTO (DESCRICAO) VALUES (:D)"), {{"D", QStringLiteral("AÇÃO")}});
      QCOMPARE(db->scalar(QStringLiteral("SELECT DESCRICAO FROM BOI_PASTO")).toString(), QStringLiteral("AÇÃO"));
      QCOMPARE(db->scalar(QStringLiteral("SELECT OCTET_LENGTH(DESCRICAO) FROM BOI_PASTO")).toInt(), 4);
      // A literal in the statement travels in the same character set.
      QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM BOI_PASTO WHERE DESCRICAO = 'AÇÃO'")).toInt(), 1);
    }
    const QByteArray saida = Isql("SELECT DESCRICAO FROM BOI_PASTO;\n", t.arquivo());
    QVERIFY2(saida.contains(L1("AÇÃO")), saida.constData());
  }

  // A text that Latin-1 cannot hold is refused before anything is written:
  // the transaction it belongs to stores nothing.
  void foraDoLatin1() {
    TestDb t;
    auto db = t.conecta(QStringLiteral("fora"));
    try {
      Transaction tx(*db);
      db->execute(QStringLiteral("INSERT INTO BOI_PASTO (DESCRICAO) VALUES ('ANTES')"));
      db->execute(QStringLiteral("INSERT INTO BOI_PASTO (DESCRICAO) VALUES (:D)"), {{"D", QStringLiteral("PREÇO € ✓ €")}});
      tx.commit();
      QFAIL("the text was accepted");
    } catch (const DbError& e) {
      QCOMPARE(e.mensagem(),
               QStringLiteral("O texto contém caracteres que não podem ser gravados no banco de dados: €✓"));
    }
    QVERIFY_THROWS_EXCEPTION(DbError, db->select(QStringLiteral("SELECT * FROM BOI_PASTO WHERE DESCRICAO = '€'")));
    QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM BOI_PASTO")).toInt(), 0);
  }
};

QTEST_GUILESS_MAIN(TstLatin1Banco)
#include "tst_latin1banco.moc"
