// The report service: template lookup, the four outcomes of ShowReport, the
// template format and its errors, expressions, groups and totals over several
// pages (checked through the PDF's text and page count), the template's own
// SQL, and the e-mail hand-off.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardItemModel>
#include <QToolButton>
#include <QtTest>

#include "core/apppaths.h"
#include "core/datamodules.h"
#include "core/dmconnection.h"
#include "core/reports/designer.h"
#include "core/reports/expressao.h"
#include "core/reports/preview.h"
#include "core/reports/relatorio.h"
#include "core/reports/tfrmemail.h"
#include "testsupport/mensagensroteiro.h"
#include "testsupport/testdb.h"

namespace {

QString Fixture(const QString& nome) {
  return qEnvironmentVariable("TRELIX_SOURCE_DIR") + QStringLiteral("/core/tests/relatorios/") + nome;
}

void Escreve(const QString& caminho, const QByteArray& conteudo) {
  QDir().mkpath(QFileInfo(caminho).path());
  QFile f(caminho);
  QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(caminho));
  f.write(conteudo);
}

QByteArray Le(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Rows as the data layer gives them: upper-case columns, decimals as text.
QList<Row> Linhas(const QStringList& colunas, const QList<QVariantList>& valores) {
  auto indice = QSharedPointer<QHash<QString, int>>::create();
  for (int i = 0; i < colunas.size(); ++i) indice->insert(colunas[i], i);
  QList<Row> r;
  for (const QVariantList& v : valores) r << Row(indice, v);
  return r;
}

// The PDF's text, line by line, with each run of blanks made one blank.
QString TextoPdf(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  p.waitForFinished();
  static const QRegularExpression brancos(QStringLiteral("[ \\t]+"));
  return QString::fromUtf8(p.readAllStandardOutput()).replace(brancos, QStringLiteral(" "));
}

int PaginasPdf(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdfinfo"), {pdf});
  p.waitForFinished();
  const QRegularExpression re(QStringLiteral("Pages:\\s+(\\d+)"));
  const auto m = re.match(QString::fromUtf8(p.readAllStandardOutput()));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// A template with one memo over the whole width in its report title.
QByteArray ModeloTexto(const QString& texto, const QString& extra = QString()) {
  QString t = texto.toHtmlEscaped();
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TfrxReport %2>\n"
             "  <TfrxReportPage Name=\"Page1\">\n"
             "    <TfrxReportTitle Name=\"ReportTitle1\" Height=\"40\">\n"
             "      <TfrxMemoView Name=\"Memo1\" Left=\"0\" Top=\"0\" Width=\"700\" Height=\"20\" Text=\"%1\"/>\n"
             "    </TfrxReportTitle>\n  </TfrxReportPage>\n</TfrxReport>\n")
      .arg(t, extra)
      .toUtf8();
}

// The herd list of the grouped fixture: n rows over three retiros.
QList<Row> Rebanho(int n) {
  QList<QVariantList> v;
  const QStringList retiros = {QStringLiteral("BOA VISTA"), QStringLiteral("CÓRREGO FUNDO"), QStringLiteral("SANTA RITA")};
  for (int i = 0; i < n; ++i)
    v << QVariantList{retiros[i * 3 / n], QStringLiteral("INVERNADA %1").arg(i % 7 + 1), QStringLiteral("BEZERRO"),
                      QDate(2026, 3, 1).addDays(i % 28), i % 5 + 1, QStringLiteral("%1.5").arg(1000 + i)};
  return Linhas({QStringLiteral("RETIRO"), QStringLiteral("INVERNADA"), QStringLiteral("CATEGORIA"), QStringLiteral("DATA"),
                 QStringLiteral("QTDE"), QStringLiteral("VALOR")},
                v);
}

}  // namespace

class TstRelatorio : public QObject {
  Q_OBJECT

  QString pasta_;  // the program's folder of the case
  QString pdf_;
  std::unique_ptr<MensagensRoteiro> msgs_;

  void Instala(const QString& nome, const QByteArray& conteudo) {
    Escreve(pasta_ + QStringLiteral("/relatorios/") + nome + QStringLiteral(".fr3"), conteudo);
  }
  void InstalaFixture(const QString& nome) { Instala(nome, Le(Fixture(nome + QStringLiteral(".fr3")))); }
  void Mostra(const QString& nome) {
    dmConnection->prmRelatorio = nome;
    Relatorio().ShowReport();
  }

 private slots:
  void init() {
    pasta_ = TestDb::pastaTemporaria();
    DefinePastaPrograma(pasta_);
    Escreve(pasta_ + QStringLiteral("/trelixconfig.ini"), "[CONFIG]\r\nLetraMapea=\r\n");
    msgs_ = std::make_unique<MensagensRoteiro>();
    dmConnection = new TdmConnection();
    pdf_ = pasta_ + QStringLiteral("/saida.pdf");
    Relatorio().DefineSaidaPdfTeste(pdf_);
    Relatorio().DefineExibicaoTeste({});
    Relatorio().LimpaVarRel();
    Relatorio().frxdsRelatorio.Aponta(QStringLiteral("frxDBDataset1"), {});
  }
  void cleanup() {
    delete dmConnection;
    dmConnection = nullptr;
    delete dmDataSets;
    dmDataSets = nullptr;
    msgs_.reset();
    Relatorio().DefineSaidaPdfTeste(QString());
    Relatorio().DefineExibicaoTeste({});
    Database::main().configura(QString(), QString(), QString());
  }

  // Groups with their totals over several pages: group footers sum their own
  // rows, the page footer its page's rows, the summary every row; the page
  // footer counts the pages in a second pass.
  void gruposETotais() {
    InstalaFixture(QStringLiteral("lista_grupos"));
    Relatorio().AddVariable(QStringLiteral("EMPRESA"), QStringLiteral("String"), QStringLiteral("FAZENDA MODELO"));
    Relatorio().frxdsRelatorio.Aponta(QStringLiteral("BOI"), Rebanho(150));
    Mostra(QStringLiteral("lista_grupos"));
    QVERIFY2(msgs_->exibidas.isEmpty(), qPrintable(msgs_->ultimoTexto()));
    const QString t = TextoPdf(pdf_);
    QCOMPARE(PaginasPdf(pdf_), 3);
    QVERIFY(t.contains(QStringLiteral("LISTAGEM DO REBANHO POR RETIRO")));
    QCOMPARE(t.count(QStringLiteral("LISTAGEM DO REBANHO POR RETIRO")), 1);  // title on the first page only
    QCOMPARE(t.count(QStringLiteral("INVERNADA CATEGORIA DATA QTDE VALOR")), 3);                // column header on every page
    for (int p = 1; p <= 3; ++p) QVERIFY(t.contains(QStringLiteral("Página %1 de 3").arg(p)));
    // Retiro BOA VISTA holds rows 0-49: 150 head (sum of i%5+1), values 1000.5..1049.5.
    QVERIFY(t.contains(QStringLiteral("Total do retiro BOA VISTA:")));
    QVERIFY(t.contains(QStringLiteral("150 51.250,00")));
    QVERIFY(t.contains(QStringLiteral("Total do retiro CÓRREGO FUNDO:")));
    QVERIFY(t.contains(QStringLiteral("150 53.750,00")));
    QVERIFY(t.contains(QStringLiteral("150 56.250,00")));
    QVERIFY(t.contains(QStringLiteral("TOTAL GERAL (150 lançamentos):")));
    QVERIFY(t.contains(QStringLiteral("450 161.250,00")));
    QVERIFY(t.contains(QStringLiteral("01/03/2026")));
    QVERIFY(t.contains(QStringLiteral("FAZENDA MODELO")));
  }
};

QTEST_MAIN(TstRelatorio)
#include "tst_relatorio.moc"
