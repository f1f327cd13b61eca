// The search dialog through real widgets on the demo database: every kind
// opens with its caption and lists; the keys; the search delay; the order
// kept across searches; the list's look; failures that leave the dialog open;
// a search opened from a window the dialog opened; every target handing its
// row back through the caller's receiver.
#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

#include "core/dados/busca/leiturasbusca.h"
#include "core/dados/busca/retornobusca.h"
#include "core/dados/sessao.h"
#include "core/dados/utils/formatos.h"
#include "core/dialogobusca/janelasbusca.h"
#include "core/dialogobusca/modelobusca.h"
#include "core/dialogobusca/tfrmbuscas.h"
#include "core/formularios.h"
#include "core/look/ajustaformulario.h"
#include "core/look/layoutgrade.h"
#include "core/ui/campodata.h"
#include "core/ui/modelolinhas.h"
#include "testsupport/arrastacoluna.h"
#include "testsupport/buscademo.h"
#include "testsupport/mensagensroteiro.h"
#include "testsupport/sessaoteste.h"
#include "testsupport/testdb.h"

Q_DECLARE_METATYPE(TTipoBusca)
Q_DECLARE_METATYPE(TTipoRetorno)

namespace {

using T = TTipoBusca;
using R = TTipoRetorno;

// A caller: keeps what it received; may refuse first.
struct Receptor : ReceptorBusca {
  QList<EscolhaFeita> recebidas;
  std::function<void(const EscolhaFeita&)> antes;
  void RecebeBusca(const EscolhaFeita& e) override {
    if (antes) antes(e);
    recebidas << e;
  }
};

// The dialog as a caller opens it, without waiting for it.
std::unique_ptr<TfrmBuscas> Abre(const PedidoBusca& pedido, ReceptorBusca* receptor) {
  auto d = std::make_unique<TfrmBuscas>(nullptr, pedido, receptor);
  d->show();
  QApplication::setActiveWindow(d.get());
  return d;
}

PedidoBusca Pedido(T tipo, R retorno, const QString& texto = QString(), int id = 2) { return {tipo, retorno, id, texto}; }

// The dates of the demo's cash register and reservation.
void Datas2026(TfrmBuscas& d) {
  d.dtDataI->setDate(QDate(2026, 1, 1));
  d.dtDataF->setDate(QDate(2026, 12, 31));
}

int ColunaDe(const TfrmBuscas& d, const QString& campo) {
  const QAbstractItemModel* m = d.dbgConsulta->model();
  for (int c = 0; c < m->columnCount(); ++c)
    if (m->headerData(c, Qt::Horizontal, kPapelCampo).toString() == campo) return c;
  return -1;
}

QString Celula(const TfrmBuscas& d, int linha, const QString& campo) {
  return d.dbgConsulta->model()->index(linha, ColunaDe(d, campo)).data().toString();
}

// Makes a row current, as a click on it does.
void VaiPara(TfrmBuscas& d, int linha) {
  int coluna = 0;
  while (d.dbgConsulta->isColumnHidden(coluna)) ++coluna;
  d.dbgConsulta->setCurrentIndex(d.dbgConsulta->model()->index(linha, coluna));
}

int LinhaCom(const TfrmBuscas& d, const QString& campo, const QString& valor) {
  const QList<Row> linhas = d.linhasMostradas();
  for (int i = 0; i < linhas.size(); ++i)
    if (linhas[i].str(campo) == valor) return i;
  return -1;
}

void Escolhe(TfrmBuscas& d, int linha) {
  VaiPara(d, linha);
  d.dbgConsulta->setFocus();
  QTest::keyClick(d.dbgConsulta, Qt::Key_Return);
}

void Config(const QString& coluna, const QVariant& valor) {
  Database::main().execute(QStringLiteral("UPDATE CONFIG SET %1 = :V WHERE IDEMPRESA = 0").arg(coluna),
                           {{QStringLiteral("V"), valor}});
}

// The layout file prefix of the open dialogs: the caption part of a grid's file name.
QString Prefixo(const TfrmBuscas& d) { return QFileInfo(ArquivoLayoutGrade(&d, d.dbgConsulta)).fileName(); }

}  // namespace

class TstTfrmBuscas : public QObject {
  Q_OBJECT

  std::unique_ptr<TestDb> demo_;
  std::unique_ptr<SessaoTeste> sessao_;

 private slots:
  void initTestCase() {
    demo_ = std::make_unique<TestDb>(TestDb::Modo::Embutido, true);
    sessao_ = std::make_unique<SessaoTeste>(*demo_);
    sessao_->loga(1);
    CompletaDemoBusca(Database::main());
  }
  void cleanupTestCase() { sessao_.reset(); }

  // Each case starts with a search at every key and no return switches.
  void init() {
    Config(QStringLiteral("G_DELAYBUSCAS"), 0);
    Config(QStringLiteral("DEV_DENOPERIODO"), 0);
    Config(QStringLiteral("DEV_DSNOPERIODO"), 0);
  }

  // Every kind opens with its caption, lists the demo's rows in the columns
  // of its statement, and shows the date edits when it has them.
  void cadaTipo_data() {
    QTest::addColumn<TTipoBusca>("tipo");
    QTest::addColumn<QString>("caption");
    const char* const captions[kTiposBusca] = {
        "Consulta de Pessoas", "Consulta de Produtos", "Consulta de Serviços", "Consulta de Fornecedores",
        "Consulta de Operações", "Consulta de Plano de Conta Gerencial", "Consulta de Plano de Conta Gerencial",
        "Consulta de Marca/Linha de produtos", "Consulta Veículos", "Consulta Acumulador",
        "Consulta de Grupo de Produtos", "Consulta de Sub-grupo de Produtos", "Consulta de Unidades",
        "Consulta de NCMs", "Consulta Tributação", "Consulta Caixas", "Busca Documentos", "Consulta Cidades",
        "Consulta Viagens", "Consulta Motoristas", "Consulta Transportadores", "Consulta Grupos de Impressão",
        "Consulta Classificação de Clientes", "Consulta Comandas Vazias", "Consulta Vendedores",
        "Consulta itens para abertura de comanda", "Consulta de etiquetas salvas", "Consulta de Bancos",
        "Consulta Conta da Receita", "Consulta Conta da Folha", "Consulta Categoria do Trabalhador",
        "Cadastro de Bancos", "Consulta Reserva de Produtos."};
    for (int i = 0; i < kTiposBusca; ++i)
      QTest::newRow(qPrintable(NomeTipoBusca(T(i)))) << T(i) << QString::fromUtf8(captions[i]);
  }
  void cadaTipo() {
    QFETCH(TTipoBusca, tipo);
    QFETCH(QString, caption);
    MensagensRoteiro r;
    Receptor receptor;
    auto d = Abre(Pedido(tipo, R::trCliForn), &receptor);
    QCOMPARE(d->windowTitle(), caption);
    const bool datas = tipo == T::tCaixa || tipo == T::tbReservaItens;
    QCOMPARE(d->dtDataI->isVisible(), datas);
    QCOMPARE(d->lbDataF->isVisible(), datas);
    QCOMPARE(d->MainMenu1->isVisible(), tipo == T::tPessoas);
    if (datas) {
      QCOMPARE(d->dtDataI->date(), QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1));
      Datas2026(*d);
    }
    QVERIFY2(r.exibidas.isEmpty(), qPrintable(r.ultimoDetalhe()));
    const QList<Row> linhas = d->linhasMostradas();
    if (tipo == T::tDAV) {
      QVERIFY(linhas.isEmpty());
      return;
    }
    QVERIFY(!linhas.isEmpty());
    // The grid's columns are the statement's, in its order.
    QStringList campos;
    for (const QString& c : linhas.first().colunas())
      if (!c.isEmpty()) campos << c;
    QCOMPARE(d->dbgConsulta->model()->columnCount(), campos.size());
    QCOMPARE(d->dbgConsulta->model()->headerData(0, Qt::Horizontal, kPapelCampo).toString(), campos.first());
  }

  // Opening searches once, with or without dates.
  void umaPesquisaAoAbrir_data() {
    QTest::addColumn<TTipoBusca>("tipo");
    QTest::newRow("cities") << T::tCidades;
    QTest::newRow("cash registers, with dates") << T::tCaixa;
  }
  void umaPesquisaAoAbrir() {
    QFETCH(TTipoBusca, tipo);
    MensagensRoteiro r;
    Receptor receptor;
    TfrmBuscas d(nullptr, Pedido(tipo, R::trCliForn), &receptor);
    QSignalSpy pesquisas(&d, &TfrmBuscas::pesquisou);
    d.show();
    QCOMPARE(pesquisas.size(), 1);
    // A changed date searches at once.
    d.dtDataI->setDate(QDate(2026, 1, 1));
    QCOMPARE(pesquisas.size(), 2);
  }

  // Enter in the search edit goes to the list without searching; Enter
  // there hands the current row back and closes. Down goes to the list too;
  // a double click and "Selecionar" select; Esc writes nothing.
  void teclas() {
    MensagensRoteiro r;
    {
      Receptor receptor;
      auto d = Abre(Pedido(T::tCidades, R::trCliForn, QStringLiteral("AQUI")), &receptor);
      QSignalSpy pesquisas(d.get(), &TfrmBuscas::pesquisou);
      QCOMPARE(d->focusWidget(), d->edPesquisa);
      QTest::keyClick(d->edPesquisa, Qt::Key_Return);
      QCOMPARE(d->focusWidget(), d->dbgConsulta);
      QCOMPARE(pesquisas.size(), 0);
      QVERIFY(receptor.recebidas.isEmpty());
      QTest::keyClick(d->dbgConsulta, Qt::Key_Return);
      QCOMPARE(receptor.recebidas.size(), 1);
      QCOMPARE(receptor.recebidas.first().textos, (QStringList{"5001102", "AQUIDAUANA"}));
      QCOMPARE(d->result(), int(QDialog::Accepted));
      QVERIFY(!d->isVisible());
    }
    {
      Receptor receptor;
      auto d = Abre(Pedido(T::tCidades, R::trCliForn), &receptor);
      QTest::keyClick(d->edPesquisa, Qt::Key_Down);
      QCOMPARE(d->focusWidget(), d->dbgConsulta);
      const int linha = LinhaCom(*d, QStringLiteral("CODIGO"), QStringLiteral("5003207"));
      const QRect celula = d->dbgConsulta->visualRect(d->dbgConsulta->model()->index(linha, 1));
      QTest::mouseClick(d->dbgConsulta->viewport(), Qt::LeftButton, {}, celula.center());
      QVERIFY(receptor.recebidas.isEmpty());  // a single click only makes the row current
      QTest::mouseDClick(d->dbgConsulta->viewport(), Qt::LeftButton, {}, celula.center());
      QCOMPARE(receptor.recebidas.size(), 1);
      QCOMPARE(receptor.recebidas.first().textos.last(), QStringLiteral("CORUMBÁ"));
    }
    {
      Receptor receptor;
      auto d = Abre(Pedido(T::tOperacao, R::trCadCheque, QStringLiteral("venda")), &receptor);
      d->imSelecionar->click();
      QCOMPARE(receptor.recebidas.size(), 1);
      QCOMPARE(receptor.recebidas.first().textos, (QStringList{"1", "Venda de gado"}));
    }
    {
      Receptor receptor;
      auto d = Abre(Pedido(T::tCidades, R::trCliForn), &receptor);
      QTest::keyClick(d->edPesquisa, Qt::Key_Escape);
      QVERIFY(!d->isVisible());
      QCOMPARE(d->result(), int(QDialog::Rejected));
      QVERIFY(receptor.recebidas.isEmpty());
    }
    {
      Receptor receptor;
      auto d = Abre(Pedido(T::tCidades, R::trCliForn, QStringLiteral("NENHUMA")), &receptor);
      QVERIFY(d->linhasMostradas().isEmpty());
      d->imSelecionar->click();  // nothing to select: the dialog stays
      QVERIFY(d->isVisible());
      QVERIFY(receptor.recebidas.isEmpty());
    }
    QVERIFY(r.exibidas.isEmpty());
  }

  // A delay of 0 or less searches at every key; a delay starts with the
  // first key of a burst and later keys do not put it off.
  void atraso_data() {
    QTest::addColumn<int>("atraso");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -20;
    QTest::newRow("one second") << 1000;
  }
  void atraso() {
    QFETCH(int, atraso);
    Config(QStringLiteral("G_DELAYBUSCAS"), atraso);
    MensagensRoteiro r;
    Receptor receptor;
    auto d = Abre(Pedido(T::tCidades, R::trCliForn), &receptor);
    QCOMPARE(d->linhasMostradas().size(), 6);
    QSignalSpy pesquisas(d.get(), &TfrmBuscas::pesquisou);
    QTest::keyClicks(d->edPesquisa, QStringLiteral("cu"));
    QCOMPARE(d->edPesquisa->text(), QStringLiteral("CU"));
    if (atraso <= 0) {
      QCOMPARE(pesquisas.size(), 2);
      QCOMPARE(d->linhasMostradas().size(), 1);
    } else {
      QCOMPARE(pesquisas.size(), 0);
      QVERIFY(d->tmPesquisa->isActive());
      const int restante = d->tmPesquisa->remainingTime();
      QTest::qWait(50);
      QTest::keyClicks(d->edPesquisa, QStringLiteral("I"));
      QVERIFY(d->tmPesquisa->remainingTime() <= restante);
      QTRY_COMPARE_WITH_TIMEOUT(pesquisas.size(), 1, 5000);
      QCOMPARE(d->linhasMostradas().size(), 1);
      QCOMPARE(d->linhasMostradas().first().str("CIDADE"), QStringLiteral("Cuiabá"));
    }
    QVERIFY(r.exibidas.isEmpty());
  }

  // A title click orders the list by that column, and the order holds for
  // the next searches of the same dialog.
  void ordemMantida() {
    MensagensRoteiro r;
    Receptor receptor;
    auto d = Abre(Pedido(T::tCidades, R::trCliForn), &receptor);
    const int cidade = ColunaDe(*d, QStringLiteral("CIDADE"));
    d->dbgConsulta->horizontalHeader()->sectionClicked(cidade);
    const auto nomes = [&] {
      QStringList l;
      for (const Row& linha : d->linhasMostradas()) l << linha.str("CIDADE");
      return l;
    };
    QStringList esperado = nomes();
    std::sort(esperado.begin(), esperado.end(), AntesEmPortugues);
    QCOMPARE(nomes(), esperado);
    QTest::keyClicks(d->edPesquisa, QStringLiteral("A"));
    esperado = nomes();
    std::sort(esperado.begin(), esperado.end(), AntesEmPortugues);
    QVERIFY(nomes().size() >= 3);
    QCOMPARE(nomes(), esperado);
    QVERIFY(r.exibidas.isEmpty());
  }

  // Stripes on every second row; summary accounts apart; CPF or CNPJ mask
  // and phone mask chosen by each row; the document list hides its key and
  // shows its amounts as money.
  void apresentacao() {
    MensagensRoteiro r;
    Receptor receptor;
    {
      auto d = Abre(Pedido(T::tContaGerencial, R::trLancaCheque), &receptor);
      const QAbstractItemModel* m = d->dbgConsulta->model();
      QCOMPARE(m->index(1, 0).data(Qt::BackgroundRole).value<QBrush>().color(), CorListra());
      QVERIFY(!m->index(0, 0).data(Qt::BackgroundRole).isValid());
      const int sintetica = LinhaCom(*d, "CODIGO", "21"), analitica = LinhaCom(*d, "CODIGO", "2101");
      QVERIFY(m->index(sintetica, 1).data(ModeloBusca::PapelSintetica).toBool());
      QVERIFY(!m->index(analitica, 1).data(ModeloBusca::PapelSintetica).toBool());
      QCOMPARE(d->dbgConsulta->columnWidth(0), 80);
    }
    {
      auto d = Abre(Pedido(T::tPessoas, R::trEmpresa), &receptor);
      const int joao = LinhaCom(*d, "CODIGO", "1"), frigorifico = LinhaCom(*d, "CODIGO", "3");
      QVERIFY(joao >= 0 && frigorifico >= 0);
      QCOMPARE(Celula(*d, joao, "CPFCNPJ"), QStringLiteral("529.982.247-25"));
      QCOMPARE(Celula(*d, frigorifico, "CPFCNPJ"), QStringLiteral("73.451.826/0001-40"));
      QCOMPARE(Celula(*d, joao, "FONE01"), FormataFone(QStringLiteral("6733211234")));
      QVERIFY(Celula(*d, joao, "FONE01") != QStringLiteral("6733211234"));
    }
    {
      auto d = Abre(Pedido(T::tDocumentos, R::trDevEntrada), &receptor);
      QVERIFY(d->dbgConsulta->isColumnHidden(ColunaDe(*d, "CODIGO")));
      const int nota = LinhaCom(*d, "CODIGO", "1");
      QCOMPARE(Celula(*d, nota, "VALORTOTAL"), QStringLiteral("1.430,00"));
      QCOMPARE(d->dbgConsulta->columnWidth(ColunaDe(*d, "NOMEPESSOA")), 300);
    }
    {
      auto d = Abre(Pedido(T::tProdutos, R::trNFProduto, QStringLiteral("SAL")), &receptor);
      QVERIFY(Celula(*d, 0, "PRECO").contains(QRegularExpression(",\\d{3}$")));
      QCOMPARE(d->dbgConsulta->model()->index(0, ColunaDe(*d, "ESTOQUE")).data(Qt::ForegroundRole).value<QBrush>().color(),
               QColor(0xFF, 0, 0));
    }
    QVERIFY(r.exibidas.isEmpty());
  }

  // A summary account is refused as a cheque's account, with a message, and
  // the dialog stays; a report takes it.
  void contaSintetica() {
    MensagensRoteiro r;
    Receptor cheque, relatorio;
    auto d = Abre(Pedido(T::tContaGerencial, R::trLancaCheque), &cheque);
    Escolhe(*d, LinhaCom(*d, "CODIGO", "21"));
    QVERIFY(d->isVisible());
    QVERIFY(cheque.recebidas.isEmpty());
    QCOMPARE(r.exibidas.size(), 1);
    QVERIFY(r.ultimoTexto().contains(QStringLiteral("sintética")));
    Escolhe(*d, LinhaCom(*d, "CODIGO", "2101"));
    QCOMPARE(cheque.recebidas.size(), 1);
    QCOMPARE(cheque.recebidas.first().textos, (QStringList{"2101", QString::fromUtf8("SAL MINERAL E RAÇÃO")}));

    auto outro = Abre(Pedido(T::tContaGerencial, R::trRelAcumulador), &relatorio);
    Escolhe(*outro, LinhaCom(*outro, "CODIGO", "21"));
    QCOMPARE(relatorio.recebidas.size(), 1);
  }

  // A receiver's refusal is shown as it stands, any other failure as an
  // error; the dialog stays open and may be used again.
  void falhaDoReceptor() {
    MensagensRoteiro r;
    Receptor receptor;
    auto d = Abre(Pedido(T::tCidades, R::trCliForn), &receptor);
    receptor.antes = [](const EscolhaFeita&) { throw RecusaBusca(QStringLiteral("O cadastro não está em edição!")); };
    Escolhe(*d, 0);
    QVERIFY(d->isVisible());
    QCOMPARE(r.exibidas.size(), 1);
    QCOMPARE(r.exibidas.last().tipo, INF_OTHER);
    QCOMPARE(r.ultimoTexto(), QStringLiteral("O cadastro não está em edição!"));
    receptor.antes = [](const EscolhaFeita&) { throw std::runtime_error("falhou"); };
    Escolhe(*d, 0);
    QVERIFY(d->isVisible());
    QCOMPARE(r.exibidas.size(), 2);
    QCOMPARE(r.exibidas.last().tipo, ERR_OTHER);
    QCOMPARE(r.ultimoTexto(), QStringLiteral("Não foi possível enviar a solicitação!"));
    receptor.antes = nullptr;
    Escolhe(*d, 0);
    QCOMPARE(receptor.recebidas.size(), 1);
    QVERIFY(!d->isVisible());
  }

  // A database that fails: opening, a search after the delay and a date
  // search each show the error and leave the dialog open with nothing to choose.
  void erros() {
    Config(QStringLiteral("G_DELAYBUSCAS"), 30);
    MensagensRoteiro r;
    Receptor receptor;
    const Sessao boa = SessaoAtual();
    Database quebrado(QStringLiteral("quebrado"));
    quebrado.configura(TestDb::pastaTemporaria() + QStringLiteral("/nao-existe.fdb"), QStringLiteral("SYSDBA"),
                       QStringLiteral("x"));
    Sessao ruim = boa;
    ruim.banco = &quebrado;

    auto d = Abre(Pedido(T::tCaixa, R::trGestaoCaixa), &receptor);
    Datas2026(*d);
    QVERIFY(!d->linhasMostradas().isEmpty());
    DefineSessao(ruim);
    QTest::keyClicks(d->edPesquisa, QStringLiteral("1"));
    QTRY_COMPARE(r.exibidas.size(), 1);
    QCOMPARE(r.exibidas.last().tipo, ERR_OTHER);
    QCOMPARE(r.ultimoTexto(), QStringLiteral("Não foi possível enviar a solicitação!"));
    QVERIFY(d->isVisible());
    QVERIFY(d->linhasMostradas().isEmpty());
    d->dtDataF->setDate(QDate(2026, 11, 30));
    QCOMPARE(r.exibidas.size(), 2);
    QVERIFY(d->isVisible());
    d->imSelecionar->click();
    QVERIFY(receptor.recebidas.isEmpty());

    auto outro = Abre(Pedido(T::tCidades, R::trCliForn), &receptor);
    QCOMPARE(r.exibidas.size(), 3);
    QVERIFY(outro->isVisible());
    DefineSessao(boa);
  }

  // The text as it reaches the search, whatever the entry filter lets
  // through: longer than the column it is compared with, it is searched as
  // far as the column goes; with characters Latin-1 cannot hold it is refused
  // with the field's message and the list stays.
  void textoQueOBancoNaoGuarda() {
    MensagensRoteiro r;
    Receptor receptor;
    auto d = Abre(Pedido(T::tCidades, R::trCliForn), &receptor);
    const int todas = int(d->linhasMostradas().size());
    d->edPesquisa->setValidator(nullptr);
    d->edPesquisa->setText(QString(400, QLatin1Char('C')));
    d->Pesquisa();
    QVERIFY2(r.exibidas.isEmpty(), qPrintable(r.ultimoDetalhe()));
    QVERIFY(d->linhasMostradas().isEmpty());
    d->edPesquisa->setText(QString());
    d->Pesquisa();
    QCOMPARE(d->linhasMostradas().size(), todas);
    d->edPesquisa->setText(QStringLiteral("€"));
    d->Pesquisa();
    QCOMPARE(r.ultimoTexto(), QStringLiteral("O campo PESQUISA contém caracteres que não podem ser gravados!"));
    QCOMPARE(d->linhasMostradas().size(), todas);
  }

  // Without the people registry "ABRIR CADASTROS" is shown disabled, and
  // only in a people search.
  void abrirCadastrosSemRegistro() {
    MensagensRoteiro r;
    Receptor receptor;
    auto pessoas = Abre(Pedido(T::tPessoas, R::trEmpresa), &receptor);
    QVERIFY(pessoas->MainMenu1->isVisible());
    QCOMPARE(pessoas->ABRIRCADASTROS1->text(), QStringLiteral("ABRIR CADASTROS"));
    QVERIFY(!pessoas->ABRIRCADASTROS1->isEnabled());
    auto cidades = Abre(Pedido(T::tCidades, R::trCliForn), &receptor);
    QVERIFY(!cidades->MainMenu1->isVisible());
    cidades->AbreCadastros();
    QVERIFY(r.exibidas.isEmpty());
  }

  // The people registry opened from a people search asks for a city: that
  // search is a dialog of its own with its own kind, target, caller and
  // layout files; the first dialog keeps serving its caller and lists again.
  void aninhada() {
    MensagensRoteiro r;
    Receptor empresa, pessoas;
    TfrmBuscas* primeiro = nullptr;
    QString prefixoDentro;
    bool aceitoDentro = false;
    RegistraFormulario(QStringLiteral("TfrmPessoas"), [&](QWidget* pai, const QVariant&) {
      TfrmBuscas cidade(pai, Pedido(T::tCidades, R::trCliForn), &pessoas);
      cidade.show();
      QApplication::setActiveWindow(&cidade);
      if (frmBuscas == &cidade) prefixoDentro = Prefixo(cidade);
      QTest::keyClick(cidade.edPesquisa, Qt::Key_Return);
      QTest::keyClick(cidade.dbgConsulta, Qt::Key_Return);
      aceitoDentro = cidade.result() == QDialog::Accepted;
    });
    auto d = Abre(Pedido(T::tPessoas, R::trEmpresa), &empresa);
    primeiro = d.get();
    QCOMPARE(frmBuscas, primeiro);
    const QString prefixoFora = Prefixo(*d);
    QVERIFY(prefixoFora.startsWith(QStringLiteral("ConsultadePessoas0")));
    QVERIFY(d->ABRIRCADASTROS1->isEnabled());
    QSignalSpy pesquisas(d.get(), &TfrmBuscas::pesquisou);
    d->ABRIRCADASTROS1->trigger();
    QVERIFY(aceitoDentro);
    QVERIFY(prefixoDentro.startsWith(QStringLiteral("ConsultaCidades0")));
    QCOMPARE(pessoas.recebidas.size(), 1);
    QCOMPARE(pessoas.recebidas.first().tipo, T::tCidades);
    QCOMPARE(pessoas.recebidas.first().retorno, R::trCliForn);
    // The first dialog is as it was, and listed again.
    QCOMPARE(frmBuscas, primeiro);
    QCOMPARE(Prefixo(*d), prefixoFora);
    QCOMPARE(d->TipoBusca, T::tPessoas);
    QCOMPARE(d->TipoRetorno, R::trEmpresa);
    QCOMPARE(d->windowTitle(), QStringLiteral("Consulta de Pessoas"));
    QCOMPARE(pesquisas.size(), 1);
    QVERIFY(d->isVisible());
    QVERIFY(empresa.recebidas.isEmpty());
    Escolhe(*d, LinhaCom(*d, "CODIGO", "1"));
    QCOMPARE(empresa.recebidas.size(), 1);
    QCOMPARE(empresa.recebidas.first().textos, (QStringList{"1", QString::fromUtf8("JOÃO DA SILVA")}));
    d.reset();
    QCOMPARE(frmBuscas, nullptr);
    QVERIFY(r.exibidas.isEmpty());
    RegistraFormulario(QStringLiteral("TfrmPessoas"), [](QWidget*, const QVariant&) {});
  }

  // Each caption keeps its own column layout, read again when that kind opens.
  void layoutPorCaption() {
    MensagensRoteiro r;
    Receptor receptor;
    int largura = 0;
    {
      auto d = Abre(Pedido(T::tVeiculo, R::trCTE), &receptor);
      largura = d->dbgConsulta->columnWidth(1) + 37;
      ArrastaColuna(d->dbgConsulta->horizontalHeader(), 1, largura);
      const QString arquivo = ArquivoLayoutGrade(d.get(), d->dbgConsulta);
      QVERIFY(QFileInfo(arquivo).fileName().startsWith(QStringLiteral("ConsultaVeículos0frmBuscasdbgConsulta")));
      QTest::keyClick(d->edPesquisa, Qt::Key_Escape);
      QVERIFY(QFileInfo::exists(arquivo));
    }
    {
      auto d = Abre(Pedido(T::tViagem, R::trCTE), &receptor);
      QVERIFY(d->dbgConsulta->columnWidth(1) != largura);
    }
    auto d = Abre(Pedido(T::tVeiculo, R::trCTE), &receptor);
    QCOMPARE(d->dbgConsulta->columnWidth(1), largura);
  }

  // Every target hands the chosen row back through the caller's receiver,
  // with the columns it takes, and the dialog closes; a kind the target
  // takes nothing from leaves the dialog open.
  void alvos_data() {
    QTest::addColumn<TTipoBusca>("tipo");
    QTest::addColumn<TTipoRetorno>("retorno");
    QTest::addColumn<QString>("texto");
    for (int j = 0; j < kTiposRetorno; ++j) {
      const R retorno = R(j);
      if (retorno == R::trDevEntrada || retorno == R::trDevSaida || retorno == R::trDevSaidaRetirada) continue;
      // The first kind the target takes from; services (taken by any target) last.
      int tipo = 0;
      while (tipo < kTiposBusca && (T(tipo) == T::tServicos || !DescreveRetorno(T(tipo), retorno))) ++tipo;
      if (tipo == kTiposBusca) tipo = int(T::tServicos);
      // Products without variants, for the fiscal document.
      const QString texto = retorno == R::trNFProduto ? QStringLiteral("SAL") : QString();
      QTest::newRow(qPrintable(NomeTipoRetorno(retorno))) << T(tipo) << retorno << texto;
    }
  }
  void alvos() {
    QFETCH(TTipoBusca, tipo);
    QFETCH(TTipoRetorno, retorno);
    QFETCH(QString, texto);
    MensagensRoteiro r;
    Receptor receptor;
    auto d = Abre(Pedido(tipo, retorno, texto), &receptor);
    Datas2026(*d);
    QVERIFY(!d->linhasMostradas().isEmpty());
    // The last row: a posting account in the account lists.
    const int linha = d->linhasMostradas().size() - 1;
    const Row escolhida = d->linhasMostradas().at(linha);
    Escolhe(*d, linha);
    QVERIFY2(r.exibidas.isEmpty(), qPrintable(r.ultimoTexto() + " " + r.ultimoDetalhe()));
    QCOMPARE(receptor.recebidas.size(), 1);
    QVERIFY(!d->isVisible());
    const EscolhaFeita& e = receptor.recebidas.first();
    QCOMPARE(e.tipo, tipo);
    QCOMPARE(e.retorno, retorno);
    QCOMPARE(e.linha.valores(), escolhida.valores());
    const RetornoBusca descricao = *DescreveRetorno(tipo, retorno);
    QCOMPARE(e.textos.size(), descricao.colunas.size());
    const QString& codigo = descricao.colunas.first();
    const QString esperado = descricao.forma == FormaCodigo::Exibicao ? Celula(*d, linha, codigo)
                             : descricao.forma == FormaCodigo::Inteiro
                                 ? QString::number(escolhida.toLongLong(codigo))
                                 : escolhida.str(codigo);
    QCOMPARE(e.textos.first(), esperado);
    if (retorno == R::trNFRervaItens) {
      QCOMPARE(e.itens.size(), 1);
      QCOMPARE(e.itens.first().toInt("IDPRODUTO"), 1);
    }

    Receptor nenhum;
    auto semAcao = Abre(Pedido(T::tDAV == tipo ? T::tCidades : T::tDAV, retorno), &nenhum);
    semAcao->imSelecionar->click();
    QVERIFY(semAcao->isVisible());
    QVERIFY(nenhum.recebidas.isEmpty());
  }

  // The registries' pairs: what each hands back from a known row.
  void paresDosCadastros_data() {
    QTest::addColumn<TTipoBusca>("tipo");
    QTest::addColumn<TTipoRetorno>("retorno");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("textos");
    QTest::newRow("city, people") << T::tCidades << R::trCliForn << "dour" << QStringList{"5003702", "Dourados"};
    QTest::newRow("category, people") << T::tCategoriaTrabalhador << R::trCliForn << "autônomo"
                                      << QStringList{"701", QString::fromUtf8("Contribuinte individual - Autônomo em geral")};
    QTest::newRow("partner, company") << T::tPessoas << R::trEmpresa << "SILVA"
                                      << QStringList{"1", QString::fromUtf8("JOÃO DA SILVA")};
    QTest::newRow("supplier, cheque") << T::tbFornecedor << R::trCadCheque << "PANTANAL"
                                      << QStringList{"3", QString::fromUtf8("FRIGORÍFICO PANTANAL S.A.")};
    QTest::newRow("city, cheque") << T::tCidades << R::trCadCheque << "CORUMB"
                                  << QStringList{"5003207", QString::fromUtf8("CORUMBÁ")};
    QTest::newRow("operation, cheque") << T::tOperacao << R::trCadCheque << "insumos"
                                       << QStringList{"2", "Compra de insumos"};
    QTest::newRow("operation's account, cheque") << T::tContaGerencialEsp << R::trLancaCheque << "vacinas"
                                                 << QStringList{"2102", "Vacinas e medicamentos"};
  }
  void paresDosCadastros() {
    QFETCH(TTipoBusca, tipo);
    QFETCH(TTipoRetorno, retorno);
    QFETCH(QString, texto);
    QFETCH(QStringList, textos);
    MensagensRoteiro r;
    Receptor receptor;
    auto d = Abre(Pedido(tipo, retorno, texto), &receptor);
    QCOMPARE(d->linhasMostradas().size(), 1);
    QTest::keyClick(d->edPesquisa, Qt::Key_Return);
    QTest::keyClick(d->dbgConsulta, Qt::Key_Return);
    QCOMPARE(receptor.recebidas.size(), 1);
    QCOMPARE(receptor.recebidas.first().textos, textos);
    QVERIFY(r.exibidas.isEmpty());
  }

  // A document whose items are returned: another month's document asks for
  // special permission 35 (incoming) or 34 (outgoing) where the company's
  // switch is on; the return-items picker gets the document and the dialog
  // closes after it; the caller's receiver gets nothing itself.
  void devolucao_data() {
    QTest::addColumn<TTipoRetorno>("retorno");
    QTest::addColumn<QString>("chave");  // the switch turned on, if any
    QTest::addColumn<int>("concedida");  // the special permission the logged user holds, 0: none
    QTest::addColumn<bool>("pergunta");  // the password prompt shows
    QTest::addColumn<bool>("abre");
    QTest::addColumn<int>("idNf");
    QTest::newRow("incoming, no switch") << R::trDevEntrada << "" << 0 << false << true << 1;
    QTest::newRow("incoming, switch, granted") << R::trDevEntrada << "DEV_DENOPERIODO" << 35 << false << true << 1;
    QTest::newRow("incoming, switch, refused") << R::trDevEntrada << "DEV_DENOPERIODO" << 34 << true << false << 1;
    QTest::newRow("outgoing, other switch") << R::trDevSaida << "DEV_DENOPERIODO" << 0 << false << true << 2;
    QTest::newRow("outgoing, switch, granted") << R::trDevSaida << "DEV_DSNOPERIODO" << 34 << false << true << 2;
    QTest::newRow("outgoing, switch, refused") << R::trDevSaida << "DEV_DSNOPERIODO" << 35 << true << false << 2;
    QTest::newRow("delivery later, never asks") << R::trDevSaidaRetirada << "DEV_DSNOPERIODO" << 0 << false << true << 3;
  }
  void devolucao() {
    QFETCH(TTipoRetorno, retorno);
    QFETCH(QString, chave);
    QFETCH(int, concedida);
    QFETCH(bool, pergunta);
    QFETCH(bool, abre);
    QFETCH(int, idNf);
    Database& db = Database::main();
    db.execute(QStringLiteral("DELETE FROM USUARIOS_ESPECIAIS WHERE IDUSUARIOS = 1"));
    db.execute(QStringLiteral("UPDATE USUARIOS SET PERMITESEMSENHA = 1 WHERE CODIGO = 1"));
    if (concedida)
      db.execute(QStringLiteral("INSERT INTO USUARIOS_ESPECIAIS (IDUSUARIOS, IDCONFIGESPECIAL, PERMITE) VALUES (1, :N, 1)"),
                 {{QStringLiteral("N"), concedida}});
    sessao_->loga(1);
    if (!chave.isEmpty()) Config(chave, 1);
    QList<DocumentoDevolucao> abertos;
    RegistraJanelaDevolucao([&](QWidget* pai, const DocumentoDevolucao& doc) {
      QVERIFY(qobject_cast<TfrmBuscas*>(pai));
      abertos << doc;
    });
    MensagensRoteiro r;
    r.respondeFechada();  // the password prompt, if shown, is closed
    Receptor receptor;
    auto d = Abre(Pedido(T::tDocumentos, retorno), &receptor);
    Escolhe(*d, LinhaCom(*d, "CODIGO", QString::number(idNf)));
    QCOMPARE(!r.exibidas.isEmpty() && r.exibidas.first().tipo == MSG_PASSWORD, pergunta);
    QCOMPARE(abertos.size(), int(abre));
    QCOMPARE(d->isVisible(), !abre);
    QVERIFY(receptor.recebidas.isEmpty());
    if (abre) {
      QCOMPARE(abertos.first().retorno, retorno);
      QCOMPARE(abertos.first().idNf, idNf);
      QCOMPARE(abertos.first().documento, d->linhasMostradas().at(LinhaCom(*d, "CODIGO", QString::number(idNf)))
                                              .toInt("DOCUMENTO"));
      QCOMPARE(abertos.first().ocultaTributacao, retorno == R::trDevSaidaRetirada);
    }
    RegistraJanelaDevolucao({});
    if (!chave.isEmpty()) Config(chave, 0);
  }

  // Without the return-items picker the choice says so and the dialog stays.
  void devolucaoIndisponivel() {
    MensagensRoteiro r;
    Receptor receptor;
    auto d = Abre(Pedido(T::tDocumentos, R::trDevSaida), &receptor);
    Escolhe(*d, 0);
    QVERIFY(d->isVisible());
    QCOMPARE(r.exibidas.size(), 1);
    QVERIFY(r.ultimoTexto().contains(QStringLiteral("devolução")));
  }

  // A product with variants goes to the fiscal document as the variant
  // chosen in the variants window.
  void produtoComGrade_data() {
    QTest::addColumn<int>("janela");  // -1: none registered; 0: cannot list; 1: nothing chosen; 2: variant 5 chosen
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QStringList>("textos");
    QTest::newRow("no window") << -1 << "grade" << QStringList{};
    QTest::newRow("cannot list") << 0 << "Erro ao buscar similares" << QStringList{};
    QTest::newRow("nothing chosen") << 1 << "" << QStringList{};
    QTest::newRow("variant chosen") << 2 << "" << QStringList{"5"};
  }
  void produtoComGrade() {
    QFETCH(int, janela);
    QFETCH(QString, mensagem);
    QFETCH(QStringList, textos);
    qint64 pedido = 0;
    QString descricao;
    if (janela >= 0)
      RegistraJanelaVariantes([&, janela](QWidget*, qint64 codigo, const QString& texto) {
        pedido = codigo, descricao = texto;
        EscolhaVariante v;
        v.aberta = janela > 0;
        if (janela == 2) v.codigo = 5;
        return v;
      });
    else
      RegistraJanelaVariantes({});
    MensagensRoteiro r;
    Receptor receptor;
    auto d = Abre(Pedido(T::tProdutos, R::trNFProduto, QStringLiteral("BOTA")), &receptor);
    Escolhe(*d, LinhaCom(*d, "CODIGO", "3"));
    QCOMPARE(r.exibidas.size(), int(!mensagem.isEmpty()));
    if (!mensagem.isEmpty()) QVERIFY(r.ultimoTexto().contains(mensagem));
    QCOMPARE(d->isVisible(), textos.isEmpty());
    QCOMPARE(receptor.recebidas.isEmpty(), textos.isEmpty());
    if (!textos.isEmpty()) QCOMPARE(receptor.recebidas.first().textos, textos);
    if (janela >= 0) {
      QCOMPARE(pedido, qint64(3));
      QCOMPARE(descricao, QStringLiteral("BOTA DE BORRACHA"));
    }
    if (janela == 1) QCOMPARE(d->focusWidget(), d->edPesquisa);
    RegistraJanelaVariantes({});
  }
};

QTEST_MAIN(TstTfrmBuscas)
#include "tst_tfrmbuscas.moc"
