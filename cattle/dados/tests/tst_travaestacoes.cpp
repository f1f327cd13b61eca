// Two stations through the server: while one holds an invernada, the other's
// save waits a few seconds at most, gives up with the conflict message and
// stores nothing; once the first commits, saving again succeeds.
#include <QtTest>

#include "cattle/dados/lotelancamento.h"
#include "cattle/dados/movimento.h"
#include "testsupport/fazenda.h"
#include "testsupport/testdb.h"

class TstTravaEstacoes : public QObject {
  Q_OBJECT

 private slots:
  void esperaLimitadaPelaTrava() {
    TRELIX_REQUER_SERVIDOR();
    TestDb tdb(TestDb::Modo::Servidor);
    auto a = tdb.conecta(QStringLiteral("estacao-a"));
    auto b = tdb.conecta(QStringLiteral("estacao-b"));
    FazendaTeste f(*a);
    const FazendaTeste::Grupo g = f.grupoPadrao();
    f.lanca(QStringLiteral("IN"), 10, g.invernada, g.categoria, g.raca, g.status);
    LinhaLancamento l;
    l.TIPO = QStringLiteral("VE");
    l.QUANTIDADE = 3;
    l.IDRETIRO = g.retiro, l.IDINVERNADA = g.invernada, l.IDCATEGORIA = g.categoria;
    l.IDRACA = g.raca, l.IDSTATUS = g.status, l.IDUSUARIO = 1;
    l.INVERNADA = QStringLiteral("INVERNADA 1");
    l.DATA = QDate(2026, 4, 1);
    {
      Transaction ta(*a);
      TravaInvernadas(*a, {g.invernada});
      try {
        GravaLote(*b, {l});
        QFAIL("the save went through a held invernada");
      } catch (const DbError& e) {
        QVERIFY(e.conflito());
        QCOMPARE(e.mensagem(),
                 QStringLiteral("Outra estação está gravando lançamentos nesta invernada. Tente gravar novamente."));
      }
      // Reading is never held up by the lock.
      QCOMPARE(SaldoInvernada(*b, g.invernada), 10);
      ta.commit();
    }
    GravaLote(*b, {l});
    QCOMPARE(SaldoInvernada(*a, g.invernada), 7);
  }
};

QTEST_GUILESS_MAIN(TstTravaEstacoes)
#include "tst_travaestacoes.moc"
