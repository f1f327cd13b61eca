// The record editor of the registries: keys from the database, and updates
// and deletes that touch exactly the row that was read, or nothing.
#include <QtTest>

#include "registries/dados/registroeditor.h"
#include "testsupport/fazenda.h"
#include "testsupport/testdb.h"

namespace {
QString descricao(Database& db, const QString& tabela, int id) {
  const auto r = db.selectOne(QStringLiteral("SELECT DESCRICAO FROM %1 WHERE ID = :ID").arg(tabela), {{"ID", id}});
  return r ? r->str("DESCRICAO") : QStringLiteral("<none>");
}
int conta(Database& db, const QString& sql, const Params& p = {}) { return db.scalar(sql, p).toInt(); }
}  // namespace

class TstRegistroEditor : public QObject {
  Q_OBJECT

 private slots:
  void insereDevolveChaveDoBanco() {
    TestDb t;
    auto db = t.conecta("a");
    FazendaTeste(*db).pasto("EXISTENTE");
    RegistroEditor ed("BOI_PASTO", "ID", {"DESCRICAO"});
    ed.Novo();
    QCOMPARE(ed.estado(), RegistroEditor::Estado::Inserindo);
    ed.defineValor("DESCRICAO", "NOVO");
    const int id = ed.Grava(*db).toInt();
    QVERIFY(id > 0);
    QCOMPARE(descricao(*db, "BOI_PASTO", id), QStringLiteral("NOVO"));
    // Saved and still open: the next save is an update of that row.
    QCOMPARE(ed.estado(), RegistroEditor::Estado::Editando);
    ed.defineValor("DESCRICAO", "NOVO 2");
    QCOMPARE(ed.Grava(*db).toInt(), id);
    QCOMPARE(descricao(*db, "BOI_PASTO", id), QStringLiteral("NOVO 2"));
    QCOMPARE(conta(*db, "SELECT COUNT(*) FROM BOI_PASTO"), 2);
  }

  // Two rows alike in every data column: each is changed and deleted alone.
  void linhasIguaisSaoAlteradasUmaAUma() {
    TestDb t;
    auto db = t.conecta("a");
    FazendaTeste f(*db);
    const int a = f.pasto("IGUAL"), b = f.pasto("IGUAL");
    RegistroEditor ed("BOI_PASTO", "ID", {"DESCRICAO"});
    ed.Carrega(*db, b);
    QCOMPARE(ed.valorAntigo("DESCRICAO").toString(), QStringLiteral("IGUAL"));
    ed.defineValor("DESCRICAO", "OUTRO");
    ed.Grava(*db);
    QCOMPARE(descricao(*db, "BOI_PASTO", a), QStringLiteral("IGUAL"));
    QCOMPARE(descricao(*db, "BOI_PASTO", b), QStringLiteral("OUTRO"));

    RegistroEditor del("BOI_PASTO", "ID", {"DESCRICAO"});
    f.pasto("IGUAL");
    del.Carrega(*db, a);
    del.Apaga(*db);
    QCOMPARE(conta(*db, "SELECT COUNT(*) FROM BOI_PASTO WHERE DESCRICAO = 'IGUAL'"), 1);
    QCOMPARE(descricao(*db, "BOI_PASTO", a), QStringLiteral("<none>"));
  }

  // Another station changed or deleted the row after it was read: the
  // change is refused, nothing is written, and the values typed are kept.
  void outraEstacaoMudouALinha_data() {
    QTest::addColumn<QString>("outraEstacao");
    QTest::addColumn<bool>("apagar");
    QTest::addColumn<bool>("servidor");  // two stations through the Firebird server
    const QString muda = "UPDATE BOI_PASTO SET DESCRICAO = 'DA OUTRA' WHERE ID = :ID";
    const QString apaga = "DELETE FROM BOI_PASTO WHERE ID = :ID";
    QTest::newRow("changed, then saved") << muda << false << false;
    QTest::newRow("deleted, then saved") << apaga << false << false;
    QTest::newRow("changed, then deleted") << muda << true << false;
    QTest::newRow("deleted, then deleted") << apaga << true << false;
    QTest::newRow("server: changed, then saved") << muda << false << true;
    QTest::newRow("server: deleted, then deleted") << apaga << true << true;
  }
  void outraEstacaoMudouALinha() {
    QFETCH(QString, outraEstacao);
    QFETCH(bool, apagar);
    QFETCH(bool, servidor);
    if (servidor) TRELIX_REQUER_SERVIDOR();
    TestDb t(servidor ? TestDb::Modo::Servidor : TestDb::Modo::Embutido);
    auto db = t.conecta("a");
    auto outra = t.conecta("b");
    const int id = FazendaTeste(*db).pasto("ORIGINAL");
    const int antes = conta(*db, "SELECT COUNT(*) FROM BOI_PASTO");
    RegistroEditor ed("BOI_PASTO", "ID", {"DESCRICAO"});
    ed.Carrega(*db, id);
    ed.defineValor("DESCRICAO", "DIGITADO");
    outra->execute(outraEstacao, {{"ID", id}});
    const QString depoisDaOutra = descricao(*outra, "BOI_PASTO", id);
    QVERIFY_THROWS_EXCEPTION(RegistroRecusado, apagar ? ed.Apaga(*db) : void(ed.Grava(*db)));
    QCOMPARE(descricao(*db, "BOI_PASTO", id), depoisDaOutra);
    QCOMPARE(conta(*db, "SELECT COUNT(*) FROM BOI_PASTO"), conta(*outra, "SELECT COUNT(*) FROM BOI_PASTO"));
    QVERIFY(conta(*db, "SELECT COUNT(*) FROM BOI_PASTO") >= antes - 1);
    QCOMPARE(ed.valor("DESCRICAO").toString(), QStringLiteral("DIGITADO"));
    QCOMPARE(ed.estado(), RegistroEditor::Estado::Editando);
  }

  // A null matches only a null: the old value of a column that was empty.
  void nuloCasaSoComNulo_data() {
    QTest::addColumn<QVariant>("daOutraEstacao");  // IDATALHO written by the other station; invalid: untouched
    QTest::addColumn<bool>("grava");
    QTest::newRow("still null") << QVariant() << true;
    QTest::newRow("filled by another station") << QVariant(5) << false;
  }
  void nuloCasaSoComNulo() {
    QFETCH(QVariant, daOutraEstacao);
    QFETCH(bool, grava);
    TestDb t;
    auto db = t.conecta("a");
    auto outra = t.conecta("b");
    const int id = db->insertReturning(
                         "INSERT INTO USUARIOS_ATALHOS (IDUSUARIO, IDATALHO, DESCRICAO) VALUES (1, NULL, 'PDV') RETURNING ID")
                       .toInt();
    RegistroEditor ed("USUARIOS_ATALHOS", "ID", {"IDUSUARIO", "IDATALHO", "DESCRICAO"});
    ed.Carrega(*db, id);
    QVERIFY(ed.valorAntigo("IDATALHO").isNull());
    ed.defineValor("DESCRICAO", "SANGRIA");
    if (daOutraEstacao.isValid())
      outra->execute("UPDATE USUARIOS_ATALHOS SET IDATALHO = :V WHERE ID = :ID", {{"V", daOutraEstacao}, {"ID", id}});
    if (grava) {
      ed.Grava(*db);
    } else {
      QVERIFY_THROWS_EXCEPTION(RegistroRecusado, ed.Grava(*db));
    }
    QCOMPARE(db->scalar("SELECT DESCRICAO FROM USUARIOS_ATALHOS WHERE ID = :ID", {{"ID", id}}).toString(),
             grava ? QStringLiteral("SANGRIA") : QStringLiteral("PDV"));
    // And a null written over a value is matched as null by the next save.
    if (grava) {
      ed.defineValor("DESCRICAO", QVariant());
      ed.Grava(*db);
      ed.defineValor("DESCRICAO", "DE NOVO");
      ed.Grava(*db);
      QCOMPARE(db->scalar("SELECT DESCRICAO FROM USUARIOS_ATALHOS WHERE ID = :ID", {{"ID", id}}).toString(),
               QStringLiteral("DE NOVO"));
    }
  }

  // Decimals and fixed-width codes are matched by the values as read.
  void decimaisECodigosCasam() {
    TestDb t;
    auto db = t.conecta("a");
    const int id = FazendaTeste(*db).categoria("BOI", "F", "312.50", "0.75");
    RegistroEditor ed("BOI_CATEGORIA", "ID", {"DESCRICAO", "PESOM", "UA", "SEXO"});
    ed.Carrega(*db, id);
    QCOMPARE(ed.valorAntigo("SEXO").toString(), QStringLiteral("F"));
    ed.defineValor("PESOM", QVariant::fromValue(Money::parseBr("400,25")));
    ed.Grava(*db);
    const auto r = db->selectOne("SELECT PESOM, UA, SEXO FROM BOI_CATEGORIA WHERE ID = :ID", {{"ID", id}});
    QCOMPARE(r->money("PESOM"), Money::parse("400.25"));
    QCOMPARE(r->money("UA"), Money::parse("0.75"));
    ed.Apaga(*db);
    QCOMPARE(conta(*db, "SELECT COUNT(*) FROM BOI_CATEGORIA"), 0);
  }

  // The work done with the save shares its transaction: when it fails, the
  // row is not written either; when the row is refused, the work is undone.
  void complementoNaMesmaTransacao() {
    TestDb t;
    auto db = t.conecta("a");
    auto outra = t.conecta("b");
    const int id = FazendaTeste(*db).pasto("ORIGINAL");
    RegistroEditor ed("BOI_PASTO", "ID", {"DESCRICAO"});
    ed.Carrega(*db, id);
    ed.defineValor("DESCRICAO", "NOVO");
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, ed.Grava(*db, [](Database&, const QVariant&) {
      throw std::runtime_error("falhou");
    }));
    QCOMPARE(descricao(*db, "BOI_PASTO", id), QStringLiteral("ORIGINAL"));

    ed.Novo();
    ed.defineValor("DESCRICAO", "INSERIDO");
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, ed.Grava(*db, [](Database&, const QVariant&) {
      throw std::runtime_error("falhou");
    }));
    QCOMPARE(conta(*db, "SELECT COUNT(*) FROM BOI_PASTO"), 1);

    ed.Carrega(*db, id);
    outra->execute("UPDATE BOI_PASTO SET DESCRICAO = 'DA OUTRA' WHERE ID = :ID", {{"ID", id}});
    QVERIFY_THROWS_EXCEPTION(RegistroRecusado, ed.Apaga(*db, [](Database& d, const QVariant&) {
      d.execute("INSERT INTO BOI_RACA (DESCRICAO) VALUES ('DO COMPLEMENTO')");
    }));
    QCOMPARE(conta(*db, "SELECT COUNT(*) FROM BOI_RACA"), 0);
    QCOMPARE(descricao(*db, "BOI_PASTO", id), QStringLiteral("DA OUTRA"));
  }

  // A row the database refuses (a required column empty, a row still in
  // use) raises the database's error and writes nothing.
  void bancoRecusa() {
    TestDb t;
    auto db = t.conecta("a");
    FazendaTeste f(*db);
    RegistroEditor ed("BOI_PASTO", "ID", {"DESCRICAO"});
    ed.Novo();
    QVERIFY_THROWS_EXCEPTION(DbError, ed.Grava(*db));
    QCOMPARE(ed.estado(), RegistroEditor::Estado::Inserindo);

    const auto g = f.grupoPadrao();
    RegistroEditor retiro("BOI_RETIRO", "ID", {"DESCRICAO"});
    retiro.Carrega(*db, g.retiro);
    QVERIFY_THROWS_EXCEPTION(DbError, retiro.Apaga(*db));
    QCOMPARE(conta(*db, "SELECT COUNT(*) FROM BOI_RETIRO WHERE ID = :ID", {{"ID", g.retiro}}), 1);
  }

  void carregaChaveInexistente() {
    TestDb t;
    auto db = t.conecta("a");
    RegistroEditor ed("BOI_PASTO", "ID", {"DESCRICAO"});
    QVERIFY_THROWS_EXCEPTION(RegistroRecusado, ed.Carrega(*db, 999));
    QCOMPARE(ed.estado(), RegistroEditor::Estado::Fechado);
    QVERIFY_THROWS_EXCEPTION(RegistroRecusado, ed.Grava(*db));
  }
};

QTEST_GUILESS_MAIN(TstRegistroEditor)
#include "tst_registroeditor.moc"
