// Many stations through the Firebird server at once, with every kind of
// herd write: batches of entries and exits, transfers both ways between
// invernadas and between categories, deletions of lines and of transfers.
// Every insert and delete of a movement line is logged with its order and
// transaction; replaying the committed history finds no invernada ever
// below zero, and each transaction's lines of an invernada one unbroken run
// (nobody wrote into an invernada that another station held).
#include <QHash>
#include <QtTest>

#include "cattle/dados/movimento.h"
#include "testsupport/estacoesrebanho.h"
#include "testsupport/testdb.h"

namespace {

// The log: written by the transaction that writes the line, so a rolled-back
// write leaves nothing in it; the order comes from a sequence, which no
// rollback takes back.
void CriaHistorico(Database& db) {
  db.executeDdl(QStringLiteral("CREATE SEQUENCE TST_ORDEM"));
  db.executeDdl(QStringLiteral(
      "CREATE TABLE TST_HISTORICO (ORDEM BIGINT, TRANSACAO BIGINT, IDINVERNADA INTEGER, EFEITO INTEGER)"));
  db.executeDdl(
      QStringLiteral("CREATE TRIGGER TST_HISTORICO FOR BOI_LANCAMENTO AFTER INSERT OR DELETE AS BEGIN "
                     "IF (INSERTING) THEN INSERT INTO TST_HISTORICO VALUES (GEN_ID(TST_ORDEM, 1), CURRENT_TRANSACTION, "
                     "NEW.IDINVERNADA, %1); "
                     "ELSE INSERT INTO TST_HISTORICO VALUES (GEN_ID(TST_ORDEM, 1), CURRENT_TRANSACTION, "
                     "OLD.IDINVERNADA, -(%2)); END")
          .arg(SqlEfeitoNoSaldo(QStringLiteral("NEW")), SqlEfeitoNoSaldo(QStringLiteral("OLD"))));
}

}  // namespace

class TstHistoricoEstacoes : public QObject {
  Q_OBJECT

 private slots:
  void nenhumaInvernadaAbaixoDeZero() {
    TRELIX_REQUER_SERVIDOR();
    TestDb tdb(TestDb::Modo::Servidor);
    auto db = tdb.conecta(QStringLiteral("conferencia"));
    CriaHistorico(*db);
    const FazendaEstacoes fazenda = FazendaEstacoes::Cria(*db, 4, 15);

    const QList<ResultadoEstacao> estacoes =
        TrabalhamJuntas(6, tdb.nomeBanco(), tdb.usuario(), tdb.senha(), fazenda, {5, 2, 2, 3}, 50);
    std::array<int, kOperacoes> feitas{}, recusadas{};
    int conflitos = 0;
    for (const ResultadoEstacao& e : estacoes) {
      QVERIFY2(e.erros.isEmpty(), qPrintable(e.erros.join('\n')));
      for (int k = 0; k < kOperacoes; ++k) {
        feitas[k] += e.feitas[k];
        recusadas[k] += e.recusadas[k];
      }
      conflitos += e.conflitos;
    }
    qInfo("written %d/%d/%d/%d, refused %d/%d/%d/%d, conflicts %d", feitas[0], feitas[1], feitas[2], feitas[3],
          recusadas[0], recusadas[1], recusadas[2], recusadas[3], conflitos);
    for (int k = 0; k < kOperacoes; ++k) QVERIFY2(feitas[k] > 0, qPrintable(QString::number(k)));
    QVERIFY(recusadas[0] + recusadas[1] + recusadas[2] + recusadas[3] > 0);

    QHash<int, qint64> saldo;
    QHash<int, qint64> ultimaTransacao;
    QHash<int, QSet<qint64>> terminadas;  // transactions of the invernada that another one followed
    QStringList falhas;
    const QList<Row> historico = db->select(
        QStringLiteral("SELECT TRANSACAO, IDINVERNADA, EFEITO FROM TST_HISTORICO ORDER BY ORDEM"));
    for (int i = 0; i < historico.size(); ++i) {
      const int inv = historico[i].toInt(QStringLiteral("IDINVERNADA"));
      const qint64 tx = historico[i].toLongLong(QStringLiteral("TRANSACAO"));
      if (ultimaTransacao.contains(inv) && ultimaTransacao[inv] != tx) {
        terminadas[inv].insert(ultimaTransacao[inv]);
        if (terminadas[inv].contains(tx)) falhas << QStringLiteral("transaction %1 came back to invernada %2").arg(tx).arg(inv);
      }
      ultimaTransacao[inv] = tx;
      saldo[inv] += historico[i].toLongLong(QStringLiteral("EFEITO"));
      // A transaction is seen whole: the balance is judged after its last line of the invernada.
      bool ultimaDaTransacao = true;
      for (int j = i + 1; j < historico.size(); ++j)
        if (historico[j].toInt(QStringLiteral("IDINVERNADA")) == inv) {
          ultimaDaTransacao = historico[j].toLongLong(QStringLiteral("TRANSACAO")) != tx;
          break;
        }
      if (ultimaDaTransacao && saldo[inv] < 0)
        falhas << QStringLiteral("invernada %1 at %2 after transaction %3").arg(inv).arg(saldo[inv]).arg(tx);
    }
    QVERIFY2(falhas.isEmpty(), qPrintable(falhas.mid(0, 20).join('\n')));
    for (const int inv : fazenda.invernadas) QCOMPARE(saldo.value(inv), SaldoInvernada(*db, inv));
  }
};

QTEST_GUILESS_MAIN(TstHistoricoEstacoes)
#include "tst_historicoestacoes.moc"
