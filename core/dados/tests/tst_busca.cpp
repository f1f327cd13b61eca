// The search kinds' statements and the selection targets' descriptions, run
// on real company databases: an empty one made from the schema, the demo
// database, and small fixtures that show one rule each.
#include <QtTest>
#include <memory>

#include "core/dados/busca/apresentacaobusca.h"
#include "core/dados/busca/consultabusca.h"
#include "core/dados/busca/leiturasbusca.h"
#include "core/dados/busca/retornobusca.h"
#include "testsupport/buscademo.h"
#include "testsupport/testdb.h"

// Checks the search layer against live databases. ExecutaBusca and MontaConsultaBusca build and
// run the statements, DescreveRetorno and LeEscolha describe what a chosen row hands back, and
// ApresentaBusca holds the display adjustments; the product procedure and a few readers are
// checked too. initTestCase builds two shared databases once, an empty schema and the demo
// completed by CompletaDemoBusca, and they stay open until cleanupTestCase. Tests that check one
// rule build their own Fixture or TestDb for each data row, so their inserts never reach other
// rows or the shared pair. The metatype declarations let both enum types travel through QTest data
// columns and QFETCH.
Q_DECLARE_METATYPE(TTipoBusca)
Q_DECLARE_METATYPE(TTipoRetorno)

namespace {

using T = TTipoBusca;
using R = TTipoRetorno;

// The context a dialog of the demo company gives: all of 2026, company 0,
// the demo's chart of the federal revenue.
ContextoBusca contexto(R retorno = R::trCliForn, const QString& texto = QString()) {
  // Fields not set here keep ContextoBusca's defaults; tests that need an operation set c.id
  // themselves after the call.
  ContextoBusca c;
  c.retorno = retorno;
  c.texto = texto;
  c.dataI = QDate(2026, 1, 1);
  c.dataF = QDate(2026, 12, 31);
  // Kept as text, matching what TabelaPcrfbEmpresa returns for company 0 of the demo in leituras.
  c.tabelaPcrfb = QStringLiteral("2");
  return c;
}

// Only puts the arguments in database, kind, context order; it adds nothing to ExecutaBusca.
QList<Row> busca(Database& db, T tipo, const ContextoBusca& c) { return ExecutaBusca(db, tipo, c); }

// Reads one column of each row as text in row order, so comparisons with expected lists depend on
// order unless the caller sorts.
QStringList coluna(const QList<Row>& linhas, const QString& nome) {
  QStringList l;
  for (const Row& r : linhas) l << r.str(nome);
  return l;
}

// Statements run one by one in list order, so a row that refers to another should come after it.
void insere(Database& db, std::initializer_list<const char*> linhas) {
  for (const char* l : linhas) db.execute(QString::fromUtf8(l));
}

// A fresh database of the schema holding the given rows.
struct Fixture {
  // Declared before c, so it is built first and destroyed last: the connection opened from it
  // closes before the database goes away.
  TestDb db;
  std::unique_ptr<Database> c;
  // Connects under the name fixture and inserts the rows at once, so each data row gets a database
  // holding only these rows plus what the schema seeds (one city, as textoVazio counts).
  explicit Fixture(std::initializer_list<const char*> linhas) : c(db.conecta(QStringLiteral("fixture"))) {
    insere(*c, linhas);
  }
};

}  // namespace

// Each slot ending in _data feeds the slot of the same name, which QTest then runs once per data
// row.
class TstBusca : public QObject {
  Q_OBJECT

  std::unique_ptr<TestDb> vazioDb_, demoDb_;
  // Declared after the TestDb members, so even without cleanupTestCase these connections would be
  // destroyed before their databases.
  std::unique_ptr<Database> vazio_, demo_;

 private slots:
  // The shared databases are built once for all tests and never changed by them; only
  // CompletaDemoBusca adds to the demo the rows the search counts rely on.
  void initTestCase() {
    vazioDb_ = std::make_unique<TestDb>();
    demoDb_ = std::make_unique<TestDb>(TestDb::Modo::Embutido, true);
    vazio_ = vazioDb_->conecta(QStringLiteral("vazio"));
    demo_ = demoDb_->conecta(QStringLiteral("demo"));
    CompletaDemoBusca(*demo_);
  }

  // Closes both connections explicitly before the object, and with it the TestDb members, is
  // destroyed.
  void cleanupTestCase() {
    vazio_.reset();
    demo_.reset();
  }

  // The numbers are stored values: spot-check both ends and the kinds and
  // targets the registries use; every value has its own name.
  void enumeracoes() {
    // Pinning the numbers 0, 17, 30 and 32 to names catches any reordering of the enum, which
    // would shift the stored values.
    QCOMPARE(NomeTipoBusca(T(0)), QStringLiteral("tPessoas"));
    QCOMPARE(NomeTipoBusca(T(17)), QStringLiteral("tCidades"));
    QCOMPARE(NomeTipoBusca(T(30)), QStringLiteral("tCategoriaTrabalhador"));
    QCOMPARE(NomeTipoBusca(T(32)), QStringLiteral("tbReservaItens"));
    QCOMPARE(NomeTipoRetorno(R(2)), QStringLiteral("trCliForn"));
    QCOMPARE(NomeTipoRetorno(R(49)), QStringLiteral("trCadCheque"));
    QCOMPARE(NomeTipoRetorno(R(62)), QStringLiteral("trEmpresa"));
    QCOMPARE(NomeTipoRetorno(R(72)), QStringLiteral("trLancaCheque"));
    QCOMPARE(NomeTipoRetorno(R(77)), QStringLiteral("trAjustePrecoAcum_SubGrupo"));
    // The set only reaches the sum of both counts if no two names coincide across both enums, so
    // two unnamed values would also fail.
    QSet<QString> nomes;
    for (int i = 0; i < kTiposBusca; ++i) nomes << NomeTipoBusca(T(i));
    for (int i = 0; i < kTiposRetorno; ++i) nomes << NomeTipoRetorno(R(i));
    QCOMPARE(nomes.size(), kTiposBusca + kTiposRetorno);
    // kTiposBusca is one past the last kind; an out-of-range value gives an empty name instead of
    // failing.
    QVERIFY(NomeTipoBusca(T(kTiposBusca)).isEmpty());
    // CaptionBusca also answers an out-of-range kind, here 200, with an empty text.
    QVERIFY(CaptionBusca(T(200)).isEmpty());
    QCOMPARE(CaptionBusca(T::tCidades), QStringLiteral("Consulta Cidades"));
    QCOMPARE(CaptionBusca(T::tOperacao), QStringLiteral("Consulta de Operações"));
    QCOMPARE(CaptionBusca(T::tDAV), QStringLiteral("Cadastro de Bancos"));
    QCOMPARE(CaptionBusca(T::tbReservaItens), QStringLiteral("Consulta Reserva de Produtos."));
  }

  // Every kind, and every target that changes a kind's statement, with the
  // empty text: the statement runs on an empty database, and on the demo
  // database it lists at least the rows the demo has for it.
  void consultas_data() {
    QTest::addColumn<TTipoBusca>("tipo");
    QTest::addColumn<TTipoRetorno>("retorno");
    QTest::addColumn<int>("minimoDemo");
    // Minimum demo rows per kind; tDAV expects 0 because its statement is empty, as consultas
    // checks.
    const QHash<T, int> demo = {
        {T::tPessoas, 2},         {T::tProdutos, 6},        {T::tServicos, 1},
        {T::tbFornecedor, 2},     {T::tOperacao, 3},        {T::tContaGerencial, 8},
        {T::tContaGerencialEsp, 2}, {T::tProdutoMarca, 2},  {T::tVeiculo, 1},
        {T::tAcumulador, 1},      {T::tProdutoGrupo, 3},    {T::tProdutoSubGrupo, 3},
        {T::tUnidade, 3},         {T::tNCM, 3},             {T::tTributacao, 2},
        {T::tCaixa, 1},           {T::tDocumentos, 1},      {T::tCidades, 6},
        {T::tViagem, 1},          {T::tbMotorista, 1},      {T::tbTransportador, 5},
        {T::tProdutoGrupoImpressao, 1}, {T::tClassificacao, 1}, {T::tComandas, 2},
        {T::tVendedor, 1},        {T::tAbreComanda, 1},     {T::tEtiqueta, 1},
        {T::tBancos, 1},          {T::tContaReceita, 1},    {T::tContaEsocial, 1},
        {T::tCategoriaTrabalhador, 3}, {T::tDAV, 0},        {T::tbReservaItens, 1}};
    // Every kind gets a row with trCliForn; a kind missing from the hash gets -1, which consultas
    // rejects, so a new kind must get a count here.
    for (int i = 0; i < kTiposBusca; ++i)
      QTest::newRow(qPrintable(NomeTipoBusca(T(i)))) << T(i) << R::trCliForn << demo.value(T(i), -1);
    // Targets that change a kind's statement get their own rows, named kind/target, each with its
    // own demo minimum.
    const struct {
      T tipo;
      R retorno;
      int minimo;
    } variantes[] = {
        {T::tPessoas, R::trEmail, 2},         {T::tPessoas, R::trRelVendas, 1},
        {T::tPessoas, R::trRelComissao, 1},   {T::tPessoas, R::trComissaoRepresentante, 1},
        {T::tbFornecedor, R::trTransportador, 1}, {T::tDocumentos, R::trMDFE, 4},
        {T::tDocumentos, R::trDevEntrada, 1}, {T::tDocumentos, R::trDevSaida, 2},
        {T::tDocumentos, R::trDevSaidaRetirada, 1}, {T::tOperacao, R::trTransferenciaCaixa, 3},
    };
    for (const auto& v : variantes)
      QTest::addRow("%s/%s", qPrintable(NomeTipoBusca(v.tipo)), qPrintable(NomeTipoRetorno(v.retorno)))
          << v.tipo << v.retorno << v.minimo;
  }
  void consultas() {
    QFETCH(TTipoBusca, tipo);
    QFETCH(TTipoRetorno, retorno);
    QFETCH(int, minimoDemo);
    QVERIFY2(minimoDemo >= 0, "kind missing from the table");
    ContextoBusca c = contexto(retorno);
    // tContaGerencialEsp lists the accounts of one operation, so it needs an id; with 2 the demo
    // yields at least two accounts.
    if (tipo == T::tContaGerencialEsp) c.id = 2;
    // Every kind returns nothing on the empty database except tCidades, because the schema seed
    // holds one city.
    QVERIFY(busca(*vazio_, tipo, c).isEmpty() || tipo == T::tCidades);  // the seed holds one city
    // On failure the message is the statement's SQL, which shows which kind fell short.
    QVERIFY2(busca(*demo_, tipo, c).size() >= minimoDemo, qPrintable(MontaConsultaBusca(tipo, c).sql));
    // Only tDAV builds an empty statement; every other kind must produce SQL.
    QCOMPARE(MontaConsultaBusca(tipo, c).vazia(), tipo == T::tDAV);
  }

  // A text far longer than any column it is compared with searches as far as
  // the column goes: every kind runs without an error.
  void textoLongo_data() {
    QTest::addColumn<TTipoBusca>("tipo");
    for (int i = 0; i < kTiposBusca; ++i) QTest::newRow(qPrintable(NomeTipoBusca(T(i)))) << T(i);
  }
  void textoLongo() {
    QFETCH(TTipoBusca, tipo);
    // 400 letters exceed any column width; no rows are checked, and the run itself is the
    // assertion.
    ContextoBusca c = contexto(R::trCliForn, QString(400, QLatin1Char('A')));
    if (tipo == T::tContaGerencialEsp) c.id = 2;
    busca(*demo_, tipo, c);
  }

  // Every column that a kind's adjustments or a target's description names
  // is in the kind's result.
  void colunasDosResultados() {
    // Crosses every kind with every target; pairs that ask for no columns are skipped before any
    // query runs.
    for (int i = 0; i < kTiposBusca; ++i) {
      for (int j = 0; j < kTiposRetorno; ++j) {
        const T tipo = T(i);
        const R retorno = R(j);
        const auto descricao = DescreveRetorno(tipo, retorno);
        QStringList pedidas;
        // Columns are asked for from two places: the field names of the display adjustments and
        // the columns the target's description returns.
        for (const AjusteColuna& a : ApresentaBusca(tipo, retorno).colunas) pedidas << a.campo;
        if (descricao) pedidas << descricao->colunas;
        if (pedidas.isEmpty()) continue;
        ContextoBusca c = contexto(retorno);
        // Set for every pair so tContaGerencialEsp has an operation to list.
        c.id = 2;
        const QList<Row> linhas = busca(*demo_, tipo, c);
        // A pair that asks for columns must return a row on the demo, because the columns are read
        // from the first row.
        QVERIFY2(!linhas.isEmpty(), qPrintable(NomeTipoBusca(tipo) + "/" + NomeTipoRetorno(retorno)));
        const QStringList colunas = linhas.first().colunas();
        for (const QString& p : pedidas)
          QVERIFY2(colunas.contains(p), qPrintable(NomeTipoBusca(tipo) + "/" + NomeTipoRetorno(retorno) + ": " + p));
      }
    }
  }

  // Cities, operations, worker categories, management accounts and people
  // are found whatever the case and the accents they were stored and typed in.
  void semCaixa_data() {
    QTest::addColumn<TTipoBusca>("tipo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("codigos");
    // Both São Paulo and São José contain SÃO; after sorting as text 3549904 comes before 3550308.
    QTest::newRow("city typed upper") << T::tCidades << "SÃO" << QStringList{"3549904", "3550308"};
    QTest::newRow("city typed lower") << T::tCidades << "são" << QStringList{"3549904", "3550308"};
    // JOSÉ stands in the middle of the stored name, so the match is not tied to the start.
    QTest::newRow("city, inner word") << T::tCidades << "JOSÉ" << QStringList{"3549904"};
    QTest::newRow("city without its accent") << T::tCidades << "JOSE" << QStringList{"3549904"};
    // Only São José matches, because São Paulo does not contain sao jose once case and accents are
    // set aside.
    QTest::newRow("city, lower case without accents") << T::tCidades << "sao jose" << QStringList{"3549904"};
    // Operation 2 starts with Venda too, but VENDA DE is not in its description, so only 1 is
    // found.
    QTest::newRow("operation") << T::tOperacao << "VENDA DE" << QStringList{"1"};
    QTest::newRow("operation, accent") << T::tOperacao << "salários" << QStringList{"3"};
    QTest::newRow("operation without its accent") << T::tOperacao << "SALARIOS" << QStringList{"3"};
    QTest::newRow("worker category") << T::tCategoriaTrabalhador << "AUTÔNOMO" << QStringList{"701"};
    // The matching posting account 2102 comes with its summary accounts 2 and 21, as
    // contasGerenciais details.
    QTest::newRow("account") << T::tContaGerencial << "VACINAS" << QStringList{"2", "21", "2102"};
    // The operation's list holds only 2102, which the fixture links to operation 0; this search
    // does not set c.id.
    QTest::newRow("account of an operation") << T::tContaGerencialEsp << "vacinas" << QStringList{"2102"};
    QTest::newRow("worker category without its accent") << T::tCategoriaTrabalhador << "AUTONOMO" << QStringList{"701"};
    // Only 21 holds PECUÁRIA, and a matching summary account adds nothing more.
    QTest::newRow("account without its accent") << T::tContaGerencial << "PECUARIA" << QStringList{"21"};
    // JOÃO finds person 1 as stored and person 2, stored without the accent.
    QTest::newRow("person") << T::tPessoas << "JOÃO" << QStringList{"1", "2"};
    // The two words must appear together, so JOAO SEM ACENTO is left out.
    QTest::newRow("person typed without the accent") << T::tPessoas << "JOAO DA" << QStringList{"1"};
  }
  void semCaixa() {
    QFETCH(TTipoBusca, tipo);
    QFETCH(QString, texto);
    QFETCH(QStringList, codigos);
    Fixture f({
        "INSERT INTO CIDADE (CODIGO, CIDADE, ESTADO) VALUES (3550308, 'São Paulo', 'SP')",
        "INSERT INTO CIDADE (CODIGO, CIDADE, ESTADO) VALUES (3549904, 'SÃO JOSÉ DOS CAMPOS', 'SP')",
        "INSERT INTO OPERACOES_TIPO (ID, DESCRICAO) VALUES (1, 'RECEITA')",
        "INSERT INTO OPERACOES (CODIGO, DESCRICAO, TIPO, ATIVO) VALUES (1, 'Venda de gado', 1, 1)",
        "INSERT INTO OPERACOES (CODIGO, DESCRICAO, TIPO, ATIVO) VALUES (2, 'Venda antiga', 1, 0)",
        "INSERT INTO OPERACOES (CODIGO, DESCRICAO, TIPO, ATIVO) VALUES (3, 'PAGAMENTO DE SALÁRIOS', 1, 1)",
        "INSERT INTO ES_CATEGORIATRABALHADOR (CODIGO, DESCRICAO) VALUES ('701', 'Contribuinte individual - "
        "Autônomo em geral')",
        "INSERT INTO PLANOCONTAG (CODIGO, DESCRICAO, TIPO, INCIDE) VALUES ('2', 'DESPESAS', 'D', 0)",
        "INSERT INTO PLANOCONTAG (CODIGO, DESCRICAO, TIPO, INCIDE) VALUES ('21', 'DESPESAS DA PECUÁRIA', 'D', 0)",
        "INSERT INTO PLANOCONTAG (CODIGO, DESCRICAO, TIPO, INCIDE) VALUES ('2102', 'Vacinas e medicamentos', 'D', 1)",
        "INSERT INTO OPERACOES_PLANOG (IDOPERACAO, IDPLANOG) VALUES (0, '2102')",
        "INSERT INTO PESSOAS (CODIGO, NOME, APELIDO, ENDERECO, CLIENTE) VALUES (1, 'JOÃO DA SILVA', 'J', 'R', 1)",
        "INSERT INTO PESSOAS (CODIGO, NOME, APELIDO, ENDERECO, CLIENTE) VALUES (2, 'JOAO SEM ACENTO', 'J', 'R', 1)",
    });
    Database* c = f.c.get();
    // Every kind searched here has a CODIGO column; the fixture serves every row, and only the
    // rows of the searched kind matter.
    QStringList achados = coluna(busca(*c, tipo, contexto(R::trCadCheque, texto)), QStringLiteral("CODIGO"));
    achados.sort();  // cities come in no set order
    QCOMPARE(achados, codigos);
  }

  // Cash registers by number or by the opening user's name within the dates;
  // reservations whose period meets the dates, open ones of the company only.
  void datas_data() {
    QTest::addColumn<TTipoBusca>("tipo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<QDate>("fim");
    QTest::addColumn<QStringList>("esperados");
    const QDate marco(2026, 3, 1), fimMarco(2026, 3, 31), abril(2026, 4, 1), fimAbril(2026, 4, 30);
    // Movements 7 (10 March) and 17 (20 March) fall in March, 8 (2 April) does not; the list is
    // compared unsorted, so 17 before 7 pins the search's own order.
    QTest::newRow("registers of March") << T::tCaixa << "" << marco << fimMarco << QStringList{"17", "7"};
    // Text 7 picks movement 7 by its number, over March to April.
    QTest::newRow("register by number") << T::tCaixa << "7" << marco << fimAbril << QStringList{"7"};
    // AN matches ANA, who opened 8 and 17; CARLOS opened 7.
    QTest::newRow("registers by user") << T::tCaixa << "AN" << marco << fimAbril << QStringList{"17", "8"};
    QTest::newRow("registers of April") << T::tCaixa << "" << abril << fimAbril << QStringList{"8"};
    // Reservations 1 (1–10 March) and 2 (25 March–5 April) meet March; 3 is closed (F) and 4
    // belongs to company 1, so neither shows although its dates fit.
    QTest::newRow("reservations of March") << T::tbReservaItens << "" << marco << fimMarco << QStringList{"1", "2"};
    // Reservation 2 ends on 5 April, so overlapping the period is enough.
    QTest::newRow("reservation crossing into April") << T::tbReservaItens << "" << abril << fimAbril
                                                     << QStringList{"2"};
    // CARLOS is person 1, owner of 2, 3 and 4; only 2 is open and of company 0.
    QTest::newRow("reservation by name") << T::tbReservaItens << "CARLOS" << marco << fimMarco
                                                << QStringList{"2"};
    QTest::newRow("no reservation in May") << T::tbReservaItens << "" << QDate(2026, 5, 1) << QDate(2026, 5, 31)
                                           << QStringList{};
  }
  void datas() {
    QFETCH(TTipoBusca, tipo);
    QFETCH(QString, texto);
    QFETCH(QDate, inicio);
    QFETCH(QDate, fim);
    QFETCH(QStringList, esperados);
    Fixture f({
        "INSERT INTO PESSOAS (CODIGO, NOME, APELIDO, ENDERECO, FUNCIONARIO) VALUES (1, 'CARLOS', 'C', 'R', 1)",
        "INSERT INTO PESSOAS (CODIGO, NOME, APELIDO, ENDERECO, FUNCIONARIO) VALUES (2, 'ANA', 'A', 'R', 1)",
        "INSERT INTO CAIXAMOVIMENTO (ID, IDCAIXA, IDFUNCIONARIO, DATAABERTURA) VALUES (7, 1, 1, DATE '2026-03-10')",
        "INSERT INTO CAIXAMOVIMENTO (ID, IDCAIXA, IDFUNCIONARIO, DATAABERTURA) VALUES (8, 1, 2, DATE '2026-04-02')",
        "INSERT INTO CAIXAMOVIMENTO (ID, IDCAIXA, IDFUNCIONARIO, DATAABERTURA) VALUES (17, 1, 2, DATE '2026-03-20')",
        "INSERT INTO RESERVA (ID, IDEMPRESA, IDPESSOA, DATAI, DATAF, STATUS) VALUES (1, 0, 2, DATE '2026-03-01', "
        "DATE '2026-03-10', 'A')",
        "INSERT INTO RESERVA (ID, IDEMPRESA, IDPESSOA, DATAI, DATAF, STATUS) VALUES (2, 0, 1, DATE '2026-03-25', "
        "DATE '2026-04-05', 'A')",
        "INSERT INTO RESERVA (ID, IDEMPRESA, IDPESSOA, DATAI, DATAF, STATUS) VALUES (3, 0, 1, DATE '2026-03-05', "
        "DATE '2026-03-06', 'F')",
        "INSERT INTO RESERVA (ID, IDEMPRESA, IDPESSOA, DATAI, DATAF, STATUS) VALUES (4, 1, 1, DATE '2026-03-05', "
        "DATE '2026-03-06', 'A')",
    });
    Database* c = f.c.get();
    // The dates replace the whole-year defaults set by contexto.
    ContextoBusca ctx = contexto(R::trGestaoCaixa, texto);
    ctx.dataI = inicio;
    ctx.dataF = fim;
    // For tCaixa the CAIXA column carries the movement id (IDCAIXA is 1 for all three), which is
    // why 7, 8 and 17 are expected.
    const QString chave = tipo == T::tCaixa ? QStringLiteral("CAIXA") : QStringLiteral("ID");
    QCOMPARE(coluna(busca(*c, tipo, ctx), chave), esperados);
  }

  // The empty text lists every city; a person search stops at the first
  // hundred, in code order, even when the rows were stored in another order.
  void textoVazio() {
    TestDb db;
    auto c = db.conecta(QStringLiteral("vazio"));
    // 150 people, codes 300 down to 151, stored in descending order; each is client and supplier,
    // so both person kinds see all of them.
    for (int codigo = 300; codigo > 150; --codigo)
      c->execute(QStringLiteral("INSERT INTO PESSOAS (CODIGO, NOME, APELIDO, ENDERECO, CLIENTE, FORNECEDOR) "
                                "VALUES (:C, :N, 'A', 'R', 1, 1)"),
                 {{QStringLiteral("C"), codigo}, {QStringLiteral("N"), QStringLiteral("PESSOA %1").arg(codigo)}});
    // Thirty cities plus the seed's one make 31.
    for (int i = 1; i <= 30; ++i)
      c->execute(QStringLiteral("INSERT INTO CIDADE (CODIGO, CIDADE, ESTADO) VALUES (:C, :N, 'MS')"),
                 {{QStringLiteral("C"), i}, {QStringLiteral("N"), QStringLiteral("Cidade %1").arg(i)}});
    // Cities have no cap: the empty text brings back all 31.
    QCOMPARE(busca(*c, T::tCidades, contexto()).size(), 31);
    // Both person kinds must cap at 100 and sort by code, although the rows went in from 300
    // downwards.
    for (T tipo : {T::tPessoas, T::tbFornecedor}) {
      const QStringList codigos = coluna(busca(*c, tipo, contexto(R::trCadCheque)), QStringLiteral("CODIGO"));
      QCOMPARE(codigos.size(), 100);
      // 151 to 250 are the hundred lowest codes, in ascending order.
      QCOMPARE(codigos.first(), QStringLiteral("151"));
      QCOMPARE(codigos.last(), QStringLiteral("250"));
    }
  }

  // Each person kind lists only the people of its role, active ones only.
  void papeis_data() {
    QTest::addColumn<TTipoBusca>("tipo");
    QTest::addColumn<TTipoRetorno>("retorno");
    QTest::addColumn<QStringList>("codigos");
    // Clients are 1 and 4; 5 is a client but inactive, and 3 is no client.
    QTest::newRow("clients") << T::tPessoas << R::trEmpresa << QStringList{"1", "4"};
    // trEmail keeps only clients that have an e-mail, which leaves 4.
    QTest::newRow("clients with e-mail") << T::tPessoas << R::trEmail << QStringList{"4"};
    // Suppliers are 2 alone, since 5 is inactive.
    QTest::newRow("suppliers") << T::tbFornecedor << R::trCadCheque << QStringList{"2"};
    // The same kind with trTransportador lists carriers instead: only 3.
    QTest::newRow("carriers") << T::tbFornecedor << R::trTransportador << QStringList{"3"};
    QTest::newRow("drivers") << T::tbMotorista << R::trCTE << QStringList{"3"};
    QTest::newRow("sellers") << T::tVendedor << R::trConsultaDOC << QStringList{"6"};
  }
  void papeis() {
    QFETCH(TTipoBusca, tipo);
    QFETCH(TTipoRetorno, retorno);
    QFETCH(QStringList, codigos);
    // Rows that leave ATIVO out are listed, so the schema's default counts as active; only 5 sets
    // it to 0.
    Fixture f({
        "INSERT INTO PESSOAS (CODIGO, NOME, APELIDO, ENDERECO, CLIENTE) VALUES (1, 'CLIENTE', 'A', 'R', 1)",
        "INSERT INTO PESSOAS (CODIGO, NOME, APELIDO, ENDERECO, FORNECEDOR) VALUES (2, 'FORNECEDOR', 'A', 'R', 1)",
        "INSERT INTO PESSOAS (CODIGO, NOME, APELIDO, ENDERECO, FUNCIONARIO, TRANSPORTADOR, MOTORISTA) "
        "VALUES (3, 'FUNCIONARIO', 'A', 'R', 1, 1, 1)",
        "INSERT INTO PESSOAS (CODIGO, NOME, APELIDO, ENDERECO, CLIENTE, EMAIL) VALUES (4, 'COM EMAIL', 'A', 'R', 1, "
        "'a@b.com')",
        "INSERT INTO PESSOAS (CODIGO, NOME, APELIDO, ENDERECO, CLIENTE, FORNECEDOR, ATIVO) VALUES (5, 'INATIVO', "
        "'A', 'R', 1, 1, 0)",
        "INSERT INTO PESSOAS (CODIGO, NOME, APELIDO, ENDERECO, FUNCIONARIO, VENDEDOR) VALUES (6, 'VENDEDOR', 'A', "
        "'R', 1, 1)",
    });
    Database* c = f.c.get();
    QCOMPARE(coluna(busca(*c, tipo, contexto(retorno)), QStringLiteral("CODIGO")), codigos);
  }

  // A matching account comes with the summary accounts whose codes begin its
  // code (whatever their type); a matching summary account brings nothing
  // more; '=' lines are never listed for themselves.
  void contasGerenciais_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<QStringList>("incide");
    // 1101 and 1102 match; each brings its prefixes 1 and 11, listed once, in code order.
    QTest::newRow("two posting accounts") << "VENDA DE" << QStringList{"1", "11", "1101", "1102"}
                                          << QStringList{"0", "0", "1", "1"};
    // The two matches are summary accounts, so their prefixes 1 and 2 are not added.
    QTest::newRow("summary accounts only") << "OPERACIONAIS" << QStringList{"11", "21"} << QStringList{"0", "0"};
    // TOTAL matches 9 and 99, but 99 is a '=' line and is not listed.
    QTest::newRow("total line") << "TOTAL" << QStringList{"9"} << QStringList{"0"};
    QTest::newRow("nothing") << "LEITE EM PÓ" << QStringList{} << QStringList{};
    // 801 matches and brings its prefix 8, although 8 is a '=' line, because prefixes come
    // whatever their type.
    QTest::newRow("a '=' summary above a match") << "LUCRO" << QStringList{"8", "801"} << QStringList{"0", "1"};
    // Everything except 99 is listed; 8 appears only as 801's prefix, and codes sort as text, so 8
    // and 801 precede 9.
    QTest::newRow("empty text") << "" << QStringList{"1", "11", "1101", "1102", "2", "21", "2101", "8", "801", "9"}
                                << QStringList{"0", "0", "1", "1", "0", "0", "1", "0", "1", "0"};
  }
  void contasGerenciais() {
    QFETCH(QString, texto);
    QFETCH(QStringList, codigos);
    QFETCH(QStringList, incide);
    TestDb db;
    auto c = db.conecta(QStringLiteral("contas"));
    // Each line is code, description, type and INCIDE; the expected incide lists pair 1 with the
    // posting accounts.
    const char* const plano[][4] = {
        {"1", "RECEITAS", "C", "0"},          {"11", "RECEITAS OPERACIONAIS", "C", "0"},
        {"1101", "VENDA DE BOVINOS", "C", "1"}, {"1102", "VENDA DE LEITE", "C", "1"},
        {"2", "DESPESAS", "D", "0"},          {"21", "DESPESAS OPERACIONAIS", "D", "0"},
        {"2101", "VACINAS", "D", "1"},        {"9", "TOTAL DO RESULTADO", "C", "0"},
        {"99", "TOTAL DAS VENDAS", "=", "1"},   {"8", "RESULTADOS", "=", "0"},
        {"801", "LUCRO LÍQUIDO", "C", "1"},
    };
    // Bound parameters; only INCIDE is turned into an int, the rest go in as text.
    for (const auto& l : plano)
      c->execute(QStringLiteral("INSERT INTO PLANOCONTAG (CODIGO, DESCRICAO, TIPO, INCIDE) VALUES (:C, :D, :T, :I)"),
                 {{QStringLiteral("C"), QString::fromLatin1(l[0])},
                  {QStringLiteral("D"), QString::fromUtf8(l[1])},
                  {QStringLiteral("T"), QString::fromLatin1(l[2])},
                  {QStringLiteral("I"), QString::fromLatin1(l[3]).toInt()}});
    const QList<Row> linhas = busca(*c, T::tContaGerencial, contexto(R::trLancaCheque, texto));
    QCOMPARE(coluna(linhas, QStringLiteral("CODIGO")), codigos);
    QCOMPARE(coluna(linhas, QStringLiteral("INCIDE")), incide);
  }

  // The product procedure: a code alone, a pattern, the item type, the
  // active flag, and the stock of one company and location.
  void buscaProdutos_data() {
    QTest::addColumn<QString>("param");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("ativo");
    QTest::addColumn<int>("empresa");
    QTest::addColumn<int>("local");
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<QString>("estoque");
    QTest::addColumn<QString>("total");
    // 12 alone is found; it has no stock rows, so both amounts are 0.
    QTest::newRow("code") << "12" << "P" << 1 << 0 << 0 << QStringList{"12"} << "0" << "0";
    // Inactive 2 is skipped; ESTOQUE is 5 (company 0, location 0) and ESTOQUETOTAL 12 = 5 + 7 over
    // company 0's locations, without company 1's 100.
    QTest::newRow("pattern, active") << "SAL%" << "P" << 1 << 0 << 0 << QStringList{"1"} << "5" << "12";
    // With ativo 0 the inactive 2 shows too; the amounts checked are the first row's, product 1's.
    QTest::newRow("pattern, every product") << "SAL%" << "P" << 0 << 0 << 0 << QStringList{"1", "2"} << "5" << "12";
    // Location 1 gives 7, while the company total stays 12.
    QTest::newRow("other location") << "SAL%" << "P" << 1 << 0 << 1 << QStringList{"1"} << "7" << "12";
    // Company 1 holds only the row of 100, so stock and total are both 100.
    QTest::newRow("other company") << "SAL%" << "P" << 1 << 1 << 0 << QStringList{"1"} << "100" << "100";
    // Item type S keeps only the service 3.
    QTest::newRow("services") << "" << "S" << 1 << 0 << 0 << QStringList{"3"} << "0" << "0";
    // Every active product comes back in numeric order 1, 3, 12 (as text 12 would come before 3),
    // with product 1's amounts first.
    QTest::newRow("empty lists all") << "" << "" << 1 << 0 << 0 << QStringList{"1", "3", "12"} << "5" << "12";
    // The pattern reaches the bar code 7891234 of product 12.
    QTest::newRow("bar code") << "%789%" << "P" << 1 << 0 << 0 << QStringList{"12"} << "0" << "0";
  }
  void buscaProdutos() {
    QFETCH(QString, param);
    QFETCH(QString, tipo);
    QFETCH(int, ativo);
    QFETCH(int, empresa);
    QFETCH(int, local);
    QFETCH(QStringList, codigos);
    QFETCH(QString, estoque);
    QFETCH(QString, total);
    Fixture f({
        "INSERT INTO PRODUTOS (CODIGO, DESCRICAO, ITEM) VALUES (1, 'SAL MINERAL', 'P')",
        "INSERT INTO PRODUTOS (CODIGO, DESCRICAO, ITEM, ATIVO) VALUES (2, 'SAL GROSSO', 'P', 0)",
        "INSERT INTO PRODUTOS (CODIGO, DESCRICAO, ITEM) VALUES (3, 'SERVIÇO', 'S')",
        "INSERT INTO PRODUTOS (CODIGO, DESCRICAO, ITEM, CODIGOBARRAS) VALUES (12, 'ADUBO', 'P', '7891234')",
        "INSERT INTO PRODUTO_ESTOQUE (IDPRODUTO, IDEMPRESA, IDLOCALESTOQUE, ESTOQUE) VALUES (1, 0, 0, 5)",
        "INSERT INTO PRODUTO_ESTOQUE (IDPRODUTO, IDEMPRESA, IDLOCALESTOQUE, ESTOQUE) VALUES (1, 0, 1, 7)",
        "INSERT INTO PRODUTO_ESTOQUE (IDPRODUTO, IDEMPRESA, IDLOCALESTOQUE, ESTOQUE) VALUES (1, 1, 0, 100)",
    });
    Database* c = f.c.get();
    const QList<Row> linhas = c->select(
        QStringLiteral("SELECT CODIGO, ESTOQUE, ESTOQUETOTAL FROM BUSCA_PRODUTOS(:P, :T, :A, :E, :L)"),
        {{QStringLiteral("P"), param},
         {QStringLiteral("T"), tipo},
         {QStringLiteral("A"), ativo},
         {QStringLiteral("E"), empresa},
         {QStringLiteral("L"), local}});
    QCOMPARE(coluna(linhas, QStringLiteral("CODIGO")), codigos);
    // Every data row expects at least one code, which first() needs; amounts are parsed from text
    // for an exact Money comparison.
    QCOMPARE(linhas.first().money(QStringLiteral("ESTOQUE")), Money::parse(estoque));
    QCOMPARE(linhas.first().money(QStringLiteral("ESTOQUETOTAL")), Money::parse(total));
  }

  // A variant is marked as one; the product with variants is not.
  void variante() {
    auto& c = *demo_;
    // Looks up ITEMGRADE through the procedure with the code as pattern, active products of item
    // type P, company 0, location 0.
    const auto itemGrade = [&](int codigo) {
      return c.scalar(QStringLiteral("SELECT ITEMGRADE FROM BUSCA_PRODUTOS(:P, 'P', 1, 0, 0)"),
                      {{QStringLiteral("P"), codigo}})
          .toInt();
    };
    // LeProdutoEscolhido runs the other way for this pair in leituras: 3 has grade set and
    // ITEMGRADE 0, 4 the reverse.
    QCOMPARE(itemGrade(3), 0);
    QCOMPARE(itemGrade(4), 1);
  }

  // What the registries' pairs take from the chosen row.
  void retornos_data() {
    QTest::addColumn<TTipoBusca>("tipo");
    QTest::addColumn<TTipoRetorno>("retorno");
    QTest::addColumn<QString>("colunas");
    QTest::addColumn<int>("forma");
    QTest::addColumn<bool>("soAnalitica");
    // Forms are kept as int so the data column needs no metatype beyond the two declared.
    const int inteiro = int(FormaCodigo::Inteiro), texto = int(FormaCodigo::Texto), exibe = int(FormaCodigo::Exibicao);
    // The city kind gives an integer code for people but text for a cheque, so the form follows
    // the pair, not the kind.
    QTest::newRow("city, people") << T::tCidades << R::trCliForn << "CODIGO,CIDADE" << inteiro << false;
    QTest::newRow("category, people") << T::tCategoriaTrabalhador << R::trCliForn << "CODIGO,DESCRICAO" << texto
                                      << false;
    QTest::newRow("partner, company") << T::tPessoas << R::trEmpresa << "CODIGO,NOME" << inteiro << false;
    QTest::newRow("supplier, cheque") << T::tbFornecedor << R::trCadCheque << "CODIGO,NOME" << texto << false;
    QTest::newRow("person, cheque") << T::tPessoas << R::trCadCheque << "CODIGO,NOME" << texto << false;
    QTest::newRow("city, cheque") << T::tCidades << R::trCadCheque << "CODIGO,CIDADE" << texto << false;
    QTest::newRow("operation, cheque") << T::tOperacao << R::trCadCheque << "CODIGO,DESCRICAO" << inteiro << false;
    // Accounts are taken as displayed and only posting accounts are accepted.
    QTest::newRow("account, cheque") << T::tContaGerencial << R::trLancaCheque << "CODIGO,DESCRICAO" << exibe << true;
    QTest::newRow("operation's account, cheque")
        << T::tContaGerencialEsp << R::trLancaCheque << "CODIGO,DESCRICAO" << exibe << true;
    QTest::newRow("service, any target") << T::tServicos << R::trCliForn << "CODIGO" << texto << false;
    // No description exists for this pair; an empty expected column list marks that.
    QTest::newRow("no action") << T::tCidades << R::trEmpresa << "" << texto << false;
  }
  void retornos() {
    QFETCH(TTipoBusca, tipo);
    QFETCH(TTipoRetorno, retorno);
    QFETCH(QString, colunas);
    QFETCH(int, forma);
    QFETCH(bool, soAnalitica);
    const auto d = DescreveRetorno(tipo, retorno);
    QCOMPARE(d.has_value(), !colunas.isEmpty());
    if (!d) return;
    QCOMPARE(d->colunas.join(QLatin1Char(',')), colunas);
    QCOMPARE(int(d->forma), forma);
    QCOMPARE(d->soContaAnalitica, soAnalitica);
  }

  // A summary account is refused for a cheque and taken by a report; a
  // posting account and a whole-number code come through as text.
  void escolha() {
    const QList<Row> contas = busca(*demo_, T::tContaGerencial, contexto(R::trLancaCheque));
    // Finds the row with the given code, or an empty Row when the list has none.
    const auto linha = [&](const QString& codigo) {
      for (const Row& r : contas)
        if (r.str(QStringLiteral("CODIGO")) == codigo) return r;
      return Row();
    };
    // Dereferenced without a check; retornos shows this pair has a description.
    const auto cheque = *DescreveRetorno(T::tContaGerencial, R::trLancaCheque);
    // 21 is refused as a summary account, and the reason names sintética.
    const EscolhaBusca sintetica = LeEscolha(cheque, linha(QStringLiteral("21")));
    QVERIFY(!sintetica.aceita);
    QVERIFY(sintetica.recusa.contains(QStringLiteral("sintética")));
    const EscolhaBusca analitica = LeEscolha(cheque, linha(QStringLiteral("2101")));
    QVERIFY(analitica.aceita);
    // The accepted row yields code and description as text, in the description's column order.
    QCOMPARE(analitica.textos, (QStringList{"2101", QString::fromUtf8("SAL MINERAL E RAÇÃO")}));
    // The same summary account passes for trRelAcumulador, whose description accepts it.
    QVERIFY(LeEscolha(*DescreveRetorno(T::tContaGerencial, R::trRelAcumulador), linha(QStringLiteral("21"))).aceita);

    // The operation's list has posting accounts only and no INCIDE column.
    ContextoBusca c = contexto(R::trLanGerePesquisa);
    c.id = 2;
    const QList<Row> daOperacao = busca(*demo_, T::tContaGerencialEsp, c);
    // The first row of the operation's list is accepted, as that list holds posting accounts only.
    QVERIFY(LeEscolha(*DescreveRetorno(T::tContaGerencialEsp, R::trLanGerePesquisa), daOperacao.first()).aceita);

    const QList<Row> socios = busca(*demo_, T::tPessoas, contexto(R::trEmpresa, QStringLiteral("JOÃO")));
    const EscolhaBusca socio = LeEscolha(*DescreveRetorno(T::tPessoas, R::trEmpresa), socios.first());
    // Code 1 comes back as text although this pair's form is integer.
    QCOMPARE(socio.textos, (QStringList{"1", QString::fromUtf8("JOÃO DA SILVA")}));
  }

  // Returning a document of another month asks for permission 35 (incoming)
  // or 34 (outgoing) only where the company's switch for that direction is on.
  void permissaoDevolucao_data() {
    QTest::addColumn<TTipoRetorno>("retorno");
    QTest::addColumn<int>("chaveEntrada");
    QTest::addColumn<int>("chaveSaida");
    QTest::addColumn<QDate>("entrada");
    QTest::addColumn<int>("permissao");
    // Today is fixed at 12 December 2026; entrada is the document's entry date.
    const QDate dez(2026, 12, 1), nov(2026, 11, 30), dezAnterior(2025, 12, 12);
    // 30 November is another month, so permission 35 is asked.
    QTest::newRow("incoming, other month") << R::trDevEntrada << 1 << 0 << nov << 35;
    QTest::newRow("incoming, same month") << R::trDevEntrada << 1 << 0 << dez << 0;
    // Same month a year earlier still counts as another month, so the year is compared as well.
    QTest::newRow("incoming, same month a year before") << R::trDevEntrada << 1 << 0 << dezAnterior << 35;
    // With the incoming switch off, nothing is asked although the outgoing switch is on.
    QTest::newRow("incoming, switch off") << R::trDevEntrada << 0 << 1 << nov << 0;
    // A missing entry date is treated as another month.
    QTest::newRow("incoming, no entry date") << R::trDevEntrada << 1 << 0 << QDate() << 35;
    // Here the outgoing switch is 2, which also turns it on.
    QTest::newRow("outgoing, other month") << R::trDevSaida << 0 << 2 << nov << 34;
    QTest::newRow("outgoing, switch off") << R::trDevSaida << 1 << 0 << nov << 0;
    // Delivery-later returns ask nothing even with both switches on.
    QTest::newRow("delivery later") << R::trDevSaidaRetirada << 1 << 1 << nov << 0;
  }
  void permissaoDevolucao() {
    QFETCH(TTipoRetorno, retorno);
    QFETCH(int, chaveEntrada);
    QFETCH(int, chaveSaida);
    QFETCH(QDate, entrada);
    QFETCH(int, permissao);
    // 0 means no permission is needed.
    QCOMPARE(PermissaoDevolucao(retorno, chaveEntrada, chaveSaida, entrada, QDate(2026, 12, 12)), permissao);
  }

  // What the dialog reads before handing a product or a reservation back.
  void leituras() {
    QCOMPARE(TabelaPcrfbEmpresa(*demo_, 0), QStringLiteral("2"));
    // A company that is not there gives an empty chart.
    QVERIFY(TabelaPcrfbEmpresa(*demo_, 77).isEmpty());
    QVERIFY(LeProdutoEscolhido(*demo_, 3).grade);
    QCOMPARE(LeProdutoEscolhido(*demo_, 3).descricao, QStringLiteral("BOTA DE BORRACHA"));
    QVERIFY(!LeProdutoEscolhido(*demo_, 4).grade);
    // An unknown product reads as having no variants instead of failing.
    QVERIFY(!LeProdutoEscolhido(*demo_, 999).grade);
    const QList<Row> itens = ItensDaReserva(*demo_, 1);
    QCOMPARE(itens.size(), 1);
    QCOMPARE(itens.first().toInt(QStringLiteral("IDPRODUTO")), 1);
    QCOMPARE(itens.first().money(QStringLiteral("QUANTIDADE")), Money::fromVariant(QStringLiteral("5")));
    // Reservation 2 has no items in the demo.
    QVERIFY(ItensDaReserva(*demo_, 2).isEmpty());
  }

  // A code taken as the list displays it comes from the list's own text.
  void escolhaExibida() {
    const auto d = *DescreveRetorno(T::tPessoas, R::trMDFE);
    const QList<Row> linhas = busca(*demo_, T::tPessoas, contexto(R::trMDFE, QStringLiteral("SILVA")));
    // The callback wraps the column name, so the result shows the text came from it and not from
    // the row.
    const auto exibe = [](const QString& coluna) { return QStringLiteral("<%1>").arg(coluna); };
    QCOMPARE(LeEscolha(d, linhas.first(), exibe).textos, QStringList{"<CPFCNPJ>"});
    // Without the callback the row's stored value is returned.
    QCOMPARE(LeEscolha(d, linhas.first()).textos, QStringList{"52998224725"});
  }

  // The document list hides its key and shows amounts as currency, except
  // for transport manifests; summary accounts are drawn apart.
  void apresentacao() {
    // Collects the names of the adjustment columns that pass a test; a plain function pointer fits
    // because the lambdas passed capture nothing.
    const auto campos = [](const ApresentacaoBusca& a, bool (*f)(const AjusteColuna&)) {
      QStringList l;
      for (const AjusteColuna& c : a.colunas)
        if (f(c)) l << c.campo;
      return l;
    };
    const auto oculta = [](const AjusteColuna& c) { return c.oculta; };
    // With the return target the document list hides CODIGO; manifests hide nothing.
    QCOMPARE(campos(ApresentaBusca(T::tDocumentos, R::trDevSaida), oculta), QStringList{"CODIGO"});
    QCOMPARE(campos(ApresentaBusca(T::tDocumentos, R::trMDFE), oculta), QStringList{});
    // Reservation items hide their key and the three foreign id columns.
    QCOMPARE(campos(ApresentaBusca(T::tbReservaItens, R::trNFRervaItens), oculta),
             (QStringList{"ID", "IDPESSOA", "IDFUNCIONARIO", "IDEMPRESA"}));
    // Only the full account list sets summary accounts apart.
    QVERIFY(ApresentaBusca(T::tContaGerencial, R::trLancaCheque).destacaSinteticas);
    QVERIFY(!ApresentaBusca(T::tContaGerencialEsp, R::trLancaCheque).destacaSinteticas);
    // The register search has date fields, the city search does not.
    QVERIFY(ApresentaBusca(T::tCaixa, R::trGestaoCaixa).datas);
    QVERIFY(!ApresentaBusca(T::tCidades, R::trCliForn).datas);
  }
};

// Runs without a GUI application object; the moc include that follows supplies the Q_OBJECT code
// for a class defined in this source.
QTEST_GUILESS_MAIN(TstBusca)
#include "tst_busca.moc"
