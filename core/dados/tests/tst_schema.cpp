// The company database made from db/schema.sql: tables, keys assigned by the
// database, seed rows, references that cannot dangle, the procedures.
#include <QtTest>

#include "core/dados/criabanco.h"
#include "testsupport/fazenda.h"
#include "testsupport/testdb.h"

class TstSchema : public QObject {
  Q_OBJECT

 private slots:
  void tabelas() {
    TestDb db;
    auto c = db.conecta(QStringLiteral("tabelas"));
    QStringList existentes;
    for (const Row& r : c->select(QStringLiteral(
             "SELECT TRIM(RDB$RELATION_NAME) AS NOME FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")))
      existentes << r.str(QStringLiteral("NOME"));
    const QStringList esperadas = {
        "SISTEMA", "EMPRESA", "CONFIG", "CIDADE", "ESTADO", "CONFIG_CADASTROS", "USUARIOS", "USUARIOS_CADASTRO",
        "USUARIOS_ESPECIAIS", "CAIXAMOVIMENTO", "JUROS", "BANCO", "PESSOAS", "PLANOVENDA", "PESSOAMETA", "CHEQUE",
        "MOVIMENTO", "AGENDANOMES", "EMAIL_ANEXOS", "BOI_RETIRO", "BOI_PASTO", "BOI_RACA", "BOI_STATUS", "BOI_ERA",
        "BOI_CATEGORIA", "BOI_INVERNADA", "BOI_LANCAMENTO", "BOI_TRANSFERENCIAS", "MARCA", "GRUPO", "SUB-GRUPO",
        "GRUPOIMPRESSAO", "UNIDADES", "NCM", "TRIBUTACAO_ITENS", "PRODUTOS", "PRODUTO_GRADE", "PRODUTO_SIMILAR",
        "PRODUTO_ESTOQUE", "NF", "NF_PRODUTOS", "NF_SERVICOS", "NF_OPERACOES", "NF_FATURA", "NF_FATURA_DAV",
        "NF_DEVOLUCOES", "DEVOLUCAO", "DUPLICATAS", "NF_COMISSAO", "COMISSAO_PRAZO", "COMISSAO_VISTA", "COMANDAS",
        "COMANDASITENS", "COMANDASOPERACOES", "COMANDAABERTURA", "CONFIG_PDV", "CTE_VEICULOS", "CTE_VIAGEM", "CTE_CTE",
        "EQUIPAMENTOS", "RESERVA", "RESERVA_ITENS", "ETIQUETAS", "ES_NATUREZARUBRICA", "PLANOCONTACRFB",
        "ECF_DOCUMENTOSEMITIDOS", "INTEGRIDADE", "DESENVOLVEDORA"};
    for (const QString& t : esperadas) QVERIFY2(existentes.contains(t), qPrintable(t));
  }

  // An omitted key and an explicit NULL both get a key larger than any other.
  void chaves_data() {
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QString>("colunas");
    QTest::addColumn<QString>("valores");
    QTest::newRow("BOI_PASTO") << "BOI_PASTO" << "ID" << "DESCRICAO" << "'P'";
    QTest::newRow("BOI_RETIRO") << "BOI_RETIRO" << "ID" << "DESCRICAO" << "'R'";
    QTest::newRow("BOI_RACA") << "BOI_RACA" << "ID" << "DESCRICAO" << "'R'";
    QTest::newRow("BOI_STATUS") << "BOI_STATUS" << "ID" << "DESCRICAO" << "'S'";
    QTest::newRow("BOI_ERA") << "BOI_ERA" << "ID" << "DESCRICAO" << "'E'";
    QTest::newRow("BOI_CATEGORIA") << "BOI_CATEGORIA" << "ID" << "DESCRICAO, PESOM, UA, SEXO" << "'C', 1, 1, 'M'";
    QTest::newRow("BOI_INVERNADA") << "BOI_INVERNADA" << "ID" << "DESCRICAO, AREA, IDPASTO, IDRETIRO" << "'I', 1, 1, 1";
    QTest::newRow("BOI_LANCAMENTO")
        << "BOI_LANCAMENTO" << "ID"
        << "DATA, HORA, IDRETIRO, IDINVERNADA, IDBASTO, IDCATEGORIA, IDRACA, IDSTATUS, QUANTIDADE, TIPOMOVIMENTO, IDUSUARIO"
        << "CURRENT_DATE, CURRENT_TIME, 1, 1, 1, 1, 1, 1, 1, 'IN', 1";
    QTest::newRow("PESSOAS") << "PESSOAS" << "CODIGO" << "NOME, APELIDO, ENDERECO" << "'N', 'A', 'E'";
    QTest::newRow("USUARIOS") << "USUARIOS" << "CODIGO" << "USUARIO, SENHA, \"ADMIN\"" << "'U', 'X', 'Não'";
    QTest::newRow("CHEQUE") << "CHEQUE" << "ID" << "DOCUMENTO" << "'1'";
    QTest::newRow("MOVIMENTO") << "MOVIMENTO" << "CODIGO" << "DESCRICAO" << "'D'";
    QTest::newRow("CAIXAMOVIMENTO") << "CAIXAMOVIMENTO" << "ID" << "IDCAIXA" << "1";
    QTest::newRow("AGENDANOMES") << "AGENDANOMES" << "ID" << "NOME" << "'N'";
    // The sales side; the demo's documents, products and order tabs are
    // what the child rows name.
    QTest::newRow("MARCA") << "MARCA" << "ID" << "DESCRICAO" << "'M'";
    QTest::newRow("GRUPO") << "GRUPO" << "ID" << "DESCRICAO" << "'G'";
    QTest::newRow("SUB-GRUPO") << "\"SUB-GRUPO\"" << "ID" << "DESCRICAO" << "'S'";
    QTest::newRow("GRUPOIMPRESSAO") << "GRUPOIMPRESSAO" << "ID" << "DESCRICAO" << "'G'";
    QTest::newRow("UNIDADES") << "UNIDADES" << "CODIGO" << "UNIDADE" << "'UN'";
    QTest::newRow("NCM") << "NCM" << "CODIGO" << "NCM" << "'01012100'";
    QTest::newRow("TRIBUTACAO_ITENS") << "TRIBUTACAO_ITENS" << "CODIGO" << "IDTRIBUTACAO" << "1";
    QTest::newRow("PRODUTOS") << "PRODUTOS" << "CODIGO" << "DESCRICAO" << "'P'";
    QTest::newRow("NF") << "NF" << "CODIGO" << "TIPO" << "'ET'";
    QTest::newRow("NF_PRODUTOS") << "NF_PRODUTOS" << "CODIGO" << "IDNF" << "1";
    QTest::newRow("NF_SERVICOS") << "NF_SERVICOS" << "CODIGO" << "IDNF" << "1";
    QTest::newRow("NF_OPERACOES") << "NF_OPERACOES" << "ID" << "IDNF" << "1";
    QTest::newRow("NF_FATURA") << "NF_FATURA" << "ID" << "IDNF, PARCELA" << "1, 1";
    QTest::newRow("NF_FATURA_DAV") << "NF_FATURA_DAV" << "ID" << "IDNF, PARCELA" << "1, 1";
    QTest::newRow("NF_DEVOLUCOES") << "NF_DEVOLUCOES" << "ID" << "IDNF" << "1";
    QTest::newRow("DEVOLUCAO") << "DEVOLUCAO" << "ID" << "IDNFORIGEM, IDNFPRODUTOORIGEM, QUANTIDADESALDO" << "1, 1, 0";
    QTest::newRow("DUPLICATAS") << "DUPLICATAS" << "CODIGO" << "IDNF" << "1";
    QTest::newRow("NF_COMISSAO") << "NF_COMISSAO" << "ID" << "IDNF" << "1";
    QTest::newRow("COMISSAO_PRAZO") << "COMISSAO_PRAZO" << "ID" << "IDNF" << "1";
    QTest::newRow("COMISSAO_VISTA") << "COMISSAO_VISTA" << "ID" << "IDNF" << "1";
    QTest::newRow("COMANDAS") << "COMANDAS" << "ID" << "CODIGO" << "9";
    QTest::newRow("COMANDASITENS") << "COMANDASITENS" << "ID" << "IDCOMANDA, IDPRODUTO" << "1, 1";
    QTest::newRow("COMANDASOPERACOES") << "COMANDASOPERACOES" << "ID" << "IDCOMANDA" << "1";
    QTest::newRow("COMANDAABERTURA") << "COMANDAABERTURA" << "ID" << "IDPRODUTO" << "1";
    QTest::newRow("CTE_VEICULOS") << "CTE_VEICULOS" << "CODIGO" << "PLACA" << "'ABC1234'";
    QTest::newRow("CTE_VIAGEM") << "CTE_VIAGEM" << "CODIGO" << "DESCRICAO" << "'V'";
    QTest::newRow("CTE_CTE") << "CTE_CTE" << "CODIGO" << "DOCUMENTO" << "1";
    QTest::newRow("EQUIPAMENTOS") << "EQUIPAMENTOS" << "CODIGO" << "DESCRICAO" << "'E'";
    QTest::newRow("RESERVA") << "RESERVA" << "ID" << "IDPESSOA" << "1";
    QTest::newRow("RESERVA_ITENS") << "RESERVA_ITENS" << "ID" << "IDRESERVA, IDPRODUTO" << "1, 1";
    QTest::newRow("ETIQUETAS") << "ETIQUETAS" << "ID" << "DESCRICAO" << "'E'";
    QTest::newRow("ECF_DOCUMENTOSEMITIDOS") << "ECF_DOCUMENTOSEMITIDOS" << "ID" << "COO" << "1";
  }
  void chaves() {
    QFETCH(QString, tabela);
    QFETCH(QString, chave);
    QFETCH(QString, colunas);
    QFETCH(QString, valores);
    TestDb db(TestDb::Modo::Embutido, true);
    auto c = db.conecta(QStringLiteral("chaves"));
    const int maior = c->scalar(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(chave, tabela)).toInt();
    const int omitida = c->insertReturning(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                                               .arg(tabela, colunas, valores, chave))
                            .toInt();
    const int nula = c->insertReturning(QStringLiteral("INSERT INTO %1 (%4, %2) VALUES (NULL, %3) RETURNING %4")
                                            .arg(tabela, colunas, valores, chave))
                         .toInt();
    QVERIFY(omitida > maior);
    QVERIFY(nula > omitida);
  }

  void linhasIniciais() {
    TestDb db;
    auto c = db.conecta(QStringLiteral("semente"));
    QCOMPARE(c->scalar(QStringLiteral("SELECT VERSAO || VERSAO_CONSULTA || VERSAO_BANCO FROM SISTEMA")).toString(),
             QStringLiteral("61013"));
    const auto admin = c->selectOne(
        QStringLiteral("SELECT CODIGO, SENHA, \"ADMIN\", ATIVO FROM USUARIOS WHERE USUARIO = 'ADMIN'"));
    QVERIFY(admin.has_value());
    QCOMPARE(admin->str(QStringLiteral("SENHA")), QStringLiteral("736866DB146AF2736E470E1857A976AA"));
    QCOMPARE(admin->str(QStringLiteral("ADMIN")), QStringLiteral("Sim"));
    QCOMPARE(admin->toInt(QStringLiteral("ATIVO")), 1);
    for (int registro : {0, 3, 4, 9, 11})
      QCOMPARE(c->scalar(QStringLiteral("SELECT COUNT(*) FROM USUARIOS_CADASTRO WHERE IDUSUARIOS = 0 AND IDCONFIGCAD = :R"),
                         {{QStringLiteral("R"), registro}})
                   .toInt(),
               1);
    // The configuration row has its own key, which the copy between
    // databases matches on.
    QVERIFY(!c->scalar(QStringLiteral("SELECT ID FROM CONFIG WHERE IDEMPRESA = 0")).isNull());
    // A new site holds no herd.
    QCOMPARE(c->scalar(QStringLiteral("SELECT COUNT(*) FROM BOI_LANCAMENTO")).toInt(), 0);
    QCOMPARE(c->scalar(QStringLiteral("SELECT COUNT(*) FROM BOI_INVERNADA")).toInt(), 0);
  }

  // Rows that movement lines or invernadas use cannot be deleted.
  void referencias_data() {
    QTest::addColumn<QString>("tabela");
    QTest::newRow("retiro") << "BOI_RETIRO";
    QTest::newRow("pasture") << "BOI_PASTO";
    QTest::newRow("invernada") << "BOI_INVERNADA";
    QTest::newRow("category") << "BOI_CATEGORIA";
    QTest::newRow("breed") << "BOI_RACA";
    QTest::newRow("status") << "BOI_STATUS";
  }
  void referencias() {
    QFETCH(QString, tabela);
    TestDb db;
    auto c = db.conecta(QStringLiteral("refs"));
    FazendaTeste f(*c);
    const auto g = f.grupoPadrao();
    f.lanca(QStringLiteral("IN"), 5, g.invernada, g.categoria, g.raca, g.status);
    const int id = c->scalar(QStringLiteral("SELECT MIN(ID) FROM %1").arg(tabela)).toInt();
    QVERIFY_THROWS_EXCEPTION(DbError, c->execute(QStringLiteral("DELETE FROM %1 WHERE ID = :ID").arg(tabela),
                                                 {{QStringLiteral("ID"), id}}));
  }

  // A transfer's link row names its two lines: it goes first, then the lines.
  void transferencia() {
    TestDb db;
    auto c = db.conecta(QStringLiteral("transf"));
    FazendaTeste f(*c);
    const auto g = f.grupoPadrao();
    const int saida = f.lanca(QStringLiteral("TS"), 1, g.invernada, g.categoria, g.raca, g.status);
    const int entrada = f.lanca(QStringLiteral("TE"), 1, g.invernada, g.categoria, g.raca, g.status);
    c->execute(QStringLiteral("INSERT INTO BOI_TRANSFERENCIAS (IDBOILANCAMENTO_O, IDBOILANCAMENTO_D, DATA, HORA, QUANTIDADE) "
                              "VALUES (:O, :D, CURRENT_DATE, CURRENT_TIME, 1)"),
               {{QStringLiteral("O"), saida}, {QStringLiteral("D"), entrada}});
    QVERIFY_THROWS_EXCEPTION(DbError, c->execute(QStringLiteral("DELETE FROM BOI_LANCAMENTO WHERE ID = :ID"),
                                                 {{QStringLiteral("ID"), saida}}));
    c->execute(QStringLiteral("DELETE FROM BOI_TRANSFERENCIAS WHERE IDBOILANCAMENTO_O = :O"), {{QStringLiteral("O"), saida}});
    QCOMPARE(c->execute(QStringLiteral("DELETE FROM BOI_LANCAMENTO WHERE ID IN (:O, :D)"),
                        {{QStringLiteral("O"), saida}, {QStringLiteral("D"), entrada}}),
             2);
  }

  void buscaPessoas() {
    TestDb db;
    auto c = db.conecta(QStringLiteral("pessoas"));
    const int codigo = c->insertReturning(QStringLiteral("INSERT INTO PESSOAS (NOME, APELIDO, ENDERECO, CLIENTE) "
                                                         "VALUES ('JOÃO DA SILVA', 'JOAO', 'RUA A', 1) RETURNING CODIGO"))
                           .toInt();
    c->execute(QStringLiteral("INSERT INTO PESSOAS (NOME, APELIDO, ENDERECO, ATIVO) VALUES ('MARIA', 'M', 'RUA B', 0)"));
    auto busca = [&](const QString& p, int ativo) {
      return c->select(QStringLiteral("SELECT CODIGO, NOME FROM BUSCA_PESSOAS(:P, :A)"),
                       {{QStringLiteral("P"), p}, {QStringLiteral("A"), ativo}});
    };
    QCOMPARE(busca(QStringLiteral("%JOÃO%"), 1).size(), 1);
    QCOMPARE(busca(QString::number(codigo), 1).value(0).str(QStringLiteral("NOME")), QStringLiteral("JOÃO DA SILVA"));
    QCOMPARE(busca(QStringLiteral("%MARIA%"), 1).size(), 0);  // switched off
    QCOMPARE(busca(QStringLiteral("%MARIA%"), 0).size(), 1);
  }

  void scriptDividido() {
    const QStringList cmds = DivideScript(QStringLiteral(
        "-- comentario; com ponto e virgula\nCREATE TABLE A (X INTEGER);\nINSERT INTO A VALUES (';');\n"
        "SET TERM ^ ;\nCREATE PROCEDURE P AS BEGIN EXIT; END^\nSET TERM ; ^\n/* fim; */\n"));
    QCOMPARE(cmds.size(), 3);
    QVERIFY(cmds[1].endsWith(QLatin1String("(';')")));
    QVERIFY(cmds[2].contains(QLatin1String("EXIT; END")));
  }
};

QTEST_GUILESS_MAIN(TstSchema)
#include "tst_schema.moc"
