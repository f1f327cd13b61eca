// Every window of the program on the common office laptop's screen
// (1366x768, a real X display): opened over a farm whose every text is as
// long as its column allows, each shows its whole frame, its buttons inside
// it, its labels whole (or cut with the whole text in a tool tip) and its
// grids' columns whole where the grid has room.
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include "cattle/cattle.h"
#include "cattle/dados/transferencia.h"
#include "cattle/lancamento/tfrmboilancamento.h"
#include "cattle/transferencia/tfrmdevolucaocategoria.h"
#include "cattle/transferencia/tfrmdevolucaoinvernada.h"
#include "core/dialogobusca/tfrmbuscas.h"
#include "core/formularios.h"
#include "core/main/tfrmmaster.h"
#include "core/relatorios/caixa/tfrmabrecaixa.h"
#include "core/ui/campodata.h"
#include "core/ui/combolookup.h"
#include "core/ui/modelolinhas.h"
#include "core/ui/rotuloelidido.h"
#include "registries/agenda/tfrmagenda.h"
#include "registries/empresa/tfrmempresa.h"
#include "registries/pattern/camposcadastro.h"
#include "registries/registries.h"
#include "registries/usuarios/tfrmusuarios.h"
#include "testsupport/ambientejanelas.h"
#include "testsupport/fazenda.h"
#include "testsupport/maximos.h"
#include "testsupport/pessoasteste.h"
#include "testsupport/quadrojanela.h"

class XcbJanelas : public QObject {
  Q_OBJECT

  std::unique_ptr<TestDb> db_;
  int invernada_ = 0;

 private slots:
  void initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    PreparaAmbienteJanelas();
    InstalaModelosRelatorio(PastaPrograma());
    db_ = std::make_unique<TestDb>();
    db_->defineComoPrincipal();
    RegistraFormulariosCadastros();
    RegistraFormulariosGado();
    RegistraAberturaCaixa();

    Database& db = Database::main();
    FazendaTeste f(db);
    const auto maximo = [](const char* tabela, const char* marca) {
      return MaximoDa(QLatin1String(tabela), QStringLiteral("DESCRICAO"), QLatin1String(marca));
    };
    const int retiro = f.retiro(maximo("BOI_RETIRO", "RET"));
    f.retiro(QStringLiteral("ÁGUA FRIA"));
    const int pasto = f.pasto(maximo("BOI_PASTO", "PAS"));
    invernada_ = f.invernada(maximo("BOI_INVERNADA", "INV"), retiro, pasto, QStringLiteral("123456.78"));
    f.invernada(maximo("BOI_INVERNADA", "IND"), retiro, pasto);
    const int categoria = f.categoria(maximo("BOI_CATEGORIA", "CAT"));
    f.categoria(maximo("BOI_CATEGORIA", "CAD"));
    const int raca = f.raca(maximo("BOI_RACA", "RAC"));
    const int status = f.status(maximo("BOI_STATUS", "STA"));
    f.era(maximo("BOI_ERA", "ERA"));
    f.lanca(QStringLiteral("IN"), 1234567, invernada_, categoria, raca, status, QDate(2026, 3, 5),
            MaximoDa(QStringLiteral("BOI_LANCAMENTO"), QStringLiteral("OBSERVACAO"), QStringLiteral("OBS")));
    PessoasTeste p(db);
    for (const char* marca : {"PES", "PEZ"})
      p.pessoa(MaximoDa(QStringLiteral("PESSOAS"), QStringLiteral("NOME"), QLatin1String(marca)),
               {{"APELIDO", MaximoDa(QStringLiteral("PESSOAS"), QStringLiteral("APELIDO"), QStringLiteral("APE"))},
                {"ENDERECO", MaximoDa(QStringLiteral("PESSOAS"), QStringLiteral("ENDERECO"), QStringLiteral("END"))},
                {"FUNCIONARIO", 1}, {"VENDEDOR", 1}});
    db.execute(QStringLiteral("UPDATE EMPRESA SET FANTASIA = :F, RAZAOSOCIAL = :R"),
               {{"F", MaximoDa(QStringLiteral("EMPRESA"), QStringLiteral("FANTASIA"), QStringLiteral("FAN"))},
                {"R", MaximoDa(QStringLiteral("EMPRESA"), QStringLiteral("RAZAOSOCIAL"), QStringLiteral("RAZ"))}});
  }

  // Every registered window, with the argument its menu or caller gives.
  void registradas_data() {
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QVariant>("argumento");
    const QHash<QString, QVariant> argumentos = {{"TfrmCheque", "tpcProprio"},
                                                 {"TfrmAgenda", true},
                                                 {"TfrmAbreCaixa", 1},
                                                 {"TfrmDevolucaoBoi", -1},
                                                 {"TfrmDevolucaoBoiCat", -1}};
    for (const QString& classe : FormulariosRegistrados())
      QTest::newRow(qPrintable(classe)) << classe << argumentos.value(classe);
  }
  void registradas() {
    QFETCH(QString, classe);
    QFETCH(QVariant, argumento);
    if (argumento == QVariant(-1)) argumento = invernada_;
    MensagensRoteiro mensagens;
    QSize aberta;
    const QStringList problemas = ConfereJanelaModal([&] { QVERIFY(AbreFormulario(classe, nullptr, argumento)); }, &aberta);
    QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join(QLatin1Char('\n'))));
    // The transfer picker keeps its own size whatever the names it lists.
    if (classe.startsWith(QLatin1String("TfrmDevolucaoBoi"))) QCOMPARE(aberta, QSize(945, 547));
  }

  // The two transfer forms, opened on the group of the longest names at their own sizes.
  void transferencias_data() {
    QTest::addColumn<bool>("invernada");
    QTest::addColumn<QSize>("tamanho");
    QTest::newRow("between invernadas") << true << QSize(477, 477);
    QTest::newRow("between categories") << false << QSize(544, 472);
  }
  void transferencias() {
    QFETCH(bool, invernada);
    QFETCH(QSize, tamanho);
    MensagensRoteiro mensagens;
    const auto grupos = GruposInvernada(Database::main(), invernada_);
    QVERIFY(!grupos.isEmpty());
    std::unique_ptr<TfrmTransferencia> f;
    if (invernada) f = std::make_unique<TfrmDevolucaoInvernada>();
    else f = std::make_unique<TfrmDevolucaoCategoria>();
    f->ValoresBoi = grupos.first();
    QSize aberta;
    const QStringList problemas = ConfereJanelaModal([&] { f->exec(); }, &aberta);
    QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join(QLatin1Char('\n'))));
    QCOMPARE(aberta, tamanho);
  }

  // The search dialog listing the people of the longest names.
  void busca() {
    MensagensRoteiro mensagens;
    TfrmBuscas d(nullptr, PedidoBusca{TTipoBusca::tPessoas, TTipoRetorno::trCliForn, 0, QString()}, nullptr);
    QStringList problemas = ConfereJanelaModal([&] {
      QTimer::singleShot(0, &d, [&d] {
        // "ABRIR CADASTROS" shows its caption beside its picture.
        auto* abrir = d.findChild<QToolButton*>(QStringLiteral("btnAbrirCadastros"));
        QVERIFY(abrir && abrir->isVisible());
        QCOMPARE(abrir->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        QVERIFY(abrir->width() > abrir->fontMetrics().horizontalAdvance(QStringLiteral("ABRIR CADASTROS")));
      });
      d.exec();
    });
    QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join(QLatin1Char('\n'))));
  }

  // The contact agenda's record page: long texts get fields that show a good part of them.
  void agenda() {
    MensagensRoteiro mensagens;
    TfrmAgenda f(true);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.btnIncluir->click();
    QVERIFY(f.EmCadastro());
    QTest::qWait(100);
    for (const char* coluna : {"NOME", "EMAIL", "ENDERECO", "OBS1"}) {
      const QLineEdit* e = static_cast<CampoTexto*>(f.campo(QLatin1String(coluna)))->edit();
      QVERIFY2(e->width() >= e->fontMetrics().averageCharWidth() * 40, coluna);
    }
    QVERIFY2(ProblemasDoQuadro(&f).isEmpty(), qPrintable(ProblemasDoQuadro(&f).join(QLatin1Char('\n'))));
  }

  // The users form's person and the company's partner: names get room, and
  // the partners' grid shows its titles whole.
  void nomesDePessoas() {
    MensagensRoteiro mensagens;
    {
      TfrmUsuarios f;
      f.show();
      QVERIFY(QTest::qWaitForWindowExposed(&f));
      f.btnIncluir->click();
      QVERIFY(f.EmCadastro());
      QTest::qWait(100);
      const QLineEdit* nome = f.campoPessoa->editNome();
      QVERIFY2(nome->width() >= nome->fontMetrics().averageCharWidth() * 40, qPrintable(QString::number(nome->width())));
    }
    TfrmEmpresa f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.btnAlterar->click();
    auto* socios = f.findChild<QTableView*>(QStringLiteral("dbgSocios"));
    QVERIFY(socios);
    // The page of the partners shown.
    for (QWidget* w = socios; w; w = w->parentWidget())
      if (auto* abas = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
        if (abas->indexOf(w) >= 0) abas->setCurrentWidget(w);
    QTest::qWait(100);
    QVERIFY(socios->isVisible());
    QVERIFY(f.findChild<QLineEdit*>(QStringLiteral("edPessoa"))->width() >= 260);
    QVERIFY2(ProblemasDoQuadro(&f).isEmpty(), qPrintable(ProblemasDoQuadro(&f).join(QLatin1Char('\n'))));
  }

  // The movement entry's retiro and invernada take more of the width than the date.
  void lancamento() {
    MensagensRoteiro mensagens;
    TfrmBoiLancamento f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QVERIFY(f.dblcRetiro->width() > f.dtDataI->width());
    QVERIFY(f.dblcInvernada->width() > f.dtDataI->width());
    QVERIFY2(ProblemasDoQuadro(&f).isEmpty(), qPrintable(ProblemasDoQuadro(&f).join(QLatin1Char('\n'))));
  }

  // The main window with the cash display of an operator of the longest
  // name: the register's number, its date and time and the change show whole.
  void principal() {
    MensagensRoteiro mensagens;
    TfrmMaster m;
    const QStringList campos{QStringLiteral("ID"), QStringLiteral("DATAABERTURA"), QStringLiteral("HORAABERTURA"),
                             QStringLiteral("TROCOINICIAL")};
    m.MostraCaixa(LinhaDe(campos, {2147483647, QDate(2026, 12, 31), QTime(22, 59), QStringLiteral("99999999.99")}),
                  MaximoDa(QStringLiteral("USUARIOS"), QStringLiteral("USUARIO"), QStringLiteral("USU")), true);
    QStringList cortados;
    QTimer olha;
    connect(&olha, &QTimer::timeout, this, [&] {
      if (!m.isVisible()) return;
      olha.stop();
      for (QLabel* l : {m.lb1, m.lb3, m.lb4})
        if (static_cast<RotuloElidido*>(l)->textoMostrado() != l->text()) cortados << l->text();
    });
    olha.start(100);
    const QStringList problemas = ConfereJanelaModal([&] { m.exec(); });
    QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join(QLatin1Char('\n'))));
    QVERIFY2(!olha.isActive(), "the main window was not shown");
    QVERIFY2(cortados.isEmpty(), qPrintable(QStringLiteral("cut: ") + cortados.join(QStringLiteral(" | "))));
  }
};

QTEST_MAIN(XcbJanelas)
#include "xcb_janelas.moc"
