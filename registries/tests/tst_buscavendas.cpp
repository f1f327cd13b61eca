// The sales-side windows reached from the search dialog on the demo
// database, as the program registers them: a product with variants chosen
// for a fiscal document, a document whose items are returned, a client for a
// sales document, a representative and a subgroup for the commission, and an
// empty order tab that takes another's items.
#include <QtTest>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "core/dados/busca/pedidobusca.h"
#include "core/dados/datasetsdocumento.h"
#include "core/dialogobusca/tfrmbuscas.h"
#include "registries/devolucao/tfrmdevolucao.h"
#include "registries/registries.h"
#include "registries/vendas/tfrmcomissaorepresentante.h"
#include "registries/vendas/tfrmconsultacomandas.h"
#include "registries/vendas/tfrmdav.h"
#include "registries/vendas/tfrmsimilares.h"
#include "testsupport/mensagensroteiro.h"
#include "testsupport/sessaoteste.h"
#include "testsupport/testdb.h"

namespace {

using T = TTipoBusca;
using R = TTipoRetorno;

struct Receptor : ReceptorBusca {
  QList<EscolhaFeita> recebidas;
  void RecebeBusca(const EscolhaFeita& e) override { recebidas << e; }
};

// Builds the search dialog for the request, shows it and makes it the active window so the key
// clicks sent later reach it; the caller owns the dialog and it is destroyed when the test
// returns.
std::unique_ptr<TfrmBuscas> Abre(const PedidoBusca& pedido, ReceptorBusca* receptor) {
  auto d = std::make_unique<TfrmBuscas>(nullptr, pedido, receptor);
  d->show();
  QApplication::setActiveWindow(d.get());
  return d;
}

// Chooses the row whose column holds the value, with Enter.
void Escolhe(TfrmBuscas& d, const QString& coluna, const QString& valor) {
  // Looks the value up in the rows as the dialog shows them; when several rows match, the loop
  // keeps the last one.
  const QList<Row> linhas = d.linhasMostradas();
  int linha = -1;
  for (int i = 0; i < linhas.size(); ++i)
    if (linhas[i].str(coluna) == valor) linha = i;
  // On failure QVERIFY2 returns from this function, so no Enter is sent for a value that is not
  // listed.
  QVERIFY2(linha >= 0, qPrintable(coluna + QStringLiteral(" = ") + valor));
  // Walks past hidden columns so the current index lands on a cell the grid shows; the loop
  // expects at least one visible column.
  int c = 0;
  while (d.dbgConsulta->isColumnHidden(c)) ++c;
  d.dbgConsulta->setCurrentIndex(d.dbgConsulta->model()->index(linha, c));
  d.dbgConsulta->setFocus();
  QTest::keyClick(d.dbgConsulta, Qt::Key_Return);
}

// Runs the steps on the modal window of that class once it shows.
template <class Janela>
void NaJanela(std::function<void(Janela&)> passos) {
  // A zero-time single shot runs at the next turn of the event loop, which is the modal window's
  // own loop, so this must be called before the action that opens the window; the lambda keeps its
  // own copy of the steps.
  QTimer::singleShot(0, [passos] {
    auto* j = qobject_cast<Janela*>(QApplication::activeModalWidget());
    // QVERIFY inside the lambda leaves only the lambda, not the test slot.
    QVERIFY(j);
    passos(*j);
    // Closing a window the steps left open ends its modal loop, so the test does not hang on it.
    if (j->isVisible()) j->close();
  });
}

}  // namespace

// All slots share one demo database and one logged-in session, built once; only the document
// datasets are emptied before each test.
class TstBuscaVendas : public QObject {
  Q_OBJECT

  std::unique_ptr<TestDb> demo_;
  std::unique_ptr<SessaoTeste> sessao_;

 private slots:
  void initTestCase() {
    demo_ = std::make_unique<TestDb>(TestDb::Modo::Embutido, true);
    sessao_ = std::make_unique<SessaoTeste>(*demo_);
    sessao_->loga(1);
    // The CONFIG value G_DELAYBUSCAS is zeroed once for the whole run, before the forms are
    // registered.
    Database::main().execute(QStringLiteral("UPDATE CONFIG SET G_DELAYBUSCAS = 0"));
    RegistraFormulariosCadastros();
  }
  // Ends the session before the database it was built on is released.
  void cleanupTestCase() { sessao_.reset(); }
  // Each test starts from empty document datasets, so a count such as the single returned item
  // below comes from that test alone.
  void init() { DatasetsDoDocumento().Limpa(); }

  // The boots have two variants; the second one goes to the document.
  void variante() {
    Receptor receptor;
    auto d = Abre({T::tProdutos, R::trNFProduto, 0, QStringLiteral("BOTA")}, &receptor);
    // Registered before the choice, because Enter on product 3 opens the variants window modally
    // and Escolhe only returns after it closes.
    NaJanela<TfrmSimilares>([](TfrmSimilares& s) {
      QCOMPARE(s.windowTitle(), QStringLiteral("GRADE DE PRODUTOS"));
      QCOMPARE(s.Label1->text(), QStringLiteral("Produto Cod: 3 - BOTA DE BORRACHA"));
      QCOMPARE(s.dbgGrade->model()->rowCount(), 2);
      // Row 1 is the second variant; the receiver then gets the single text "5" for it.
      s.dbgGrade->setCurrentIndex(s.dbgGrade->model()->index(1, 0));
      QTest::keyClick(s.dbgGrade, Qt::Key_Return);
    });
    Escolhe(*d, QStringLiteral("CODIGO"), QStringLiteral("3"));
    QCOMPARE(receptor.recebidas.size(), 1);
    QCOMPARE(receptor.recebidas.first().textos, QStringList{QStringLiteral("5")});
    QVERIFY(!d->isVisible());
  }

  // Leaving the variants with Esc: the search goes on.
  void varianteNenhuma() {
    Receptor receptor;
    auto d = Abre({T::tProdutos, R::trNFProduto, 0, QStringLiteral("BOTA")}, &receptor);
    // Esc leaves the variants window with nothing chosen: the receiver stays empty, the dialog
    // stays open and the focus goes back to the search text.
    NaJanela<TfrmSimilares>([](TfrmSimilares& s) { QTest::keyClick(s.dbgGrade, Qt::Key_Escape); });
    Escolhe(*d, QStringLiteral("CODIGO"), QStringLiteral("3"));
    QVERIFY(receptor.recebidas.isEmpty());
    QVERIFY(d->isVisible());
    QCOMPARE(d->focusWidget(), d->edPesquisa);
  }

  // The demo's purchase: 6 of its 10 sacks are left to return; 3 go back.
  void devolucao() {
    Receptor receptor;
    // An empty search text lists the documents.
    auto d = Abre({T::tDocumentos, R::trDevEntrada, 0, QString()}, &receptor);
    NaJanela<TfrmDevolucao>([](TfrmDevolucao& f) {
      QCOMPARE(f.Label2->text(), QStringLiteral("Documento: 1520"));
      QCOMPARE(f.Itens().size(), 2);
      QCOMPARE(f.Itens()[0].QUANTIDADEANTERIOR, Money::fromInt(6));
      QVERIFY(!f.rgTributacao->isHidden());
      // Three of the six sacks left are typed on the first item, so the line written below keeps a
      // later balance of 6 − 3 = 3.
      f.DigitaQuantidade(0, Money::fromInt(3));
      f.btnConfirma->click();
    });
    Escolhe(*d, QStringLiteral("CODIGO"), QStringLiteral("1"));
    QVERIFY(!d->isVisible());
    // The return window writes the returned item into the document datasets instead of answering
    // the receiver.
    QVERIFY(receptor.recebidas.isEmpty());
    const DatasetsDocumento& doc = DatasetsDoDocumento();
    QCOMPARE(doc.cdsProdutosNF.RecordCount(), 1);
    QCOMPARE(doc.cdsProdutosNF[0].money(QStringLiteral("VALORICMS")), Money::parse(QStringLiteral("51.30")));
    QCOMPARE(doc.cdsProdutosNF[0].money(QStringLiteral("SALDOPOSTERIOR")), Money::fromInt(3));
    QVERIFY(doc.devolucao && doc.devolucao->importou);
  }

  void clienteDoDocumento() {
    DatasetsDocumento& doc = DatasetsDoDocumento();
    // A new NF record gives the chosen client a current row to write NOMEPESSOA into.
    doc.cdsNF.Append();
    MensagensRoteiro msgs;
    // The DAV window is the receiver itself, so the choice fills its fields directly.
    TfrmDAV dav;
    auto d = Abre({T::tPessoas, R::trDAV, 0, QStringLiteral("JOÃO")}, &dav);
    Escolhe(*d, QStringLiteral("CODIGO"), QStringLiteral("1"));
    QCOMPARE(dav.edCodPessoa->text(), QStringLiteral("1"));
    QCOMPARE(dav.edPessoa->text(), QStringLiteral("JOÃO DA SILVA"));
    QCOMPARE(doc.cdsNF.Atual()->str(QStringLiteral("NOMEPESSOA")), QStringLiteral("JOÃO DA SILVA"));
    // The last message shown is the client's note.
    QCOMPARE(msgs.ultimoTexto(), QStringLiteral("PAGA NO DIA 10 DE CADA MÊS"));
    QVERIFY(dav.PagaComissao);
    QVERIFY(!d->isVisible());
  }

  // The representative's 3% of 2.479,80 sold; without the salt subgroup, of
  // the boots alone.
  void comissao() {
    MensagensRoteiro msgs;
    TfrmComissaoRepresentante f;
    auto d = Abre({T::tPessoas, R::trComissaoRepresentante, 0, QStringLiteral("CARLOS")}, &f);
    Escolhe(*d, QStringLiteral("CODIGO"), QStringLiteral("5"));
    QCOMPARE(f.edRepresentante->text(), QStringLiteral("CARLOS PEREIRA REPRESENTAÇÕES LTDA"));
    QCOMPARE(f.edTotal->text(), QStringLiteral("2.479,80"));
    QCOMPARE(f.edPercentual->text(), QStringLiteral("3,00"));
    // 3% of 2.479,80 is 74,394, shown rounded as 74,39.
    QCOMPARE(f.edComissao->text(), QStringLiteral("74,39"));
    // A second dialog answers the same window, now with a subgroup.
    auto s = Abre({T::tProdutoSubGrupo, R::trComissaoRepresentante, 0, QStringLiteral("SAL")}, &f);
    Escolhe(*s, QStringLiteral("ID"), QStringLiteral("1"));
    QCOMPARE(f.edSubGrupo->text(), QStringLiteral("SAL MINERAL"));
    QCOMPARE(f.edTotal->text(), QStringLiteral("179,80"));
    // 3% of 179,80 is 5,394, shown as 5,39.
    QCOMPARE(f.edComissao->text(), QStringLiteral("5,39"));
    QVERIFY(msgs.exibidas.isEmpty());
  }

  // The tab being served moves to empty tab 1.
  void comandas() {
    TfrmConsultaComandas f;
    MontaComandas(f);
    auto* box = f.findChild<QWidget*>(QStringLiteral("gbRackG3"));
    QVERIFY(box);
    ComandaClick(f, box);
    QCOMPARE(f.lbValorTotal->text(), QStringLiteral("Valor Total R$ 308,00"));  // 2 × 80 + 120, and 10%
    MensagensRoteiro msgs;
    auto d = Abre({T::tComandas, R::trConsultaComandas, 0, QString()}, &f);
    Escolhe(*d, QStringLiteral("ID"), QStringLiteral("1"));
    // Widgets removed by the rebuilt tab view are only deleted when deferred deletions run;
    // flushing them lets findChild see the current boxes alone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(f.findChild<QWidget*>(QStringLiteral("gbRackG1")));
    QVERIFY(!f.findChild<QWidget*>(QStringLiteral("gbRackG3")));
    // Tab 1 now carries the person of the tab it took over.
    QCOMPARE(Database::main().scalar(QStringLiteral("SELECT IDPESSOA FROM COMANDAS WHERE ID = 1")).toInt(), 1);
  }
};

QTEST_MAIN(TstBuscaVendas)
#include "tst_buscavendas.moc"
