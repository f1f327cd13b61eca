// Two stations on one database through the Firebird server add users at the
// same time: each user keeps exactly the rights, permissions and shortcuts
// his own save gave him.
#include <QtTest>

#include "registries/dados/cadastrousuarios.h"
#include "testsupport/estacoes.h"
#include "usuariosteste.h"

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
};

QTEST_GUILESS_MAIN(TstUsuariosEstacoes)
#include "tst_usuariosestacoes.moc"
