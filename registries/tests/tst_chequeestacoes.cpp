// Two stations on one database through the Firebird server save cheques at
// the same time: each cheque keeps its own movement and split lines, nothing
// is left without its cheque, and the printout of each saved cheque, asked
// for by the key its save gave, carries that cheque's number and value.
#include <QtTest>

#include <atomic>
#include <thread>

#include "ambientecadastros.h"
#include "testsupport/chequeteste.h"

namespace {

// One successful save: the key that Grava returned, kept with the number and value the cheque was
// built from, so that its printout can later be asked for by that key and checked against them.
struct Gravado {
  QVariant id;
  int numero = 0;
  Money valor;
};

int Conta(Database& db, const QString& sql) { return db.scalar(sql).toInt(); }

}  // namespace

class TstChequeEstacoes : public QObject {
  Q_OBJECT

 private slots:
  void duasEstacoesGravamAoMesmoTempo() {
    TRELIX_REQUER_SERVIDOR();
    TRELIX_REQUER_PDFTOTEXT();
    AmbienteCadastros amb(TestDb::Modo::Servidor);
    ContaBancariaTeste(Database::main(), 7, "BANCO DO BRASIL");
    constexpr int kPorEstacao = 50;
    QList<Gravado> gravados[2];
    QStringList erros[2];
    std::atomic<int> prontos{0};
    const auto estacao = [&](int n) {
      Database db(QStringLiteral("estacao%1").arg(n));
      db.configura(amb.db.nomeBanco(), amb.db.usuario(), amb.db.senha());
      db.abre();
      // Each thread counts itself ready once its connection is open and then spins until both are,
      // so the two stations' saves overlap instead of one finishing before the other connects.
      ++prontos;
      while (prontos < 2) std::this_thread::yield();
      for (int i = 0; i < kPorEstacao; ++i) {
        ChequeTeste c;
        // The numbers never collide: station 0 saves 1000 to 1049, station 1 saves 2000 to 2049.
        c.numero = (n + 1) * 1000 + i;
        // For station 1 and i = 2 the text built is "115.12": 100 + 14 + 1, then 10 + 2.
        c.valor = Money::parse(QStringLiteral("%1.%2").arg(100 + 7 * i + n).arg(10 + i));
        c.nominal = QStringLiteral("ESTACAO %1 CHEQUE %2").arg(n).arg(i);
        c.banco = 7;
        GravacaoCheque g;
        g.empresa = 0;
        g.banco = 7;
        g.agora = QDateTime::currentDateTime();
        // Two management lines, 10 and the rest of the value, so that they add up to the cheque;
        // the join query below checks that sum per movement.
        g.gerencial = {LinhaGerencial(QStringLiteral("2101"), Money::fromInt(10), 0, QString()),
                       LinhaGerencial(QStringLiteral("2102"), c.valor - Money::fromInt(10), 0, QString())};
        g.itens = {LinhaItem(QStringLiteral("1.1.01.001.01.001"), c.nominal, c.valor, Money())};
        RegistroEditor ed = c.novo();
        try {
          // A failed save is kept as text rather than left to escape the thread, since an
          // exception leaving a std::thread ends the program; each thread writes only its own
          // index of gravados and erros.
          gravados[n] << Gravado{ed.Grava(db, [&g](Database& b, const QVariant& k) { GravaComplementoCheque(b, k, g); }), c.numero, c.valor};
        } catch (const DbError& e) {
          erros[n] << e.mensagem() + QStringLiteral(": ") + e.textoDriver();
        } catch (const std::exception& e) {
          erros[n] << QString::fromUtf8(e.what());
        }
      }
    };
    std::thread a(estacao, 0), b(estacao, 1);
    a.join();
    b.join();
    // Errors are reported before any count, so a failed save shows its driver message rather than
    // a bare count mismatch.
    QVERIFY2(erros[0].isEmpty() && erros[1].isEmpty(), qPrintable((erros[0] + erros[1]).join('\n')));

    Database& db = Database::main();
    QCOMPARE(Conta(db, "SELECT COUNT(*) FROM CHEQUE"), 2 * kPorEstacao);
    // As many distinct movements as cheques means no two cheques point at the same movement.
    QCOMPARE(Conta(db, "SELECT COUNT(DISTINCT IDMOVIMENTO) FROM CHEQUE"), 2 * kPorEstacao);
    QCOMPARE(Conta(db, "SELECT COUNT(*) FROM MOVIMENTO"), 2 * kPorEstacao);
    // Each movement carries its own cheque's number and value, with its two
    // management lines adding up to it; each cheque has its one item line.
    QCOMPARE(Conta(db, "SELECT COUNT(*) FROM CHEQUE C INNER JOIN MOVIMENTO M ON M.CODIGO = C.IDMOVIMENTO "
                       "WHERE M.CODIGO_REF = C.NUMEROCHEQUE AND M.VALOR = C.VALOR AND "
                       "(SELECT SUM(G.VALOR) FROM MOVIMENTOGERENCIAL G WHERE G.IDMOVIMENTO = M.CODIGO) = C.VALOR AND "
                       "(SELECT COUNT(*) FROM MOVIMENTOGERENCIAL G WHERE G.IDMOVIMENTO = M.CODIGO) = 2 AND "
                       "(SELECT COUNT(*) FROM CHEQUEITENS I WHERE I.IDCHEQUE = C.ID AND I.HISTORICO = C.NOMINAL) = 1"),
             2 * kPorEstacao);
    // Nothing orphaned.
    QCOMPARE(Conta(db, "SELECT COUNT(*) FROM MOVIMENTO M WHERE NOT EXISTS "
                       "(SELECT 1 FROM CHEQUE C WHERE C.IDMOVIMENTO = M.CODIGO)"),
             0);
    // Two management lines per cheque: 2 × 2 × 50 = 200.
    QCOMPARE(Conta(db, "SELECT COUNT(*) FROM MOVIMENTOGERENCIAL"), 4 * kPorEstacao);
    QCOMPARE(Conta(db, "SELECT COUNT(*) FROM CHEQUEITENS I WHERE NOT EXISTS "
                       "(SELECT 1 FROM CHEQUE C WHERE C.ID = I.IDCHEQUE)"),
             0);

    for (const QList<Gravado>& lista : gravados)
      for (const Gravado& g : lista) {
        // The printout is asked for by the key each save returned, so it checks that the key leads
        // to that station's own cheque.
        MostraRelatorio(PedidoCheque(db, QStringLiteral("cheque"), g.id, 0));
        const QString texto = amb.textoSaida();
        QVERIFY2(texto.contains(QStringLiteral("Nº %1").arg(g.numero)), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("**%1**").arg(g.valor.toBr(2))), qPrintable(texto));
      }
  }
};

QTEST_MAIN(TstChequeEstacoes)
#include "tst_chequeestacoes.moc"
