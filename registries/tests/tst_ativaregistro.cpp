// Switching a row on or off, and a user only as the users registry allows.
#include <QtTest>

#include "core/dados/usuarios.h"
#include "registries/pattern/ativaregistro.h"
#include "testsupport/mensagensroteiro.h"
#include "testsupport/sessaoteste.h"
#include "testsupport/testdb.h"

class TstAtivaRegistro : public QObject {
  Q_OBJECT

 private slots:
  void ativaRegistro_data() {
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<bool>("existe");
    QTest::addColumn<bool>("ok");
    QTest::newRow("switches the row off") << "PESSOAS" << "CODIGO" << true << true;
    QTest::newRow("no such row") << "PESSOAS" << "CODIGO" << false << false;
    QTest::newRow("not a table name") << "PESSOAS SET ATIVO = 1 --" << "CODIGO" << true << false;
    QTest::newRow("unknown column") << "PESSOAS" << "CHAVE" << true << false;
  }
  void ativaRegistro() {
    QFETCH(QString, tabela);
    QFETCH(QString, coluna);
    QFETCH(bool, existe);
    QFETCH(bool, ok);
    TestDb banco;
    SessaoTeste sessao(banco);
    const int codigo = CriaPessoa(Database::main(), QStringLiteral("JOSE"));
    MensagensRoteiro r;
    QCOMPARE(AtivaRegistro(0, existe ? codigo : 9999, tabela, coluna), ok);
    const int ativo = Database::main()
                          .scalar(QStringLiteral("SELECT ATIVO FROM PESSOAS WHERE CODIGO = :C"), {{QStringLiteral("C"), codigo}})
                          .toInt();
    QCOMPARE(ativo, ok ? 0 : 1);
    QCOMPARE(r.exibidas.size(), ok ? 0 : 1);
    if (!ok) {
      QCOMPARE(r.exibidas.first().tipo, INF_OTHER);
      QCOMPARE(r.exibidas.first().texto, QStringLiteral("Erro!"));
    }
  }

  // A user is switched only as the users registry allows the logged user,
  // whatever table name the caller spells; the data function itself never
  // switches one.
  void ativaRegistroDeUsuario_data() {
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("logado");  // ADMIN, PEAO (no rights), CAPATAZ (ALTERAR)
    QTest::addColumn<QString>("alvo");
    QTest::addColumn<QString>("mensagem");  // empty: switched off
    QTest::newRow("administrator 1, by the administrator") << "USUARIOS" << "ADMIN" << "ADMIN"
                                                           << "O usuário conectado não pode ser desativado!";
    QTest::newRow("administrator 1, by a user") << "usuarios" << "CAPATAZ" << "ADMIN"
                                                << "Os usuários 0 e 1 do sistema não podem ser desativados!";
    QTest::newRow("a user, by a user without rights") << "USUARIOS" << "PEAO" << "JOSE"
                                                      << "Você não possui permissão para alterar usuários!";
    QTest::newRow("a holder of permission 0, by a user") << "USUARIOS" << "CAPATAZ" << "SUPERVISOR"
                                                         << "Somente um administrador pode desativar um usuário com "
                                                            "permissões especiais!";
    QTest::newRow("a user, by a user with ALTERAR") << "Usuarios" << "CAPATAZ" << "JOSE" << "";
  }
  void ativaRegistroDeUsuario() {
    QFETCH(QString, tabela);
    QFETCH(QString, logado);
    QFETCH(QString, alvo);
    QFETCH(QString, mensagem);
    TestDb banco;
    SessaoTeste sessao(banco);
    Database& db = Database::main();
    QHash<QString, int> u{{QStringLiteral("ADMIN"), 1}};
    for (const char* login : {"PEAO", "CAPATAZ", "JOSE", "SUPERVISOR"})
      u[QLatin1String(login)] = CriaUsuario(db, QLatin1String(login), QStringLiteral("X"));
    db.execute(QStringLiteral("INSERT INTO USUARIOS_CADASTRO (IDUSUARIOS, IDCONFIGCAD, INCLUIR, ALTERAR, DELETAR, "
                              "RELATORIO, DETALHES, OUTROS) VALUES (:U, 4, 0, 1, 0, 0, 0, 0)"),
               {{QStringLiteral("U"), u[QStringLiteral("CAPATAZ")]}});
    db.execute(QStringLiteral("INSERT INTO USUARIOS_ESPECIAIS (IDUSUARIOS, IDCONFIGESPECIAL, PERMITE) VALUES (:U, 0, 1)"),
               {{QStringLiteral("U"), u[QStringLiteral("SUPERVISOR")]}});
    sessao.loga(u[logado]);
    MensagensRoteiro r;
    QCOMPARE(AtivaRegistro(0, u[alvo], tabela, QStringLiteral("CODIGO")), mensagem.isEmpty());
    const auto ativo = [&] {
      return db.scalar(QStringLiteral("SELECT ATIVO FROM USUARIOS WHERE CODIGO = :C"), {{QStringLiteral("C"), u[alvo]}}).toInt();
    };
    QCOMPARE(ativo(), mensagem.isEmpty() ? 0 : 1);
    QCOMPARE(r.ultimoTexto(), mensagem);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, DefineAtivo(db, tabela, QStringLiteral("CODIGO"), u[alvo], 1));
  }
};

QTEST_MAIN(TstAtivaRegistro)
#include "tst_ativaregistro.moc"
