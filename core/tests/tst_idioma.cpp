// Qt's own texts and calendars in Brazilian Portuguese once the program has
// started, while the formats the system writes stay its own.
#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QtTest>

#include "core/money.h"
#include "core/startup.h"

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

  void formatosDoSistemaNaoMudam() {
    QCOMPARE(QString::number(1234.5), QStringLiteral("1234.5"));
    QCOMPARE(Money::parse(QStringLiteral("1234.5")).toBr(), QStringLiteral("1.234,50"));
    QCOMPARE(QDate(2026, 3, 5).toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("05/03/2026"));
  }
};

QTEST_MAIN(TstIdioma)
#include "tst_idioma.moc"
