// The demo a new user opens, made by the criabanco tool as scripts/demo.sh
// makes it: the company the login offers is the one every report is headed
// with, and every registry's list has rows to show.
#include <QtTest>

#include <QProcess>
#include <QTemporaryDir>

#include "cattle/dados/cadastrosboi.h"
#include "core/dados/utils/inifile.h"
#include "registries/dados/agenda.h"
#include "registries/dados/cadastrousuarios.h"
#include "registries/dados/cheques.h"
#include "registries/dados/empresa.h"
#include "registries/dados/pessoas.h"

class TstDemo : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The demo is built inside this temporary directory.
    QVERIFY(pasta_.isValid());
    const QString ferramenta = qEnvironmentVariable("TRELIX_CRIABANCO");
    QVERIFY2(QFileInfo::exists(ferramenta), "TRELIX_CRIABANCO names no criabanco program");
    QProcess p;
    // The database and configuration go into the temporary directory; the tool has 120 s to
    // finish, and a nonzero exit fails with its error output as the message.
    p.start(ferramenta, {"--demo", "--config", pasta_.path(), pasta_.filePath("demo.fdb")});
    QVERIFY(p.waitForFinished(120000));
    QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
    // The connection is opened only after the tool has created the file.
    db_ = std::make_unique<Database>("demo");
    db_->configura(pasta_.filePath("demo.fdb"), "SYSDBA", "masterkey");
  }

  // The login offers the company under the name its row carries.
  void umNomeDeEmpresa() {
    // The name the login offers comes from key EMPRESA in section BANCO_DADOS, empty when missing.
    const QString login = IniFile(pasta_.filePath("trelixconfig.ini")).ReadString("BANCO_DADOS", "EMPRESA", "");
    QCOMPARE(login, QStringLiteral("FAZENDA DEMONSTRACAO"));
    const auto empresa = db_->selectOne("SELECT RAZAOSOCIAL, FANTASIA FROM EMPRESA WHERE CODIGO = 0");
    QVERIFY(empresa);
    QCOMPARE(empresa->str("RAZAOSOCIAL"), login);
    QCOMPARE(empresa->str("FANTASIA"), login);
    // A single company row, so a report heading cannot come from any other.
    QCOMPARE(db_->scalar("SELECT COUNT(*) FROM EMPRESA").toInt(), 1);
  }

  // Each registry's list as its window runs it, with an empty search text.
  void listasComConteudo_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<Params>("params");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("esperado");  // a value the list shows
    const ConsultaSql pessoas = MontaPesquisaPessoas(FiltroPessoas{});
    QTest::newRow("people") << pessoas.sql << pessoas.params << "NOME" << "JOÃO DA SILVA";
    QTest::newRow("users: ADMIN with his person")
        << ConsultasUsuario().sqlLista << Params{{"PARAM", ""}, {"ATIVO", 1}} << "LOGIN" << "ADMIN";
    QTest::newRow("company") << SqlListaEmpresa() << Params{{"PARAM", "%"}} << "RAZAOSOCIAL" << "FAZENDA DEMONSTRACAO";
    const QDate hoje = QDate::currentDate();
    // The window's own range of the last 30 days from today, so the demo must hold an own cheque
    // dated within 30 days of the run.
    const ConsultaCheques cheques = ConsultaListaCheques("", 0, TCheque::tpcProprio, hoje.addDays(-30), hoje);
    QTest::newRow("cheques of the last 30 days") << cheques.sql << cheques.params << "NOMINAL"
                                                 << "AGROPECUÁRIA BOA ESPERANÇA LTDA";
    QTest::newRow("agenda") << SqlListaAgenda() << Params{{"PARAM", "%"}} << "NOME" << "TRANSPORTADORA RIO NEGRO";
    const Params todas{{"PARAM", "%"}};
    QTest::newRow("retiros") << ConsultasReferencia("BOI_RETIRO", "IDRETIRO").sqlLista << todas << "DESCRICAO"
                             << "RETIRO SEDE";
    QTest::newRow("pastures") << ConsultasReferencia("BOI_PASTO", "IDBASTO").sqlLista << todas << "DESCRICAO"
                              << "MOMBAÇA";
    QTest::newRow("breeds") << ConsultasReferencia("BOI_RACA", "IDRACA").sqlLista << todas << "DESCRICAO" << "NELORE";
    QTest::newRow("statuses") << ConsultasReferencia("BOI_STATUS", "IDSTATUS").sqlLista << todas << "DESCRICAO"
                              << "ENGORDA";
    QTest::newRow("eras") << ConsultasReferencia("BOI_ERA", nullptr).sqlLista << todas << "DESCRICAO"
                          << "ATÉ 24 MESES";
    QTest::newRow("categories") << ConsultasCategoria().sqlLista << todas << "DESCRICAO" << "VACA";
    QTest::newRow("invernadas") << ConsultasInvernada().sqlLista << todas << "DESCRICAO" << "INVERNADA DA SEDE";
  }
  void listasComConteudo() {
    QFETCH(QString, sql);
    QFETCH(Params, params);
    QFETCH(QString, coluna);
    QFETCH(QString, esperado);
    QStringList valores;
    for (const Row& r : db_->pesquisa(sql, params)) valores << r.str(coluna);
    // On failure the message lists every value the list returned.
    QVERIFY2(valores.contains(esperado), qPrintable(valores.join(", ")));
  }

  // The users list names the administrator's person.
  void administradorComPessoa() {
    // Searching for ADMIN among active users finds exactly one user.
    const auto r = db_->pesquisa(ConsultasUsuario().sqlLista, {{"PARAM", "ADMIN"}, {"ATIVO", 1}});
    QCOMPARE(r.size(), 1);
    QCOMPARE(r.first().str("PESSOAS"), QStringLiteral("MARIA APARECIDA SOUZA"));
  }

 private:
  // Holds the demo database and its configuration; the directory goes away with the test object.
  QTemporaryDir pasta_;
  // Created only once the demo exists, in initTestCase.
  std::unique_ptr<Database> db_;
};

QTEST_GUILESS_MAIN(TstDemo)
#include "tst_demo.moc"
