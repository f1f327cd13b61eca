// The shared list pieces as a user sees them on a real X display: columns
// fitted to their contents and to the grid's width whenever the rows change
// (a width the user dragged stays), rows numbered as shown after sorting,
// and lookup combos in the lists' Portuguese order.
#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

#include "core/dados/utils/apppaths.h"
#include "core/look/ajustaformulario.h"
#include "core/ui/combolookup.h"
#include "core/ui/gradelista.h"
#include "core/ui/modelolinhas.h"
#include "testsupport/testdb.h"

namespace {

const QString kObs = QStringLiteral("OBSERVAÇÃO MUITO LONGA DO LOTE ").repeated(8).trimmed();

// A window with a list grid over a code, a name and a note.
struct Grade {
  QWidget janela;
  QTableView* g = new QTableView(&janela);
  ModeloLinhas* modelo = new ModeloLinhas({{QStringLiteral("CODIGO"), QStringLiteral("CÓDIGO"), ColunaLista::Tipo::Inteiro},
                                           {QStringLiteral("NOME")},
                                           {QStringLiteral("OBS")}},
                                          &janela);
  ListaOrdenada* lista = new ListaOrdenada(&janela);
  explicit Grade(int largura) {
    janela.setObjectName(QStringLiteral("frmGradeTeste"));
    g->setObjectName(QStringLiteral("dbgTeste"));
    (new QVBoxLayout(&janela))->addWidget(g);
    lista->setSourceModel(modelo);
    g->setModel(lista);
    PreparaGradeLista(g);
    janela.resize(largura, 300);
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
  }
  void carrega(const QList<QStringList>& linhas) {
    QList<Row> r;
    int codigo = 0;
    for (const QStringList& l : linhas)
      r << LinhaDe({QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("OBS")}, {++codigo, l.value(0), l.value(1)});
    modelo->DefineLinhas(r);
    QTest::qWait(50);  // the fitting runs in the next turn of the loop
  }
  // The value's width in the grid's font, with the cell's margins.
  int precisa(const QString& texto) const { return g->fontMetrics().horizontalAdvance(texto) + 6; }
  int total() const {
    int t = 0;
    for (int c = 0; c < modelo->columnCount(); ++c) t += g->columnWidth(c);
    return t;
  }
};

}  // namespace

class XcbGradeLista : public QObject {
  Q_OBJECT

 private slots:
  // With room, every title and value shows whole, and no column takes more
  // than it needs; a longer value read later widens its column again.
  void colunasInteirasComEspaco() {
    Grade t(900);
    t.carrega({{QStringLiteral("JOÃO DA SILVA"), QStringLiteral("A")}, {QStringLiteral("ANA"), QStringLiteral("OBS CURTA")}});
    QVERIFY(t.g->columnWidth(1) >= t.precisa(QStringLiteral("JOÃO DA SILVA")));
    QVERIFY(t.g->columnWidth(0) >= t.g->horizontalHeader()->sectionSizeHint(0));
    QVERIFY(t.g->columnWidth(2) < t.precisa(QStringLiteral("OBS CURTA")) + 40);
    const QString longo = QStringLiteral("JOÃO DA SILVA DE ALMEIDA PRADO E CASTRO");
    t.carrega({{longo, QStringLiteral("A")}});
    QVERIFY(t.g->columnWidth(1) >= t.precisa(longo));
  }

  // Without room the widest text gives way and is read whole in its tip; the
  // others stay whole.
  void maisLargaCede() {
    Grade t(700);
    t.carrega({{QStringLiteral("BOI 24-36 MESES NELORE"), kObs}});
    QVERIFY(t.total() <= t.g->viewport()->width());
    QVERIFY(t.g->columnWidth(1) >= t.precisa(QStringLiteral("BOI 24-36 MESES NELORE")));
    QVERIFY(t.g->columnWidth(2) < t.precisa(kObs));
    QCOMPARE(t.lista->index(0, 2).data(Qt::ToolTipRole).toString(), kObs);
  }

  // A saved layout keeps the order, not the fitted widths: a longer value
  // read at a later opening shows whole.
  void layoutSalvoNaoCongelaLarguras() {
    DefinePastaPrograma(TestDb::pastaTemporaria());
    {
      Grade t(900);
      AjustaFormulario(&t.janela);
      t.carrega({{QStringLiteral("ANA"), QStringLiteral("A")}});
      QVERIFY(SalvaGrades(&t.janela));
    }
    Grade t(900);
    AjustaFormulario(&t.janela);
    const QString longo = QStringLiteral("RETIRO BOA VISTA DO CÓRREGO FUNDO");
    t.carrega({{longo, QStringLiteral("A")}});
    QVERIFY(t.g->columnWidth(1) >= t.precisa(longo));
  }

  // A width the user dragged stays through new rows and a new window size.
  void larguraDoUsuarioFica() {
    Grade t(900);
    AjustaFormulario(&t.janela);
    t.carrega({{QStringLiteral("ANA"), QStringLiteral("A")}});
    QHeaderView* h = t.g->horizontalHeader();
    const int divisa = h->sectionViewportPosition(1) + h->sectionSize(1) - 1;
    const QPoint y(0, h->height() / 2);
    QTest::mousePress(h->viewport(), Qt::LeftButton, {}, QPoint(divisa, 0) + y);
    QTest::mouseMove(h->viewport(), QPoint(divisa + 150, 0) + y);
    QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, QPoint(divisa + 150, 0) + y);
    const int arrastada = t.g->columnWidth(1);
    QVERIFY(LarguraDoUsuario(t.g, 1));
    t.carrega({{QStringLiteral("ANA MARIA DA SILVA"), QStringLiteral("B")}});
    t.janela.resize(1100, 300);
    QTest::qWait(50);
    QCOMPARE(t.g->columnWidth(1), arrastada);
  }

  // After a title click the rows keep their numbers 1, 2, 3 from the top.
  void numerosDasLinhas() {
    Grade t(600);
    t.carrega({{QStringLiteral("CARLOS")}, {QStringLiteral("ÁGUA")}, {QStringLiteral("BETO")}});
    t.lista->Ordena(1);
    QCOMPARE(t.lista->index(0, 1).data().toString(), QStringLiteral("ÁGUA"));
    for (int i = 0; i < 3; ++i) QCOMPARE(t.lista->headerData(i, Qt::Vertical).toInt(), i + 1);
  }

  // A lookup combo lists in Portuguese order, as the lists do; the default
  // by key order is still the first row read.
  void ordemDoCombo() {
    ComboLookup c;
    const QStringList campos{QStringLiteral("ID"), QStringLiteral("DESCRICAO")};
    c.carrega({LinhaDe(campos, {1, QStringLiteral("RETIRO SEDE")}), LinhaDe(campos, {2, QStringLiteral("ÁGUA FRIA")}),
               LinhaDe(campos, {3, QStringLiteral("BARRA")}), LinhaDe(campos, {4, QStringLiteral("agua limpa")})});
    QStringList textos;
    for (int i = 0; i < c.count(); ++i) textos << c.itemText(i);
    QCOMPARE(textos, (QStringList{"ÁGUA FRIA", "agua limpa", "BARRA", "RETIRO SEDE"}));
    c.escolhePrimeiraLida();
    QCOMPARE(c.chave(), 1);
    QCOMPARE(c.toolTip(), QStringLiteral("RETIRO SEDE"));
  }
};

QTEST_MAIN(XcbGradeLista)
#include "xcb_gradelista.moc"
