// The copy between the company database and the working database: documents
// with their lines, fiscal-printer documents and the registry tables, on two
// scratch databases attached in one process and through the server.
#include <QtTest>

#include "core/dados/db/estatisticas.h"
#include "core/dados/sincronia/documentos.h"
#include "core/dados/sincronia/envio.h"
#include "core/dados/sincronia/integridade.h"
#include "core/dados/sincronia/md5registro.h"
#include "core/dados/sincronia/multibase.h"
#include "testsupport/bancoproprio.h"
#include "testsupport/testdb.h"

namespace {

// The two databases of one station: the company's and the one it works on.
struct DoisBancos {
  explicit DoisBancos(TestDb::Modo modo = TestDb::Modo::Embutido)
      : bancoEmpresa(modo), bancoTrabalho(modo), empresa(bancoEmpresa.conecta(QStringLiteral("empresa"))),
        trabalho(bancoTrabalho.conecta(QStringLiteral("trabalho"))) {}
  ResultadoMultiBase sincroniza() { return SincronizaMultiBase(*trabalho, *empresa); }

  TestDb bancoEmpresa, bancoTrabalho;
  std::unique_ptr<Database> empresa, trabalho;
};

// A document and how many lines of each child table it has.
struct Documento {
  int numero = 1;
  QVariant serie = 1;
  int produtos = 0, servicos = 0, operacoes = 0, faturas = 0, devolucoes = 0;
  QString observacao = QStringLiteral("ENTREGA NA FAZENDA SÃO JOÃO");
};

qint64 InsereDocumento(Database& db, const Documento& d) {
  const qint64 nf = db.insertReturning(
                          QStringLiteral("INSERT INTO NF (TIPO, DOCUMENTO, MODELO, SERIE, DATAEMISSAO, NOMEPESSOA, VALORTOTAL, "
                                         "OBSERVACAO, STATUS) VALUES ('SP', :N, '55', :S, '2024-03-05', 'JOSÉ', 100000, :O, 1) "
                                         "RETURNING CODIGO"),
                          {{"N", d.numero}, {"S", d.serie}, {"O", d.observacao}})
                        .toLongLong();
  for (int i = 1; i <= d.produtos; ++i)
    db.execute(QStringLiteral("INSERT INTO NF_PRODUTOS (IDNF, CODIGOPRODUTO, DESCRICAO, QUANTIDADE, VALORUNITARIO, VALORTOTAL) "
                              "VALUES (:NF, :P, :D, :Q, 10.5, 21)"),
               {{"NF", nf}, {"P", 1 + i % 2}, {"D", QStringLiteral("RAÇÃO %1").arg(i)}, {"Q", i}});
  for (int i = 1; i <= d.servicos; ++i)
    db.execute(QStringLiteral("INSERT INTO NF_SERVICOS (IDNF, DESCRICAO, QUANTIDADE, VALORTOTAL) VALUES (:NF, 'FRETE', 1, 50)"),
               {{"NF", nf}});
  for (int i = 1; i <= d.operacoes; ++i)
    db.execute(QStringLiteral("INSERT INTO NF_OPERACOES (IDNF, IDOPERACAO, DESCRICAO, VALORTOTAL) VALUES (:NF, :O, 'DINHEIRO', :V)"),
               {{"NF", nf}, {"O", i}, {"V", 10 * i}});
  for (int i = 1; i <= d.faturas; ++i)
    db.execute(QStringLiteral("INSERT INTO NF_FATURA (IDNF, PARCELA, VENCIMENTO, VALOR) VALUES (:NF, :P, '2024-04-05', 0.005)"),
               {{"NF", nf}, {"P", i}});
  for (int i = 1; i <= d.devolucoes; ++i)
    db.execute(QStringLiteral("INSERT INTO NF_DEVOLUCOES (IDNF, CHAVE) VALUES (:NF, '35240312345678000195550010000000011000000019')"),
               {{"NF", nf}});
  return nf;
}

void InsereProduto(Database& db, int codigo, const QString& descricao) {
  db.execute(QStringLiteral("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, PRECO) VALUES (:C, :D, 12.3456)"),
             {{"C", codigo}, {"D", descricao}});
}

int Conta(Database& db, const QString& sql, const Params& p = {}) { return db.scalar(sql, p).toInt(); }

QList<qint64> Chaves(Database& db, const QString& sql, const Params& p = {}) {
  QList<qint64> r;
  for (const Row& l : db.select(sql, p)) r << l.valores().first().toLongLong();
  return r;
}

const QStringList kFilhos = {"NF_PRODUTOS", "NF_SERVICOS", "NF_OPERACOES", "NF_FATURA", "NF_DEVOLUCOES"};

}  // namespace

class TstMultiBase : public QObject {
  Q_OBJECT

  // The two databases of the row's mode, the station's with a product of its
  // catalogue; none when that mode needs the server and it is not there.
  std::unique_ptr<DoisBancos> bancosDaLinha() {
    QFETCH(int, modo);
    if (modo == int(TestDb::Modo::Servidor) && !TestDb::servidorDisponivel()) return nullptr;
    auto b = std::make_unique<DoisBancos>(TestDb::Modo(modo));
    InsereProduto(*b->trabalho, 1, QStringLiteral("SAL MINERAL"));
    return b;
  }

 private slots:
  // A document arrives whole: its lines under its new code, each with a key
  // and a digest of its own, every INTEGRIDADE row once; the working
  // database's own lines, whose keys the company's lines share, are untouched.
  void documentoComLinhas_data() {
    QTest::addColumn<int>("modo");
    QTest::newRow("two embedded files") << int(TestDb::Modo::Embutido);
    QTest::newRow("through the server") << int(TestDb::Modo::Servidor);
  }
  void documentoComLinhas() {
    const auto bancos = bancosDaLinha();
    if (!bancos) TRELIX_REQUER_SERVIDOR();
    DoisBancos& b = *bancos;
    InsereProduto(*b.trabalho, 2, QStringLiteral("MILHO"));
    const qint64 doTrabalho = InsereDocumento(*b.trabalho, {.numero = 900, .produtos = 3, .operacoes = 2});
    const Documento d{.produtos = 3, .servicos = 1, .operacoes = 2, .faturas = 1, .devolucoes = 1};
    const qint64 antigo = InsereDocumento(*b.empresa, d);

    const ResultadoMultiBase r = b.sincroniza();
    QCOMPARE(r.documentos, 1);

    const auto novo = b.trabalho->selectOne(QStringLiteral("SELECT * FROM NF WHERE DOCUMENTO = 1"));
    QVERIFY(novo);
    const qint64 codigo = novo->toLongLong("CODIGO");
    QVERIFY(codigo != doTrabalho);
    QCOMPARE(novo->str("OBSERVACAO"), d.observacao);
    QCOMPARE(b.trabalho->scalar("SELECT CAST(VALORTOTAL AS VARCHAR(30)) FROM NF WHERE CODIGO = :C", {{"C", codigo}}).toString(),
             QStringLiteral("100000.000"));
    QCOMPARE(novo->toInt("STATUS"), 1);
    for (const QString& t : kFilhos) {
      const QString conta = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDNF = :NF").arg(t);
      QCOMPARE(Conta(*b.trabalho, conta, {{"NF", codigo}}), Conta(*b.empresa, conta, {{"NF", antigo}}));
    }
    QCOMPARE(Conta(*b.trabalho, "SELECT COUNT(*) FROM NF_PRODUTOS WHERE IDNF = :NF", {{"NF", doTrabalho}}), 3);
    QCOMPARE(b.trabalho->scalar("SELECT CAST(VALOR AS VARCHAR(30)) FROM NF_FATURA WHERE IDNF = :NF", {{"NF", codigo}}).toString(),
             QStringLiteral("0.005"));

    const QList<qint64> produtos = Chaves(*b.trabalho, "SELECT CODIGO FROM NF_PRODUTOS WHERE IDNF = :NF ORDER BY CODIGO", {{"NF", codigo}});
    const QList<qint64> operacoes = Chaves(*b.trabalho, "SELECT ID FROM NF_OPERACOES WHERE IDNF = :NF ORDER BY ID", {{"NF", codigo}});
    QCOMPARE(Chaves(*b.trabalho, "SELECT CODID FROM INTEGRIDADE WHERE COD = 'NF'"), QList<qint64>{codigo});
    QCOMPARE(Chaves(*b.trabalho, "SELECT CODID FROM INTEGRIDADE WHERE COD = 'NFP' ORDER BY CODID"), produtos);
    QCOMPARE(Chaves(*b.trabalho, "SELECT CODID FROM INTEGRIDADE WHERE COD = 'NFO' ORDER BY CODID"), operacoes);
    QCOMPARE(Conta(*b.trabalho, "SELECT COUNT(*) FROM INTEGRIDADE"), 1 + 3 + 2);

    // Each line keeps the digest of its own values.
    QSet<QString> digestos;
    for (const QString& t : kFilhos)
      for (const Row& l : b.trabalho->select(QStringLiteral("SELECT * FROM %1 WHERE IDNF = :NF").arg(t), {{"NF", codigo}})) {
        QCOMPARE(l.str("MD5"), MD5Registro(l));
        digestos.insert(l.str("MD5"));
      }
    QCOMPARE(digestos.size(), 3 + 1 + 2 + 1 + 1);
    for (const Row& p : b.trabalho->select("SELECT * FROM PRODUTOS")) QCOMPARE(p.str("MD5"), MD5Registro(p));
    QCOMPARE(b.sincroniza().documentos, 0);
  }

  // A document present in both (number, model and series) is left as it is,
  // even when its contents differ; a document without a series is copied
  // once, not at every run.
  void documentoJaPresente() {
    DoisBancos b;
    InsereDocumento(*b.empresa, {.numero = 10, .produtos = 1});
    InsereDocumento(*b.trabalho, {.numero = 10, .observacao = QStringLiteral("OUTRA")});
    const Documento semSerie{.numero = 11, .serie = QVariant(QMetaType::fromType<int>())};
    InsereDocumento(*b.empresa, semSerie);
    InsereDocumento(*b.empresa, semSerie);  // listed twice there, one document

    QCOMPARE(b.sincroniza().documentos, 1);
    QCOMPARE(b.trabalho->scalar("SELECT OBSERVACAO FROM NF WHERE DOCUMENTO = 10").toString(), QStringLiteral("OUTRA"));
    QCOMPARE(Conta(*b.trabalho, "SELECT COUNT(*) FROM NF_PRODUTOS"), 0);
    QCOMPARE(Conta(*b.trabalho, "SELECT COUNT(*) FROM NF WHERE DOCUMENTO = 11 AND SERIE IS NULL"), 1);
    QCOMPARE(b.sincroniza().documentos, 0);
    QCOMPARE(Conta(*b.trabalho, "SELECT COUNT(*) FROM NF"), 2);
  }

  // A failure after the document's second child table leaves nothing of that
  // document; documents before it stay, and the next run copies it whole.
  void falhaNoMeioDoDocumento() {
    DoisBancos b;
    InsereDocumento(*b.empresa, {.produtos = 2});
    InsereDocumento(*b.empresa, {.numero = 2, .produtos = 2, .servicos = 1, .operacoes = 1, .faturas = 1});
    b.trabalho->executeDdl("CREATE EXCEPTION E_FALHA_TESTE 'falha no meio do documento'");
    b.trabalho->executeDdl("CREATE TRIGGER NF_OPERACOES_FALHA FOR NF_OPERACOES ACTIVE BEFORE INSERT POSITION 5 AS "
                           "BEGIN EXCEPTION E_FALHA_TESTE; END");

    try {
      b.sincroniza();
      QFAIL("the copy went through");
    } catch (const DbError& e) {
      QVERIFY2(e.textoDriver().contains("falha no meio do documento"), qPrintable(e.textoDriver()));
    }
    QCOMPARE(Chaves(*b.trabalho, "SELECT DOCUMENTO FROM NF"), QList<qint64>{1});
    const qint64 primeiroAqui = b.trabalho->scalar("SELECT CODIGO FROM NF").toLongLong();
    QCOMPARE(Conta(*b.trabalho, "SELECT COUNT(*) FROM NF_PRODUTOS WHERE IDNF <> :NF", {{"NF", primeiroAqui}}), 0);
    QCOMPARE(Conta(*b.trabalho, "SELECT COUNT(*) FROM NF_SERVICOS"), 0);
    QCOMPARE(Conta(*b.trabalho, "SELECT COUNT(*) FROM INTEGRIDADE"), 1 + 2);

    b.trabalho->executeDdl("DROP TRIGGER NF_OPERACOES_FALHA");
    QCOMPARE(b.sincroniza().documentos, 1);
    const qint64 segundoAqui = b.trabalho->scalar("SELECT CODIGO FROM NF WHERE DOCUMENTO = 2").toLongLong();
    for (const QString& t : QStringList{"NF_PRODUTOS", "NF_SERVICOS", "NF_OPERACOES", "NF_FATURA"})
      QVERIFY(Conta(*b.trabalho, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDNF = :NF").arg(t), {{"NF", segundoAqui}}) > 0);
    QCOMPARE(Conta(*b.trabalho, "SELECT COUNT(*) FROM NF"), 2);
    QCOMPARE(Conta(*b.trabalho, "SELECT COUNT(*) FROM INTEGRIDADE"), (1 + 2) + (1 + 2 + 1));
  }

  // With nothing new on either side, a second run writes nothing to either
  // database.
  void segundaRodadaNaoGrava_data() { documentoComLinhas_data(); }
  void segundaRodadaNaoGrava() {
    const auto bancos = bancosDaLinha();
    if (!bancos) TRELIX_REQUER_SERVIDOR();
    DoisBancos& b = *bancos;
    InsereProduto(*b.empresa, 1, QStringLiteral("SAL"));
    for (int n = 1; n <= 3; ++n) InsereDocumento(*b.empresa, {.numero = n, .produtos = 2, .operacoes = 1});
    b.empresa->execute("INSERT INTO ECF_DOCUMENTOSEMITIDOS (COO, MD5) VALUES (15, NULL)");
    b.trabalho->execute("INSERT INTO PESSOAS (NOME, APELIDO, ENDERECO) VALUES ('MARIA', 'MARIA', 'RUA A')");
    const EstatisticasConexao inicio = LeEstatisticas(*b.trabalho);
    const ResultadoMultiBase primeira = b.sincroniza();
    QVERIFY((LeEstatisticas(*b.trabalho) - inicio).escritas() > 0);
    QCOMPARE(primeira.documentos, 3);
    QCOMPARE(primeira.emitidos, 1);
    QVERIFY(primeira.enviadas >= 1);

    const EstatisticasConexao empresaAntes = LeEstatisticas(*b.empresa), trabalhoAntes = LeEstatisticas(*b.trabalho);
    const ResultadoMultiBase segunda = b.sincroniza();
    QCOMPARE(segunda.documentos, 0);
    QCOMPARE(segunda.emitidos, 0);
    QCOMPARE(segunda.enviadas, 0);
    QCOMPARE((LeEstatisticas(*b.empresa) - empresaAntes).escritas(), 0);
    QCOMPARE((LeEstatisticas(*b.trabalho) - trabalhoAntes).escritas(), 0);
  }

  // Fiscal-printer documents come in by COO and MD5, a missing MD5 matching
  // a missing MD5; each is recorded under its own new key.
  void documentosEmitidos() {
    DoisBancos b;
    b.trabalho->execute("INSERT INTO ECF_DOCUMENTOSEMITIDOS (COO, MD5) VALUES (1, 'AAA')");
    b.empresa->execute("INSERT INTO ECF_DOCUMENTOSEMITIDOS (COO, MD5) VALUES (1, 'AAA')");
    b.empresa->execute("INSERT INTO ECF_DOCUMENTOSEMITIDOS (COO, MD5, DENOMINACAO) VALUES (1, 'BBB', 'CM')");
    b.empresa->execute("INSERT INTO ECF_DOCUMENTOSEMITIDOS (COO, MD5) VALUES (2, NULL)");
    QCOMPARE(CopiaDocumentosEmitidos(*b.trabalho, *b.empresa), 2);
    QCOMPARE(CopiaDocumentosEmitidos(*b.trabalho, *b.empresa), 0);
    QCOMPARE(Chaves(*b.trabalho, "SELECT CODID FROM INTEGRIDADE WHERE COD = 'EDE' ORDER BY CODID"),
             Chaves(*b.trabalho, "SELECT ID FROM ECF_DOCUMENTOSEMITIDOS WHERE NOT (COO = 1 AND MD5 = 'AAA') ORDER BY ID"));
    QCOMPARE(b.trabalho->scalar("SELECT DENOMINACAO FROM ECF_DOCUMENTOSEMITIDOS WHERE MD5 = 'BBB'").toString(), QStringLiteral("CM"));
  }

  // Registry rows go out by key as they are: at the first comparison a row
  // new here is inserted with its key and one that differs overwrites the
  // company's; a change made here afterwards goes out, a change made there
  // stays.
  void envioDeCadastros() {
    DoisBancos b;
    auto pessoa = [](Database& db, int codigo, const QString& nome) {
      db.execute("UPDATE OR INSERT INTO PESSOAS (CODIGO, NOME, APELIDO, ENDERECO) VALUES (:C, :N, :N, 'RUA A') MATCHING (CODIGO)",
                 {{"C", codigo}, {"N", nome}});
    };
    auto nomeNaEmpresa = [&](int codigo) {
      return b.empresa->scalar("SELECT NOME FROM PESSOAS WHERE CODIGO = :C", {{"C", codigo}}).toString();
    };
    pessoa(*b.trabalho, 500, QStringLiteral("NOVA AQUI"));
    pessoa(*b.trabalho, 7, QStringLiteral("JOÃO"));
    pessoa(*b.empresa, 7, QStringLiteral("JOAO DA EMPRESA"));
    pessoa(*b.trabalho, 8, QStringLiteral("ANA"));
    pessoa(*b.empresa, 8, QStringLiteral("ANA"));

    QCOMPARE(EnviaTabela(*b.trabalho, *b.empresa, "PESSOAS", "CODIGO"), 2);
    QCOMPARE(nomeNaEmpresa(500), QStringLiteral("NOVA AQUI"));
    QCOMPARE(nomeNaEmpresa(7), QStringLiteral("JOÃO"));
    QCOMPARE(nomeNaEmpresa(8), QStringLiteral("ANA"));
    QCOMPARE(EnviaTabela(*b.trabalho, *b.empresa, "PESSOAS", "CODIGO"), 0);

    pessoa(*b.trabalho, 7, QStringLiteral("JOÃO DA SILVA"));   // changed here only
    pessoa(*b.empresa, 8, QStringLiteral("ANA MARIA"));        // changed there only
    pessoa(*b.trabalho, 500, QStringLiteral("NOVA AQUI, MUDOU"));
    pessoa(*b.empresa, 500, QStringLiteral("NOVA, MUDOU LÁ"));  // both changed: the company keeps its own
    QCOMPARE(EnviaTabela(*b.trabalho, *b.empresa, "PESSOAS", "CODIGO"), 1);
    QCOMPARE(nomeNaEmpresa(7), QStringLiteral("JOÃO DA SILVA"));
    QCOMPARE(nomeNaEmpresa(8), QStringLiteral("ANA MARIA"));
    QCOMPARE(nomeNaEmpresa(500), QStringLiteral("NOVA, MUDOU LÁ"));
    QCOMPARE(EnviaTabela(*b.trabalho, *b.empresa, "PESSOAS", "CODIGO"), 0);
    b.empresa->execute("DELETE FROM PESSOAS WHERE CODIGO = 8");  // removed there: stays removed
    QCOMPARE(EnviaTabela(*b.trabalho, *b.empresa, "PESSOAS", "CODIGO"), 0);
    QCOMPARE(Conta(*b.empresa, "SELECT COUNT(*) FROM PESSOAS WHERE CODIGO = 8"), 0);
  }

  // A station's edits made before its first copy (a price and a name) reach
  // the company's database at that first run, and later runs send nothing
  // more; a change then made at the company is kept.
  void edicoesAntesDaPrimeiraCopia_data() { documentoComLinhas_data(); }
  void edicoesAntesDaPrimeiraCopia() {
    const auto bancos = bancosDaLinha();
    if (!bancos) TRELIX_REQUER_SERVIDOR();
    DoisBancos& b = *bancos;
    for (Database* db : {b.empresa.get(), b.trabalho.get()}) {
      db->execute("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, PRECO) VALUES (2, 'MILHO', 10)");
      db->execute("INSERT INTO PESSOAS (CODIGO, NOME, APELIDO, ENDERECO) VALUES (7, 'JOAO', 'JOAO', 'RUA A')");
    }
    b.trabalho->execute("UPDATE PRODUTOS SET PRECO = 12.5 WHERE CODIGO = 2");
    b.trabalho->execute("UPDATE PESSOAS SET NOME = 'JOÃO DA SILVA' WHERE CODIGO = 7");
    auto naEmpresa = [&] {
      return b.empresa->scalar("SELECT CAST(PRECO AS VARCHAR(30)) FROM PRODUTOS WHERE CODIGO = 2").toString() + " " +
             b.empresa->scalar("SELECT NOME FROM PESSOAS WHERE CODIGO = 7").toString();
    };

    QCOMPARE(b.sincroniza().enviadas, 3);  // with product 1, new here
    QCOMPARE(naEmpresa(), QStringLiteral("12.5000 JOÃO DA SILVA"));
    QVERIFY(b.empresa->selectOne("SELECT CODIGO FROM PRODUTOS WHERE CODIGO = 1"));
    QCOMPARE(b.sincroniza().enviadas, 0);

    b.empresa->execute("UPDATE PRODUTOS SET PRECO = 11 WHERE CODIGO = 2");
    QCOMPARE(b.sincroniza().enviadas, 0);
    QCOMPARE(naEmpresa(), QStringLiteral("11.0000 JOÃO DA SILVA"));
  }

  // The copy never switches triggers: one switched off stays off, the others on.
  void gatilhoInativoContinuaInativo() {
    DoisBancos b;
    b.empresa->executeDdl("ALTER TRIGGER PESSOAS_BIU_ATUALIZACAO INACTIVE");
    b.trabalho->execute("INSERT INTO PESSOAS (NOME, APELIDO, ENDERECO) VALUES ('MARIA', 'MARIA', 'RUA A')");
    QVERIFY(b.sincroniza().enviadas >= 1);
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$TRIGGER_INACTIVE = 1");
    QCOMPARE(Conta(*b.empresa, sql), 1);
    QCOMPARE(b.empresa->scalar("SELECT RDB$TRIGGER_INACTIVE FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'PESSOAS_BIU_ATUALIZACAO'").toInt(), 1);
    QCOMPARE(Conta(*b.trabalho, sql), 0);
  }

  // A working database made by the site, without INTEGRIDADE_ENVIO: the copy
  // runs whole, and each registry row goes to the company's database when it
  // differs there, an edit made there included; with nothing new it writes
  // nothing, and it never switches a trigger. Once the table is added as
  // README.md says, an edit made at the company's database is kept.
  void trabalhoSemRegistroDeEnvio() {
    TestDb bancoEmpresa;
    const BancoProprio bancoTrabalho(QString::fromLatin1(kTrabalhoDoSite));
    const auto empresa = bancoEmpresa.conecta("empresa");
    const auto trabalho = bancoTrabalho.conecta("trabalho");
    InsereDocumento(*empresa, {.numero = 40, .produtos = 2, .operacoes = 1});
    auto pessoa = [](Database& db, int codigo, const QString& nome) {
      db.execute("UPDATE OR INSERT INTO PESSOAS (CODIGO, NOME, APELIDO, ENDERECO) VALUES (:C, :N, :N, 'RUA A') MATCHING (CODIGO)",
                 {{"C", codigo}, {"N", nome}});
    };
    auto nomeNaEmpresa = [&](int codigo) {
      return empresa->scalar("SELECT NOME FROM PESSOAS WHERE CODIGO = :C", {{"C", codigo}}).toString();
    };
    pessoa(*trabalho, 7, QStringLiteral("JOÃO"));
    pessoa(*trabalho, 8, QStringLiteral("ANA"));
    pessoa(*empresa, 8, QStringLiteral("ANA"));
    const QString inativos = QStringLiteral("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                                            "AND RDB$TRIGGER_INACTIVE = 1");
    const int inativosAntes = Conta(*empresa, inativos);

    ResultadoMultiBase r = SincronizaMultiBase(*trabalho, *empresa);
    QVERIFY(r.semRegistroDeEnvio);
    QCOMPARE(r.documentos, 1);
    QCOMPARE(Conta(*trabalho, "SELECT COUNT(*) FROM NF_PRODUTOS"), 2);
    QCOMPARE(Conta(*trabalho, "SELECT COUNT(*) FROM INTEGRIDADE"), 1 + 2 + 1);
    QCOMPARE(r.enviadas, 1);
    QCOMPARE(nomeNaEmpresa(7), QStringLiteral("JOÃO"));

    const EstatisticasConexao antes = LeEstatisticas(*empresa);
    r = SincronizaMultiBase(*trabalho, *empresa);
    QCOMPARE(r.documentos + r.enviadas, 0);
    QCOMPARE((LeEstatisticas(*empresa) - antes).escritas(), 0);

    pessoa(*empresa, 7, QStringLiteral("JOAO DA EMPRESA"));
    pessoa(*trabalho, 8, QStringLiteral("ANA MARIA"));
    QCOMPARE(SincronizaMultiBase(*trabalho, *empresa).enviadas, 2);
    QCOMPARE(nomeNaEmpresa(7), QStringLiteral("JOÃO"));
    QCOMPARE(nomeNaEmpresa(8), QStringLiteral("ANA MARIA"));
    QCOMPARE(Conta(*empresa, inativos), inativosAntes);

    // The statement README.md gives for an existing working database.
    trabalho->executeDdl("CREATE TABLE INTEGRIDADE_ENVIO (\n"
                         "  TABELA      VARCHAR(31) CHARACTER SET ISO8859_1 NOT NULL,\n"
                         "  CODID       INTEGER NOT NULL,\n"
                         "  MD5         VARCHAR(32) CHARACTER SET ISO8859_1,\n"
                         "  MD5_EMPRESA VARCHAR(32) CHARACTER SET ISO8859_1,\n"
                         "  CONSTRAINT PK_INTEGRIDADE_ENVIO PRIMARY KEY (TABELA, CODID))");
    r = SincronizaMultiBase(*trabalho, *empresa);
    QVERIFY(!r.semRegistroDeEnvio);
    QCOMPARE(r.enviadas, 0);
    pessoa(*empresa, 7, QStringLiteral("JOAO DA EMPRESA"));
    QCOMPARE(SincronizaMultiBase(*trabalho, *empresa).enviadas, 0);
    QCOMPARE(nomeNaEmpresa(7), QStringLiteral("JOAO DA EMPRESA"));
  }

  // Digests of a table's rows that lack one; a digest that cannot be stored
  // is an error, not a success.
  void gravaMD5Tabela() {
    TestDb banco;
    auto db = banco.conecta(QStringLiteral("md5"));
    InsereProduto(*db, 1, QStringLiteral("SAL"));
    InsereProduto(*db, 2, QStringLiteral("MILHO"));
    db->execute("UPDATE PRODUTOS SET MD5 = 'X' WHERE CODIGO = 2");
    QVERIFY(GravaMD5Tabela(*db, "PRODUTOS", "CODIGO", 0));
    const Row p1 = *db->selectOne("SELECT * FROM PRODUTOS WHERE CODIGO = 1");
    QCOMPARE(p1.str("MD5"), MD5Registro(p1));
    QCOMPARE(db->scalar("SELECT MD5 FROM PRODUTOS WHERE CODIGO = 2").toString(), QStringLiteral("X"));
    QVERIFY(!GravaMD5Tabela(*db, "PRODUTOS", "CODIGO", 0));
    QVERIFY(GravaMD5Tabela(*db, "PRODUTOS", "CODIGO", 2));
    QVERIFY(!GravaMD5Tabela(*db, "PRODUTOS", "CODIGO", 3));

    db->executeDdl("CREATE EXCEPTION E_SEM_MD5 'digesto recusado'");
    db->executeDdl("CREATE TRIGGER PRODUTOS_SEM_MD5 FOR PRODUTOS ACTIVE BEFORE UPDATE POSITION 5 AS BEGIN EXCEPTION E_SEM_MD5; END");
    db->execute("INSERT INTO PRODUTOS (CODIGO, DESCRICAO) VALUES (3, 'SOJA')");
    QVERIFY_THROWS_EXCEPTION(DbError, GravaMD5Tabela(*db, "PRODUTOS", "CODIGO", 3));
  }
};

QTEST_GUILESS_MAIN(TstMultiBase)
#include "tst_multibase.moc"
