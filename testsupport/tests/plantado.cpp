// A test program for tst_principalteste: what its functions do is chosen by
// the variable PLANTADO (excecao, pulo, pulofalha, requisito).
#include <QtTest>
#include <stdexcept>

#include "testsupport/requisitos.h"

namespace {
bool Modo(const char* m) { return qEnvironmentVariable("PLANTADO") == QLatin1String(m); }
}  // namespace

class Plantado : public QObject {
  Q_OBJECT

 private slots:
  void antes() { QVERIFY(true); }
  void lanca_data() {
    QTest::addColumn<int>("n");
    QTest::newRow("um") << 1;
    QTest::newRow("dois") << 2;
    QTest::newRow("tres") << 3;
    QTest::newRow("quatro") << 4;
  }
  void lanca() {
    QFETCH(int, n);
    if (Modo("excecao") && (n == 1 || n == 3)) throw std::runtime_error("falha plantada");
  }
  void pula() {
    if (Modo("pulo") || Modo("pulofalha")) QSKIP("falta algo plantado");
    TRELIX_REQUER(!Modo("requisito"), "requisito plantado ausente");
  }
  void falha() {
    if (Modo("pulofalha")) QFAIL("falha plantada");
  }
  void depois() { QVERIFY(true); }
};

QTEST_GUILESS_MAIN(Plantado)
#include "plantado.moc"
