// Two stations transfer head out of the same group at once through the
// Firebird server, while a third one types lines into the same invernada:
// the group never goes below zero, every transfer is whole or absent, and
// deleting a transfer removes exactly its own three rows.
#include <QtTest>

#include <thread>

#include "cattle/dados/pesquisaboi.h"
#include "cattle/dados/movimento.h"
#include "cattle/dados/transferencia.h"
#include "testsupport/fazenda.h"
#include "testsupport/testdb.h"

using Transferencia::TValoresBoi;

namespace {

struct Gravada {
  int ts, te, ligacao, quantidade;
  QString observacao;
};

struct Estacao {
  QList<Gravada> gravadas;
  int recusadas = 0;
  int conflitos = 0;  // still locked by the other station after the retries: reported, nothing written
  QStringList erros;  // anything but a balance refusal
};

}  // namespace

class TstTransferenciaEstacoes : public QObject {
  Q_OBJECT

 private slots:
  void duasEstacoesNoMesmoGrupo() {
    TRELIX_REQUER_SERVIDOR();
    TestDb db(TestDb::Modo::Servidor);
    auto prep = db.conecta(QStringLiteral("prep"));
    FazendaTeste f(*prep);
    const auto g = f.grupoPadrao();
    const int r2 = f.retiro("FUNDOS");
    const int i2 = f.invernada("INV B", r2, f.pasto("COLONIAO"));
    const int garrote = f.categoria("GARROTE");
    const int vaca = f.categoria("VACA", "F");
    const int inicial = 150;
    f.lanca("IN", inicial, g.invernada, g.categoria, g.raca, g.status);

    // What the pickers of both stations listed before anyone transferred.
    const TValoresBoi origem = GruposInvernada(*prep, g.invernada).value(0);
    QCOMPARE(origem.Quantidade, inicial);

    const int rodadas = 60;
    Estacao estacoes[2];
    std::atomic<bool> fim{false};
    auto trabalha = [&](int n) {
      auto c = db.conecta(QStringLiteral("estacao%1").arg(n));
      for (int k = 0; k < rodadas; ++k) {
        DadosTransferencia d;
        d.tipo = n == 0 ? TipoTransferencia::Invernada : TipoTransferencia::Categoria;
        d.IDRetiro = r2;
        d.IDInvernada = i2;
        d.IDCategoria = garrote;
        d.quantidade = QString::number(1 + (k + n) % 3);
        d.data = QDate(2026, 4, 1);
        d.observacao = QStringLiteral("E%1-%2").arg(n).arg(k);
        d.usuario = n + 1;
        try {
          const TransferenciaGravada t = GravaTransferencia(*c, origem, d);
          estacoes[n].gravadas << Gravada{t.origem.ID, t.destino.ID, t.IDTransferencia, d.quantidade.toInt(), d.observacao};
        } catch (const TransferenciaRecusada&) {
          ++estacoes[n].recusadas;
        } catch (const DbError& e) {
          if (e.conflito())
            ++estacoes[n].conflitos;
          else
            estacoes[n].erros << e.mensagem() + QLatin1Char(' ') + e.textoDriver();
        }
        QThread::usleep(QRandomGenerator::global()->bounded(3000));
      }
    };
    // A third station keeps typing lines into the same retiro and invernada.
    std::thread digitador([&] {
      auto c = db.conecta(QStringLiteral("digitador"));
      FazendaTeste d(*c);
      while (!fim) d.lanca("CO", 1, g.invernada, vaca, g.raca, g.status);
    });
    std::thread e0(trabalha, 0), e1(trabalha, 1);
    e0.join();
    e1.join();
    fim = true;
    digitador.join();

    QVERIFY2(estacoes[0].erros.isEmpty(), qPrintable(estacoes[0].erros.join('\n')));
    QVERIFY2(estacoes[1].erros.isEmpty(), qPrintable(estacoes[1].erros.join('\n')));
    qInfo("gravadas %lld/%lld, recusadas %d/%d, conflitos %d/%d", estacoes[0].gravadas.size(), estacoes[1].gravadas.size(),
          estacoes[0].recusadas, estacoes[1].recusadas, estacoes[0].conflitos, estacoes[1].conflitos);
    QList<Gravada> todas = estacoes[0].gravadas + estacoes[1].gravadas;
    int transferido = 0;
    for (const Gravada& t : todas) transferido += t.quantidade;
    QVERIFY(estacoes[0].recusadas + estacoes[1].recusadas > 0);  // the group ran out
    QVERIFY(!estacoes[0].gravadas.isEmpty() && !estacoes[1].gravadas.isEmpty());

    const GrupoBoi grupo{g.retiro, g.invernada, g.categoria, g.raca, g.status};
    const qint64 saldo = SaldoGrupoEInvernada(*prep, grupo).grupo;
    QVERIFY2(saldo >= 0, qPrintable(QString::number(saldo)));
    QVERIFY(saldo < 3);  // refused only when fewer head were left than asked for
    QCOMPARE(saldo, qint64(inicial - transferido));

    // Every transfer whole: its link names its own "TS" and "TE" lines, and
    // there is no transfer line without a link.
    auto verificaLigacoes = [&](const QList<Gravada>& esperadas) {
      QCOMPARE(prep->scalar(QStringLiteral("SELECT COUNT(*) FROM BOI_TRANSFERENCIAS")).toInt(), esperadas.size());
      QCOMPARE(prep->scalar(QStringLiteral("SELECT COUNT(*) FROM BOI_LANCAMENTO WHERE TIPOMOVIMENTO IN ('TS','TE')")).toInt(),
               2 * esperadas.size());
      for (const Gravada& t : esperadas) {
        const auto l = prep->selectOne(
            QStringLiteral("SELECT T.ID, T.QUANTIDADE, T.OBSERVACAO, O.TIPOMOVIMENTO AS TIPO_O, O.QUANTIDADE AS QTD_O, "
                           "O.OBSERVACAO AS OBS_O, D.TIPOMOVIMENTO AS TIPO_D, D.QUANTIDADE AS QTD_D, D.OBSERVACAO AS OBS_D "
                           "FROM BOI_TRANSFERENCIAS T JOIN BOI_LANCAMENTO O ON O.ID = T.IDBOILANCAMENTO_O "
                           "JOIN BOI_LANCAMENTO D ON D.ID = T.IDBOILANCAMENTO_D "
                           "WHERE T.IDBOILANCAMENTO_O = :O AND T.IDBOILANCAMENTO_D = :D"),
            {{QStringLiteral("O"), t.ts}, {QStringLiteral("D"), t.te}});
        QVERIFY2(l, qPrintable(t.observacao));
        QCOMPARE(l->toInt("ID"), t.ligacao);
        QCOMPARE(l->str("TIPO_O"), QStringLiteral("TS"));
        QCOMPARE(l->str("TIPO_D"), QStringLiteral("TE"));
        for (const char* q : {"QUANTIDADE", "QTD_O", "QTD_D"}) QCOMPARE(l->toInt(q), t.quantidade);
        for (const char* o : {"OBSERVACAO", "OBS_O", "OBS_D"}) QCOMPARE(l->str(o), t.observacao);
      }
    };
    verificaLigacoes(todas);
    if (QTest::currentTestFailed()) return;

    // Both stations delete every other transfer of their own at once through
    // the movement query's deletion, one through its exit line and the next
    // through its entry line. A deletion still locked out after its retries
    // deletes nothing.
    QList<Gravada> candidatas[2], ficam, excluidas[2];
    for (int n = 0; n < 2; ++n)
      for (int k = 0; k < estacoes[n].gravadas.size(); ++k)
        (k % 2 == 0 ? candidatas[n] : ficam) << estacoes[n].gravadas[k];
    const int outrasLinhas = prep->scalar(QStringLiteral("SELECT COUNT(*) FROM BOI_LANCAMENTO "
                                                         "WHERE TIPOMOVIMENTO NOT IN ('TS','TE')")).toInt();
    QStringList errosExclusao[2];
    QList<Gravada> mantidas[2];
    auto exclui = [&](int n) {
      auto c = db.conecta(QStringLiteral("exclui%1").arg(n));
      for (int k = 0; k < candidatas[n].size(); ++k) {
        const Gravada& t = candidatas[n][k];
        try {
          const ResultadoExclusao r = ExcluiLancamento(*c, k % 2 == 0 ? t.ts : t.te);
          if (r.transferencia && r.linhas == 2)
            excluidas[n] << t;
          else
            errosExclusao[n] << QStringLiteral("%1: %2 linhas").arg(t.observacao).arg(r.linhas);
        } catch (const DbError& e) {
          if (e.conflito())
            mantidas[n] << t;
          else
            errosExclusao[n] << e.textoDriver();
        }
      }
    };
    std::thread x0(exclui, 0), x1(exclui, 1);
    x0.join();
    x1.join();
    QVERIFY2(errosExclusao[0].isEmpty() && errosExclusao[1].isEmpty(),
             qPrintable((errosExclusao[0] + errosExclusao[1]).join('\n')));
    QVERIFY(!excluidas[0].isEmpty() && !excluidas[1].isEmpty());
    ficam += mantidas[0] + mantidas[1];
    verificaLigacoes(ficam);
    QCOMPARE(prep->scalar(QStringLiteral("SELECT COUNT(*) FROM BOI_LANCAMENTO WHERE TIPOMOVIMENTO NOT IN ('TS','TE')")).toInt(),
             outrasLinhas);
    int ficou = 0;
    for (const Gravada& t : ficam) ficou += t.quantidade;
    QCOMPARE(SaldoGrupoEInvernada(*prep, grupo).grupo, qint64(inicial - ficou));
  }
};

QTEST_GUILESS_MAIN(TstTransferenciaEstacoes)
#include "tst_transferenciaestacoes.moc"
