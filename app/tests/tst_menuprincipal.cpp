// The program's main window as its subsystems register it: the menu of the
// Parts' order and captions, what each item and key opens, and with which
// argument. The openings are recorded instead of shown.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include "app/programa.h"
#include "core/formularios.h"
#include "core/login/tfrmlogin.h"
#include "core/main/tfrmmaster.h"
#include "testsupport/mensagensroteiro.h"
#include "testsupport/sessaoteste.h"
#include "testsupport/testdb.h"

namespace {

QStringList abertos;

// Captions in order ("-" for a separator), or the items' object names.
QStringList Itens(const QWidget* menu, bool nomes = false) {
  QStringList r;
  for (const QAction* a : menu->actions())
    r << (a->isSeparator() ? QStringLiteral("-") : nomes ? a->objectName() : a->text());
  return r;
}

}  // namespace

class TstMenuPrincipal : public QObject {
  Q_OBJECT
  std::unique_ptr<TestDb> db_;
  std::unique_ptr<SessaoTeste> sessao_;

 private slots:
  void initTestCase() {
    RegistraFormularios();
    // The same entries, with openers that only record.
    for (const QString& classe : FormulariosRegistrados())
      RegistraFormulario(classe, [classe](QWidget* pai, const QVariant& argumento) {
        QVERIFY(qobject_cast<TfrmMaster*>(pai));
        abertos << classe + (argumento.isValid() ? QLatin1Char(':') + argumento.toString() : QString());
      });
    db_ = std::make_unique<TestDb>();
    sessao_ = std::make_unique<SessaoTeste>(*db_);
  }
  void cleanupTestCase() {
    sessao_.reset();
    db_.reset();
  }
  void init() { abertos.clear(); }

  void menuDoPrograma() {
    TfrmMaster m(frmLogin);
    QCOMPARE(Itens(m.findChild<QMenuBar*>(QStringLiteral("MainMenu1"))),
             (QStringList{"&A - Cadastros", "-", "&B - Lançamento", "-", "&C - Configurações [F3]", "-", "&X - Sair [F10]"}));
    QCOMPARE(Itens(m.N1), (QStringList{"&Pessoas [F5]", "&Usuários [F4]", "-", "&A - Retiros", "&B - Pastos", "&C - Raças",
                                       "&D - Invernadas", "&E - Categorias", "&F - Status", "-"}));
    QCOMPARE(Itens(m.N1, true), (QStringList{"ACadastrodePessoas1", "BUsurios1", "-", "GRetiros1", "EPasto1", "FRaas1",
                                             "DInvernadas1", "CCategorias1", "HStatus1", "-"}));
    QCOMPARE(Itens(m.BLanamento1), (QStringList{"&A - Lançamentos", "&B - Consulta Lançamentos"}));
    QCOMPARE(Itens(m.BLanamento1, true), (QStringList{"ALanamentos1", "BConsultaLanamentos1"}));
    QVERIFY(m.Item(QStringLiteral("CConfiguraes1")));
    // Nothing of the window leads to the era registry, though it is registered.
    QVERIFY(FormularioDisponivel(QStringLiteral("TfrmBoiEra")));
    for (const EntradaPrincipal& e : EntradasPrincipais()) QVERIFY(e.formulario != QLatin1String("TfrmBoiEra"));
  }

  // The movement entry asks special permission 76 first: the administrator's
  // password opens it.
  void cadaItemAbreSeuFormulario_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("aberto");
    QTest::addColumn<bool>("pedeSenha");
    QTest::newRow("people") << "ACadastrodePessoas1" << "TfrmPessoas:FUNCIONARIO" << false;
    QTest::newRow("users") << "BUsurios1" << "TfrmUsuarios" << false;
    QTest::newRow("retiros") << "GRetiros1" << "TfrmBoiRetiro" << false;
    QTest::newRow("pastures") << "EPasto1" << "TfrmBoiPasto" << false;
    QTest::newRow("breeds") << "FRaas1" << "TfrmBoiRaca" << false;
    QTest::newRow("invernadas") << "DInvernadas1" << "TfrmBoiInvernada" << false;
    QTest::newRow("categories") << "CCategorias1" << "TfrmBoiCategoria" << false;
    QTest::newRow("statuses") << "HStatus1" << "TfrmBoiStatus" << false;
    QTest::newRow("movement entry") << "ALanamentos1" << "TfrmBoiLancamento" << true;
    QTest::newRow("movement query") << "BConsultaLanamentos1" << "TfrmConsultaBoi" << false;
    QTest::newRow("company") << "CConfiguraes1" << "TfrmEmpresa" << false;
  }
  void cadaItemAbreSeuFormulario() {
    QFETCH(QString, item);
    QFETCH(QString, aberto);
    QFETCH(bool, pedeSenha);
    sessao_->loga(1);
    MensagensRoteiro r;
    TfrmMaster m(frmLogin);
    m.FormShow();
    QVERIFY(m.Admin);
    r.digita(QStringLiteral("admin"), QStringLiteral("ADMIN"));
    m.Item(item)->trigger();
    QCOMPARE(abertos, QStringList{aberto});
    QCOMPARE(std::count_if(r.exibidas.begin(), r.exibidas.end(), [](const auto& msg) { return msg.tipo == MSG_PASSWORD; }),
             pedeSenha ? 1 : 0);
  }

  // The keys of the Parts: F2 agenda (deletes for an administrator), F3
  // company, F4 users, F5 people as employees, F6 own cheques; F3 and F5 do
  // nothing for other users, silently.
  void teclas_data() {
    QTest::addColumn<bool>("admin");
    QTest::addColumn<QStringList>("esperado");
    QTest::newRow("administrator") << true
                                   << QStringList{"TfrmAgenda:true", "TfrmEmpresa", "TfrmUsuarios", "TfrmPessoas:FUNCIONARIO",
                                                  "TfrmCheque:tpcProprio"};
    QTest::newRow("user") << false << QStringList{"TfrmAgenda:false", "TfrmUsuarios", "TfrmCheque:tpcProprio"};
  }
  void teclas() {
    QFETCH(bool, admin);
    QFETCH(QStringList, esperado);
    static int n = 0;
    sessao_->loga(admin ? 1
                        : CriaUsuario(Database::main(), QStringLiteral("PEAO%1").arg(++n), QStringLiteral("X"),
                                      {{QStringLiteral("ADMIN"), QStringLiteral("Não")}}));
    MensagensRoteiro r;
    TfrmMaster m(frmLogin);
    m.FormShow();
    QCOMPARE(m.Item(QStringLiteral("ACadastrodePessoas1"))->isVisible(), admin);
    QCOMPARE(m.Item(QStringLiteral("CConfiguraes1"))->isVisible(), admin);
    for (const Qt::Key k : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6}) QTest::keyClick(&m, k);
    QCOMPARE(abertos, esperado);
    QCOMPARE(r.exibidas.size(), 1);  // the wait notice only
  }
};

QTEST_MAIN(TstMenuPrincipal)
#include "tst_menuprincipal.moc"
