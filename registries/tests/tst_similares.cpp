// The product detail dialog "Similares" on a small catalogue: each mode's
// caption, list and selection, keys, the stock list with its report (one
// report however fast the button is pressed), and what a failure shows.
#include <QtTest>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "core/dados/datasetsdocumento.h"
#include "core/look/imagemclicavel.h"
#include "registries/vendas/tfrmsimilares.h"
#include "testsupport/ambientejanelas.h"
#include "testsupport/requisitos.h"
#include "testsupport/textopdf.h"
#include "testsupport/vendas.h"

namespace {

// Reads one column of the grid's model as display text, row by row, so a column can be compared as
// a list.
QStringList Coluna(const QTableView* g, int coluna) {
  QStringList r;
  for (int i = 0; i < g->model()->rowCount(); ++i) r << g->model()->index(i, coluna).data().toString();
  return r;
}

// Makes a test database the main one and builds a small catalogue, keeping the generated codes.
struct Catalogo {
  TestDb db;
  int bota = 0, bota40 = 0, bota42 = 0, chapeu = 0, sal30 = 0, sal25 = 0;
  Catalogo() {
    db.defineComoPrincipal();
    VendasTeste v(Database::main());
    const int nutri = v.marca(QStringLiteral("NUTRIPASTO"));
    // Both BOTA and CHAPÉU are GRADE_PAI parents; only BOTA gets variants, so CHAPÉU opens an
    // empty grid.
    bota = v.produto(QStringLiteral("BOTA DE BORRACHA"), {{"GRADE_PAI", 1}});
    bota40 = v.produto(QStringLiteral("BOTA 40"));
    bota42 = v.produto(QStringLiteral("BOTA 42"));
    chapeu = v.produto(QStringLiteral("CHAPÉU"), {{"GRADE_PAI", 1}});
    v.variante(bota, bota40, {{"D_COR", "PRETA"}, {"D_TAMANHO", "40"}});
    v.variante(bota, bota42, {{"D_COR", "PRETA"}, {"D_TAMANHO", "42"}});
    v.estoque(bota40, 0, QStringLiteral("6"));
    // SAL 30 has a brand; SAL 25 has brand 0 and is linked to it as a similar product.
    sal30 = v.produto(QStringLiteral("SAL MINERAL 30 KG"), {{"MARCA", nutri}, {"CUSTOMEDIO", "68.5"}});
    sal25 = v.produto(QStringLiteral("SAL MINERAL 25 KG"), {{"MARCA", 0}, {"PRECO", "80"}});
    v.similar(sal30, sal25);
    // Company 0 holds 36, with 5 in quotes and 4 sold without a document; company 1 holds 12,
    // which the stock mode must leave out.
    v.estoque(sal30, 0, QStringLiteral("36"), {{"VENDASDAV", "5"}, {"VENDASSNF", "4"}});
    v.estoque(sal30, 1, QStringLiteral("12"));
  }
};

}  // namespace

class TstSimilares : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    PreparaAmbienteJanelas(1);
    // Installs the report template that the stock print uses.
    InstalaModelosRelatorio(PastaPrograma(), {QStringLiteral("estoqueprodutos.fr3")});
  }
  void init() { DatasetsDoDocumento().Limpa(); }

  // The variants chosen for a fiscal document: the first row, with Enter,
  // a double click, "&Selecionar" or the picture.
  void gradeParaDocumento_data() {
    QTest::addColumn<QString>("como");
    QTest::newRow("Enter") << "enter";
    QTest::newRow("double click") << "duplo";
    QTest::newRow("button") << "botao";
    QTest::newRow("picture") << "figura";
  }
  void gradeParaDocumento() {
    QFETCH(QString, como);
    Catalogo c;
    TfrmSimilares f;
    // Opened as a query to load the grid, then switched to trNF below so that a selection goes to
    // Destino.produto.
    f.TipoTela = trGradeConsulta;
    QVERIFY(f.AbreTela(c.bota, QStringLiteral("BOTA DE BORRACHA")));
    QCOMPARE(f.windowTitle(), QStringLiteral("GRADE DE PRODUTOS"));
    QCOMPARE(f.Label1->text(), QStringLiteral("Produto Cod: %1 - BOTA DE BORRACHA").arg(c.bota));
    QCOMPARE(Coluna(f.dbgGrade, 0), (QStringList{QString::number(c.bota40), QString::number(c.bota42)}));
    // The stock column shows three decimals: 6 for BOTA 40 and nothing stored for BOTA 42.
    QCOMPARE(Coluna(f.dbgGrade, 1), (QStringList{QStringLiteral("6,000"), QStringLiteral("0,000")}));
    QCOMPARE(f.dbgGrade->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("COR"));
    f.TipoTela = trNF;
    QList<int> recebidos;
    f.Destino.produto = [&](int codigo) { recebidos << codigo; };
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QVERIFY(f.dbgGrade->isVisible() && !f.dbgSimilarNovo->isVisible());
    // On show, the grid takes the focus, so Enter acts on its first row.
    QCOMPARE(QApplication::focusWidget(), f.dbgGrade);
    if (como == QLatin1String("enter"))
      QTest::keyClick(f.dbgGrade, Qt::Key_Return);
    else if (como == QLatin1String("duplo"))
      emit f.dbgGrade->doubleClicked(f.dbgGrade->model()->index(0, 0));
    else if (como == QLatin1String("botao"))
      f.btnSelecionar->click();
    else
      emit f.imSelecionar->clicked();
    // All four ways deliver the first row, BOTA 40, once, and the window closes.
    QCOMPARE(recebidos, QList<int>{c.bota40});
    QVERIFY(!f.isVisible());
  }

  // No variant rows: the focus goes back to the search.
  void gradeVazia() {
    Catalogo c;
    TfrmSimilares f;
    f.TipoTela = trGradeConsulta;
    QVERIFY(f.AbreTela(c.chapeu, QStringLiteral("CHAPÉU")));
    f.TipoTela = trNF;
    int voltas = 0, produtos = 0;
    f.Destino.produto = [&](int) { ++produtos; };
    f.Destino.semProduto = [&] { ++voltas; };
    f.show();
    // With no row to take, semProduto is called once instead of produto.
    f.Seleciona();
    QCOMPARE(voltas, 1);
    QCOMPARE(produtos, 0);
    QVERIFY(!f.isVisible());
  }

  void similares() {
    Catalogo c;
    TfrmSimilares f;
    f.TipoTela = trSimilarConsulta;
    QVERIFY(f.AbreTela(c.sal30, QStringLiteral("SAL MINERAL 30 KG")));
    QCOMPARE(f.windowTitle(), QStringLiteral("SIMILARES"));
    QVERIFY(!f.dbgSimilarNovo->isHidden() && f.dbgGrade->isHidden());
    // The similar product has no brand and is listed.
    QCOMPARE(Coluna(f.dbgSimilarNovo, 3), QStringList{QStringLiteral("SAL MINERAL 25 KG")});
    // The price column shows 80,00.
    QCOMPARE(Coluna(f.dbgSimilarNovo, 4), QStringList{QStringLiteral("80,00")});
    QCOMPARE(Coluna(f.dbgSimilarNovo, 9), QStringList{QString()});
    QCOMPARE(f.dbgSimilarNovo->model()->headerData(7, Qt::Horizontal).toString(), QStringLiteral("PRECO ATACADO"));
    int recebido = 0;
    f.Destino.produto = [&](int codigo) { recebido = codigo; };
    // With no row picked, the first and only similar product, SAL 25, is delivered.
    f.Seleciona();
    QCOMPARE(recebido, c.sal25);
  }

  // The referenced documents: the chosen one's key goes to the current item.
  void chaveExportacao() {
    Catalogo c;
    DatasetsDocumento& d = DatasetsDoDocumento();
    for (const char* chave : {"11111111111111111111111111111111111111111111", "22222222222222222222222222222222222222222222"}) {
      Registro& r = d.cdsNFDev.Append();
      r.define(QStringLiteral("CHAVE"), QString::fromLatin1(chave));
      // The NRE comes from the key's first character: "NRE-1" and "NRE-2".
      r.define(QStringLiteral("NRE"), QStringLiteral("NRE-") + QString::fromLatin1(chave).left(1));
      d.cdsNFDev.Post();
    }
    for (int i = 0; i < 2; ++i) {
      d.cdsProdutosNF.Append().define(QStringLiteral("DESCRICAO"), QStringLiteral("ITEM %1").arg(i));
      d.cdsProdutosNF.Post();
    }
    // The current item, row 0, is the one that receives the key; row 1 must stay untouched.
    d.cdsProdutosNF.DefineRecNo(0);
    TfrmSimilares f;
    f.TipoTela = trChaveExp;
    // Code 0 and an empty name, because this mode lists the referenced documents rather than a
    // product.
    QVERIFY(f.AbreTela(0, QString()));
    QCOMPARE(f.windowTitle(), QStringLiteral("NFE"));
    QCOMPARE(Coluna(f.dbgDev, 0).size(), 2);
    f.dbgDev->setCurrentIndex(f.dbgDev->model()->index(1, 0));
    f.Seleciona();
    QCOMPARE(d.cdsProdutosNF[0].str(QStringLiteral("CHAVEEXPORTA")), QStringLiteral("22222222222222222222222222222222222222222222"));
    QCOMPARE(d.cdsProdutosNF[0].str(QStringLiteral("NRE")), QStringLiteral("NRE-2"));
    QVERIFY(d.cdsProdutosNF[1].isNull(QStringLiteral("CHAVEEXPORTA")));
  }

  void estoqueERelatorio() {
    TRELIX_REQUER_PDFTOTEXT();
    Catalogo c;
    TfrmSimilares f;
    f.TipoTela = trEstoque;
    // Set before AbreTela, which fills the grid.
    f.Estoque.somaSemNota = true;
    QVERIFY(f.AbreTela(c.sal30, QStringLiteral("SAL MINERAL 30 KG")));
    QCOMPARE(f.windowTitle(), QStringLiteral("ESTOQUE"));
    QVERIFY(f.gbSeleciona->isHidden() && !f.btnImprimir->isHidden() && !f.dbgEstoque->isHidden());
    // Company 0's stock only: 36 + 4 sold without a document.
    QCOMPARE(Coluna(f.dbgEstoque, 6), QStringList{QStringLiteral("40,000")});
    QCOMPARE(f.dbgEstoque->model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("CLIENTE"));

    const QString pdf = PastaPrograma() + QStringLiteral("/saida.pdf");
    // Removes any earlier PDF, so the text read below comes from this print.
    QFile::remove(pdf);
    MensagensRoteiro msgs;
    f.btnImprimir->click();
    // On failure, the last message's text and detail are printed.
    QVERIFY2(msgs.exibidas.isEmpty(), qPrintable(msgs.ultimoTexto() + msgs.ultimoDetalhe()));
    const QString texto = TextoPdf(pdf).simplified();
    QVERIFY2(texto.contains(QStringLiteral("ESTOQUE DO PRODUTO")), qPrintable(texto));
    QVERIFY(texto.contains(QStringLiteral("SAL MINERAL 30 KG")));
    QVERIFY(texto.contains(QStringLiteral("36,000")));
    // 36 in stock less the 5 in quotes.
    QVERIFY(texto.contains(QStringLiteral("31,000")));  // available: 36 less 5 in quotes
    QVERIFY(!texto.contains(QStringLiteral("12,000")));  // another company's stock
  }

  // A second press while the report is on screen prints nothing more.
  void relatorioUmaVez() {
    Catalogo c;
    TfrmSimilares f;
    f.TipoTela = trEstoque;
    QVERIFY(f.AbreTela(c.sal30, QStringLiteral("SAL MINERAL 30 KG")));
    MensagensRoteiro msgs;
    int relatorios = 0;
    // An empty PDF path writes no file, and the callback takes the place of showing the report;
    // inside it, both a direct call and a click try to print again.
    Relatorio().DefineSaidaPdfTeste(QString());
    Relatorio().DefineExibicaoTeste([&](QDialog&) {
      ++relatorios;
      f.btnImprimirClick();
      f.btnImprimir->click();
    });
    f.btnImprimir->click();
    // Restores normal showing and the PDF path that estoqueERelatorio reads.
    Relatorio().DefineExibicaoTeste({});
    Relatorio().DefineSaidaPdfTeste(PastaPrograma() + QStringLiteral("/saida.pdf"));
    QCOMPARE(relatorios, 1);
    QVERIFY2(msgs.exibidas.isEmpty(), qPrintable(msgs.ultimoTexto()));
  }

  // An empty stock list prints nothing.
  void semEstoqueSemRelatorio() {
    Catalogo c;
    TfrmSimilares f;
    f.TipoTela = trEstoque;
    QVERIFY(f.AbreTela(c.chapeu, QStringLiteral("CHAPÉU")));
    Relatorio().DefineSaidaPdfTeste(QString());
    int relatorios = 0;
    // CHAPÉU has no stock rows, so the callback must never run.
    Relatorio().DefineExibicaoTeste([&](QDialog&) { ++relatorios; });
    f.btnImprimir->click();
    Relatorio().DefineExibicaoTeste({});
    Relatorio().DefineSaidaPdfTeste(PastaPrograma() + QStringLiteral("/saida.pdf"));
    QCOMPARE(relatorios, 0);
  }

  // A database that cannot be read: the stock mode says why, the others
  // only answer false.
  void falhas_data() {
    QTest::addColumn<int>("modo");
    QTest::addColumn<bool>("mensagem");
    QTest::newRow("stock") << int(trEstoque) << true;
    QTest::newRow("variants") << int(trGradeConsulta) << false;
    QTest::newRow("similar") << int(trSimilarConsulta) << false;
  }
  void falhas() {
    QFETCH(int, modo);
    QFETCH(bool, mensagem);
    // A database whose file does not exist, put into the session for AbreTela.
    Database ausente(QStringLiteral("ausente"));
    ausente.configura(TestDb::pastaTemporaria() + QStringLiteral("/nao_existe.fdb"), QStringLiteral("SYSDBA"),
                      QStringLiteral("x"));
    Sessao s = SessaoAtual();
    s.banco = &ausente;
    DefineSessao(s);
    MensagensRoteiro msgs;
    TfrmSimilares f;
    f.TipoTela = static_cast<TtrTipo>(modo);
    const bool aberta = f.AbreTela(1, QStringLiteral("X"));
    // Taken back out before the checks, because a failing QVERIFY returns early and would leave
    // the broken database in the session.
    s.banco = nullptr;
    DefineSessao(s);
    QVERIFY(!aberta);
    QCOMPARE(msgs.exibidas.size(), mensagem ? 1 : 0);
    if (mensagem) {
      QCOMPARE(msgs.exibidas[0].tipo, ERR_OTHER);
      QCOMPARE(msgs.exibidas[0].texto, QStringLiteral("Não foi possível Enviar a solicitação!"));
      QCOMPARE(msgs.exibidas[0].titulo, QStringLiteral("OPS, ALGO DEU ERRADO!"));
      // The detail carries the database's own error text.
      QVERIFY(!msgs.exibidas[0].detalhe.isEmpty());
    }
  }

  void escFecha() {
    Catalogo c;
    TfrmSimilares f;
    f.TipoTela = trSimilarConsulta;
    QVERIFY(f.AbreTela(c.sal30, QString()));
    int recebidos = 0;
    f.Destino.produto = [&](int) { ++recebidos; };
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    // Esc closes the window without delivering a product.
    QTest::keyClick(f.dbgSimilarNovo, Qt::Key_Escape);
    QVERIFY(!f.isVisible());
    QCOMPARE(recebidos, 0);
  }
};

QTEST_MAIN(TstSimilares)
#include "tst_similares.moc"
