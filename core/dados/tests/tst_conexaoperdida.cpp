// The server stops and starts again while the program runs (a server of the
// test's own): the next statement works without restarting the program, and
// a transaction cut in the middle stores nothing.
#include <QtTest>

#include "testsupport/servidorprivado.h"
#include "testsupport/testdb.h"

class TstConexaoPerdida : public QObject {
  Q_OBJECT

  static int conta(Database& db, const QString& prefixo) {
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM BOI_PASTO WHERE DESCRICAO STARTING WITH :P"), {{"P", prefixo}})
        .toInt();
  }
  static void insere(Database& db, const QString& descricao) {
    db.execute(QStringLiteral("INSERT INTO BOI_PASTO (DESCRICAO) VALUES (:D)"), {{"D", descricao}});
  }

 private slots:
  void servidorReiniciado() {
    TRELIX_REQUER_SERVIDOR_PRIVADO();
    TestDb arquivo;  // the file only: this process never opens it embedded
    ServidorPrivado servidor;
    QVERIFY2(servidor.inicia(), qPrintable(servidor.erro()));
    Database db(QStringLiteral("estacao"));
    db.configura(servidor.nomeBanco(arquivo.arquivo()), QStringLiteral("SYSDBA"), servidor.senha());
    insere(db, QStringLiteral("ANTES"));
    QVERIFY(db.aberta());

    // Between two statements: the next one attaches again by itself.
    servidor.para();
    QVERIFY2(servidor.inicia(), qPrintable(servidor.erro()));
    QCOMPARE(conta(db, QStringLiteral("ANTES")), 1);
    insere(db, QStringLiteral("DEPOIS"));

    // In the middle of a transaction: the rest of it fails with the message,
    // the commit too, and none of its rows is stored.
    const QString perdida =
        QStringLiteral("A conexão com o banco de dados foi perdida. Nada desta operação foi gravado; tente novamente.");
    {
      Transaction t(db);
      insere(db, QStringLiteral("LOTE 1"));
      insere(db, QStringLiteral("LOTE 2"));
      servidor.para();
      QVERIFY2(servidor.inicia(), qPrintable(servidor.erro()));
      try {
        insere(db, QStringLiteral("LOTE 3"));
        QFAIL("a statement ran on a lost connection");
      } catch (const DbError& e) {
        QCOMPARE(e.mensagem(), perdida);
        QVERIFY(e.conexaoPerdida());
      }
      QVERIFY(!db.aberta());
      try {
        insere(db, QStringLiteral("LOTE 4"));  // the transaction stays cut: no half batch on a new link
        QFAIL("the cut transaction went on");
      } catch (const DbError& e) {
        QCOMPARE(e.mensagem(), perdida);
      }
      QVERIFY_THROWS_EXCEPTION(DbError, t.commit());
    }
    QCOMPARE(conta(db, QStringLiteral("LOTE")), 0);
    QCOMPARE(conta(db, QStringLiteral("DEPOIS")), 1);

    // A transaction that starts after the cut attaches again and commits.
    servidor.para();
    QVERIFY2(servidor.inicia(), qPrintable(servidor.erro()));
    ComTransacao(db, [&] { insere(db, QStringLiteral("NOVO LOTE")); });
    QCOMPARE(conta(db, QStringLiteral("NOVO LOTE")), 1);
  }
};

QTEST_GUILESS_MAIN(TstConexaoPerdida)
#include "tst_conexaoperdida.moc"
