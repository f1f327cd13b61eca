// A site's own database, made by its own statements: created with DEFAULT
// CHARACTER SET NONE (its text columns hold Latin-1 bytes and carry no
// character set), a table added later in ISO8859_1, one in UTF8, and a
// BUSCA_PESSOAS of its own that returns its rows by name. Every search finds
// its rows whatever the case and accents typed; the person searches list the
// lowest codes in code order.
#include <QtTest>
#include <memory>

#include "cattle/dados/cadastrosboi.h"
#include "core/dados/busca/consultabusca.h"
#include "core/dados/busca/leiturasbusca.h"
#include "core/dados/db/comparacaotexto.h"
#include "registries/dados/agenda.h"
#include "registries/dados/cadastrousuarios.h"
#include "registries/dados/cheques.h"
#include "registries/dados/empresa.h"
#include "registries/dados/pessoas.h"
#include "testsupport/testdb.h"

// Builds a Firebird database file through isql, loads the site's tables, procedure and rows into
// it, then runs the program's search and list code against it and compares the key columns
// returned. initTestCase must finish first, which QtTest ensures, because tiposDeBusca, listas,
// outrasPesquisas and pessoasEmOrdemDeCodigo all read its rows through db_. Each data-driven slot
// pairs a _data function that adds rows with a body that fetches them and turns the result into
// strings through Coluna. adaptacao tests ColunasTexto's rewriting with no database at all, and
// esquemaProprio opens a separate one of its own. The macro lets TTipoBusca be a QTest column
// type.
Q_DECLARE_METATYPE(TTipoBusca)

namespace {

using T = TTipoBusca;

// Run one by one, in this order, by executeDdl. BUSCA_PESSOAS selects from PESSOAS, so it has to
// follow that table. Its LIKE compares the raw column, and its ORDER BY NOME gives the reverse of
// code order for the generated people.
const char* const kTabelas[] = {
    "CREATE TABLE CIDADE (CODIGO INTEGER NOT NULL PRIMARY KEY, CIDADE VARCHAR(60), ESTADO CHAR(2))",
    "CREATE TABLE PESSOAS (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60), APELIDO VARCHAR(60), "
    "CPFCNPJ VARCHAR(18), RGIE VARCHAR(14), ENDERECO VARCHAR(60), FONE01 VARCHAR(16), FONE02 VARCHAR(16), "
    "EMAIL VARCHAR(500), PESSOAFISICAJURIDICA CHAR(1), CIDADE INTEGER, IDVENDEDOR INTEGER, CLASSIFICACAO INTEGER, "
    "APOLICE VARCHAR(30), CTE_RNTRC VARCHAR(14), CLIENTE SMALLINT, FORNECEDOR SMALLINT, FUNCIONARIO SMALLINT, "
    "TRANSPORTADOR INTEGER, MOTORISTA INTEGER, VENDEDOR INTEGER, REPRESENTANTE INTEGER, ATIVO SMALLINT)",
    // The site's procedure: its own comparison, its rows by name.
    "CREATE PROCEDURE BUSCA_PESSOAS (PARAM VARCHAR(255), PARAM_ATIVO INTEGER)\n"
    "RETURNS (CODIGO INTEGER, NOME VARCHAR(60), APELIDO VARCHAR(60), CPFCNPJ VARCHAR(18), RGIE VARCHAR(14),\n"
    " ENDERECO VARCHAR(60), FONE01 VARCHAR(16), FONE02 VARCHAR(16), EMAIL VARCHAR(500),\n"
    " PESSOAFISICAJURIDICA CHAR(1), CLIENTE SMALLINT, FORNECEDOR SMALLINT, FUNCIONARIO SMALLINT)\n"
    "AS BEGIN\n"
    "  FOR SELECT CODIGO, NOME, APELIDO, CPFCNPJ, RGIE, ENDERECO, FONE01, FONE02, EMAIL, PESSOAFISICAJURIDICA,\n"
    "      CLIENTE, FORNECEDOR, FUNCIONARIO FROM PESSOAS\n"
    "      WHERE (NOME LIKE :PARAM OR APELIDO LIKE :PARAM) AND (ATIVO = 1 OR :PARAM_ATIVO = 0) ORDER BY NOME\n"
    "    INTO :CODIGO, :NOME, :APELIDO, :CPFCNPJ, :RGIE, :ENDERECO, :FONE01, :FONE02, :EMAIL,\n"
    "      :PESSOAFISICAJURIDICA, :CLIENTE, :FORNECEDOR, :FUNCIONARIO DO SUSPEND;\n"
    "END",
    "CREATE TABLE OPERACOES_TIPO (ID INTEGER NOT NULL, DESCRICAO VARCHAR(60))",
    "CREATE TABLE OPERACOES (CODIGO INTEGER NOT NULL, DESCRICAO VARCHAR(100), TIPO INTEGER, ATIVO INTEGER)",
    "CREATE TABLE PLANOCONTAG (CODIGO VARCHAR(60) NOT NULL, DESCRICAO VARCHAR(100), TIPO CHAR(1), INCIDE INTEGER)",
    "CREATE TABLE OPERACOES_PLANOG (IDOPERACAO INTEGER, IDPLANOG VARCHAR(60))",
    // Added later from another script: declared ISO8859_1.
    "CREATE TABLE ES_CATEGORIATRABALHADOR (CODIGO VARCHAR(10) CHARACTER SET ISO8859_1, "
    "DESCRICAO VARCHAR(300) CHARACTER SET ISO8859_1)",
    // Declared UTF8.
    "CREATE TABLE BANCO (CODIGO INTEGER, DESCRICAO VARCHAR(60) CHARACTER SET UTF8, EMPRESA INTEGER)",
    "CREATE TABLE AGENDANOMES (ID INTEGER NOT NULL, NOME VARCHAR(100), CIDADETEXTO VARCHAR(100))",
    "CREATE TABLE USUARIOS (CODIGO INTEGER NOT NULL, USUARIO VARCHAR(30), IDPESSOA INTEGER, \"ADMIN\" INTEGER, "
    "ATIVO INTEGER)",
    "CREATE TABLE CHEQUE (ID INTEGER NOT NULL, NOMINAL VARCHAR(255), DOCUMENTO INTEGER, NUMEROCHEQUE INTEGER, "
    "IDEMPRESA INTEGER, TIPO CHAR(1), DATAEMISSAO DATE, DATAVENCIMENTO DATE)",
    "CREATE TABLE BOI_PASTO (ID INTEGER NOT NULL PRIMARY KEY, DESCRICAO VARCHAR(60))",
    "CREATE TABLE BOI_ERA (ID INTEGER NOT NULL PRIMARY KEY, DESCRICAO VARCHAR(60))",
    "CREATE TABLE BOI_LANCAMENTO (ID INTEGER NOT NULL, IDPASTO INTEGER, QUANTIDADE INTEGER, TIPOMOVIMENTO CHAR(2))",
    "CREATE TABLE TRIBUTACAO (CODIGO INTEGER NOT NULL, CST VARCHAR(3), DESCRICAO VARCHAR(100))",
};

// Accented upper-case names, as the site's programs store them.
const char* const kLinhas[] = {
    "INSERT INTO CIDADE VALUES (1, 'CORUMBÁ', 'MS')",
    "INSERT INTO CIDADE VALUES (2, 'SÃO PAULO', 'SP')",
    "INSERT INTO CIDADE VALUES (3, 'CAMPO GRANDE', 'MS')",
    "INSERT INTO PESSOAS (CODIGO, NOME, APELIDO, CPFCNPJ, ENDERECO, CIDADE, IDVENDEDOR, CLIENTE, FORNECEDOR, "
    "FUNCIONARIO, VENDEDOR, ATIVO) VALUES (201, 'JOÃO DA CONCEIÇÃO', 'JOÃOZINHO', '52998224725', 'R', 2, 202, 1, 0, "
    "0, 0, 1)",
    "INSERT INTO PESSOAS (CODIGO, NOME, APELIDO, ENDERECO, CIDADE, CLIENTE, FORNECEDOR, FUNCIONARIO, VENDEDOR, ATIVO) "
    "VALUES (202, 'JOSÉ VENDEDOR', 'ZÉ', 'R', 1, 0, 0, 1, 1, 1)",
    "INSERT INTO OPERACOES_TIPO VALUES (1, 'GERAL')",
    "INSERT INTO OPERACOES VALUES (1, 'PAGAMENTO DE SALÁRIOS', 1, 1)",
    "INSERT INTO OPERACOES VALUES (2, 'VENDA DE GADO', 1, 1)",
    "INSERT INTO PLANOCONTAG VALUES ('2', 'DESPESAS', 'D', 0)",
    "INSERT INTO PLANOCONTAG VALUES ('21', 'DESPESAS DA PECUÁRIA', 'D', 0)",
    "INSERT INTO PLANOCONTAG VALUES ('2101', 'VACINAÇÃO', 'D', 1)",
    "INSERT INTO OPERACOES_PLANOG VALUES (0, '2101')",
    "INSERT INTO ES_CATEGORIATRABALHADOR VALUES ('701', 'CONTRIBUINTE INDIVIDUAL - AUTÔNOMO')",
    "INSERT INTO BANCO VALUES (7, 'CAIXA ECONÔMICA', 0)",
    "INSERT INTO AGENDANOMES VALUES (1, 'JOÃO', 'CORUMBÁ')",
    "INSERT INTO AGENDANOMES VALUES (2, 'ÁLVARO', 'ÁGUA CLARA')",
    "INSERT INTO USUARIOS VALUES (1, 'JOÃO', 201, 1, 1)",
    "INSERT INTO CHEQUE VALUES (1, 'JOSÉ DA BALANÇA', 10, 5, 0, 'P', DATE '2026-03-05', DATE '2026-03-05')",
    "INSERT INTO BOI_PASTO VALUES (1, 'BRAQUIÁRIA')",
    "INSERT INTO BOI_LANCAMENTO VALUES (1, 1, 10, 'IN')",
    "INSERT INTO BOI_ERA VALUES (1, 'ÉPOCA DAS ÁGUAS')",
    "INSERT INTO TRIBUTACAO VALUES (1, '000', 'TRIBUTAÇÃO INTEGRAL')",
};

// The people of the order cases: codes 1 to 150, named so that the
// procedure's order by name is the reverse of the codes, every role on.
constexpr int kPessoasEmOrdem = 150;

// Collects one column's text from each row, keeping the rows' order, so the comparisons below also
// check order. A row without the column contributes whatever Row::str returns for it.
QStringList Coluna(const QList<Row>& linhas, const char* nome) {
  QStringList l;
  for (const Row& r : linhas) l << r.str(QLatin1String(nome));
  return l;
}

// Every search here uses the trCadCheque return kind and changes only the typed text. A null
// QString, as in pessoasEmOrdemDeCodigo, stands for nothing typed.
ContextoBusca Contexto(const QString& texto) {
  ContextoBusca c;
  c.retorno = TTipoRetorno::trCadCheque;
  c.texto = texto;
  return c;
}

}  // namespace

// Shares one database across all the cases: pasta_ supplies the folder, arquivo_ the file inside
// it, and db_ the connection configured for that file.
class TstBancoDoSite : public QObject {
  Q_OBJECT

  std::unique_ptr<TestDb> pasta_;  // only for its folder
  // The TestDb base name plus a suffix, so the file sits beside the helper's own and
  // cleanupTestCase can delete it by name.
  QString arquivo_;
  // Created only after isql has made the file, since configura points at a path that must already
  // exist.
  std::unique_ptr<Database> db_;

 private slots:
  // Creates the database through isql and not through db_, which only configures an existing file.
  // DEFAULT CHARACTER SET NONE is what leaves the text columns without a character set.
  void initTestCase() {
    pasta_ = std::make_unique<TestDb>();
    arquivo_ = pasta_->arquivo() + QStringLiteral(".sitio.fdb");
    const QByteArray saida = Isql("CREATE DATABASE '" + arquivo_.toLocal8Bit() +
                                  "' USER 'SYSDBA' PASSWORD 'masterkey' DEFAULT CHARACTER SET NONE;\n");
    // Shows isql's output when the file is missing, because no other error would explain why the
    // database was not created.
    QVERIFY2(QFile::exists(arquivo_), saida.constData());
    db_ = std::make_unique<Database>(QStringLiteral("sitio"));
    db_->configura(arquivo_, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    for (const char* t : kTabelas) db_->executeDdl(QString::fromUtf8(t));
    // The rows go in under one transaction, and the tables come first, outside it, through
    // executeDdl.
    Transaction tx(*db_);
    for (const char* l : kLinhas) db_->execute(QString::fromUtf8(l));
    // Code c gets name PESSOA (151 - c) with three digits. For example, code 1 becomes PESSOA 150
    // and code 150 becomes PESSOA 001, so sorting by name reverses the code order.
    for (int codigo = 1; codigo <= kPessoasEmOrdem; ++codigo)
      db_->execute(QStringLiteral("INSERT INTO PESSOAS (CODIGO, NOME, APELIDO, ENDERECO, CIDADE, CLIENTE, FORNECEDOR, "
                                  "FUNCIONARIO, TRANSPORTADOR, MOTORISTA, VENDEDOR, ATIVO) "
                                  "VALUES (:C, :N, 'A', 'R', 3, 1, 1, 0, 1, 1, 0, 1)"),
                   {{QStringLiteral("C"), codigo},
                    {QStringLiteral("N"), QStringLiteral("PESSOA %1").arg(kPessoasEmOrdem + 1 - codigo, 3, 10, QLatin1Char('0'))}});
    // Commits before the catalog check and before the cases, which read through db_ outside this
    // transaction.
    tx.commit();
    // The site's columns are as it declared them.
    QCOMPARE(db_->scalar(QStringLiteral("SELECT F.RDB$CHARACTER_SET_ID FROM RDB$RELATION_FIELDS RF "
                                        "INNER JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                        "WHERE RF.RDB$RELATION_NAME = 'CIDADE' AND RF.RDB$FIELD_NAME = 'CIDADE'"))
                 .toInt(),
             0);
  }

  // Drops the Database object before removing the file it was configured with.
  void cleanupTestCase() {
    db_.reset();
    QFile::remove(arquivo_);
  }

  // The search kinds the registries open, typed in lower case without
  // accents: NONE columns read as Latin-1, an ISO8859_1 and a UTF8 column.
  void tiposDeBusca_data() {
    // The expected codes are sorted, and the body sorts its results too, so these rows check which
    // rows come back, not their order.
    QTest::addColumn<TTipoBusca>("tipo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("codigos");
    QTest::newRow("cities") << T::tCidades << "corumba" << QStringList{"1"};
    // With empty text the search returns every city.
    QTest::newRow("cities, empty text") << T::tCidades << "" << QStringList{"1", "2", "3"};
    QTest::newRow("operations") << T::tOperacao << "salarios" << QStringList{"1"};
    // Only 2101's description holds the text. The row still expects 2 and 21, the codes that are
    // its prefixes, even though their descriptions do not match.
    QTest::newRow("management accounts") << T::tContaGerencial << "vacinacao" << QStringList{"2", "21", "2101"};
    // OPERACOES_PLANOG links operation 0 to account 2101, and only that account is expected.
    QTest::newRow("accounts of an operation") << T::tContaGerencialEsp << "vacinacao" << QStringList{"2101"};
    QTest::newRow("worker categories (ISO8859_1)") << T::tCategoriaTrabalhador << "autonomo" << QStringList{"701"};
    QTest::newRow("banks (UTF8)") << T::tBancos << "economica" << QStringList{"7"};
    // Only 202 has VENDEDOR = 1. Person 201 names 202 as IDVENDEDOR but is not a seller.
    QTest::newRow("sellers") << T::tVendedor << "jose" << QStringList{"202"};
  }
  void tiposDeBusca() {
    QFETCH(TTipoBusca, tipo);
    QFETCH(QString, texto);
    QFETCH(QStringList, codigos);
    // ExecutaBusca picks the query for the kind. Sorting the result lets the comparison ignore
    // order.
    QStringList achados = Coluna(ExecutaBusca(*db_, tipo, Contexto(texto)), "CODIGO");
    achados.sort();
    QCOMPARE(achados, codigos);
  }

  // The registries' lists, each with its own pattern of the typed text.
  void listas_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<Params>("params");
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QStringList>("esperados");
    // The limit defaults to 0. Only the first-page row sets one, and it expects no more than its
    // single match.
    const auto pessoas = [](TipoPesquisaPessoa tipo, const QString& texto, int limite = 0) {
      FiltroPessoas f;
      f.tipo = tipo;
      f.texto = texto;
      f.limite = limite;
      return MontaPesquisaPessoas(f);
    };
    // Turns a built query into a row: its SQL and parameters, the column to read, and the values
    // expected in order.
    const auto linha = [](const char* nome, const ConsultaSql& c, const char* chave, const QStringList& esperados) {
      QTest::newRow(nome) << c.sql << c.params << QString::fromLatin1(chave) << esperados;
    };
    using P = TipoPesquisaPessoa;
    // Matches the APELIDO JOÃOZINHO of person 201, typed in lower case without the tilde.
    linha("people, everything", pessoas(P::Tudo, "joaozinho"), "CODIGO", {"201"});
    linha("people, everything, a long text", pessoas(P::Tudo, "joao da conceicao"), "CODIGO", {"201"});
    linha("people, name, first page", pessoas(P::Nome, "conceicao", 50), "CODIGO", {"201"});
    // Finds 201 through its city, code 2, SÃO PAULO, and not through its own columns.
    linha("people, city by its name", pessoas(P::Cidade, "sao paulo"), "CODIGO", {"201"});
    // Matches 201 through its seller: 202's APELIDO is ZÉ.
    linha("people, seller", pessoas(P::Vendedor, "ze"), "CODIGO", {"201"});
    // Unlike the people queries, these parameters already carry the trailing % of a LIKE pattern.
    linha("agenda", {SqlListaAgenda(), {{"PARAM", "alvaro%"}}}, "ID", {"2"});
    linha("agenda, by city", {SqlListaAgenda(), {{"PARAM", "corumba%"}}}, "ID", {"1"});
    // Passed as joa with no %, and it still finds JOÃO, with only active users asked for.
    linha("users", {ConsultasUsuario().sqlLista, {{"PARAM", "joa"}, {"ATIVO", 1}}}, "CODIGO", {"1"});
    const ConsultaCheques cheques =
        ConsultaListaCheques("balanca", 0, TCheque::tpcProprio, QDate(2026, 3, 1), QDate(2026, 3, 31));
    linha("cheques", {cheques.sql, cheques.params}, "ID", {"1"});
    // SALDO comes from BOI_LANCAMENTO: pasture 1 has one entry with QUANTIDADE 10, so its balance
    // is expected to be 10.
    linha("pastures, with balances", {ConsultasReferencia("BOI_PASTO", "IDPASTO").sqlLista, {{"PARAM", "braquiaria%"}}},
          "SALDO", {"10"});
    linha("eras", {ConsultasReferencia("BOI_ERA", nullptr).sqlLista, {{"PARAM", "epoca%"}}}, "ID", {"1"});
  }
  void listas() {
    QFETCH(QString, sql);
    QFETCH(Params, params);
    QFETCH(QString, chave);
    QFETCH(QStringList, esperados);
    // Converts the key to Latin-1 for Coluna. The expected list is compared in order, so a row
    // returned twice or out of order fails.
    QCOMPARE(Coluna(db_->pesquisa(sql, params), chave.toLatin1().constData()), esperados);
  }

  // The lookups that run their own search.
  void outrasPesquisas() {
    // A prefix without the accent, corum, finds CORUMBÁ.
    QCOMPARE(Coluna(CidadesPorNome(*db_, QStringLiteral("corum")), "CODIGO"), QStringList{"1"});
    QCOMPARE(Coluna(PesquisaTributacao(*db_, QStringLiteral("tributacao")), "CODIGO"), QStringList{"1"});
    FiltroPessoas f;
    f.tipo = TipoPesquisaPessoa::Cidade;
    f.texto = QStringLiteral("sao");
    // Resolves the city text to city codes before the query is built. sao matches only SÃO PAULO,
    // code 2.
    const FiltroPessoas preparado = PreparaPesquisaPessoas(*db_, f);
    QCOMPARE(preparado.cidades, std::optional<QList<int>>(QList<int>{2}));
    // The query is built from the prepared filter, so it selects by the resolved codes.
    const ConsultaSql c = MontaPesquisaPessoas(preparado);
    QCOMPARE(Coluna(db_->pesquisa(c.sql, c.params), "CODIGO"), QStringList{"201"});
  }

  // Every person kind lists at most a hundred people, the lowest codes in
  // code order, whatever order the site's procedure returns them in.
  void pessoasEmOrdemDeCodigo_data() {
    QTest::addColumn<TTipoBusca>("tipo");
    QTest::newRow("people") << T::tPessoas;
    QTest::newRow("suppliers") << T::tbFornecedor;
    QTest::newRow("drivers") << T::tbMotorista;
    QTest::newRow("carriers") << T::tbTransportador;
  }
  void pessoasEmOrdemDeCodigo() {
    QFETCH(TTipoBusca, tipo);
    QStringList esperados;
    // 152 people exist in all (1 to 150 plus 201 and 202). Only the hundred lowest codes are
    // expected, even though the procedure would return PESSOA 001, code 150, first.
    for (int codigo = 1; codigo <= 100; ++codigo) esperados << QString::number(codigo);
    QCOMPARE(Coluna(ExecutaBusca(*db_, tipo, Contexto(QString())), "CODIGO"), esperados);
    // "PESSOA 140" to "PESSOA 149": in code order too.
    esperados.clear();
    // Names PESSOA 140 to PESSOA 149 belong to codes 11 down to 2. PESSOA 014 does not start with
    // PESSOA 14, so exactly codes 2 to 11 are expected.
    for (int codigo = 2; codigo <= 11; ++codigo) esperados << QString::number(codigo);
    QCOMPARE(Coluna(ExecutaBusca(*db_, tipo, Contexto(QStringLiteral("PESSOA 14"))), "CODIGO"), esperados);
  }

  // How a comparison is rewritten for the columns it names: by the alias's
  // table (every table a reused alias names), by every table for a column
  // without a qualifier, by any owner for a derived table's; quotes,
  // comments and expressions are left alone.
  void adaptacao_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("adaptado");
    // The cast the rewriting puts around a column whose registered character set is 0. The
    // column's length fills %2.
    const QString latin1 = QStringLiteral("CAST(%1 AS VARCHAR(%2) CHARACTER SET ISO8859_1)");
    QTest::newRow("alias") << "SELECT * FROM CIDADE C WHERE C.CIDADE COLLATE PT_BR LIKE :P"
                           << "SELECT * FROM CIDADE C WHERE " + latin1.arg("C.CIDADE").arg(60) + " COLLATE PT_BR LIKE :P";
    // AGENDA.CIDADE is registered with set 21, and a comparison on it is left untouched.
    QTest::newRow("ISO8859_1 column of the same name")
        << "SELECT * FROM AGENDA A WHERE A.CIDADE COLLATE PT_BR LIKE :P"
        << "SELECT * FROM AGENDA A WHERE A.CIDADE COLLATE PT_BR LIKE :P";
    // The original case of the text is kept inside the cast. Both c and as c are accepted as
    // aliases.
    QTest::newRow("joined, AS, lower case")
        << "select * from pessoas p left join cidade as c on p.cidade = c.codigo where c.cidade collate pt_br like :p"
        << "select * from pessoas p left join cidade as c on p.cidade = c.codigo where " + latin1.arg("c.cidade").arg(60) +
               " collate pt_br like :p";
    QTest::newRow("no qualifier") << "SELECT * FROM CIDADE ORDER BY CIDADE COLLATE PT_BR"
                                  << "SELECT * FROM CIDADE ORDER BY " + latin1.arg("CIDADE").arg(60) + " COLLATE PT_BR";
    // Alias C names CIDADE in one part and AGENDA in the other, so both parts are cast, and each
    // with length 100, the longer of the two registered lengths.
    QTest::newRow("an alias in two parts of a union")
        << "SELECT C.CIDADE FROM CIDADE C WHERE C.CIDADE COLLATE PT_BR = 'A' UNION ALL "
           "SELECT C.CIDADE FROM AGENDA C WHERE C.CIDADE COLLATE PT_BR = 'A'"
        << "SELECT C.CIDADE FROM CIDADE C WHERE " + latin1.arg("C.CIDADE").arg(100) + " COLLATE PT_BR = 'A' UNION ALL "
           "SELECT C.CIDADE FROM AGENDA C WHERE " + latin1.arg("C.CIDADE").arg(100) + " COLLATE PT_BR = 'A'";
    // K owns no registered column, so CIDADE is looked up across all its owners. The expected
    // length, 100, is the longest of the lengths registered for it.
    QTest::newRow("a derived table")
        << "SELECT * FROM (SELECT * FROM CIDADE) K WHERE K.CIDADE COLLATE PT_BR = 'A'"
        << "SELECT * FROM (SELECT * FROM CIDADE) K WHERE " + latin1.arg("K.CIDADE").arg(100) + " COLLATE PT_BR = 'A'";
    // For set 4 the cast is to UTF8, and PT_BR is replaced by UNICODE_CI_AI.
    QTest::newRow("a procedure, a UTF8 column")
        << "SELECT * FROM BUSCA(:P, 1) B WHERE B.NOME COLLATE PT_BR LIKE :P"
        << "SELECT * FROM BUSCA(:P, 1) B WHERE CAST(B.NOME AS VARCHAR(40) CHARACTER SET UTF8) COLLATE UNICODE_CI_AI LIKE :P";
    QTest::newRow("a quoted table")
        << "SELECT * FROM \"SUB-GRUPO\" M WHERE M.CIDADE COLLATE PT_BR LIKE :P"
        << "SELECT * FROM \"SUB-GRUPO\" M WHERE " + latin1.arg("M.CIDADE").arg(20) + " COLLATE PT_BR LIKE :P";
    // The column is matched only where it stands bare before COLLATE. The string, the comment and
    // the UPPER call all stay as they were.
    QTest::newRow("quotes, comments and expressions")
        << "SELECT 'C.CIDADE COLLATE PT_BR' FROM CIDADE C /* C.CIDADE COLLATE PT_BR */ WHERE UPPER(C.CIDADE) COLLATE PT_BR = ''"
        << "SELECT 'C.CIDADE COLLATE PT_BR' FROM CIDADE C /* C.CIDADE COLLATE PT_BR */ WHERE UPPER(C.CIDADE) COLLATE PT_BR = ''";
  }
  void adaptacao() {
    QFETCH(QString, sql);
    QFETCH(QString, adaptado);
    // Registers table, column, character set id and length without reading any catalog, so the
    // expected text depends only on these four entries.
    ColunasTexto c;
    c.adiciona(QStringLiteral("CIDADE"), QStringLiteral("CIDADE"), 0, 60);
    c.adiciona(QStringLiteral("AGENDA"), QStringLiteral("CIDADE"), 21, 100);
    c.adiciona(QStringLiteral("SUB-GRUPO"), QStringLiteral("CIDADE"), 0, 20);
    c.adiciona(QStringLiteral("BUSCA"), QStringLiteral("NOME"), 4, 40);
    QCOMPARE(c.adapta(sql), adaptado);
  }

  // The project's own databases declare every text ISO8859_1: nothing is
  // rewritten there.
  void esquemaProprio() {
    // A fresh database from TestDb and not the site's, which is the point of this check.
    TestDb t;
    auto db = t.conecta(QStringLiteral("proprio"));
    // An empty result from the catalog query means adapta has no column to rewrite in this
    // database.
    QVERIFY(db->select(ColunasTexto::Consulta()).isEmpty());
  }
};

// Runs the slots in declaration order under a QCoreApplication. The moc include that follows is
// needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TstBancoDoSite)
#include "tst_bancodosite.moc"
