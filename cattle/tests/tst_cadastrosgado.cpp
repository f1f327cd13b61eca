// The herd registries: what each adds to the registry window pattern
// (balances, the era's reports, the retiro's and the category's report menus,
// the category's fields and report filter, the invernada's retiro, pasture
// and transfer buttons).
#include <QtTest>

#include <QComboBox>
#include "core/ui/campodata.h"
#include <QGroupBox>
#include <QHeaderView>
#include <QRegularExpression>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include "cattle/cadastros/tfrmboicategoria.h"
#include "cattle/cadastros/tfrmboiinvernada.h"
#include "cattle/cadastros/tfrmboireferencias.h"
#include "cattle/cattle.h"
#include "cattle/dados/movimento.h"
#include "core/formularios.h"
#include "core/relatorios/relatorio.h"
#include "registrosrebanho.h"
#include "testsupport/ambientejanelas.h"
#include "testsupport/fazenda.h"

namespace {

// Acts on the next modal dialog opened over the window as soon as it is shown.
void QuandoModal(QWidget* janela, std::function<void(QWidget*)> acao, int tentativas = 200) {
  QTimer::singleShot(10, [janela, acao = std::move(acao), tentativas]() mutable {
    QWidget* w = QApplication::activeModalWidget();
    if (w && w != janela)
      acao(w);
    else if (tentativas > 0)
      QuandoModal(janela, std::move(acao), tentativas - 1);
  });
}

QAction* Item(TfrmCadastroBase& f, const QString& nome) {
  for (QAction* a : f.pmRel->actions())
    if (a->objectName() == nome) return a;
  return nullptr;
}

void Seleciona(TfrmCadastroBase& f, const QString& descricao) {
  const int col = 1;
  for (int i = 0; i < f.lista()->rowCount(); ++i)
    if (f.lista()->index(i, col).data().toString() == descricao) {
      f.dbgConsulta->setCurrentIndex(f.lista()->index(i, col));
      return;
    }
  QFAIL(qPrintable("row not listed: " + descricao));
}

QLineEdit* Edit(TfrmCadastroBase& f, const char* coluna) {
  return static_cast<QLineEdit*>(f.campo(coluna)->controle());
}
QComboBox* Combo(TfrmCadastroBase& f, const char* coluna) {
  return static_cast<QComboBox*>(f.campo(coluna)->controle());
}

// Two of everything, and lines of several dates, groups and codes.
struct Rebanho {
  int r1, r2, p1, p2, i1, i2, c1, c2, n1, n2, s1, s2;
  explicit Rebanho(Database& db) {
    FazendaTeste f(db);
    r1 = f.retiro("R1"), r2 = f.retiro("R2");
    p1 = f.pasto("P1"), p2 = f.pasto("P2");
    i1 = f.invernada("I1", r1, p1), i2 = f.invernada("I2", r2, p2);
    c1 = f.categoria("C1"), c2 = f.categoria("C2", "F");
    n1 = f.raca("N1"), n2 = f.raca("N2");
    s1 = f.status("S1"), s2 = f.status("S2");
    f.lanca("IN", 6, i1, c1, n1, s1, QDate(2025, 1, 1));
    f.lanca("CO", 4, i1, c2, n2, s2, QDate(2026, 3, 1));
    f.lanca("VE", 3, i1, c1, n2, s1);
    f.lanca("MO", 1, i1, c2, n1, s2);
    f.lanca("IN", 5, i2, c1, n1, s2);
    f.lanca("TS", 7, i2, c2, n2, s1);
    f.lanca("XX", 100, i1, c1, n1, s1);  // a code of neither set counts nowhere
    // Lines keep the retiro and pasture they were written with.
    db.execute("UPDATE BOI_INVERNADA SET IDRETIRO = :R, IDPASTO = :P WHERE ID = :I", {{"R", r2}, {"P", p2}, {"I", i1}});
    f.retiro("R3"), f.pasto("P3"), f.categoria("C3"), f.raca("N3"), f.status("S3");
    f.invernada("I3", r1, p1);
    f.era("DESMAMA"), f.era("RECRIA");
  }
};

std::unique_ptr<TfrmCadastroBase> Registro(const QString& tipo) { return RegistroRebanhoDo(tipo).abre(); }

}  // namespace

class TstCadastrosGado : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    PreparaAmbienteJanelas(1);
    // The program's own templates, where the program looks for them.
    QVERIFY(InstalaModelosRelatorio(PastaPrograma()));
  }

  void registraOsFormularios() {
    RegistraFormulariosGado();
    for (const RegistroRebanho& r : RegistrosRebanho()) QVERIFY2(FormularioDisponivel(r.classe), r.classe);
  }

  // Every listed row shows the entries, exits and balance of its lines, as
  // the movement query computes them; one row of each is also as counted by
  // hand on the farm above.
  void saldos_data() {
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("linha");
    QTest::addColumn<QList<qint64>>("saldo");
    const QHash<QString, std::pair<QString, QList<qint64>>> contados = {
        {"pasto", {"P1", {10, 4, 6}}},  {"raca", {"N2", {4, 10, -6}}},      {"status", {"S3", {0, 0, 0}}},
        {"retiro", {"R1", {10, 4, 6}}}, {"categoria", {"C1", {11, 3, 8}}}, {"invernada", {"I2", {5, 7, -2}}}};
    for (const RegistroRebanho& r : RegistrosRebanho())
      if (r.saldo >= 0)
        QTest::newRow(r.tipo) << QString::fromLatin1(r.tipo) << contados.value(r.tipo).first << contados.value(r.tipo).second;
  }
  void saldos() {
    QFETCH(QString, tipo);
    QFETCH(QString, linha);
    QFETCH(QList<qint64>, saldo);
    const int filtro = RegistroRebanhoDo(tipo).saldo;
    TestDb t;
    t.defineComoPrincipal();
    Rebanho rb(Database::main());
    MensagensRoteiro r;
    std::unique_ptr<TfrmCadastroBase> f = Registro(tipo);
    f->show();
    QVERIFY(r.exibidas.isEmpty());
    QCOMPARE(f->LinhasEmOrdem().size(), 3);
    for (const Row& l : f->LinhasEmOrdem()) {
      int args[6] = {0, 0, 0, 0, 0, 0};
      args[filtro] = l.toInt("ID");
      const TSaldoBoi s = CalculaSaldo(args[0], args[1], args[2], args[3], args[4], args[5]);
      QCOMPARE(l.toLongLong("ENTRADAS"), qint64(s.Entradas));
      QCOMPARE(l.toLongLong("SAIDAS"), qint64(s.Saidas));
      QCOMPARE(l.toLongLong("SALDO"), qint64(s.Total));
      if (l.str("DESCRICAO") == linha)
        QCOMPARE((QList<qint64>{l.toLongLong("ENTRADAS"), l.toLongLong("SAIDAS"), l.toLongLong("SALDO")}), saldo);
    }
    // The balance columns follow the description in the grid.
    QCOMPARE(f->lista()->headerData(f->lista()->columnCount() - (tipo == "invernada" ? 5 : 1), Qt::Horizontal).toString(),
             QStringLiteral("SALDO"));
  }

  // The herd lists sum every movement line: typing searches once it pauses,
  // not at every key.
  void pesquisaAposPausa() {
    TestDb t;
    t.defineComoPrincipal();
    Rebanho rb(Database::main());
    MensagensRoteiro r;
    TfrmBoiPasto f;
    f.show();
    QCOMPARE(f.LinhasEmOrdem().size(), 3);
    auto* tm = f.findChild<QTimer*>("tmPesquisa");
    QVERIFY(tm);
    QCOMPARE(tm->interval(), kAtrasoPesquisaRebanho);
    QTest::keyClicks(f.edPesquisa, "P");
    QTest::keyClicks(f.edPesquisa, "1");
    QVERIFY(tm->isActive());
    QCOMPARE(f.LinhasEmOrdem().size(), 3);  // nothing searched while typing
    QTRY_COMPARE(f.LinhasEmOrdem().size(), 1);
    QCOMPARE(f.LinhasEmOrdem().first().str("DESCRICAO"), QStringLiteral("P1"));
    QVERIFY(r.exibidas.isEmpty());
  }

  // Every herd list finds a description whatever its case and accents.
  void pesquisaSemAcentos_data() {
    QTest::addColumn<QString>("tipo");
    for (const RegistroRebanho& r : RegistrosRebanho()) QTest::newRow(r.tipo) << QString::fromLatin1(r.tipo);
  }
  void pesquisaSemAcentos() {
    QFETCH(QString, tipo);
    TestDb t;
    t.defineComoPrincipal();
    FazendaTeste fz(Database::main());
    const RegistroRebanho& registro = RegistroRebanhoDo(tipo);
    const QString nome = QStringLiteral("ÁGUA DA CONCEIÇÃO");
    registro.cria(fz, nome);
    registro.cria(fz, QStringLiteral("AGUA PARADA"));
    MensagensRoteiro r;
    std::unique_ptr<TfrmCadastroBase> f = Registro(tipo);
    f->show();
    f->edPesquisa->setText(QStringLiteral("agua da conceicao"));
    f->Pesquisa();
    QCOMPARE(f->LinhasEmOrdem().size(), 1);
    QCOMPARE(f->LinhasEmOrdem().first().str("DESCRICAO"), nome);
    QVERIFY(r.exibidas.isEmpty());
  }

  // The columns open at widths that show their contents in the window: the
  // last balance column is on screen and a one-letter column is narrow.
  void largurasDasColunas_data() {
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("estreita");
    QTest::newRow("category") << "categoria" << "SEXO";
    QTest::newRow("invernada") << "invernada" << "SALDO";
  }
  void largurasDasColunas() {
    QFETCH(QString, tipo);
    QFETCH(QString, estreita);
    TestDb t;
    t.defineComoPrincipal();
    Rebanho rb(Database::main());
    MensagensRoteiro r;
    QDir(PastaPrograma() + "/Config").removeRecursively();
    std::unique_ptr<TfrmCadastroBase> f = Registro(tipo);
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.get()));
    QTableView* g = f->dbgConsulta;
    const int largura = g->viewport()->width();
    int direita = 0;
    for (int i = 0; i < f->modelo()->columnCount(); ++i) {
      if (g->isColumnHidden(i)) continue;
      direita = qMax(direita, g->columnViewportPosition(i) + g->columnWidth(i));
      QVERIFY2(g->columnWidth(i) >= g->horizontalHeader()->sectionSizeHint(i),
               qPrintable(f->modelo()->headerData(i, Qt::Horizontal).toString()));
      if (f->modelo()->headerData(i, Qt::Horizontal).toString() == estreita) QVERIFY(g->columnWidth(i) < 100);
    }
    QVERIFY2(direita <= largura, qPrintable(QString("%1 > %2").arg(direita).arg(largura)));
  }

  // "Razao Retiro/Invernada" prints the categories the list shows, in the
  // order it shows them: its search and its sort.
  void razaoSegueALista() {
    TestDb t;
    t.defineComoPrincipal();
    Rebanho rb(Database::main());
    MensagensRoteiro r;
    TfrmBoiCategoria f;
    f.show();
    const QString pdf = TestDb::pastaTemporaria() + "/razao.pdf";
    const auto imprime = [&] {
      QFile::remove(pdf);
      Relatorio().DefineSaidaPdfTeste(pdf);
      Item(f, "RazaoRetiroInvernada1")->trigger();
      Relatorio().DefineSaidaPdfTeste(PastaPrograma() + "/saida.pdf");
      return TextoPdf(pdf);
    };
    // By sex: C2 (F) before C1 (M).
    f.dbgConsulta->horizontalHeader()->sectionClicked(4);
    QString texto = imprime();
    QVERIFY2(texto.indexOf("Categoria: C2") >= 0 && texto.indexOf("Categoria: C2") < texto.indexOf("Categoria: C1"),
             qPrintable(texto));
    f.edPesquisa->setText("C1");
    f.Pesquisa();
    texto = imprime();
    QVERIFY2(texto.contains("Categoria: C1") && !texto.contains("Categoria: C2"), qPrintable(texto));
    QVERIFY(r.exibidas.isEmpty());
  }

  // The era lists two columns, no balances, and prints under "BOI_STATUS".
  void era() {
    TestDb t;
    t.defineComoPrincipal();
    FazendaTeste(Database::main()).era("DESMAMA");
    MensagensRoteiro r;
    TfrmBoiEra f;
    f.show();
    QCOMPARE(f.lista()->columnCount(), 2);
    QCOMPARE(f.LinhasEmOrdem().first().str("DESCRICAO"), QStringLiteral("DESMAMA"));
    f.btnImprimir->click();
    QCOMPARE(Relatorio().frxdsRelatorio.UserName(), QStringLiteral("BOI_STATUS"));
    Relatorio().frxdsRelatorio.Aponta("NADA", {});
    f.btnInformacao->click();
    QCOMPARE(Relatorio().frxdsRelatorio.UserName(), QStringLiteral("BOI_STATUS"));
    QCOMPARE(Relatorio().frxdsRelatorio.Linhas().first().str("DESCRICAO"), QStringLiteral("DESMAMA"));
  }

  // The retiro's print menu: the list, and the invernadas of the selected
  // retiro passed as "IDRETIRO" (0 on an empty list).
  void menuDoRetiro() {
    TestDb t;
    t.defineComoPrincipal();
    MensagensRoteiro r;
    TfrmBoiRetiro f;
    f.show();
    QCOMPARE(f.pmRel->actions().size(), 2);
    Relatorio().AddVariable("IDRETIRO", "Integer", 99);
    Item(f, "Invernadas1")->trigger();
    QCOMPARE(Relatorio().Variavel("IDRETIRO").toInt(), 0);

    const int id = FazendaTeste(Database::main()).retiro("SEDE");
    FazendaTeste(Database::main()).retiro("OUTRO");
    f.Pesquisa();
    Seleciona(f, "SEDE");
    Item(f, "Invernadas1")->trigger();
    QCOMPARE(Relatorio().Variavel("IDRETIRO").toInt(), id);
    Item(f, "Listagem1")->trigger();
    QCOMPARE(Relatorio().frxdsRelatorio.UserName(), QStringLiteral("BOI_RETIRO"));
    QCOMPARE(Relatorio().frxdsRelatorio.Linhas().size(), 2);
  }

  // Required fields in order, each with its message and focus; numbers typed
  // the Brazilian way.
  void validacaoDaCategoria_data() {
    QTest::addColumn<QStringList>("valores");  // descricao, peso, ua, sexo (M/F/empty)
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("foco");
    QTest::newRow("nothing") << QStringList{"", "", "", ""} << "O campo DESCRIÇÃO é brigatório!" << "dbedDescricao";
    QTest::newRow("no weight") << QStringList{"BOI", "", "", ""} << "O campo PESO é brigatório!" << "dbedPeso";
    QTest::newRow("no UA") << QStringList{"BOI", "300", "", "M"} << "O campo UA é brigatório!" << "dbedUA";
    QTest::newRow("no sex") << QStringList{"BOI", "300", "1", ""} << "O campo SEXO é brigatório!" << "dbrgSexo";
    QTest::newRow("weight not a number") << QStringList{"BOI", "12a", "1", "M"}
                                         << "O campo PESO deve ser um número (por exemplo 12,50)!" << "dbedPeso";
    QTest::newRow("UA not a number") << QStringList{"BOI", "300", "0,7,5", "M"}
                                     << "O campo UA deve ser um número (por exemplo 12,50)!" << "dbedUA";
    QTest::newRow("Brazilian numbers") << QStringList{"BOI", "1.312,5", "0,75", "F"} << "" << "";
  }
  void validacaoDaCategoria() {
    QFETCH(QStringList, valores);
    QFETCH(QString, mensagem);
    QFETCH(QString, foco);
    TestDb t;
    t.defineComoPrincipal();
    MensagensRoteiro r;
    TfrmBoiCategoria f;
    f.show();
    f.btnIncluir->click();
    QTest::keyClicks(Edit(f, "DESCRICAO"), valores[0]);
    QTest::keyClicks(Edit(f, "PESOM"), valores[1]);
    QTest::keyClicks(Edit(f, "UA"), valores[2]);
    const auto botoes = f.campo("SEXO")->controle()->findChildren<QRadioButton*>();
    QCOMPARE(botoes[0]->text(), QStringLiteral("Macho"));
    QCOMPARE(botoes[1]->text(), QStringLiteral("Fêmea"));
    if (valores[3] == "M") botoes[0]->click();
    if (valores[3] == "F") botoes[1]->click();
    f.imGravar->click();
    if (!mensagem.isEmpty()) {
      QCOMPARE(r.ultimoTexto(), mensagem);
      QCOMPARE(f.focusWidget()->objectName(), foco);
      QVERIFY(f.EmCadastro());
      QCOMPARE(Database::main().scalar("SELECT COUNT(*) FROM BOI_CATEGORIA").toInt(), 0);
      return;
    }
    QCOMPARE(r.ultimoTexto(), QStringLiteral("Registro inserido com sucesso!"));
    const Row l = f.LinhasEmOrdem().first();
    QCOMPARE(l.money("PESOM"), Money::parse("1312.50"));
    QCOMPARE(l.money("UA"), Money::parse("0.75"));
    QCOMPARE(l.str("SEXO"), QStringLiteral("F"));
    QCOMPARE(f.lista()->index(0, 2).data().toString(), QStringLiteral("1.312,50"));
    QCOMPARE(f.lista()->index(0, 4).data().toString(), QStringLiteral("F"));
    // Opened again, the record shows what was saved.
    f.btnAlterar->click();
    QCOMPARE(Edit(f, "PESOM")->text(), QStringLiteral("1312,50"));
    QVERIFY(botoes[1]->isChecked() && !botoes[0]->isChecked());
    botoes[0]->click();
    f.imGravar->click();
    QCOMPARE(Database::main().scalar("SELECT SEXO FROM BOI_CATEGORIA").toString().trimmed(), QStringLiteral("M"));
  }

  // The filter dialog of the category's details report.
  void filtroDaCategoria() {
    TestDb t;
    t.defineComoPrincipal();
    Rebanho rb(Database::main());
    MensagensRoteiro r;
    const QDate hoje = QDate::currentDate();
    {
      TfrmRelFiltroBovra d;
      QCOMPARE(d.windowTitle(), QStringLiteral("Selecione os Filtros"));
      QCOMPARE(d.dblcRetiro->count(), 3);
      QCOMPARE(d.dblcRetiro->currentIndex(), -1);
      QCOMPARE(d.dblcInvernada->count(), 0);
      QCOMPARE(d.dtDataI->date(), hoje.addDays(-30));
      QCOMPARE(d.dtDataF->date(), hoje);
      // Closed without confirming.
      QCOMPARE(d.Valores().IDRetiro, -1);
      QCOMPARE(d.Valores().IDInvernada, -1);
      QCOMPARE(d.Valores().DataI, hoje);
      QCOMPARE(d.Valores().DataF, hoje);
      d.btnImprimir->click();
      QCOMPARE(d.Valores().IDRetiro, 0);
      QCOMPARE(d.Valores().IDInvernada, 0);
      QCOMPARE(d.Valores().DataI, hoje.addDays(-30));
      QCOMPARE(d.Valores().DataF, hoje);
    }
    {
      // Picking a retiro lists its invernadas only, none chosen; another retiro empties the choice.
      TfrmRelFiltroBovra d;
      const auto escolhe = [](QComboBox* c, int id) {
        c->setCurrentIndex(c->findData(id));
        emit c->activated(c->currentIndex());
      };
      escolhe(d.dblcRetiro, rb.r1);
      QStringList invernadas;
      for (int i = 0; i < d.dblcInvernada->count(); ++i) invernadas << d.dblcInvernada->itemText(i);
      QCOMPARE(invernadas, (QStringList{"I3"}));
      QCOMPARE(d.dblcInvernada->currentIndex(), -1);
      escolhe(d.dblcRetiro, rb.r2);
      escolhe(d.dblcInvernada, rb.i1);
      escolhe(d.dblcRetiro, rb.r1);
      QCOMPARE(d.dblcInvernada->currentIndex(), -1);
      escolhe(d.dblcRetiro, rb.r2);
      escolhe(d.dblcInvernada, rb.i2);
      d.dtDataI->setDate(QDate(2026, 2, 1));
      d.dtDataF->setDate(QDate(2026, 1, 1));
      d.btnImprimir->click();
      QCOMPARE(d.Valores().IDRetiro, rb.r2);
      QCOMPARE(d.Valores().IDInvernada, rb.i2);
      QCOMPARE(d.Valores().DataI, QDate(2026, 2, 1));  // passed on as shown
      QCOMPARE(d.Valores().DataF, QDate(2026, 1, 1));
    }
    {
      // Clearing empties the retiro and resets the dates; the invernada chosen stays.
      TfrmRelFiltroBovra d;
      d.dblcRetiro->setCurrentIndex(d.dblcRetiro->findData(rb.r2));
      emit d.dblcRetiro->activated(d.dblcRetiro->currentIndex());
      d.dblcInvernada->setCurrentIndex(d.dblcInvernada->findData(rb.i1));
      d.dtDataI->setDate(QDate(2020, 1, 1));
      d.btnLimpar->click();
      QCOMPARE(d.dblcRetiro->currentIndex(), -1);
      QCOMPARE(d.dtDataI->date(), hoje.addDays(-30));
      d.btnImprimir->click();
      QCOMPARE(d.Valores().IDRetiro, 0);
      QCOMPARE(d.Valores().IDInvernada, rb.i1);
    }
    QVERIFY(r.exibidas.isEmpty());
  }

  // The details report asks for the filters and passes them as variables,
  // whether the dialog was confirmed or closed; on an empty list it asks nothing.
  void detalhesDaCategoria_data() {
    QTest::addColumn<bool>("confirma");
    QTest::newRow("confirmed") << true;
    QTest::newRow("closed") << false;
  }
  void detalhesDaCategoria() {
    QFETCH(bool, confirma);
    TestDb t;
    t.defineComoPrincipal();
    MensagensRoteiro r;
    TfrmBoiCategoria f;
    f.show();
    bool abriu = false;
    QuandoModal(&f, [&](QWidget* w) { abriu = true, w->close(); }, 20);
    f.btnInformacao->click();
    QTest::qWait(400);
    QVERIFY(!abriu);

    const Rebanho rb(Database::main());
    f.Pesquisa();
    Seleciona(f, "C2");
    QuandoModal(&f, [&](QWidget* w) {
      auto* d = qobject_cast<TfrmRelFiltroBovra*>(w);
      QVERIFY(d);
      if (!confirma) {
        w->close();
        return;
      }
      d->dblcRetiro->setCurrentIndex(d->dblcRetiro->findData(rb.r2));
      d->btnImprimir->click();
    });
    f.btnInformacao->click();
    const QDate hoje = QDate::currentDate();
    QCOMPARE(Relatorio().Variavel("VAR_IDRETIRO").toInt(), confirma ? rb.r2 : -1);
    QCOMPARE(Relatorio().Variavel("VAR_IDINVERNADA").toInt(), confirma ? 0 : -1);
    QCOMPARE(Relatorio().Variavel("VAR_DATAI").toDate(), confirma ? hoje.addDays(-30) : hoje);
    QCOMPARE(Relatorio().Variavel("VAR_DATAF").toDate(), hoje);
    QCOMPARE(f.ValoresBOI.IDRetiro, confirma ? rb.r2 : -1);
    QCOMPARE(Relatorio().frxdsRelatorio.UserName(), QStringLiteral("BOI_CATEGORIA"));
    QCOMPARE(Relatorio().frxdsRelatorio.Linhas().first().str("DESCRICAO"), QStringLiteral("C2"));
  }

  void menuDaCategoria() {
    TestDb t;
    t.defineComoPrincipal();
    Rebanho rb(Database::main());
    MensagensRoteiro r;
    TfrmBoiCategoria f;
    f.show();
    QStringList itens;
    for (QAction* a : f.pmRel->actions()) itens << a->text();
    QCOMPARE(itens, (QStringList{"Listagem", "Razao Retiro/Invernada"}));
    for (const char* nome : {"Listagem1", "RazaoRetiroInvernada1"}) {
      Relatorio().frxdsRelatorio.Aponta("NADA", {});
      Item(f, nome)->trigger();
      QCOMPARE(Relatorio().frxdsRelatorio.UserName(), QStringLiteral("BOI_CATEGORIA"));
      QCOMPARE(Relatorio().frxdsRelatorio.Linhas().size(), 3);
    }
  }

  // Every template of the herd registries prints the data it is given.
  void relatorios_data() {
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("acao");  // "lista", "detalhe" or a report menu item
    QTest::addColumn<QString>("linha");  // row selected first
    QTest::addColumn<QString>("modelo");
    QTest::addColumn<QStringList>("textos");
    const auto linhaTotal = [](const QString& rotulo, const QList<int>& n) {
      return QStringLiteral("%1\\s+%2\\s+%3\\s+%4").arg(rotulo).arg(n[0]).arg(n[1]).arg(n[2]);
    };
    QTest::newRow("boipastos") << "pasto" << "lista" << "" << "boipastos"
                               << QStringList{"LISTAGEM DE PASTOS", "P3", linhaTotal("Total: 3 registro\\(s\\)", {15, 11, 4})};
    QTest::newRow("detalhe_boipasto") << "pasto" << "detalhe" << "P2" << "detalhe_boipasto"
                                      << QStringList{"FICHA DE PASTO", "P2", "Saldo:\\s+-2"};
    QTest::newRow("boiracas") << "raca" << "lista" << "" << "boiracas"
                              << QStringList{"LISTAGEM DE RAÇAS", "N1", linhaTotal("Total: 3 registro\\(s\\)", {15, 11, 4})};
    QTest::newRow("detalhe_boiraca") << "raca" << "detalhe" << "N1" << "detalhe_boiraca"
                                     << QStringList{"FICHA DE RAÇA", "Entradas:\\s+11", "Saldo:\\s+10"};
    QTest::newRow("boistatus") << "status" << "lista" << "" << "boistatus" << QStringList{"LISTAGEM DE STATUS", "S3"};
    QTest::newRow("detalhe_boistatus") << "status" << "detalhe" << "S2" << "detalhe_boistatus"
                                       << QStringList{"FICHA DE STATUS", "S2", "Saldo:\\s+8"};
    QTest::newRow("boiretiro") << "retiro" << "Listagem1" << "" << "boiretiro"
                               << QStringList{"LISTAGEM DE RETIROS", "R1", linhaTotal("Total: 3 registro\\(s\\)", {15, 11, 4})};
    QTest::newRow("detalhe_boiretiro") << "retiro" << "detalhe" << "R1" << "detalhe_boiretiro"
                                       << QStringList{"FICHA DE RETIRO", "Saldo:\\s+6"};
    QTest::newRow("boiretiro_invernada") << "retiro" << "Invernadas1" << "R2" << "boiretiro_invernada"
                                         << QStringList{"INVERNADAS DO RETIRO", "Retiro: \\d+ - R2", "I1\\s+10,00\\s+P2",
                                                        "Total: 2 invernada\\(s\\)\\s+20,00\\s+15\\s+11\\s+4"};
    QTest::newRow("boiera") << "era" << "lista" << "" << "boiera"
                            << QStringList{"LISTAGEM DE ERAS", "DESMAMA", "RECRIA", "Total: 2 registro\\(s\\)"};
    QTest::newRow("detalhe_boiera") << "era" << "detalhe" << "RECRIA" << "detalhe_boiera"
                                    << QStringList{"FICHA DE ERA", "Descrição:\\s+RECRIA"};
    QTest::newRow("boicategorias") << "categoria" << "Listagem1" << "" << "boicategorias"
                                   << QStringList{"LISTAGEM DE CATEGORIAS", "C2\\s+300,00\\s+0,75\\s+F\\s+4\\s+8\\s+-4",
                                                  linhaTotal("Total: 3 registro\\(s\\)", {15, 11, 4})};
    QTest::newRow("razao_boicategoria") << "categoria" << "RazaoRetiroInvernada1" << "" << "razao_boicategoria"
                                        << QStringList{"RAZÃO DAS CATEGORIAS", "Categoria: C1 \\(M\\)", "R1\\s+I1\\s+6\\s+3\\s+3",
                                                       "R2\\s+I2\\s+0\\s+7\\s+-7", "Total geral:\\s+15\\s+11\\s+4"};
    QTest::newRow("detalhe_boicategoria") << "categoria" << "detalhe" << "C1" << "detalhe_boicategoria"
                                          << QStringList{"MOVIMENTAÇÃO DA CATEGORIA", "Categoria: \\d+ - C1",
                                                         "Retiro: R1", "Saldo anterior ao período: 6", "VENDA\\s+R1\\s+I1\\s+N2\\s+S1\\s+0\\s+3",
                                                         "Saldo ao fim do período: 3"};
    QTest::newRow("boiinvernadas") << "invernada" << "lista" << "" << "boiinvernadas"
                                   << QStringList{"LISTAGEM DE INVERNADAS", "I1\\s+10,00\\s+P2\\s+R2\\s+10\\s+4\\s+6",
                                                  "Total: 3 registro\\(s\\)\\s+30,00\\s+15\\s+11\\s+4"};
    QTest::newRow("detalhe_boiinvernada") << "invernada" << "detalhe" << "I2" << "detalhe_boiinvernada"
                                          << QStringList{"FICHA DE INVERNADA", "Retiro:\\s+R2", "Pasto:\\s+P2", "Saldo:\\s+-2"};
  }
  void relatorios() {
    QFETCH(QString, tipo);
    QFETCH(QString, acao);
    QFETCH(QString, linha);
    QFETCH(QString, modelo);
    QFETCH(QStringList, textos);
    TestDb t;
    t.defineComoPrincipal();
    const Rebanho rb(Database::main());
    MensagensRoteiro r;
    std::unique_ptr<TfrmCadastroBase> f = Registro(tipo);
    f->show();
    f->dbgConsulta->horizontalHeader()->sectionClicked(1);
    if (!linha.isEmpty()) Seleciona(*f, linha);
    const QString pdf = TestDb::pastaTemporaria() + "/" + modelo + ".pdf";
    QFile::remove(pdf);
    Relatorio().DefineSaidaPdfTeste(pdf);
    if (tipo == "categoria" && acao == "detalhe")
      QuandoModal(f.get(), [&](QWidget* w) {
        auto* d = static_cast<TfrmRelFiltroBovra*>(w);
        d->dblcRetiro->setCurrentIndex(d->dblcRetiro->findData(rb.r1));
        d->dtDataI->setDate(QDate(2026, 1, 1));
        d->dtDataF->setDate(QDate(2030, 12, 31));
        d->btnImprimir->click();
      });
    if (acao == "lista")
      f->btnImprimir->click();
    else if (acao == "detalhe")
      f->btnInformacao->click();
    else
      Item(*f, acao)->trigger();
    Relatorio().DefineSaidaPdfTeste(PastaPrograma() + "/saida.pdf");
    for (const auto& m : r.exibidas) QVERIFY2(false, qPrintable(m.texto + " / " + m.detalhe));
    QVERIFY(Relatorio().UltimoModelo().endsWith("/relatorios/" + modelo + ".fr3"));
    const QString texto = TextoPdf(pdf);
    for (const QString& esperado : textos)
      QVERIFY2(QRegularExpression(esperado).match(texto).hasMatch(), qPrintable(esperado + "\n" + texto));
  }

  // The invernada's retiro and pasture are chosen from lists read when the
  // edit page opens; they are required, in this order, after the area.
  void retiroEPastoDaInvernada() {
    TestDb t;
    t.defineComoPrincipal();
    FazendaTeste fz(Database::main());
    const auto g = fz.grupoPadrao();
    const int linha = fz.lanca("IN", 10, g.invernada, g.categoria, g.raca, g.status);
    MensagensRoteiro r;
    TfrmBoiInvernada f;
    f.show();
    QVERIFY(f.dbgConsulta->isColumnHidden(f.lista()->columnCount() - 1));
    QCOMPARE(f.LinhasEmOrdem().first().str("PASTO"), QStringLiteral("BRAQUIARIA"));
    QCOMPARE(f.LinhasEmOrdem().first().str("RETIRO"), QStringLiteral("RETIRO SEDE"));
    const int novoPasto = fz.pasto("TANZANIA");

    f.btnIncluir->click();
    QCOMPARE(Combo(f, "IDRETIRO")->currentIndex(), -1);
    QCOMPARE(Combo(f, "IDPASTO")->currentIndex(), -1);
    QCOMPARE(Combo(f, "IDPASTO")->count(), 2);  // read again: the new pasture is offered
    const QList<QPair<const char*, QString>> passos = {
        {"DESCRICAO", "O campo DESCRIÇÃO é brigatório!"},
        {"AREA", "O campo AREA é brigatório!"},
        {"IDRETIRO", "O campo RETIRO é brigatório!"},
        {"IDPASTO", "O campo PASTO é brigatório!"}};
    for (const auto& [coluna, mensagem] : passos) {
      f.imGravar->click();
      QCOMPARE(r.ultimoTexto(), mensagem);
      QCOMPARE(f.focusWidget(), f.campo(coluna)->controle());
      if (QString(coluna) == "DESCRICAO") QTest::keyClicks(Edit(f, "DESCRICAO"), "nova");
      if (QString(coluna) == "AREA") QTest::keyClicks(Edit(f, "AREA"), "12,5");
      if (QString(coluna) == "IDRETIRO") Combo(f, "IDRETIRO")->setCurrentIndex(0);
      if (QString(coluna) == "IDPASTO") Combo(f, "IDPASTO")->setCurrentIndex(Combo(f, "IDPASTO")->findData(novoPasto));
    }
    f.imGravar->click();
    QCOMPARE(r.ultimoTexto(), QStringLiteral("Registro inserido com sucesso!"));
    const auto nova = Database::main().selectOne("SELECT AREA, IDPASTO, IDRETIRO FROM BOI_INVERNADA WHERE DESCRICAO = 'NOVA'");
    QCOMPARE(nova->toInt("IDPASTO"), novoPasto);
    QCOMPARE(nova->toInt("IDRETIRO"), g.retiro);
    QCOMPARE(nova->money("AREA"), Money::parse("12.50"));

    // Changing an invernada shows its retiro and pasture; a new pasture
    // leaves the lines already written as they were.
    Seleciona(f, "INVERNADA 1");
    f.btnAlterar->click();
    QCOMPARE(Combo(f, "IDRETIRO")->currentData().toInt(), g.retiro);
    QCOMPARE(Combo(f, "IDPASTO")->currentData().toInt(), g.pasto);
    Combo(f, "IDPASTO")->setCurrentIndex(Combo(f, "IDPASTO")->findData(novoPasto));
    f.imGravar->click();
    QCOMPARE(r.ultimoTexto(), QStringLiteral("Registro alterado com sucesso!"));
    QCOMPARE(Database::main().scalar("SELECT IDPASTO FROM BOI_INVERNADA WHERE ID = :I", {{"I", g.invernada}}).toInt(),
             novoPasto);
    QCOMPARE(Database::main().scalar("SELECT IDBASTO FROM BOI_LANCAMENTO WHERE ID = :I", {{"I", linha}}).toInt(),
             g.pasto);
  }

  // The transfer buttons are shown whatever the rights, enabled while the
  // pickers are installed, open them for the selected invernada (0 on an
  // empty list) and reload the balances afterwards.
  void transferencias_data() {
    QTest::addColumn<QString>("picker");
    QTest::newRow("invernada") << "TfrmDevolucaoBoi";
    QTest::newRow("category") << "TfrmDevolucaoBoiCat";
  }
  void transferencias() {
    QFETCH(QString, picker);
    TestDb t;
    t.defineComoPrincipal();
    Database::main().execute("DELETE FROM USUARIOS_CADASTRO WHERE IDUSUARIOS = 1 AND IDCONFIGCAD = 11");
    MensagensRoteiro r;
    const bool jaInstalado = FormularioDisponivel(picker);
    if (!jaInstalado) {
      TfrmBoiInvernada sem;
      sem.show();
      auto* b = picker == "TfrmDevolucaoBoi" ? sem.btnTransferenciaInvernada : sem.btnTransferenciaCategoria;
      QVERIFY(!b->isHidden());
      QVERIFY(!b->isEnabled());
    }
    QList<int> abertos;
    FazendaTeste fz(Database::main());
    FazendaTeste::Grupo g{};
    RegistraFormulario(picker, [&](QWidget* pai, const QVariant& arg) {
      QVERIFY(qobject_cast<TfrmBoiInvernada*>(pai));
      abertos << arg.toInt();
      if (g.invernada) fz.lanca("IN", 7, g.invernada, g.categoria, g.raca, g.status);
    });
    TfrmBoiInvernada f;
    f.show();
    auto* b = picker == "TfrmDevolucaoBoi" ? f.btnTransferenciaInvernada : f.btnTransferenciaCategoria;
    QVERIFY(!b->isHidden());
    QVERIFY(b->isEnabled());
    QVERIFY(f.btnIncluir->isHidden());
    b->click();
    QCOMPARE(abertos, QList<int>{0});
    g = fz.grupoPadrao();
    f.Pesquisa();
    b->click();
    QCOMPARE(abertos, (QList<int>{0, g.invernada}));
    QCOMPARE(f.LinhasEmOrdem().first().toLongLong("SALDO"), 7);
  }
};

QTEST_MAIN(TstCadastrosGado)
#include "tst_cadastrosgado.moc"
