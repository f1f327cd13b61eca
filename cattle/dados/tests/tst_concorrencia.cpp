// Two stations on one database through the Firebird server save exit
// batches on the same invernada at the same time.
#include <QSet>
#include <QtTest>

#include "cattle/dados/lotelancamento.h"
#include "cattle/dados/movimento.h"
#include "testsupport/fazenda.h"
#include "testsupport/estacoes.h"

class TstConcorrencia : public QObject {
  Q_OBJECT

 private slots:
  void doisPostosVendemDaMesmaInvernada() {
    TRELIX_REQUER_SERVIDOR();
    TestDb tdb(TestDb::Modo::Servidor);
    FazendaTeste::Grupo g{};
    {
      auto db = tdb.conecta(QStringLiteral("preparo"));
      FazendaTeste f(*db);
      g = f.grupoPadrao();
      f.lanca("IN", 300, g.invernada, g.categoria, g.raca, g.status);
    }
    const int rodadas = 60;
    struct Resultado {
      QSet<QString> aceitas, recusadas;
      QStringList erros;
    } res[2];

    DuasEstacoes(tdb, [&](Database& db, int n) {
      for (int r = 0; r < rodadas; ++r) {
        QList<LinhaLancamento> lote;
        for (int k = 0; k < 2; ++k) {
          LinhaLancamento l;
          l.TIPO = k ? QStringLiteral("MO") : QStringLiteral("VE");
          l.QUANTIDADE = 1 + (r + k + n) % 3;
          l.IDRETIRO = g.retiro, l.IDINVERNADA = g.invernada, l.IDCATEGORIA = g.categoria;
          l.IDRACA = g.raca, l.IDSTATUS = g.status;
          l.INVERNADA = QStringLiteral("INVERNADA 1");
          l.DATA = QDate(2026, 4, 1);
          l.OBS = QStringLiteral("p%1-r%2-l%3").arg(n).arg(r).arg(k);
          lote << l;
        }
        QStringList marcas;
        for (const auto& l : lote) marcas << l.OBS;
        try {
          GravaLote(db, lote);
          for (const auto& m : marcas) res[n].aceitas.insert(m);
        } catch (const RecusaLote&) {
          for (const auto& m : marcas) res[n].recusadas.insert(m);
        } catch (const DbError& e) {
          // A conflict that outlasted the retries: reported, nothing stored.
          if (!e.conflito() && !e.mensagem().startsWith(QStringLiteral("Outra estação")))
            res[n].erros << e.mensagem() + QStringLiteral(": ") + e.textoDriver();
          for (const auto& m : marcas) res[n].recusadas.insert(m);
        }
      }
    });
    QVERIFY2(res[0].erros.isEmpty() && res[1].erros.isEmpty(), qPrintable((res[0].erros + res[1].erros).join('\n')));

    auto db = tdb.conecta(QStringLiteral("conferencia"));
    QStringList gravadas;
    qint64 vendidas = 0;
    for (const Row& r : db->select(QStringLiteral("SELECT OBSERVACAO, QUANTIDADE FROM BOI_LANCAMENTO WHERE TIPOMOVIMENTO <> 'IN'"))) {
      gravadas << r.str("OBSERVACAO");
      vendidas += r.toInt("QUANTIDADE");
    }
    const QSet<QString> aceitas = res[0].aceitas + res[1].aceitas;
    QCOMPARE(gravadas.size(), aceitas.size());             // every accepted line stored once
    QCOMPARE(QSet<QString>(gravadas.begin(), gravadas.end()), aceitas);  // and no refused one
    QVERIFY(!res[0].recusadas.isEmpty() || !res[1].recusadas.isEmpty());  // the herd ran out
    QVERIFY(!res[0].aceitas.isEmpty() && !res[1].aceitas.isEmpty());      // both stations sold
    const qint64 saldo = SaldoInvernada(*db, g.invernada);
    QCOMPARE(saldo, 300 - vendidas);
    QVERIFY(saldo >= 0);
    qInfo("accepted %lld lines, refused %lld, balance left %lld", qint64(aceitas.size()),
          qint64(res[0].recusadas.size() + res[1].recusadas.size()), saldo);
  }
};

QTEST_GUILESS_MAIN(TstConcorrencia)
#include "tst_concorrencia.moc"
