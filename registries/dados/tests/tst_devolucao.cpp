// The returnable items of a document and their copy into the return being
// built: balances after earlier returns, the quantity rule, the proration of
// every tax and value field with ties to even, the referenced access keys,
// and a copy that is whole or absent.
#include <QtTest>

#include "registries/dados/devolucao.h"
#include "testsupport/testdb.h"
#include "testsupport/vendas.h"

namespace {
Money M(const char* t) { return Money::parse(QString::fromLatin1(t)); }
const QString kChave = QStringLiteral("50260811222333000181550010000015201000015206");
}  // namespace

class TstDevolucao : public QObject {
  Q_OBJECT

  std::unique_ptr<TestDb> tdb_;
  std::unique_ptr<Database> db_;
  int nf_ = 0, sal_ = 0, vacina_ = 0, itemSal_ = 0, itemVacina_ = 0;

  // Document 1520 from a supplier: 10 sacks with ICMS 18,00 and 4 vaccines.
  void criaDocumento() {
    tdb_ = std::make_unique<TestDb>();
    db_ = tdb_->conecta(QStringLiteral("devolucao"));
    VendasTeste v(*db_);
    const int fornecedor = v.pessoa(QStringLiteral("AGROPECUÁRIA BOA ESPERANÇA LTDA"), {{"FORNECEDOR", 1}});
    sal_ = v.produto(QStringLiteral("SAL MINERAL 30 KG"),
                     {{"CODIGOPRODUTO", "SAL30"}, {"DESCRICAOALONGADA", "SACO DE 30 KG PARA BOVINOS"}});
    vacina_ = v.produto(QStringLiteral("VACINA AFTOSA"), {{"CODIGOPRODUTO", "VAC50"}});
    nf_ = v.nf(QStringLiteral("ET"), {{"DOCUMENTO", 1520}, {"CHAVENFE", kChave}, {"IDPESSOAS", fornecedor},
                                      {"NOMEPESSOA", "AGROPECUÁRIA BOA ESPERANÇA LTDA"}, {"VALORTOTAL", "1430.000"},
                                      {"VALORFRETE", "12.5"}, {"VALORDESCONTOS_NF", "3"}});
    itemSal_ = v.item(nf_, sal_, QStringLiteral("10"),
                      {{"DESCRICAO", "SAL MINERAL 30 KG"}, {"COD_PRODUTO", "SAL30"}, {"VALORUNITARIO", "95.000"},
                       {"VALORTOTAL", "950.000"}, {"CSTICMS", "000"}, {"UNIDADE", "SC"}, {"ORIGEM_CST", "0"},
                       {"NCM", "25010090"}, {"CSTPIS", "01"}, {"BASEICMS", "950.000"}, {"ALIQUOTAICMS", "18.00"},
                       {"VALORICMS", "18.000"}, {"FRETE", "10.000"}, {"DESCONTOS", "0.001"}, {"VALORIPI", "0.005"}});
    itemVacina_ = v.item(nf_, vacina_, QStringLiteral("4"),
                         {{"DESCRICAO", "VACINA"}, {"VALORUNITARIO", "120.000"}, {"VALORTOTAL", "480.000"},
                          {"CSTICMS", "040"}});
  }

  QList<ItemDevolucao> Itens() { return ItensDevolucao(*db_, nf_, 1520).itens; }

 private slots:
  void init() { criaDocumento(); }
  void cleanup() {
    db_.reset();
    tdb_.reset();
  }

  // 10 sacks: never returned, then 4 returned (6 left), then returned in full.
  void saldos_data() {
    QTest::addColumn<QStringList>("saldos");  // balances recorded by earlier returns of the sacks
    QTest::addColumn<QString>("anterior");    // empty: not offered
    QTest::newRow("never returned") << QStringList{} << "10";
    QTest::newRow("4 returned") << QStringList{"6"} << "6";
    QTest::newRow("4 then 1") << QStringList{"6", "5"} << "5";
    QTest::newRow("returned in full") << QStringList{"6", "0"} << "";
  }
  void saldos() {
    QFETCH(QStringList, saldos);
    QFETCH(QString, anterior);
    VendasTeste v(*db_);
    for (const QString& s : saldos) v.devolucao(nf_, itemSal_, QStringLiteral("1"), s);
    const OrigemDevolucao o = ItensDevolucao(*db_, nf_, 1520);
    QCOMPARE(o.nomePessoa, QStringLiteral("AGROPECUÁRIA BOA ESPERANÇA LTDA"));
    QCOMPARE(o.chave, kChave);
    QVERIFY(o.temItens);
    const ItemDevolucao& vacina = o.itens.last();
    QCOMPARE(vacina.IDNFPRODUTO, itemVacina_);
    QCOMPARE(vacina.QUANTIDADEANTERIOR, M("4"));
    QCOMPARE(o.itens.size(), anterior.isEmpty() ? 1 : 2);
    if (anterior.isEmpty()) return;
    const ItemDevolucao& sal = o.itens.first();
    QCOMPARE(sal.QUANTIDADEANTERIOR, Money::parse(anterior));
    QCOMPARE(sal.QUANTIDADE, Money());
    QCOMPARE(sal.QUANTIDADESALDO, Money::parse(anterior));
    QCOMPARE(sal.IDPRODUTO, sal_);
    QCOMPARE(sal.DESCRICAO, QStringLiteral("SAL MINERAL 30 KG"));
    QCOMPARE(sal.CST, QStringLiteral("000"));
    QCOMPARE(sal.CHAVE, kChave);
    QCOMPARE(sal.DOCUMENTO, 1520);
    QCOMPARE(sal.VALORUNITARIO, M("95"));
    QCOMPARE(sal.VALORTOTAL, M("950"));
  }

  void documentoSemItens() {
    const int vazio = VendasTeste(*db_).nf(QStringLiteral("ET"), {{"DOCUMENTO", 9}});
    const OrigemDevolucao o = ItensDevolucao(*db_, vazio, 9);
    QVERIFY(!o.temItens && o.itens.isEmpty() && o.nomePessoa.isEmpty());
  }

  void quantidade_data() {
    QTest::addColumn<Money>("digitada");
    QTest::addColumn<Money>("quantidade");
    QTest::addColumn<Money>("saldo");
    QTest::newRow("3 of 10") << M("3") << M("3") << M("7");
    QTest::newRow("all 10") << M("10") << M("10") << Money();
    QTest::newRow("12 of 10") << M("12") << M("10") << Money();
    QTest::newRow("negative taken as 0") << M("-1") << Money() << M("10");
    QTest::newRow("a fraction") << M("2.5") << M("2.5") << M("7.5");
  }
  void quantidade() {
    QFETCH(Money, digitada);
    ItemDevolucao i;
    i.QUANTIDADEANTERIOR = M("10");
    DefineQuantidade(i, digitada);
    QTEST(i.QUANTIDADE, "quantidade");
    QTEST(i.QUANTIDADESALDO, "saldo");
  }

  void devolveTudo() {
    QList<ItemDevolucao> itens = Itens();
    DevolveTudo(itens);
    QCOMPARE(itens[0].QUANTIDADE, M("10"));
    QCOMPARE(itens[1].QUANTIDADE, M("4"));
    QCOMPARE(itens[1].QUANTIDADESALDO, Money());
  }

  // 3 of the 10 sacks: every amount of the line prorated to 3/10.
  void copia() {
    QList<ItemDevolucao> itens = Itens();
    DefineQuantidade(itens[0], M("3"));
    DatasetsDocumento d;
    const EntregaDevolucao e = InsereItensDev(*db_, itens, nf_, 1520, TributacaoDevolucao::DosItens, true, d);
    QCOMPARE(d.cdsProdutosNF.RecordCount(), 1);
    const Registro& n = d.cdsProdutosNF[0];
    QCOMPARE(n.money("VALORICMS"), M("5.40"));
    QCOMPARE(n.money("BASEICMS"), M("285"));
    QCOMPARE(n.money("FRETE"), M("3"));
    QCOMPARE(n.money("DESCONTOS"), M("0.0003"));
    QCOMPARE(n.money("VALORIPI"), M("0.0015"));
    QCOMPARE(n.money("VALORPIS"), Money());
    QCOMPARE(n.money("QUANTIDADE"), M("3"));
    QCOMPARE(n.money("VALORUNITARIO"), M("95"));
    QCOMPARE(n.money("VALORTOTAL"), M("285"));
    QCOMPARE(n.money("SALDOANTERIOR"), M("10"));
    QCOMPARE(n.money("SALDOPOSTERIOR"), M("7"));
    QCOMPARE(n.money("ALIQUOTAICMS"), M("18"));
    QCOMPARE(n.str("CSTICMS"), QStringLiteral("000"));
    QCOMPARE(n.str("NCM"), QStringLiteral("25010090"));
    QCOMPARE(n.str("UNIDADE"), QStringLiteral("SC"));
    QCOMPARE(n.str("CSTPIS"), QStringLiteral("01"));
    QCOMPARE(n.toInt("CANCELADA"), 0);
    QCOMPARE(n.str("COD_PRODUTO"), QStringLiteral("SAL30"));
    QCOMPARE(n.toInt("CODIGOPRODUTO"), sal_);
    QCOMPARE(n.str("DESCRICAO"), QStringLiteral("SAL MINERAL 30 KG"));
    QCOMPARE(n.str("CHAVEEXPORTA"), kChave);
    QCOMPARE(n.str("NRE"), QStringLiteral("0"));
    QCOMPARE(n.str("OBSITEM"), QStringLiteral("SACO DE 30 KG PARA BOVINOS"));
    QCOMPARE(n.toInt("IDNFORIGEM"), nf_);
    QCOMPARE(n.toInt("IDNFPRODUTOORIGEM"), itemSal_);
    QCOMPARE(d.cdsNFDev.RecordCount(), 1);
    QCOMPARE(d.cdsNFDev[0].str("CHAVE"), kChave);
    QCOMPARE(d.cdsNFDev[0].toInt("DOCUMENTO"), 1520);
    QVERIFY(e.importou);
    QCOMPARE(e.tributacao, 1);
    QCOMPARE(e.nomePessoa, QStringLiteral("AGROPECUÁRIA BOA ESPERANÇA LTDA"));
    QVERIFY(e.idPessoa);
    QCOMPARE(e.valorTotal, M("1430"));
    QCOMPARE(e.valorFrete, M("12.5"));
    QCOMPARE(e.valorDescontosNF, M("3"));
    QVERIFY(d.devolucao && d.devolucao->importou);
  }

  // Both lines of one document: one referenced key; a second picking of the
  // same document adds none either.
  void chaveUmaVez_data() {
    QTest::addColumn<QString>("chave");
    QTest::addColumn<int>("referencias");
    QTest::newRow("44 characters") << kChave << 1;
    QTest::newRow("43 characters") << kChave.left(43) << 0;
    QTest::newRow("no key") << QString() << 0;
  }
  void chaveUmaVez() {
    QFETCH(QString, chave);
    db_->execute(QStringLiteral("UPDATE NF SET CHAVENFE = :C WHERE CODIGO = :N"), {{"C", chave}, {"N", nf_}});
    QList<ItemDevolucao> itens = Itens();
    DefineQuantidade(itens[0], M("1"));
    DefineQuantidade(itens[1], M("1"));
    DatasetsDocumento d;
    InsereItensDev(*db_, itens, nf_, 1520, TributacaoDevolucao::DaOrigem, false, d);
    InsereItensDev(*db_, itens, nf_, 1520, TributacaoDevolucao::DaOrigem, false, d);
    QCOMPARE(d.cdsProdutosNF.RecordCount(), 4);
    QTEST(d.cdsNFDev.RecordCount(), "referencias");
    QVERIFY(d.cdsProdutosNF[0].str("OBSITEM").isEmpty());  // the long description only when configured
  }

  void nadaEscolhido() {
    DatasetsDocumento d;
    const EntregaDevolucao e = InsereItensDev(*db_, Itens(), nf_, 1520, TributacaoDevolucao::Digitada, true, d);
    QVERIFY(d.cdsProdutosNF.IsEmpty() && d.cdsNFDev.IsEmpty());
    QVERIFY(!e.importou);
    QCOMPARE(e.tributacao, 0);
  }

  // A product no longer in the catalogue keeps the line's code and description.
  void produtoExcluido() {
    db_->execute(QStringLiteral("UPDATE NF_PRODUTOS SET CODIGOPRODUTO = 99999, COD_PRODUTO = 'VELHO' WHERE CODIGO = :I"),
                 {{"I", itemVacina_}});
    QList<ItemDevolucao> itens = Itens();
    DefineQuantidade(itens[1], M("2"));
    DatasetsDocumento d;
    InsereItensDev(*db_, itens, nf_, 1520, TributacaoDevolucao::DosItens, true, d);
    QCOMPARE(d.cdsProdutosNF[0].toInt("CODIGOPRODUTO"), 99999);
    QCOMPARE(d.cdsProdutosNF[0].str("COD_PRODUTO"), QStringLiteral("VELHO"));
    QCOMPARE(d.cdsProdutosNF[0].str("DESCRICAO"), QStringLiteral("VACINA"));
  }

  // A line removed from the origin meanwhile: nothing is appended, not even
  // the lines before it.
  void copiaInteiraOuNenhuma() {
    QList<ItemDevolucao> itens = Itens();
    DefineQuantidade(itens[0], M("3"));
    DefineQuantidade(itens[1], M("1"));
    db_->execute(QStringLiteral("DELETE FROM NF_PRODUTOS WHERE CODIGO = :I"), {{"I", itemVacina_}});
    DatasetsDocumento d;
    d.cdsProdutosNF.Append().define(QStringLiteral("DESCRICAO"), QStringLiteral("JÁ ESTAVA"));
    d.cdsProdutosNF.Post();
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             InsereItensDev(*db_, itens, nf_, 1520, TributacaoDevolucao::DosItens, true, d));
    QCOMPARE(d.cdsProdutosNF.RecordCount(), 1);
    QVERIFY(d.cdsNFDev.IsEmpty());
    QVERIFY(!d.devolucao);
  }
};

QTEST_MAIN(TstDevolucao)
#include "tst_devolucao.moc"
