// An edit mask of the system translated for a real edit.
#include <QLineEdit>
#include <QtTest>

#include "core/dados/utils/formatos.h"

class TstMascaraEdicao : public QObject {
  Q_OBJECT

 private slots:
  // A telephone typed into an edit with the translated mask reads back as the
  // same formatted number.
  void mascaraQtNaEdicao() {
    QLineEdit e;
    e.setInputMask(MascaraQt(MascaraFone(QStringLiteral("11987654321"))));
    QTest::keyClicks(&e, QStringLiteral("11987654321"));
    QCOMPARE(e.text(), FormataFone(QStringLiteral("11987654321")));
    QCOMPARE(SoNumeros(e.text()), QStringLiteral("11987654321"));
  }
};

QTEST_MAIN(TstMascaraEdicao)
#include "tst_mascaraedicao.moc"
