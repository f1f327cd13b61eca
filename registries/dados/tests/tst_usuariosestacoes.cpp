// Stations on one database through the Firebird server write users at the
// same time: each user keeps exactly the rights, permissions and shortcuts
// his own save gave him, and one login never belongs to two active users,
// on a site's database without a unique index on logins.
#include <QtTest>

#include <QFile>
#include <barrier>

#include "core/dados/criabanco.h"
#include "registries/dados/cadastrousuarios.h"
#include "testsupport/estacoes.h"
#include "usuariosteste.h"

namespace {

// A site's own database: the tables of users as another program made them,
// with no index on the login at all, keys from a generator, nothing of the
// project's schema.
void CriaBancoDoSite(const TestDb& tdb) {
  QFile::remove(tdb.arquivo());
  CriaArquivoBanco(tdb.nomeBanco(), tdb.usuario(), tdb.senha());
  Database db(QStringLiteral("site"));
  db.configura(tdb.nomeBanco(), tdb.usuario(), tdb.senha());
  QString flags;
  for (const MarcaUsuario& m : MarcasUsuario()) flags += QStringLiteral(", %1 SMALLINT").arg(QLatin1String(m.coluna));
  ExecutaScript(db, QString::fromUtf8(
      "CREATE TABLE SISTEMA (VERSAO VARCHAR(10), VERSAO_CONSULTA VARCHAR(10), VERSAO_BANCO VARCHAR(10));\n"
      "INSERT INTO SISTEMA VALUES ('6', '1', '013');\n"
      "CREATE TABLE USUARIOS (CODIGO INTEGER NOT NULL, USUARIO VARCHAR(40), SENHA VARCHAR(100), \"ADMIN\" VARCHAR(10), "
      "IDPESSOA INTEGER, ATIVO SMALLINT DEFAULT 1") + flags + QString::fromUtf8(");\n"
      "CREATE GENERATOR G_USUARIOS;\n"
      "SET GENERATOR G_USUARIOS TO 1;\n"
      "SET TERM ^ ;\n"
      "CREATE TRIGGER USUARIOS_NOVO FOR USUARIOS BEFORE INSERT AS BEGIN "
      "IF (NEW.CODIGO IS NULL) THEN NEW.CODIGO = GEN_ID(G_USUARIOS, 1); END^\n"
      "SET TERM ; ^\n"
      "INSERT INTO USUARIOS (CODIGO, USUARIO, SENHA, \"ADMIN\", ATIVO) VALUES (1, 'ADMIN', 'X', 'Sim', 1);\n"
      "CREATE TABLE CONFIG_CADASTROS (IDCADASTRO INTEGER, MODULO VARCHAR(10), DESCRICAO VARCHAR(100));\n"
      "INSERT INTO CONFIG_CADASTROS VALUES (4, 'SISTEMA', 'USUARIOS');\n"
      "CREATE TABLE USUARIOS_CADASTRO (IDUSUARIOS INTEGER, IDCONFIGCAD INTEGER, INCLUIR INTEGER, ALTERAR INTEGER, "
      "DELETAR INTEGER, RELATORIO INTEGER, DETALHES INTEGER, OUTROS INTEGER);\n"
      "INSERT INTO USUARIOS_CADASTRO VALUES (1, 4, 1, 1, 1, 1, 1, 1);\n"
      "CREATE TABLE USUARIOS_ESPECIAIS (IDUSUARIOS INTEGER, IDCONFIGESPECIAL INTEGER, PERMITE INTEGER, "
      "DESCRICAO VARCHAR(255));\n"
      "CREATE TABLE USUARIO_MODELOS (IDUSUARIO INTEGER, IDMODELO INTEGER, DESCRICAO VARCHAR(100));\n"
      "CREATE TABLE USUARIOS_ATALHOS (ID INTEGER, IDUSUARIO INTEGER, IDATALHO INTEGER, DESCRICAO VARCHAR(100));\n"));
}

const int kEstacoes = 8;

}  // namespace

class TstUsuariosEstacoes : public QObject {
  Q_OBJECT

 private slots:
  void doisPostosIncluemUsuarios() {
    TRELIX_REQUER_SERVIDOR();
    TestDb tdb(TestDb::Modo::Servidor);
    const int rodadas = 40;
    QStringList erros[2];

    // Station n, round r: login "Pn-Rr", permission numbers and shortcut
    // targets that tell the station and the round apart, and registry 11's
    // deletion right set by the round's parity.
    DuasEstacoes(tdb, [&](Database& db, int n) {
      for (int r = 0; r < rodadas; ++r) {
        GravacaoUsuario g;
        try {
          g.direitos = DireitosDeNovoUsuario(db);
          for (LinhaDireitos& d : *g.direitos)
            if (d.cadastro == 11) d.permite[2] = (r + n) % 2 == 0;
          g.especiais = ListaUsuario{{}, {LinhaEspecial(n), LinhaEspecial(10 + r % 60), LinhaEspecial(10 + r % 60)}};
          g.atalhos.linhas = {LinhaAtalho(n), LinhaAtalho(r % 38)};
          SalvaNovoUsuario(db, QStringLiteral("P%1-R%2").arg(n).arg(r), g, 1);
        } catch (const std::exception& e) {
          erros[n] << QStringLiteral("P%1-R%2: %3").arg(n).arg(r).arg(QString::fromUtf8(e.what()));
        }
      }
    });
    QVERIFY2(erros[0].isEmpty() && erros[1].isEmpty(), qPrintable((erros[0] + erros[1]).join('\n')));

    auto db = tdb.conecta(QStringLiteral("conferencia"));
    const QList<Row> usuarios = db->select("SELECT CODIGO, USUARIO FROM USUARIOS WHERE USUARIO STARTING 'P'");
    QCOMPARE(usuarios.size(), 2 * rodadas);
    for (const Row& u : usuarios) {
      const int codigo = u.toInt("CODIGO");
      const QStringList partes = u.str("USUARIO").mid(1).split("-R");
      const int n = partes[0].toInt(), r = partes[1].toInt();
      const Params p{{"U", codigo}};
      QStringList especiais;
      for (const Row& e : db->select("SELECT IDCONFIGESPECIAL FROM USUARIOS_ESPECIAIS WHERE IDUSUARIOS = :U "
                                     "ORDER BY IDCONFIGESPECIAL", p))
        especiais << e.str("IDCONFIGESPECIAL");
      QStringList esperadas{QString::number(n), QString::number(10 + r % 60), QString::number(10 + r % 60)};
      std::sort(esperadas.begin(), esperadas.end(), [](const QString& x, const QString& y) { return x.toInt() < y.toInt(); });
      QCOMPARE(especiais, esperadas);
      QCOMPARE(db->scalar("SELECT COUNT(*) FROM USUARIOS_ATALHOS WHERE IDUSUARIO = :U", p).toInt(), 2);
      QCOMPARE(db->scalar("SELECT COUNT(*) FROM USUARIOS_ATALHOS WHERE IDUSUARIO = :U AND IDATALHO = :N",
                          {{"U", codigo}, {"N", n}})
                   .toInt(),
               n == r % 38 ? 2 : 1);
      QCOMPARE(db->scalar("SELECT COUNT(*) FROM USUARIOS_CADASTRO WHERE IDUSUARIOS = :U", p).toInt(), 5);
      QCOMPARE(db->scalar("SELECT DELETAR FROM USUARIOS_CADASTRO WHERE IDUSUARIOS = :U AND IDCONFIGCAD = 11", p).toInt(),
               (r + n) % 2 == 0 ? 1 : 0);
    }
    // Nothing written for a user that does not exist.
    QCOMPARE(db->scalar("SELECT COUNT(*) FROM USUARIOS_ESPECIAIS E WHERE NOT EXISTS "
                        "(SELECT 1 FROM USUARIOS U WHERE U.CODIGO = E.IDUSUARIOS)")
                 .toInt(),
             0);
  }

  // Eight stations give one login to an active user at the same moment,
  // round after round, saving a new user or switching on one of eight
  // switched-off users of that login: one of them is accepted, the others are
  // told the login is in use, and the login has one active user.
  void umLoginAtivo_data() {
    QTest::addColumn<bool>("ativando");
    QTest::newRow("saving new users") << false;
    QTest::newRow("switching users on") << true;
  }
  void umLoginAtivo() {
    QFETCH(bool, ativando);
    TRELIX_REQUER_SERVIDOR();
    TestDb tdb(TestDb::Modo::Servidor);
    CriaBancoDoSite(tdb);
    const int rodadas = 12;
    const auto login = [](int r) { return QStringLiteral("LOGIN%1").arg(r); };
    QList<QList<int>> desligados;  // of each round, one for each station
    if (ativando) {
      auto db = tdb.conecta(QStringLiteral("preparo"));
      for (int r = 0; r < rodadas; ++r) {
        desligados << QList<int>();
        for (int n = 0; n < kEstacoes; ++n)
          desligados[r] << db->insertReturning("INSERT INTO USUARIOS (USUARIO, SENHA, \"ADMIN\", ATIVO) "
                                               "VALUES (:L, 'X', 'Não', 0) RETURNING CODIGO",
                                               {{"L", login(r)}})
                               .toInt();
      }
    }
    std::barrier largada(kEstacoes);
    std::atomic<int> aceitos[rodadas] = {}, recusados[rodadas] = {};
    QStringList erros[kEstacoes];
    VariasEstacoes(tdb, kEstacoes, [&](Database& db, int n) {
      for (int r = 0; r < rodadas; ++r) {
        largada.arrive_and_wait();
        try {
          if (ativando)
            AtivaUsuario(db, desligados[r][n], 1, 1);
          else
            SalvaNovoUsuario(db, login(r), {}, 1);
          ++aceitos[r];
        } catch (const RegistroRecusado& e) {
          if (e.mensagem() == QStringLiteral("Já existe outro usuário ativo com o login %1!").arg(login(r)))
            ++recusados[r];
          else
            erros[n] << e.mensagem();
        } catch (const std::exception& e) {
          erros[n] << QString::fromUtf8(e.what());
        }
      }
    });
    QStringList todos;
    for (const QStringList& e : erros) todos << e;
    QVERIFY2(todos.isEmpty(), qPrintable(todos.join('\n')));
    auto db = tdb.conecta(QStringLiteral("conferencia"));
    for (int r = 0; r < rodadas; ++r) {
      QCOMPARE(aceitos[r].load(), 1);
      QCOMPARE(recusados[r].load(), kEstacoes - 1);
      QCOMPARE(db->scalar("SELECT COUNT(*) FROM USUARIOS WHERE USUARIO = :L AND ATIVO = 1", {{"L", login(r)}}).toInt(), 1);
    }
  }
};

QTEST_GUILESS_MAIN(TstUsuariosEstacoes)
#include "tst_usuariosestacoes.moc"
