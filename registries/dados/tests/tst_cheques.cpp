// The cheque registry's rules and writes: the total check of each split, the
// management line's checks, the four kinds of row a save writes and a delete
// removes, an unchanged edit, a failure in the middle of a save, a split
// changed by another station, and the list's filters.
#include <QtTest>

#include "registries/dados/cheques.h"
#include "registries/dados/registroeditor.h"
#include "testsupport/chequeteste.h"
#include "testsupport/testdb.h"

namespace {

// Builds a Money from a decimal text through Money::parse, so table rows read as plain numbers;
// "0.01" is one cent.
Money M(const char* texto) { return Money::parse(QString::fromLatin1(texto)); }

// Numbers the accounts in order, so {60, 40} gives lines on 2101 and 2102 and no two lines share
// an account; the remaining arguments of each line are 0 and an empty text.
QList<Row> Gerencial(const QList<Money>& valores) {
  QList<Row> r;
  int n = 0;
  for (const Money& v : valores) r << LinhaGerencial(QStringLiteral("210%1").arg(++n), v, 0, QString());
  return r;
}

// Item lines as (debit, credit) pairs.
using Pares = QList<QPair<Money, Money>>;

// Every line gets the same account and history text, so lines differ only in their debit and
// credit.
QList<Row> Itens(const Pares& valores) {
  QList<Row> r;
  for (const auto& [debito, credito] : valores)
    r << LinhaItem(QStringLiteral("1.1.01.001.01.001"), QStringLiteral("PAGAMENTO"), debito, credito);
  return r;
}

// Reads the one value a query returns as an int; the empty default Params lets plain COUNT queries
// go without parameters.
int Conta(Database& db, const QString& sql, const Params& p = {}) { return db.scalar(sql, p).toInt(); }

// Row counts of the four tables a save writes and a delete removes; the defaulted == lets a whole
// snapshot be compared in one QCOMPARE.
struct Contagem {
  int cheques, movimentos, gerenciais, itens;
  bool operator==(const Contagem&) const = default;
};
// Counts in the struct's field order: cheques, movements, management lines, item lines.
Contagem Conta(Database& db) {
  return {Conta(db, "SELECT COUNT(*) FROM CHEQUE"), Conta(db, "SELECT COUNT(*) FROM MOVIMENTO"),
          Conta(db, "SELECT COUNT(*) FROM MOVIMENTOGERENCIAL"), Conta(db, "SELECT COUNT(*) FROM CHEQUEITENS")};
}

// Operation, bank, company, cashier and moment are fixed so gravaEApaga can check exactly these
// values on the movement and the lines; only the two splits vary.
GravacaoCheque Gravacao(const QList<Row>& gerencial, const QList<Row>& itens) {
  GravacaoCheque g;
  g.operacao = 2;
  g.banco = 7;
  g.empresa = 0;
  g.caixa = 3;
  g.agora = QDateTime(QDate(2026, 3, 5), QTime(10, 30));
  g.gerencial = gerencial;
  g.itens = itens;
  return g;
}

// Save and delete as the registry window makes them: the record and its
// complement in the record's one transaction.
QVariant Grava(Database& db, RegistroEditor& cheque, const GravacaoCheque& g) {
  // The complement runs as a callback that receives the key the record got, so a new cheque's
  // lines are written with its key inside the same transaction; the key is returned for later
  // queries.
  return cheque.Grava(db, [&g](Database& banco, const QVariant& chave) { GravaComplementoCheque(banco, chave, g); });
}

// Loads the cheque again from the database before deleting, so the delete works from the stored
// row, IDMOVIMENTO included, not from an editor's state.
void Apaga(Database& db, const QVariant& idCheque) {
  RegistroEditor ed(QStringLiteral("CHEQUE"), QStringLiteral("ID"), ColunasCheque());
  ed.Carrega(db, idCheque);
  ed.Apaga(db, ApagaComplementoCheque);
}

}  // namespace

// Lets QTest::addColumn and QFETCH carry the split enum in a data table.
Q_DECLARE_METATYPE(SplitCheque)

class TstCheques : public QObject {
  Q_OBJECT

 private slots:
  // The split in front accounts for the cheque's value; the other split and
  // an item split without lines are not checked.
  void totalConfere_data() {
    QTest::addColumn<SplitCheque>("frente");
    QTest::addColumn<QList<Money>>("gerencial");
    QTest::addColumn<Pares>("itens");
    QTest::addColumn<bool>("confere");
    using L = QList<Money>;
    const auto G = SplitCheque::Gerencial;
    const auto T = SplitCheque::Itens;
    QTest::newRow("management 60+40") << G << L{M("60"), M("40")} << Pares{} << true;
    // 60 + 30 is 90 against the cheque's 100; 60 + 40 + 0.01 is 100.01, so the sum must match
    // exactly, not merely reach the value.
    QTest::newRow("management 60+30") << G << L{M("60"), M("30")} << Pares{} << false;
    QTest::newRow("management 60+40+0.01") << G << L{M("60"), M("40"), M("0.01")} << Pares{} << false;
    QTest::newRow("management, no lines") << G << L{} << Pares{} << false;
    QTest::newRow("management, items ignored") << G << L{M("100")} << Pares{{M("5"), M("0")}} << true;
    // Balanced items don't rescue a management split in front, since only the front split is
    // summed.
    QTest::newRow("management without lines, items balanced") << G << L{} << Pares{{M("100"), M("0")}} << false;
    QTest::newRow("items debit 100") << T << L{} << Pares{{M("100"), M("0")}} << true;
    // Items count as debit minus credit: 150 − 50 = 100 matches, 100 − 10 = 90 does not.
    QTest::newRow("items 150 debit, 50 credit") << T << L{} << Pares{{M("150"), M("0")}, {M("0"), M("50")}} << true;
    QTest::newRow("items 100 debit, 10 credit") << T << L{} << Pares{{M("100"), M("0")}, {M("0"), M("10")}} << false;
    // Unlike the management split, an item split with no lines passes.
    QTest::newRow("items, no lines") << T << L{} << Pares{} << true;
    QTest::newRow("items, management ignored") << T << L{M("30")} << Pares{} << true;
  }
  void totalConfere() {
    QFETCH(SplitCheque, frente);
    QFETCH(QList<Money>, gerencial);
    QFETCH(Pares, itens);
    QFETCH(bool, confere);
    // Every row is checked against a cheque of 100.
    QCOMPARE(TotalConfere(M("100"), frente, Gerencial(gerencial), Itens(itens)), confere);
  }

  void splitDaConfiguracao() {
    // Management is chosen only when both settings are 1; any other pair gives items.
    QCOMPARE(SplitDaConfiguracao(1, 1), SplitCheque::Gerencial);
    QCOMPARE(SplitDaConfiguracao(1, 0), SplitCheque::Itens);
    QCOMPARE(SplitDaConfiguracao(0, 1), SplitCheque::Itens);
    QCOMPARE(SplitDaConfiguracao(0, 0), SplitCheque::Itens);  // the company's defaults
  }

  // A management line, in the order of its checks.
  void validaLancamento_data() {
    QTest::addColumn<Money>("lancado");
    QTest::addColumn<Money>("valor");
    QTest::addColumn<bool>("contaValida");
    QTest::addColumn<QString>("recusa");
    QTest::newRow("fits") << M("60") << M("40") << true << QString();
    // lancado is what the split already holds: 100 + 0.01 = 100.01 passes the cheque of 100.
    QTest::newRow("passes the cheque") << M("100") << M("0.01") << true
                                       << "O valor deve ser menor ou igual ao valor do cheque";
    // The cap is checked before the account, so its message wins when both fail.
    QTest::newRow("passes, and no account") << M("100") << M("0.01") << false
                                            << "O valor deve ser menor ou igual ao valor do cheque";
    // 0 + 50 fits under the cap, so the missing account is what answers.
    QTest::newRow("no account") << M("0") << M("50") << false << "Selecione uma conta válida!";
    QTest::newRow("zero") << M("0") << M("0") << true << "O valor deve ser superior a zero!";
    QTest::newRow("negative") << M("0") << M("-5") << true << "O valor deve ser superior a zero!";
  }
  void validaLancamento() {
    QFETCH(Money, lancado);
    QFETCH(Money, valor);
    QFETCH(bool, contaValida);
    QFETCH(QString, recusa);
    const auto r = ValidaLancamento(M("100"), lancado, valor, contaValida);
    // A null result means the line is accepted, compared here as an empty text.
    QCOMPARE(r ? r->texto : QString(), recusa);
  }

  void valoresDigitados_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<Money>("valor");
    QTest::newRow("comma") << "60,5" << M("60.5");
    // Comma is the decimal mark and dot the thousands mark, so "1.234,56" reads as 1234.56.
    QTest::newRow("thousands") << "1.234,56" << M("1234.56");
    // Empty or non-numeric text gives zero instead of failing.
    QTest::newRow("empty") << "" << M("0");
    QTest::newRow("not a number") << "abc" << M("0");
  }
  void valoresDigitados() {
    QFETCH(QString, texto);
    QFETCH(Money, valor);
    QCOMPARE(ValorDigitado(texto), valor);
  }

  // A save writes the cheque, its movement and the lines of both splits; a
  // delete removes the four of them and nothing of another cheque.
  void gravaEApaga_data() {
    QTest::addColumn<QList<Money>>("gerencial");
    QTest::addColumn<Pares>("itens");
    using L = QList<Money>;
    QTest::newRow("management lines") << L{M("60"), M("40")} << Pares{};
    QTest::newRow("item lines") << L{} << Pares{{M("120"), M("0")}, {M("0"), M("20")}};
    QTest::newRow("both") << L{M("100")} << Pares{{M("100"), M("0")}};
    QTest::newRow("no lines") << L{} << Pares{};
  }
  void gravaEApaga() {
    QFETCH(QList<Money>, gerencial);
    QFETCH(Pares, itens);
    TestDb t;
    auto db = t.conecta("a");
    // A second cheque saved first, so the delete can be shown to leave another cheque's rows;
    // counts are compared against the snapshot taken after it.
    ChequeTeste outro;
    outro.numero = 900;
    RegistroEditor o = outro.novo();
    Grava(*db, o, Gravacao(Gerencial({M("100")}), Itens({{M("100"), M("0")}})));
    const Contagem antes = Conta(*db);

    ChequeTeste c;
    c.numero = 4711;
    RegistroEditor ed = c.novo();
    const QVariant id = Grava(*db, ed, Gravacao(Gerencial(gerencial), Itens(itens)));
    // One cheque and one movement per save, plus one row per line in each split, whichever split
    // is in front.
    QCOMPARE(Conta(*db), (Contagem{antes.cheques + 1, antes.movimentos + 1, antes.gerenciais + int(gerencial.size()),
                                   antes.itens + int(itens.size())}));
    const auto mov = db->selectOne(
        "SELECT M.* FROM MOVIMENTO M INNER JOIN CHEQUE C ON C.IDMOVIMENTO = M.CODIGO WHERE C.ID = :ID", {{"ID", id}});
    QVERIFY(mov);
    QCOMPARE(mov->money("VALOR"), M("100"));  // the cheque's value, whichever split is in front
    QCOMPARE(mov->toInt("CODIGO_REF"), 4711);
    QCOMPARE(mov->str("DESCRICAO"), QStringLiteral("LANÇAMENTO DE CHEQUE PRÓPRIO"));
    QCOMPARE(mov->str("ORIGEM"), QStringLiteral("CAIXA"));
    QCOMPARE(mov->date("DATALANCAMENTO"), c.emissao);
    QCOMPARE(mov->toInt("OPERACAO"), 2);
    QCOMPARE(mov->toInt("BANCO"), 7);
    QCOMPARE(mov->toInt("IDCAIXA"), 3);
    // IDUSERBAIXA must hold a zero, not a null.
    QVERIFY(!mov->isNull("IDUSERBAIXA"));
    QCOMPARE(mov->toInt("IDUSERBAIXA"), 0);  // settled by no one
    QCOMPARE(mov->toInt("MANUAL"), 1);
    // Management lines hang off the movement's CODIGO and take the cheque's issue date and payee,
    // the moment given to the save, and -1 as person.
    for (const Row& l : db->select("SELECT * FROM MOVIMENTOGERENCIAL WHERE IDMOVIMENTO = :M",
                                   {{"M", mov->value("CODIGO")}})) {
      QCOMPARE(l.date("DATALANCAMENTO"), c.emissao);
      QCOMPARE(l.str("NOMEPESSOA"), c.nominal);
      QCOMPARE(l.toInt("IDPESSOAS"), -1);
      QCOMPARE(l.value("DATA").toDateTime(), QDateTime(QDate(2026, 3, 5), QTime(10, 30)));
      QCOMPARE(l.str("DESCRICAO"), QStringLiteral("LANÇAMENTO DE CHEQUE PRÓPRIO"));
    }
    // Item lines hang off the cheque's ID, not the movement.
    QCOMPARE(Conta(*db, "SELECT COUNT(*) FROM CHEQUEITENS WHERE IDCHEQUE = :ID", {{"ID", id}}), int(itens.size()));

    Apaga(*db, id);
    QCOMPARE(Conta(*db), antes);
    // The cheque numbered 900 is still there after the delete.
    QCOMPARE(Conta(*db, "SELECT COUNT(*) FROM CHEQUE WHERE NUMEROCHEQUE = 900"), 1);
  }

  // Saving a loaded cheque without changes keeps it, its movement and its
  // lines; each management line takes the moment of the save, and the
  // movement is left settled by no one.
  void alteraSemMudar() {
    TestDb t;
    auto db = t.conecta("a");
    ChequeTeste c;
    c.vencimento = QDate(2026, 4, 20);
    c.historico = QStringLiteral("SAL MINERAL");
    RegistroEditor novo = c.novo();
    // Two management lines and one item line, matching the counts checked after the edit.
    const QVariant id = Grava(*db, novo, Gravacao(Gerencial({M("60"), M("40")}), Itens({{M("100"), M("0")}})));
    const auto antes = db->selectOne("SELECT * FROM CHEQUE WHERE ID = :ID", {{"ID", id}});
    const int movimento = antes->toInt("IDMOVIMENTO");

    // A movement that an earlier save stamped with the logged user's code.
    db->execute("UPDATE MOVIMENTO SET IDUSERBAIXA = 1 WHERE CODIGO = :M", {{"M", movimento}});

    RegistroEditor ed(QStringLiteral("CHEQUE"), QStringLiteral("ID"), ColunasCheque());
    ed.Carrega(*db, id);
    GravacaoCheque g = Gravacao({}, {});
    // The read rows serve as both the rows read and the rows to save, so the save sees an
    // unchanged split that no other station has touched.
    g.gerencialLidas = g.gerencial = LeFilhos(*db, FilhosGerencialCheque(), movimento);
    g.itensLidos = g.itens = LeFilhos(*db, FilhosItensCheque(), id);
    // A later moment than the first save, to show the lines take the new moment even though
    // nothing changed.
    g.agora = QDateTime(QDate(2026, 3, 6), QTime(8, 0));
    QCOMPARE(Grava(*db, ed, g), id);
    const auto depois = db->selectOne("SELECT * FROM CHEQUE WHERE ID = :ID", {{"ID", id}});
    for (const char* col : {"DATAVENCIMENTO", "CIDADE", "NOMINAL", "VALOR", "IDMOVIMENTO"})
      QCOMPARE(depois->str(col), antes->str(col));
    // 1, 1, 2, 1: no line was duplicated or dropped by the rewrite.
    QCOMPARE(Conta(*db), (Contagem{1, 1, 2, 1}));
    const auto mov = db->selectOne("SELECT DESCRICAO, IDUSERBAIXA FROM MOVIMENTO WHERE CODIGO = :M", {{"M", movimento}});
    // The movement's description is the cheque's history text set before the first save.
    QCOMPARE(mov->str("DESCRICAO"), QStringLiteral("SAL MINERAL"));
    // The stamp of 1 set above is put back to 0.
    QCOMPARE(mov->toInt("IDUSERBAIXA"), 0);
    for (const Row& l : db->select("SELECT DATA FROM MOVIMENTOGERENCIAL"))
      QCOMPARE(l.value("DATA").toDateTime(), g.agora);
  }

  // A statement that fails while an item line is written stores nothing of
  // the cheque: no cheque, movement or line of a new one, no change of one
  // being edited.
  void falhaNoItemNaoGravaNada() {
    TestDb t;
    auto db = t.conecta("a");
    // The database refuses any item row whose HISTORICO is 'FALHA', so the statement fails while
    // an item line is written.
    db->executeDdl("ALTER TABLE CHEQUEITENS ADD CONSTRAINT CK_FALHA_TESTE CHECK (HISTORICO <> 'FALHA')");
    QList<Row> itens = Itens({{M("100"), M("0")}});
    // The refused line comes after a line that would be accepted.
    itens << LinhaItem("1", "FALHA", M("0"), M("0"));
    ChequeTeste c;
    RegistroEditor ed = c.novo();
    QVERIFY_THROWS_EXCEPTION(DbError, Grava(*db, ed, Gravacao(Gerencial({M("100")}), itens)));
    // All four counts are zero: the rollback undid the cheque, movement and management line
    // written in the same transaction.
    QCOMPARE(Conta(*db), (Contagem{0, 0, 0, 0}));

    RegistroEditor bom = c.novo();
    // A good cheque without items, to be edited next.
    const QVariant id = Grava(*db, bom, Gravacao(Gerencial({M("100")}), {}));
    RegistroEditor altera(QStringLiteral("CHEQUE"), QStringLiteral("ID"), ColunasCheque());
    altera.Carrega(*db, id);
    altera.defineValor("VALOR", QVariant::fromValue(M("250")));
    // The failing items again; the management split is read back unchanged, so only the items and
    // the new value differ.
    GravacaoCheque g = Gravacao({}, itens);
    const int movimento = db->scalar("SELECT IDMOVIMENTO FROM CHEQUE WHERE ID = :ID", {{"ID", id}}).toInt();
    g.gerencialLidas = g.gerencial = LeFilhos(*db, FilhosGerencialCheque(), movimento);
    QVERIFY_THROWS_EXCEPTION(DbError, Grava(*db, altera, g));
    QCOMPARE(Conta(*db), (Contagem{1, 1, 1, 0}));
    // The value stays 100 on both cheque and movement; the edit to 250 left nothing.
    QCOMPARE(db->selectOne("SELECT VALOR FROM CHEQUE")->money("VALOR"), M("100"));
    QCOMPARE(db->selectOne("SELECT VALOR FROM MOVIMENTO")->money("VALOR"), M("100"));
  }

  // Split lines that another station changed after they were read refuse the
  // save; nothing of it is written.
  void splitAlteradoPorOutraEstacao() {
    TestDb t;
    auto db = t.conecta("a");
    ChequeTeste c;
    RegistroEditor novo = c.novo();
    const QVariant id = Grava(*db, novo, Gravacao(Gerencial({M("60"), M("40")}), {}));
    const int movimento = db->scalar("SELECT IDMOVIMENTO FROM CHEQUE WHERE ID = :ID", {{"ID", id}}).toInt();
    RegistroEditor ed(QStringLiteral("CHEQUE"), QStringLiteral("ID"), ColunasCheque());
    ed.Carrega(*db, id);
    GravacaoCheque g = Gravacao({}, {});
    // The rows read are 60 and 40, while the save would replace them with one line of 100.
    g.gerencialLidas = LeFilhos(*db, FilhosGerencialCheque(), movimento);
    g.gerencial = Gerencial({M("100")});
    // A second connection changes the 40 line to 50 after the read, so the stored rows no longer
    // match those read.
    t.conecta("b")->execute("UPDATE MOVIMENTOGERENCIAL SET VALOR = 50 WHERE VALOR = 40");
    // The refusal comes as RegistroRecusado, not as a database error.
    QVERIFY_THROWS_EXCEPTION(RegistroRecusado, Grava(*db, ed, g));
    // Still two lines: the line of 100 was not written.
    QCOMPARE(Conta(*db, "SELECT COUNT(*) FROM MOVIMENTOGERENCIAL"), 2);
  }

  // A movement that another cheque also points to stays when one of them goes.
  void movimentoDeOutroChequeFica() {
    TestDb t;
    auto db = t.conecta("a");
    ChequeTeste c;
    RegistroEditor a = c.novo();
    const QVariant idA = Grava(*db, a, Gravacao(Gerencial({M("100")}), {}));
    RegistroEditor b = c.novo();
    // Saved without lines, so any management line left afterwards belongs to the first cheque.
    const QVariant idB = Grava(*db, b, Gravacao({}, {}));
    // Points the second cheque at the first one's movement before deleting the second.
    db->execute("UPDATE CHEQUE SET IDMOVIMENTO = (SELECT IDMOVIMENTO FROM CHEQUE WHERE ID = :A) WHERE ID = :B",
                {{"A", idA}, {"B", idB}});
    Apaga(*db, idB);
    QCOMPARE(Conta(*db, "SELECT COUNT(*) FROM CHEQUE"), 1);
    // The shared movement is still joined to the remaining cheque.
    QCOMPARE(Conta(*db, "SELECT COUNT(*) FROM MOVIMENTO M INNER JOIN CHEQUE C ON C.IDMOVIMENTO = M.CODIGO"), 1);
    QCOMPARE(Conta(*db, "SELECT COUNT(*) FROM MOVIMENTOGERENCIAL"), 1);
  }

  // The list: one company and kind, the due date in the range, the text
  // anywhere in the key, payee, document or number.
  void consultaLista_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QDate>("dataI");
    QTest::addColumn<QList<int>>("numeros");
    const QDate marco(2026, 3, 1);
    QTest::newRow("all own of March") << "" << "P" << marco << QList<int>{12, 11};
    QTest::newRow("payee contains") << "SAL" << "P" << marco << QList<int>{11};
    QTest::newRow("number contains") << "2" << "P" << marco << QList<int>{12};
    QTest::newRow("received") << "" << "T" << marco << QList<int>{13};
    QTest::newRow("later range") << "" << "P" << QDate(2026, 3, 15) << QList<int>{12};
  }
  void consultaLista() {
    QFETCH(QString, texto);
    QFETCH(QString, tipo);
    QFETCH(QDate, dataI);
    QFETCH(QList<int>, numeros);
    TestDb t;
    auto db = t.conecta("a");
    // Saves a cheque with no lines, varying only number, payee, kind, issue date, due date and
    // company.
    const auto grava = [&](int numero, const char* nominal, const QString& letra, QDate emissao, QDate venc, int empresa) {
      ChequeTeste c;
      c.numero = numero;
      c.nominal = QLatin1String(nominal);
      c.tipo = letra;
      c.emissao = emissao;
      c.vencimento = venc;
      c.empresa = empresa;
      RegistroEditor ed = c.novo();
      Grava(*db, ed, Gravacao({}, {}));
    };
    grava(11, "CASA DO SAL", "P", QDate(2026, 3, 2), QDate(2026, 3, 10), 0);
    grava(12, "POSTO", "P", QDate(2026, 3, 3), QDate(2026, 3, 20), 0);
    grava(13, "CLIENTE", "T", QDate(2026, 3, 3), QDate(2026, 3, 20), 0);
    // Number 14 belongs to company 5 and 15 falls due after the range's end, so neither appears in
    // any row.
    grava(14, "OUTRA EMPRESA", "P", QDate(2026, 3, 3), QDate(2026, 3, 20), 5);
    grava(15, "ABRIL", "P", QDate(2026, 3, 3), QDate(2026, 4, 2), 0);
    // Company 0 and a fixed end date; only the text, the kind and the start vary per row.
    const ConsultaCheques c = ConsultaListaCheques(texto, 0, tipo == "T" ? TCheque::tpcTerceiro : TCheque::tpcProprio,
                                                   dataI, QDate(2026, 3, 31));
    QList<int> achados;
    for (const Row& r : db->select(c.sql, c.params)) achados << r.toInt("NUMEROCHEQUE");
    // Lists are compared in order, so the query's ordering must put 12 before 11.
    QCOMPARE(achados, numeros);
  }
};

QTEST_GUILESS_MAIN(TstCheques)
#include "tst_cheques.moc"
