// The rights grid on a real X display: each right's title reads whole beside
// the check box laid over its section, and every column shows its title.
#include <QCheckBox>
#include <QHeaderView>
#include <QPixmap>
#include <QTableView>
#include <QtTest>

#include "registries/usuarios/gradedireitos.h"
#include "testsupport/quadrojanela.h"

class XcbDireitos : public QObject {
  Q_OBJECT

 private slots:
  void titulosDosDireitos() {
    GradeDireitos g;
    g.Define({LinhaDireitos{1, QStringLiteral("REBANHO"), QStringLiteral("CADASTRO DE RETIROS"), {true, true, true, true, true, true}},
              LinhaDireitos{2, QStringLiteral("CADASTROS"), QStringLiteral("CADASTRO DE PESSOAS"), {}}});
    g.resize(1300, 400);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QTest::qWait(100);
    QHeaderView* h = g.DBGrid1->horizontalHeader();
    for (int c = 0; c < int(g.titulos.size()); ++c) {
      const int secao = ModeloDireitos::kPrimeiroDireito + c;
      const QString titulo = g.modelo()->headerData(secao, Qt::Horizontal).toString();
      const QCheckBox* caixa = g.titulos[c];
      QVERIFY(caixa->isVisible());
      // The title is centred in its section beside the section's picture (the
      // room kept for the box): it begins to the right of the box.
      const QPixmap figura = g.modelo()->headerData(secao, Qt::Horizontal, Qt::DecorationRole).value<QPixmap>();
      const int texto = h->fontMetrics().horizontalAdvance(titulo);
      const int inicio = h->sectionViewportPosition(secao) + figura.width() + (h->sectionSize(secao) - figura.width() - texto) / 2;
      QVERIFY2(caixa->geometry().right() < inicio, qPrintable(titulo));
    }
    const QStringList problemas = ProblemasDoQuadro(&g);
    QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join(QLatin1Char('\n'))));
  }
};

QTEST_MAIN(XcbDireitos)
#include "xcb_direitos.moc"
