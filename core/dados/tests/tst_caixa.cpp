// Opening a cash operator's register: the change as typed, one register per
// user however many stations try at once, and how the receipt is printed.
#include <QtTest>
#include <barrier>
#include <thread>

#include "core/dados/caixa.h"
#include "testsupport/testdb.h"

namespace {

int criaOperador(Database& db, const QString& nome, const QVariant& pessoa) {
  return db
      .insertReturning(QStringLiteral("INSERT INTO USUARIOS (USUARIO, SENHA, \"ADMIN\", IDPESSOA, OPERADORCAIXA) "
                                      "VALUES (:U, 'X', 'Não', :P, 1) RETURNING CODIGO"),
                       {{QStringLiteral("U"), nome}, {QStringLiteral("P"), pessoa}})
      .toInt();
}

int criaPessoa(Database& db) {
  return db.insertReturning(QStringLiteral("INSERT INTO PESSOAS (NOME, APELIDO, ENDERECO) VALUES ('OPERADOR', 'OP', 'RUA A') "
                                           "RETURNING CODIGO"))
      .toInt();
}

int abertos(Database& db, int usuario) {
  return db
      .scalar(QStringLiteral("SELECT COUNT(*) FROM CAIXAMOVIMENTO WHERE IDCAIXA = :U AND DATAFECHAMENTO IS NULL"),
              {{QStringLiteral("U"), usuario}})
      .toInt();
}

const QVariant kSemPessoa = QVariant(QMetaType(QMetaType::Int));
const QDateTime kQuando(QDate(2026, 3, 2), QTime(7, 45, 10));

}  // namespace

class TstCaixa : public QObject {
  Q_OBJECT

 private slots:
  void troco_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("valor");   // as stored; empty when refused
    QTest::addColumn<QString>("recusa");  // the message
    const QString invalido = QStringLiteral("Valor do troco inválido!");
    QTest::newRow("cents") << "150,50" << "150.5000" << "";
    QTest::newRow("thousands dot, one decimal") << "1.234,5" << "1234.5000" << "";
    QTest::newRow("whole amount") << "80" << "80.0000" << "";
    QTest::newRow("as the edit starts") << "0,00" << "0.0000" << "";
    QTest::newRow("empty is zero") << "" << "0.0000" << "";
    QTest::newRow("blanks are empty") << "   " << "0.0000" << "";
    QTest::newRow("dot as decimal point") << "12.50" << "" << invalido;
    QTest::newRow("dot out of place") << "1.23,00" << "" << invalido;
    QTest::newRow("letters") << "doze" << "" << invalido;
    QTest::newRow("more than cents") << "12,505" << "" << invalido;
    QTest::newRow("two commas") << "1,2,3" << "" << invalido;
    QTest::newRow("negative") << "-5,00" << "" << "O troco inicial não pode ser negativo!";
  }
  void troco() {
    QFETCH(QString, texto);
    QFETCH(QString, valor);
    QFETCH(QString, recusa);
    try {
      const Money m = LeTrocoInicial(texto);
      QVERIFY2(recusa.isEmpty(), "accepted");
      QCOMPARE(m.toSql(), valor);
    } catch (const TrocoRecusado& e) {
      QCOMPARE(e.texto(), recusa);
      QVERIFY(!e.detalhe().isEmpty());
    }
  }

  void modoImpressao_data() {
    QTest::addColumn<int>("direto");
    QTest::addColumn<int>("pede");
    QTest::addColumn<int>("modo");
    QTest::newRow("preview") << 0 << 0 << int(ImpressaoAbertura::Visualiza);
    QTest::newRow("asking needs direct printing") << 0 << 1 << int(ImpressaoAbertura::Visualiza);
    QTest::newRow("direct") << 1 << 0 << int(ImpressaoAbertura::Direta);
    QTest::newRow("direct, asking first") << 1 << 1 << int(ImpressaoAbertura::Pergunta);
    QTest::newRow("other values are off") << 2 << 1 << int(ImpressaoAbertura::Visualiza);
  }
  void modoImpressao() {
    QFETCH(int, direto);
    QFETCH(int, pede);
    QFETCH(int, modo);
    QCOMPARE(int(ModoImpressaoAbertura(direto, pede)), modo);
  }

  // A user with a person and one without: each gets his register once, under
  // the number the database gave it; the second try finds it open.
  void abreUmaVez_data() {
    QTest::addColumn<bool>("comPessoa");
    QTest::newRow("with a person") << true;
    QTest::newRow("without a person") << false;
  }
  void abreUmaVez() {
    QFETCH(bool, comPessoa);
    TestDb tdb;
    auto db = tdb.conecta(QStringLiteral("caixa"));
    const QVariant pessoa = comPessoa ? QVariant(criaPessoa(*db)) : kSemPessoa;
    const int usuario = criaOperador(*db, QStringLiteral("CAIXA"), pessoa);
    // Another operator's register and an old closed one of this user do not count.
    const int outro = criaOperador(*db, QStringLiteral("OUTRO"), kSemPessoa);
    AbreCaixaDoOperador(*db, outro, kSemPessoa, Money(), kQuando);
    db->execute(QStringLiteral("INSERT INTO CAIXAMOVIMENTO (IDCAIXA, IDFUNCIONARIO, DATAABERTURA, DATAFECHAMENTO) "
                               "VALUES (:U, :P, '2026-01-01', '2026-01-01')"),
                {{QStringLiteral("U"), usuario}, {QStringLiteral("P"), pessoa}});

    const AberturaCaixa a = AbreCaixaDoOperador(*db, usuario, pessoa, Money::parseBr(QStringLiteral("150,50")), kQuando);
    QVERIFY(a.aberto);
    const int id = a.caixa.toInt(QStringLiteral("ID"));
    QVERIFY(id > 0);
    QCOMPARE(a.caixa.toInt(QStringLiteral("IDCAIXA")), usuario);
    QCOMPARE(a.caixa.value(QStringLiteral("IDFUNCIONARIO")).isNull(), !comPessoa);
    QCOMPARE(a.caixa.date(QStringLiteral("DATAABERTURA")), kQuando.date());
    QCOMPARE(a.caixa.time(QStringLiteral("HORAABERTURA")), kQuando.time());
    QCOMPARE(a.caixa.money(QStringLiteral("TROCOINICIAL")).toSql(), QStringLiteral("150.5000"));
    QVERIFY(a.caixa.isNull(QStringLiteral("DATAFECHAMENTO")));

    const AberturaCaixa b = AbreCaixaDoOperador(*db, usuario, pessoa, Money::fromInt(9), kQuando);
    QVERIFY(!b.aberto);
    QCOMPARE(b.caixa.toInt(QStringLiteral("ID")), id);
    QCOMPARE(abertos(*db, usuario), 1);
  }

  // A user removed meanwhile gets no register.
  void usuarioRemovido() {
    TestDb tdb;
    auto db = tdb.conecta(QStringLiteral("caixa"));
    QVERIFY_THROWS_EXCEPTION(DbError, AbreCaixaDoOperador(*db, 4242, kSemPessoa, Money(), kQuando));
    QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CAIXAMOVIMENTO")).toInt(), 0);
  }

  // Two stations open the register of the same user at the same moment,
  // round after round (the register is closed between rounds): each round
  // ends with exactly one open register, which both stations report.
  void duasEstacoesMesmoUsuario() {
    TRELIX_REQUER_SERVIDOR();
    TestDb tdb(TestDb::Modo::Servidor);
    int usuario = 0;
    QVariant pessoa;
    {
      auto db = tdb.conecta(QStringLiteral("preparo"));
      pessoa = criaPessoa(*db);
      usuario = criaOperador(*db, QStringLiteral("CAIXA"), pessoa);
    }
    constexpr int rodadas = 40;
    struct Rodada {
      bool aberto = false;
      int id = 0;
      int abertosDepois = -1;
    };
    Rodada res[2][rodadas];
    QStringList erros[2];
    std::barrier sincronia(2);
    auto estacao = [&](int n) {
      Database db(QStringLiteral("estacao%1").arg(n));
      db.configura(tdb.nomeBanco(), tdb.usuario(), tdb.senha());
      for (int r = 0; r < rodadas; ++r) {
        sincronia.arrive_and_wait();  // both start the round together
        try {
          const AberturaCaixa a = AbreCaixaDoOperador(db, usuario, pessoa, Money::fromInt(r), kQuando);
          res[n][r].aberto = a.aberto;
          res[n][r].id = a.caixa.toInt(QStringLiteral("ID"));
        } catch (const DbError& e) {
          erros[n] << QStringLiteral("%1: %2 %3").arg(r).arg(e.mensagem(), e.textoDriver());
        }
        sincronia.arrive_and_wait();  // both are done
        try {
          res[n][r].abertosDepois = abertos(db, usuario);
        } catch (const DbError& e) {
          erros[n] << e.textoDriver();
        }
        sincronia.arrive_and_wait();  // both have counted
        if (n == 0)
          db.execute(QStringLiteral("UPDATE CAIXAMOVIMENTO SET DATAFECHAMENTO = DATAABERTURA WHERE IDCAIXA = :U"),
                     {{QStringLiteral("U"), usuario}});
      }
    };
    std::thread a(estacao, 0), b(estacao, 1);
    a.join();
    b.join();
    QVERIFY2(erros[0].isEmpty() && erros[1].isEmpty(), qPrintable((erros[0] + erros[1]).join('\n')));
    for (int r = 0; r < rodadas; ++r) {
      QVERIFY2(res[0][r].aberto != res[1][r].aberto, qPrintable(QStringLiteral("round %1: not exactly one opening").arg(r)));
      QCOMPARE(res[0][r].id, res[1][r].id);
      QCOMPARE(res[0][r].abertosDepois, 1);
      QCOMPARE(res[1][r].abertosDepois, 1);
    }
    auto db = tdb.conecta(QStringLiteral("conferencia"));
    QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CAIXAMOVIMENTO")).toInt(), rodadas);
  }
};

QTEST_GUILESS_MAIN(TstCaixa)
#include "tst_caixa.moc"
