// Report engine against Qt's own text document: a 10,000-row list (one line
// per row, page header and footer with page numbers, a total) written to PDF,
// each in alternating rounds. Prints both median times and the median ratio
// against its goal, and exits with 1 when the ratio misses it. Run with
// QT_QPA_PLATFORM=offscreen.
#include <QApplication>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QAbstractTextDocumentLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <cstdio>

#include "comum.h"
#include "core/relatorios/dados.h"
#include "core/relatorios/modelo.h"
#include "core/relatorios/motor.h"
#include "core/relatorios/paginas.h"

namespace {

constexpr int kLinhas = 10000;
// The goal: the engine takes at most half the document's time (a fifth when
// first measured).
constexpr double kMeta = 0.5;

const char* const kModelo = R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport>
  <TfrxReportPage Name="Page1" PaperWidth="210" PaperHeight="297" LeftMargin="10" RightMargin="10" TopMargin="10" BottomMargin="10">
    <TfrxPageHeader Name="PageHeader1" Height="22">
      <TfrxMemoView Name="h1" Left="0" Top="0" Width="80" Height="20" Font.Style="1" Frame.Typ="12" Text="CÓDIGO"/>
      <TfrxMemoView Name="h2" Left="80" Top="0" Width="438" Height="20" Font.Style="1" Frame.Typ="12" Text="DESCRIÇÃO"/>
      <TfrxMemoView Name="h3" Left="518" Top="0" Width="100" Height="20" Font.Style="1" Frame.Typ="12" HAlign="haCenter" Text="DATA"/>
      <TfrxMemoView Name="h4" Left="618" Top="0" Width="100" Height="20" Font.Style="1" Frame.Typ="12" HAlign="haRight" Text="VALOR"/>
    </TfrxPageHeader>
    <TfrxMasterData Name="MasterData1" Height="17" DataSetName="L">
      <TfrxMemoView Name="d1" Left="0" Top="0" Width="80" Height="17" Text="[L.&quot;ID&quot;]"/>
      <TfrxMemoView Name="d2" Left="80" Top="0" Width="438" Height="17" Text="[L.&quot;DESCRICAO&quot;]"/>
      <TfrxMemoView Name="d3" Left="518" Top="0" Width="100" Height="17" HAlign="haCenter" Text="[L.&quot;DATA&quot;]"/>
      <TfrxMemoView Name="d4" Left="618" Top="0" Width="100" Height="17" HAlign="haRight" DisplayFormat.FormatStr="#,##0.00" Text="[L.&quot;VALOR&quot;]"/>
    </TfrxMasterData>
    <TfrxFooter Name="Footer1" Height="22">
      <TfrxMemoView Name="t" Left="418" Top="2" Width="300" Height="18" Font.Style="1" HAlign="haRight" Frame.Typ="4"
                    DisplayFormat.FormatStr="#,##0.00" Text="Total: [SUM(&lt;L.&quot;VALOR&quot;&gt;)]"/>
    </TfrxFooter>
    <TfrxPageFooter Name="PageFooter1" Height="20">
      <TfrxMemoView Name="p" Left="418" Top="2" Width="300" Height="16" Font.Size="8" HAlign="haRight"
                    Text="Página [&lt;Page#&gt;] de [&lt;TotalPages#&gt;]"/>
    </TfrxPageFooter>
  </TfrxReportPage>
</TfrxReport>
)";

struct Dados {
  QList<Row> linhas;
};

Dados GeraDados() {
  auto colunas = QSharedPointer<QHash<QString, int>>::create();
  const QStringList nomes = {QStringLiteral("ID"), QStringLiteral("DESCRICAO"), QStringLiteral("DATA"), QStringLiteral("VALOR")};
  for (int i = 0; i < nomes.size(); ++i) colunas->insert(nomes[i], i);
  auto decimais = QSharedPointer<QSet<QString>>::create(QSet<QString>{QStringLiteral("VALOR")});
  Dados d;
  for (int i = 1; i <= kLinhas; ++i)
    d.linhas << Row(colunas,
                    {i, QStringLiteral("LANÇAMENTO NÚMERO %1 DA INVERNADA %2").arg(i).arg(i % 37),
                     QDate(2026, 1, 1).addDays(i % 365), QStringLiteral("%1.%2").arg(i * 3).arg(i % 100, 2, 10, QLatin1Char('0'))},
                    decimais);
  return d;
}

void MotorPdf(const Dados& d, const QString& arquivo, int* paginas) {
  const rel::Modelo m = rel::LeModelo(QByteArray(kModelo), QStringLiteral("bench.fr3"));
  const rel::RelatorioPronto r = rel::PreparaRelatorio(m, {rel::ConjuntoDeLinhas(QStringLiteral("L"), d.linhas)}, {});
  rel::EscrevePdf(r, arquivo);
  *paginas = int(r.paginas.size());
}

void DocumentoPdf(const Dados& d, const QString& arquivo, int* paginas) {
  QTextDocument doc;
  QTextCursor c(&doc);
  QTextTableFormat ft;
  ft.setHeaderRowCount(1);
  ft.setCellPadding(1);
  ft.setBorder(0.5);
  ft.setWidth(QTextLength(QTextLength::PercentageLength, 100));
  QTextTable* tab = c.insertTable(kLinhas + 2, 4, ft);
  const QStringList cab = {QStringLiteral("CÓDIGO"), QStringLiteral("DESCRIÇÃO"), QStringLiteral("DATA"), QStringLiteral("VALOR")};
  for (int j = 0; j < 4; ++j) tab->cellAt(0, j).firstCursorPosition().insertText(cab[j]);
  Money total;
  for (int i = 0; i < kLinhas; ++i) {
    const Row& r = d.linhas[i];
    const Money v = r.money(QStringLiteral("VALOR"));
    total += v;
    tab->cellAt(i + 1, 0).firstCursorPosition().insertText(r.str(QStringLiteral("ID")));
    tab->cellAt(i + 1, 1).firstCursorPosition().insertText(r.str(QStringLiteral("DESCRICAO")));
    tab->cellAt(i + 1, 2).firstCursorPosition().insertText(r.date(QStringLiteral("DATA")).toString(QStringLiteral("dd/MM/yyyy")));
    tab->cellAt(i + 1, 3).firstCursorPosition().insertText(v.toBr());
  }
  tab->cellAt(kLinhas + 1, 3).firstCursorPosition().insertText(QStringLiteral("Total: ") + total.toBr());
  QPdfWriter w(arquivo);
  w.setPageSize(QPageSize(QPageSize::A4));
  w.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
  doc.documentLayout()->setPaintDevice(&w);
  doc.setPageSize(w.pageLayout().paintRectPixels(w.resolution()).size());
  doc.print(&w);
  *paginas = doc.pageCount();
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QTemporaryDir dir;
  const Dados d = GeraDados();
  int pm = 0, pd = 0;
  const Razao r = Alternadas([&] { DocumentoPdf(d, dir.filePath(QStringLiteral("documento.pdf")), &pd); },
                             [&] { MotorPdf(d, dir.filePath(QStringLiteral("motor.pdf")), &pm); }, 3);
  std::printf("%d rows to PDF, in alternating rounds (median ms)\n", kLinhas);
  std::printf("  report engine:       %8.0f ms (%d pages)\n", r.figuraMs, pm);
  std::printf("  QTextDocument table: %8.0f ms (%d pages)\n", r.referenciaMs, pd);
  std::printf("  ratio engine / document: median %.2f (%.2f-%.2f), goal <= %.1f: %s\n", r.mediana, r.minima, r.maxima,
              kMeta, r.mediana <= kMeta ? "met" : "MISSED");
  return r.mediana <= kMeta ? 0 : 1;
}
