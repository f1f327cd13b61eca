// Values through Database and back on a real database: exact amounts, every
// type, NULL, result column names, placeholders and read-only statements.
#include <QtTest>
#include <limits>

#include "core/dados/criabanco.h"
#include "core/dados/db/parametrossql.h"
#include "core/relatorios/dados.h"
#include "testsupport/sessaoteste.h"
#include "testsupport/testdb.h"

namespace {
// One column per SQL type under test, each nullable apart from ID, so a row can set just one of
// them. The text columns use ISO8859_1, which can hold the Ç and Ã in the test strings.
const char* const kTabela =
    "CREATE TABLE VALORES (ID INTEGER NOT NULL PRIMARY KEY, N4 NUMERIC(18,4), N2 NUMERIC(18,2), D4 DECIMAL(9,4),"
    " BI BIGINT, I INTEGER, SI SMALLINT, DP DOUBLE PRECISION, DT DATE, HR TIME, TS TIMESTAMP,"
    " TX VARCHAR(40) CHARACTER SET ISO8859_1, CH CHAR(6) CHARACTER SET ISO8859_1, BT BLOB SUB_TYPE 1,"
    " BB BLOB SUB_TYPE 0, BO BOOLEAN)";
// Every value column of VALORES (all 15, ID left out). nulos_data builds one NULL row from each.
const QStringList kColunas = {"N4", "N2", "D4", "BI", "I",  "SI", "DP", "DT",
                              "HR", "TS", "TX", "CH", "BT", "BB", "BO"};

// Shorthand so that data rows write amounts as literal text, read by Money::parse.
Money M(const char* texto) { return Money::parse(QString::fromLatin1(texto)); }

// Repeats "AÇÃO n " for n = 0..6999, which makes 68 890 characters. That is far past what the
// VARCHAR(40) column holds, so only the text blob BT takes it.
QString textoLongo() {
  QString s;
  for (int i = 0; i < 7000; ++i) s += QStringLiteral("AÇÃO %1 ").arg(i);
  return s;
}
}  // namespace

// All test functions share one connection and one VALORES table. QtTest runs them in declaration
// order and rows are never deleted, so later tests rely on earlier ones, for example row 9000
// written by parametroRepetidoEFaltando.
class TstValoresBanco : public QObject {
  Q_OBJECT

  std::unique_ptr<TestDb> tdb_;
  std::unique_ptr<Database> db_;
  // Next row ID for idaEVolta. It only climbs to a few dozen, so it never reaches the fixed IDs
  // 9000 and 9001 used further down.
  int proximo_ = 1;

  // Writes one value into one column of a new row and reads it back.
  QVariant idaEVolta(const QString& coluna, const QVariant& valor, Row* linha = nullptr) {
    // A fresh ID on each call means the SELECT by ID reads back exactly the row just written.
    const int id = proximo_++;
    // A column name cannot be a bound parameter, so it is spliced into the SQL text. ID and the
    // value go in as named parameters.
    db_->execute(QStringLiteral("INSERT INTO VALORES (ID, %1) VALUES (:ID, :V)").arg(coluna),
                 {{QStringLiteral("ID"), id}, {QStringLiteral("V"), valor}});
    const auto r = db_->selectOne(QStringLiteral("SELECT %1 FROM VALORES WHERE ID = :ID").arg(coluna), {{"ID", id}});
    // The whole row is copied out so that callers can also check its typed accessors, not only the
    // QVariant.
    if (linha) *linha = *r;
    return r->value(coluna);
  }

 private slots:
  // Runs once before all test functions: it opens the shared connection and creates VALORES.
  void initTestCase() {
    tdb_ = std::make_unique<TestDb>();
    db_ = tdb_->conecta(QStringLiteral("valores"));
    db_->executeDdl(QLatin1String(kTabela));
  }
  // The connection is released before the TestDb that provided it.
  void cleanupTestCase() {
    db_.reset();
    tdb_.reset();
  }

  // Amounts go in as scaled integers and come out as their exact text.
  void decimais_data() {
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<Money>("valor");
    QTest::addColumn<QString>("texto");
    QTest::newRow("zero") << "N4" << Money() << "0";
    QTest::newRow("smallest step") << "N4" << M("0.0005") << "0.0005";
    QTest::newRow("negative half") << "N4" << M("-0.5") << "-0.5";
    // The expected text drops trailing zeros: 100000.00 reads back as "100000".
    QTest::newRow("1e5 at 2 places") << "N2" << M("100000.00") << "100000";
    QTest::newRow("1e6 at 2 places") << "N2" << M("1000000.00") << "1000000";
    QTest::newRow("1e13 at 2 places") << "N2" << M("10000000000000.00") << "10000000000000";
    QTest::newRow("18 digits") << "N4" << M("99999999999999.9999") << "99999999999999.9999";
    // Money::fromUnits(Money::kMaximo) is expected to read as 922337203685477.5807, the int64
    // maximum at four places, which N4 holds exactly.
    QTest::newRow("largest NUMERIC(18,4)") << "N4" << Money::fromUnits(Money::kMaximo) << "922337203685477.5807";
    // The lower bound is -kMaximo, ending in 5807. One unit lower (…5808) appears in
    // decimalForaDoMoney as a value Money cannot hold.
    QTest::newRow("smallest Money") << "N4" << Money::fromUnits(-Money::kMaximo) << "-922337203685477.5807";
    QTest::newRow("decimal(9,4)") << "D4" << M("-12345.0001") << "-12345.0001";
    // The column keeps two places, so 1.2350 is stored and read as 1.24, not 1.23.
    QTest::newRow("rounded to the column") << "N2" << M("1.2350") << "1.24";
  }
  void decimais() {
    QFETCH(QString, coluna);
    QFETCH(Money, valor);
    QFETCH(QString, texto);
    Row r;
    QCOMPARE(idaEVolta(coluna, QVariant::fromValue(valor), &r).toString(), texto);
    // The row must report the column as decimal, and money() must give the same amount as parsing
    // the expected text.
    QVERIFY(r.decimal(coluna));
    QCOMPARE(r.money(coluna), Money::parse(texto));
    // The same text bound as text reaches the column exactly too.
    QCOMPARE(idaEVolta(coluna, texto).toString(), texto);
  }

  // A value beyond what Money holds reads exactly as text, and as an amount
  // it is an error, never 0.
  void decimalForaDoMoney_data() {
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<qint64>("inteiro");
    // This is the int64 maximum at two places, 100 times beyond Money's range. toLongLong keeps
    // only the integer part, 92233720368547758.
    QTest::newRow("largest NUMERIC(18,2)") << "N2" << "92233720368547758.07" << Q_INT64_C(92233720368547758);
    // One unit below -kMaximo. toLongLong truncates toward zero, so the result is
    // -922337203685477, not -922337203685478.
    QTest::newRow("smallest NUMERIC(18,4)") << "N4" << "-922337203685477.5808" << Q_INT64_C(-922337203685477);
  }
  void decimalForaDoMoney() {
    QFETCH(QString, coluna);
    QFETCH(QString, texto);
    Row r;
    QCOMPARE(idaEVolta(coluna, texto, &r).toString(), texto);
    // Unlike a NULL, which nulos shows gives Money(), an amount out of range must throw DbError.
    QVERIFY_THROWS_EXCEPTION(DbError, r.money(coluna));
    QTEST(r.toLongLong(coluna), "inteiro");
  }

  void tipos_data() {
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QVariant>("valor");
    QTest::newRow("bigint max") << "BI" << QVariant(std::numeric_limits<qint64>::max());
    QTest::newRow("bigint min") << "BI" << QVariant(std::numeric_limits<qint64>::min());
    QTest::newRow("integer max") << "I" << QVariant(std::numeric_limits<int>::max());
    QTest::newRow("integer min") << "I" << QVariant(std::numeric_limits<int>::min());
    // SMALLINT limits are 16-bit: 32767 and -32768.
    QTest::newRow("smallint max") << "SI" << QVariant(32767);
    QTest::newRow("smallint min") << "SI" << QVariant(-32768);
    QTest::newRow("double") << "DP" << QVariant(0.1);
    QTest::newRow("double large") << "DP" << QVariant(-1.5e300);
    // Dates cover a leap day and both ends of QDate's year range that the column accepts.
    QTest::newRow("29/02") << "DT" << QVariant(QDate(2024, 2, 29));
    QTest::newRow("31/12/9999") << "DT" << QVariant(QDate(9999, 12, 31));
    QTest::newRow("01/01/0001") << "DT" << QVariant(QDate(1, 1, 1));
    // Milliseconds have to survive the TIME and TIMESTAMP round trip.
    QTest::newRow("time") << "HR" << QVariant(QTime(23, 59, 59, 999));
    QTest::newRow("midnight") << "HR" << QVariant(QTime(0, 0));
    QTest::newRow("timestamp") << "TS" << QVariant(QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)));
    // Leading and trailing blanks in VARCHAR are read back untouched.
    QTest::newRow("varchar kept as stored") << "TX" << QVariant(QStringLiteral("  AÇÃO  "));
    QTest::newRow("varchar of blanks") << "TX" << QVariant(QStringLiteral("   "));
    // An empty string stays an empty string; nulos and nuloEmColunaObrigatoria check that it is
    // not NULL.
    QTest::newRow("empty varchar") << "TX" << QVariant(QStringLiteral(""));
    QTest::newRow("text blob") << "BT" << QVariant(textoLongo());
    // 140 000 bytes with embedded zero bytes, so the binary blob must not stop at the first zero.
    QTest::newRow("binary blob") << "BB" << QVariant(QByteArray("\x00\xff\x01 AB\x00", 7).repeated(20000));
    QTest::newRow("boolean true") << "BO" << QVariant(true);
    QTest::newRow("boolean false") << "BO" << QVariant(false);
  }
  void tipos() {
    QFETCH(QString, coluna);
    QFETCH(QVariant, valor);
    // The value read back must compare equal to the QVariant that was written, for every row.
    QCOMPARE(idaEVolta(coluna, valor), valor);
  }

  // CHAR(6) pads with blanks, yet the expected values have no padding. Trailing pad is removed
  // while the leading blank of " A" is kept.
  void charSemPreenchimento() {
    QCOMPARE(idaEVolta(QStringLiteral("CH"), QStringLiteral("ÇA")).toString(), QStringLiteral("ÇA"));
    QCOMPARE(idaEVolta(QStringLiteral("CH"), QStringLiteral(" A")).toString(), QStringLiteral(" A"));
  }

  // NULL reaches every type as NULL and reads back as null; a null text or
  // date is NULL too, an empty text is not.
  void nulos_data() {
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QVariant>("valor");
    // An invalid QVariant is bound to each column in turn.
    for (const QString& c : kColunas) QTest::newRow(qPrintable(c)) << c << QVariant();
    QTest::newRow("null text") << "TX" << QVariant(QString());
    QTest::newRow("null date") << "DT" << QVariant(QDate());
  }
  void nulos() {
    QFETCH(QString, coluna);
    QFETCH(QVariant, valor);
    Row r;
    QVERIFY(idaEVolta(coluna, valor, &r).isNull());
    QVERIFY(r.isNull(coluna));
    // money() on a NULL column yields the zero Money().
    QCOMPARE(r.money(coluna), Money());
    // This asks the database itself whether the stored value is NULL. proximo_ - 1 is the ID that
    // idaEVolta just used.
    QCOMPARE(db_->scalar(QStringLiteral("SELECT COUNT(*) FROM VALORES WHERE ID = :ID AND %1 IS NULL").arg(coluna),
                         {{"ID", proximo_ - 1}})
                 .toInt(),
             1);
  }

  void nuloEmColunaObrigatoria_data() {
    QTest::addColumn<QVariant>("valor");
    QTest::newRow("null") << QVariant();
    QTest::newRow("null text") << QVariant(QString());
  }
  void nuloEmColunaObrigatoria() {
    QFETCH(QVariant, valor);
    // A separate database, so the refused insert and the count of BOI_PASTO rows are not affected
    // by the shared connection.
    TestDb t;
    auto db = t.conecta(QStringLiteral("obrigatoria"));
    try {
      db->execute(QStringLiteral("INSERT INTO BOI_PASTO (DESCRICAO) VALUES (:D)"), {{"D", valor}});
      QFAIL("a null was accepted for a NOT NULL column");
    } catch (const DbError& e) {
      // The driver's message must mention null. On failure the message itself is printed.
      QVERIFY2(e.textoDriver().contains(QLatin1String("null")), qPrintable(e.textoDriver()));
    }
    // The refused insert must have left no row behind.
    QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM BOI_PASTO")).toInt(), 0);
    // An empty text is a value.
    db->execute(QStringLiteral("INSERT INTO BOI_PASTO (DESCRICAO) VALUES (:D)"), {{"D", QStringLiteral("")}});
    QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM BOI_PASTO WHERE DESCRICAO = ''")).toInt(), 1);
  }

  // Columns that share a name read as NAME, NAME_1, NAME_2.
  void colunasDeMesmoNome() {
    const int pessoa = CriaPessoa(*db_, QStringLiteral("JOÃO"));
    db_->execute(QStringLiteral("UPDATE PESSOAS SET CIDADE = 5002704, CEP = '79000-000' WHERE CODIGO = :C"), {{"C", pessoa}});
    // With SELECT *, the PESSOAS columns keep their bare names. Repeated names from CIDADE get a
    // _1 suffix, so CODIGO_1 is the city's key and CEP_1 is the city's own (null) CEP.
    const auto r = db_->selectOne(
        QStringLiteral("SELECT * FROM PESSOAS P INNER JOIN CIDADE C ON C.CODIGO = P.CIDADE WHERE P.CODIGO = :C"),
        {{"C", pessoa}});
    QVERIFY(r);
    QCOMPARE(r->toInt("CIDADE"), 5002704);
    QCOMPARE(r->str("CIDADE_1"), QStringLiteral("CAMPO GRANDE"));
    QCOMPARE(r->toInt("CODIGO"), pessoa);
    QCOMPARE(r->toInt("CODIGO_1"), 5002704);
    QCOMPARE(r->str("CEP"), QStringLiteral("79000-000"));
    QVERIFY(r->isNull("CEP_1"));
    // RDB$DATABASE has exactly one row, so this yields one row holding three columns all named X.
    const auto tres = db_->selectOne(QStringLiteral("SELECT 1 AS X, 2 AS X, 3 AS X FROM RDB$DATABASE"));
    QCOMPARE(tres->colunas(), (QStringList{"X", "X_1", "X_2"}));
    QCOMPARE(tres->toInt("X_2"), 3);
  }

  void placeholders_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("nomes");
    // Names are upper-cased, so :p binds as P. Each occurrence gets its own ? and its own entry in
    // nomes.
    QTest::newRow("one name used twice") << "WHERE A = :P OR B = :p" << "WHERE A = ? OR B = ?" << QStringList{"P", "P"};
    // Colons inside single-quoted literals and double-quoted identifiers are not placeholders.
    QTest::newRow("in quotes") << "WHERE A = ':X' AND \"B:Y\" = :Z" << "WHERE A = ':X' AND \"B:Y\" = ?" << QStringList{"Z"};
    // A doubled quote does not end the literal, so :X stays text.
    QTest::newRow("doubled quote") << "WHERE A = 'D''A:X' || :Y" << "WHERE A = 'D''A:X' || ?" << QStringList{"Y"};
    // Both comment forms are skipped. A name may contain _, digits and $.
    QTest::newRow("comments") << "-- :A\nSELECT /* :B */ :C_1$" << "-- :A\nSELECT /* :B */ ?" << QStringList{"C_1$"};
    // A colon not followed by a name is left as it is and adds no name.
    QTest::newRow("no name after colon") << "SELECT ':' || : FROM T" << "SELECT ':' || : FROM T" << QStringList{};
  }
  void placeholders() {
    QFETCH(QString, sql);
    const SqlPosicional p = ConvertePlaceholders(sql);
    QTEST(p.texto, "texto");
    QTEST(p.nomes, "nomes");
  }

  void parametroRepetidoEFaltando() {
    // Both :T positions are filled from the single "T" value. Row 9000 gets TX = CH = 'AB'.
    db_->execute(QStringLiteral("INSERT INTO VALORES (ID, TX, CH) VALUES (:ID, :T, :T)"), {{"ID", 9000}, {"T", "AB"}});
    // A parameter key given with its leading colon binds too.
    QCOMPARE(db_->scalar(QStringLiteral("SELECT COUNT(*) FROM VALORES WHERE TX = :T AND CH = :T"), {{":T", "AB"}}).toInt(),
             1);
    // A placeholder with no value supplied must throw instead of running.
    QVERIFY_THROWS_EXCEPTION(DbError, db_->scalar(QStringLiteral("SELECT COUNT(*) FROM VALORES WHERE TX = :T")));
    // A PSQL body keeps its variables.
    db_->executeDdl(QStringLiteral("EXECUTE BLOCK AS DECLARE X INTEGER = 9001; BEGIN INSERT INTO VALORES (ID) VALUES (:X); END"));
    QCOMPARE(db_->scalar(QStringLiteral("SELECT COUNT(*) FROM VALORES WHERE ID = 9001")).toInt(), 1);
  }

  // Statements of report templates run read-only: a write is refused and
  // changes nothing, the same statement as a program's write runs.
  void relatorioSomenteLeitura() {
    // RETURNING makes the UPDATE yield a row, so it can pass for a query.
    const QString sql = QStringLiteral("UPDATE VALORES SET TX = 'MUDOU' WHERE ID = 9000 RETURNING ID");
    QVERIFY_THROWS_EXCEPTION(DbError, db_->selectSomenteLeitura(sql));
    // The main connection is pointed at the test database before the report set is built from the
    // writing statement, and it is closed afterwards.
    Database::main().configura(tdb_->nomeBanco(), tdb_->usuario(), tdb_->senha());
    QVERIFY_THROWS_EXCEPTION(DbError, rel::ConjuntoDeSql(QStringLiteral("X"), sql, {}));
    // Row 9000 still holds the 'AB' written in parametroRepetidoEFaltando, so neither refused
    // attempt changed it.
    QCOMPARE(db_->scalar(QStringLiteral("SELECT TX FROM VALORES WHERE ID = 9000")).toString(), QStringLiteral("AB"));
    Database::main().fecha();
    QCOMPARE(db_->select(sql).size(), 1);  // outside a report, a query that writes runs
    QCOMPARE(db_->scalar(QStringLiteral("SELECT TX FROM VALORES WHERE ID = 9000")).toString(), QStringLiteral("MUDOU"));
  }
};

// Runs with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TstValoresBanco)
#include "tst_valoresbanco.moc"
