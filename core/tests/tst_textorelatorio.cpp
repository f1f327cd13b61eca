// Text in reports: the families a template names print with the system's own
// choice, without ligatures; a line that does not fit is left out rather than
// written where no one sees it; a stretched band grows and moves what lies
// below a grown text; ShrinkToFit shrinks a text into its place.
#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>

#include "core/relatorios/fontes.h"
#include "core/relatorios/modelo.h"
#include "core/relatorios/motor.h"
#include "core/relatorios/paginas.h"
#include "testsupport/requisitos.h"
#include "testsupport/textopdf.h"

namespace {

rel::RelatorioPronto Prepara(const QString& bandas) {
  const QString xml = QStringLiteral("<TfrxReport><TfrxReportPage Name=\"Page1\" LeftMargin=\"0\" TopMargin=\"0\">%1"
                                     "</TfrxReportPage></TfrxReport>")
                          .arg(bandas);
  const rel::Modelo m = rel::LeModelo(xml.toUtf8(), QStringLiteral("teste.fr3"));
  return rel::PreparaRelatorio(m, {}, {});
}

QString TextoPdf(const rel::RelatorioPronto& r) {
  static QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("t.pdf"));
  rel::EscrevePdf(r, pdf);
  return TextoPdf(pdf, QStringLiteral("-raw")).simplified();
}

const rel::ItemPagina& Item(const rel::RelatorioPronto& r, const QString& texto) {
  for (const rel::ItemPagina& it : r.paginas.first().itens)
    if (it.texto == texto) return it;
  static rel::ItemPagina nenhum;
  return nenhum;
}

const QString kLonga = QStringLiteral("INVERNADA DO CÓRREGO FUNDO DA SANTA RITA DE CÁSSIA");

}  // namespace

class TstTextoRelatorio : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    TRELIX_REQUER_PDFTOTEXT();
  }

  void familias_data() {
    QTest::addColumn<QString>("modelo");
    QTest::addColumn<QString>("impressa");
    QTest::newRow("Arial") << "Arial" << "Liberation Sans";
    QTest::newRow("case and blanks") << " arial " << "Liberation Sans";
    QTest::newRow("Times New Roman") << "Times New Roman" << "Liberation Serif";
    QTest::newRow("Courier New") << "Courier New" << "Liberation Mono";
    QTest::newRow("Tahoma") << "Tahoma" << "Liberation Sans";
    QTest::newRow("DejaVu Sans") << "DejaVu Sans" << "DejaVu Sans";
    QTest::newRow("unknown") << "Família Nenhuma" << "Liberation Sans";
  }
  void familias() {
    QFETCH(QString, modelo);
    QFETCH(QString, impressa);
    QCOMPARE(rel::FamiliaImpressa(modelo), impressa);
    QCOMPARE(QFontInfo(rel::FonteRelatorio(modelo, 10)).family(), impressa);
  }

  // "fi" and "fl" are written as letters, in every family the templates use.
  void semLigaduras_data() {
    QTest::addColumn<QString>("familia");
    for (const char* f : {"Arial", "DejaVu Sans", "Times New Roman", "Courier New"}) QTest::newRow(f) << f;
  }
  void semLigaduras() {
    QFETCH(QString, familia);
    const rel::RelatorioPronto r = Prepara(QStringLiteral(
        "<TfrxReportTitle Name=\"T\" Height=\"40\"><TfrxMemoView Name=\"M\" Left=\"0\" Top=\"0\" Width=\"700\" Height=\"20\" "
        "Font.Name=\"%1\" Text=\"Saldo ao fim do período, afinal fluxo\"/></TfrxReportTitle>").arg(familia));
    QVERIFY2(TextoPdf(r).contains(QStringLiteral("Saldo ao fim do período, afinal fluxo")), qPrintable(TextoPdf(r)));
  }

  // A band that does not stretch shows the lines that fit and writes no other.
  void linhaQueNaoCabe() {
    const rel::RelatorioPronto r = Prepara(QStringLiteral(
        "<TfrxReportTitle Name=\"T\" Height=\"40\"><TfrxMemoView Name=\"M\" Left=\"0\" Top=\"0\" Width=\"120\" Height=\"18\" "
        "Text=\"%1\"/><TfrxMemoView Name=\"N\" Left=\"200\" Top=\"0\" Width=\"60\" Height=\"18\" WordWrap=\"False\" "
        "Text=\"ABCDEFGHIJKLMNOPQRSTUVWXYZ\"/></TfrxReportTitle>").arg(kLonga));
    const rel::ItemPagina& m = Item(r, kLonga);
    QVERIFY(m.linhas.size() > 1);
    const QString texto = TextoPdf(r);
    QVERIFY2(texto.startsWith(m.linhas.first().texto), qPrintable(texto));
    QVERIFY2(!texto.contains(m.linhas.last().texto), qPrintable(texto));
    QVERIFY2(texto.contains(QStringLiteral("ABCDE")) && !texto.contains(QStringLiteral("XYZ")), qPrintable(texto));
  }

  // A stretched band: the text grows to show every line, the cell beside it
  // grows with its row, what lies below moves down and the band grows.
  void bandaEsticada() {
    const rel::RelatorioPronto r = Prepara(QStringLiteral(
        "<TfrxMasterData Name=\"D\" Height=\"50\" Stretched=\"True\">"
        "<TfrxMemoView Name=\"M\" Left=\"0\" Top=\"0\" Width=\"120\" Height=\"18\" Text=\"%1\"/>"
        "<TfrxMemoView Name=\"L\" Left=\"130\" Top=\"0\" Width=\"100\" Height=\"18\" Frame.Typ=\"15\" Text=\"AO LADO\"/>"
        "<TfrxMemoView Name=\"B\" Left=\"0\" Top=\"24\" Width=\"300\" Height=\"18\" Text=\"EMBAIXO\"/>"
        "<TfrxLineView Name=\"V\" Left=\"300\" Top=\"0\" Width=\"0\" Height=\"50\"/>"
        "</TfrxMasterData>"
        "<TfrxMasterData Name=\"D2\" Height=\"20\"><TfrxMemoView Name=\"P\" Left=\"0\" Top=\"0\" Width=\"300\" Height=\"18\" "
        "Text=\"PROXIMA\"/></TfrxMasterData>").arg(kLonga));
    const rel::ItemPagina& m = Item(r, kLonga);
    const double cresceu = m.ret.height() - 18;
    QVERIFY(m.linhas.size() > 1);
    QVERIFY(cresceu > 10);
    QCOMPARE(Item(r, QStringLiteral("AO LADO")).ret.height(), m.ret.height());
    QCOMPARE(Item(r, QStringLiteral("EMBAIXO")).ret.top(), 24 + cresceu);
    QCOMPARE(Item(r, QStringLiteral("PROXIMA")).ret.top(), 50 + cresceu);
    for (const rel::ItemPagina& it : r.paginas.first().itens)
      if (it.tipo == rel::ItemPagina::Tipo::Linha) QCOMPARE(it.linha.y2() - it.linha.y1(), 50 + cresceu);
    QVERIFY2(TextoPdf(r).contains(kLonga), qPrintable(TextoPdf(r)));
  }

  // ShrinkToFit: the whole text in its place, in a smaller font.
  void encolhe_data() {
    QTest::addColumn<QString>("quebra");
    QTest::newRow("one line") << "False";
    QTest::newRow("word-wrapped") << "True";
  }
  void encolhe() {
    QFETCH(QString, quebra);
    const rel::RelatorioPronto r = Prepara(QStringLiteral(
        "<TfrxReportTitle Name=\"T\" Height=\"40\"><TfrxMemoView Name=\"M\" Left=\"0\" Top=\"0\" Width=\"250\" Height=\"30\" "
        "Font.Size=\"12\" ShrinkToFit=\"True\" WordWrap=\"%2\" Text=\"%1\"/></TfrxReportTitle>").arg(kLonga, quebra));
    const rel::ItemPagina& m = Item(r, kLonga);
    QVERIFY(m.fonte.pointSizeF() < 12);
    QVERIFY(m.fonte.pointSizeF() >= 4);
    QCOMPARE(m.ret.height(), 30.0);
    QVERIFY2(TextoPdf(r).contains(kLonga), qPrintable(TextoPdf(r)));
  }
};

QTEST_MAIN(TstTextoRelatorio)
#include "tst_textorelatorio.moc"
