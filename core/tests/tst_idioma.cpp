// Qt's own texts and calendars in Brazilian Portuguese once the program has
// started, while the formats the system writes stay its own.
#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QFileInfo>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QtTest>

#include "core/dados/utils/money.h"
#include "core/inicio/startup.h"

class TstIdioma : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { InstalaIdioma(); }

  void textosDoQt() {
    QDialogButtonBox caixa(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    QCOMPARE(caixa.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
    QCOMPARE(caixa.button(QDialogButtonBox::Save)->text(), QStringLiteral("Salvar"));
  }

  void calendarioBrasileiro() {
    QCOMPARE(QLocale().name(), QStringLiteral("pt_BR"));
    QCalendarWidget c;
    QCOMPARE(c.locale().monthName(3), QStringLiteral("março"));
    QCOMPARE(c.firstDayOfWeek(), Qt::Sunday);
  }

  // The file dialog's words that Qt's catalogue lacks, and its dates through
  // the machine's locale, are Portuguese whatever the machine's locale.
  void dialogoDeArquivos() {
    QAbstractFileIconProvider icones;
    QCOMPARE(icones.type(QFileInfo(QDir::tempPath())), QStringLiteral("Pasta"));
    const QString data = QLocale::system().toString(QDateTime(QDate(2026, 12, 5), QTime(22, 30)), QLocale::ShortFormat);
    QVERIFY2(data.startsWith(QStringLiteral("05/12/2026")), qPrintable(data));
    QVERIFY(!data.contains(QStringLiteral("Dec")));
  }

  void formatosDoSistemaNaoMudam() {
    QCOMPARE(QString::number(1234.5), QStringLiteral("1234.5"));
    QCOMPARE(Money::parse(QStringLiteral("1234.5")).toBr(), QStringLiteral("1.234,50"));
    QCOMPARE(QDate(2026, 3, 5).toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("05/03/2026"));
  }
};

// As the program starts: the dates of the process fixed before the application exists.
int main(int argc, char* argv[]) {
  FixaDatasDoSistema();
  QApplication app(argc, argv);
  TstIdioma t;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&t, argc, argv);
}
#include "tst_idioma.moc"
