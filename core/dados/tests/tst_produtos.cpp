// The product detail dialog's lists on a small catalogue (variants, similar
// products with and without a brand, stock by company and location with
// the reservations that the options take away), its report request, and the
// product registry's search, information lines and column formats.
#include <QtTest>

#include "core/dados/produtos.h"
#include "testsupport/testdb.h"
#include "testsupport/vendas.h"

Q_DECLARE_METATYPE(OpcoesEstoque)
Q_DECLARE_METATYPE(FiltroProdutos)

namespace {
Money M(const char* t) { return Money::parse(QString::fromLatin1(t)); }

QList<int> Codigos(const QList<Row>& linhas) {
  QList<int> r;
  for (const Row& l : linhas) r << l.toInt(QStringLiteral("CODIGO"));
  return r;
}
}  // namespace

class TstProdutos : public QObject {
  Q_OBJECT

  std::unique_ptr<TestDb> tdb_;
  std::unique_ptr<Database> db_;
  int sal30_ = 0, sal25_ = 0, salVelho_ = 0, bota_ = 0, bota40_ = 0, bota42_ = 0, semVariante_ = 0;

 private slots:
  void initTestCase() {
    tdb_ = std::make_unique<TestDb>();
    db_ = tdb_->conecta(QStringLiteral("produtos"));
    VendasTeste v(*db_);
    const int nutri = v.marca(QStringLiteral("NUTRIPASTO"));
    sal30_ = v.produto(QStringLiteral("SAL MINERAL 30 KG"),
                       {{"MARCA", nutri}, {"CODIGOGERENCIAL", "1001"}, {"PRECO", "95.00"}, {"TIPOPRODUTO", "00"},
                        {"GRUPO", 1}, {"CUSTOVENDA", "70"}, {"CUSTOMEDIO", "68.5"},
                        {"DESCRICAOALONGADA", "SAL PARA BOVINOS DE CORTE"}, {"LOCACAO", "DEPÓSITO A"}});
    sal25_ = v.produto(QStringLiteral("SAL MINERAL 25 KG"), {{"MARCA", 0}, {"CODIGOGERENCIAL", "1000"}, {"TIPOPRODUTO", "00"}});
    salVelho_ = v.produto(QStringLiteral("SAL MINERAL 20 KG"), {{"MARCA", nutri}, {"ATIVO", 0}, {"TIPOPRODUTO", "00"}});
    bota_ = v.produto(QStringLiteral("BOTA"), {{"GRADE_PAI", 1}, {"TIPOPRODUTO", "00"}});
    bota40_ = v.produto(QStringLiteral("BOTA 40"));
    bota42_ = v.produto(QStringLiteral("BOTA 42"));
    semVariante_ = v.produto(QStringLiteral("CHAPÉU"), {{"GRADE_PAI", 1}});
    v.variante(bota_, bota40_, {{"D_COR", "PRETA"}, {"D_TAMANHO", "40"}, {"OBSERVACAO", "CANO MÉDIO"}});
    v.variante(bota_, bota42_, {{"D_COR", "PRETA"}, {"D_TAMANHO", "42"}});
    v.similar(sal30_, sal25_);
    v.similar(sal30_, salVelho_);
    v.estoque(bota40_, 0, QStringLiteral("6"));
    v.estoque(bota40_, 0, QStringLiteral("2"), {{"IDLOCALESTOQUE", 1}});
    v.estoque(bota40_, 1, QStringLiteral("100"));
    v.estoque(bota42_, 0, QStringLiteral("3"));
    v.estoque(sal25_, 0, QStringLiteral("15"));
    v.estoque(sal25_, 1, QStringLiteral("40"));
    v.estoque(sal30_, 0, QStringLiteral("36"),
              {{"VENDASDAV", "5"}, {"VENDASPRE", "1"}, {"VENDASPEDIDO", "2"}, {"VENDASOS", "3"}, {"VENDASSNF", "4"}});
    v.estoque(sal30_, 1, QStringLiteral("12"));
  }

  void grade_data() {
    QTest::addColumn<int>("empresa");
    QTest::addColumn<QList<Money>>("estoques");
    QTest::newRow("company 0, every location") << 0 << QList<Money>{M("8"), M("3")};
    QTest::newRow("company 1") << 1 << QList<Money>{M("100"), Money()};
  }
  void grade() {
    QFETCH(int, empresa);
    QFETCH(QList<Money>, estoques);
    const QList<Row> l = ListaGrade(*db_, bota_, empresa);
    QCOMPARE(Codigos(l), (QList<int>{bota40_, bota42_}));
    QCOMPARE(l[0].str(QStringLiteral("D_COR")), QStringLiteral("PRETA"));
    QCOMPARE(l[0].str(QStringLiteral("D_TAMANHO")), QStringLiteral("40"));
    QCOMPARE(l[0].str(QStringLiteral("OBSERVACAO")), QStringLiteral("CANO MÉDIO"));
    QCOMPARE(l[1].str(QStringLiteral("OBSERVACAO")), QString());
    QCOMPARE((QList<Money>{l[0].money(QStringLiteral("ESTOQUE")), l[1].money(QStringLiteral("ESTOQUE"))}), estoques);
    QVERIFY(ListaGrade(*db_, semVariante_, 0).isEmpty());
  }

  void similares() {
    const QList<Row> l = ListaSimilares(*db_, sal30_, 0);
    QCOMPARE(Codigos(l), (QList<int>{sal25_, salVelho_}));
    // Without a brand it is listed all the same.
    QVERIFY(l[0].isNull(QStringLiteral("MARCA")));
    QCOMPARE(l[0].money(QStringLiteral("ESTOQUE")), M("15"));
    QCOMPARE(l[0].str(QStringLiteral("CODIGOGERENCIAL")), QStringLiteral("1000"));
    // An inactive similar product shows its brand and no stock.
    QCOMPARE(l[1].str(QStringLiteral("MARCA")), QStringLiteral("NUTRIPASTO"));
    QVERIFY(l[1].isNull(QStringLiteral("ESTOQUE")));
    QCOMPARE(ListaSimilares(*db_, sal30_, 1)[0].money(QStringLiteral("ESTOQUE")), M("40"));
    QVERIFY(ListaSimilares(*db_, sal25_, 0).isEmpty());
  }

  void expressaoTotal_data() {
    QTest::addColumn<OpcoesEstoque>("opcoes");
    QTest::addColumn<QString>("expressao");
    QTest::addColumn<Money>("total");  // of SAL 30: 36 in stock, 4 sold without a document, 11 reserved
    QTest::newRow("stock alone") << OpcoesEstoque{} << "(PE.ESTOQUE) AS TOTAL" << M("36");
    QTest::newRow("SN, no reservation") << OpcoesEstoque{true} << "(PE.ESTOQUE + PE.VENDASSNF) AS TOTAL" << M("40");
    QTest::newRow("quotes") << OpcoesEstoque{false, true} << "(PE.ESTOQUE - PE.VENDASDAV) AS TOTAL" << M("31");
    QTest::newRow("everything")
        << OpcoesEstoque{true, true, true, true, true}
        << "(PE.ESTOQUE + PE.VENDASSNF - PE.VENDASDAV - PE.VENDASPRE - PE.VENDASOS - PE.VENDASPEDIDO) AS TOTAL" << M("29");
  }
  void expressaoTotal() {
    QFETCH(OpcoesEstoque, opcoes);
    QTEST(ExpressaoTotalEstoque(opcoes), "expressao");
    const QList<Row> l = ListaEstoque(*db_, sal30_, 0, 0, opcoes);
    QCOMPARE(l.size(), 1);
    QTEST(l[0].money(QStringLiteral("TOTAL")), "total");
    QCOMPARE(l[0].money(QStringLiteral("VENDASDAV")), M("5"));
    QCOMPARE(l[0].money(QStringLiteral("CUSTOMEDIO")), M("68.5"));
  }

  void estoquePorEmpresaELocal() {
    QCOMPARE(ListaEstoque(*db_, sal30_, 1, 0)[0].money(QStringLiteral("ESTOQUE")), M("12"));
    QCOMPARE(ListaEstoque(*db_, bota40_, 0, 1)[0].money(QStringLiteral("ESTOQUE")), M("2"));
    QVERIFY(ListaEstoque(*db_, bota42_, 1, 0).isEmpty());
  }

  void pedidoRelatorio() {
    const PedidoRelatorio p = PedidoEstoqueProdutos(3, 42, 0);
    QCOMPARE(p.modelo, QStringLiteral("estoqueprodutos"));
    QCOMPARE(p.variaveis.size(), 3);
    QCOMPARE(p.variaveis[0].nome, QStringLiteral("EMPRESA"));
    QCOMPARE(p.variaveis[0].valor.toInt(), 3);
    QCOMPARE(p.variaveis[1].nome, QStringLiteral("VAR_IDPRODUTO"));
    QCOMPARE(p.variaveis[1].valor.toInt(), 42);
    QCOMPARE(p.variaveis[2].nome, QStringLiteral("IDFUNCIONARIO"));
  }

  void leProduto() {
    QCOMPARE(LeProduto(*db_, bota_)->toInt(QStringLiteral("GRADE_PAI")), 1);
    QVERIFY(!LeProduto(*db_, 99999));
  }

  void pesquisaCadastro_data() {
    QTest::addColumn<FiltroProdutos>("filtro");
    QTest::addColumn<QString>("esperados");  // product names, in order
    QTest::addColumn<bool>("ordemGerencial");
    FiltroProdutos f;
    f.texto = QStringLiteral("SAL%");
    QTest::newRow("pattern, by management code") << f << "SAL25,SAL30" << true;
    f.limite = 1;
    QTest::newRow("row limit") << f << "SAL25" << true;
    f.limite = 0;
    f.codigoExato = true;
    QTest::newRow("pattern with the exact-code option") << f << "SAL25,SAL30" << true;
    f.texto = QStringLiteral("BOTA%");
    QTest::newRow("variants left out") << f << "BOTA" << true;
    FiltroProdutos d;
    d.modo = FiltroProdutos::Modo::Descricao;
    d.tipoProduto = QStringLiteral("00 - MERCADORIA");
    QTest::newRow("description, any") << d << "SAL30,SAL25,BOTA" << false;
    d.descricao = QStringLiteral("BOVINOS");
    QTest::newRow("long description") << d << "SAL30" << false;
    d.descricao.clear();
    d.grupo = 1;
    QTest::newRow("group") << d << "SAL30" << false;
    d.grupo.reset();
    d.locacao = QStringLiteral("DEPÓSITO");
    QTest::newRow("place") << d << "SAL30" << false;
    d.locacao = QStringLiteral("deposito");
    QTest::newRow("place, without accent nor case") << d << "SAL30" << false;
    FiltroProdutos semAcento;
    semAcento.texto = QStringLiteral("CHAPEU%");
    QTest::newRow("pattern without the accent") << semAcento << "CHAPEU" << true;
  }
  void pesquisaCadastro() {
    QFETCH(FiltroProdutos, filtro);
    QFETCH(QString, esperados);
    QFETCH(bool, ordemGerencial);
    const ConsultaBusca c = MontaPesquisaProdutos(filtro);
    QCOMPARE(c.sql.contains(QStringLiteral("ORDER BY P.CODIGOGERENCIAL")), ordemGerencial);
    const QHash<int, QString> nomes{{sal30_, "SAL30"}, {sal25_, "SAL25"}, {salVelho_, "SAL20"}, {bota_, "BOTA"},
                                    {bota40_, "BOTA40"}, {bota42_, "BOTA42"}, {semVariante_, "CHAPEU"}};
    QStringList achados;
    for (int codigo : Codigos(db_->select(c.sql, c.params))) achados << nomes.value(codigo);
    if (!ordemGerencial) achados.sort();
    QStringList e = esperados.split(QLatin1Char(','));
    if (!ordemGerencial) e.sort();
    QCOMPARE(achados, e);
  }

  void pesquisaPorCodigo() {
    FiltroProdutos f;
    f.codigoExato = true;
    f.texto = QString::number(sal30_);
    const ConsultaBusca c = MontaPesquisaProdutos(f);
    QVERIFY(c.sql.contains(QStringLiteral("P.CODIGO = :PARAM_CODIGO")));
    QVERIFY(!c.sql.contains(QStringLiteral("ORDER BY")));
    QCOMPARE(Codigos(db_->select(c.sql, c.params)), QList<int>{sal30_});
    f.texto = QStringLiteral("1234567890");  // ten characters: no exact-code test
    QVERIFY(!MontaPesquisaProdutos(f).sql.contains(QStringLiteral(":PARAM_CODIGO")));
  }

  void informacoes() {
    const Row p = *LeProduto(*db_, sal30_);
    QCOMPARE(InformacoesProduto(p), (QStringList{QStringLiteral("Descrição Longa: SAL PARA BOVINOS DE CORTE"),
                                                 QStringLiteral("Local: DEPÓSITO A"), QStringLiteral("Aplicação/Outros: ")}));
  }

  void formatos_data() {
    QTest::addColumn<int>("decimais");
    QTest::addColumn<QString>("formato");
    QTest::newRow("0") << 0 << "#0";
    QTest::newRow("1") << 1 << "#,#0.0";
    QTest::newRow("2") << 2 << "#,##0.00";
    QTest::newRow("3") << 3 << "#,###0.000";
    QTest::newRow("4") << 4 << "#,####0.0000";
    QTest::newRow("6") << 6 << "#,####0.0000";
  }
  void formatos() {
    QFETCH(int, decimais);
    QTEST(FormatoDecimais(decimais), "formato");
  }

  void cleanupTestCase() {
    db_.reset();
    tdb_.reset();
  }
};

QTEST_MAIN(TstProdutos)
#include "tst_produtos.moc"
