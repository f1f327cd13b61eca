// The sales-document, commission and order-tab routines on the parts of
// their windows: a person applied to a sales document (found or not, with
// its commercial reference once, a service order's vehicles or equipment),
// totals with input always released, the commission of a representative,
// and order tabs laid out, clicked and moved.
#include <QtTest>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>

#include "core/dados/datamodules.h"
#include "core/dados/datasetsdocumento.h"
#include "core/dados/usuarios.h"
#include "core/dados/utils/sistema.h"
#include "core/ui/combolookup.h"
#include "registries/vendas/tfrmcomissaorepresentante.h"
#include "registries/vendas/tfrmconsultacomandas.h"
#include "registries/vendas/tfrmdav.h"
#include "testsupport/ambientejanelas.h"
#include "testsupport/vendas.h"

namespace {

// Turns a Latin-1 literal such as "100" or "1234.5" into Money through Money::parse, keeping the
// test data short.
Money M(const char* t) { return Money::parse(QString::fromLatin1(t)); }

// A sales document being edited, with one item, one service and one payment.
void DocumentoEmEdicao(DatasetsDocumento& d) {
  // Starts from cleared datasets so the sums checked later (140 total, 100 remaining) come only
  // from the rows added here.
  d.Limpa();
  // The header record is appended and left unposted, so it stays in edit; documentoNaoEditado
  // posts it to get the opposite case.
  d.cdsNF.Append();
  // The item's total of 100 with a discount of 10 gives 90 of products; with the 50 of services
  // below, the document totals 140.
  Registro& item = d.cdsProdutosNF.Append();
  item.defineMoney(QStringLiteral("VALORTOTAL"), M("100"));
  item.defineMoney(QStringLiteral("QUANTIDADE"), M("2"));
  item.defineMoney(QStringLiteral("DESCONTOS"), M("10"));
  d.cdsProdutosNF.Post();
  d.cdsServicosNF.Append().defineMoney(QStringLiteral("VALORTOTAL"), M("50"));
  d.cdsServicosNF.Post();
  // A payment of 40 already made; clienteEncontrado expects 140 - 40 = 100 still to pay.
  d.cdsOperacaoDAV.Append().defineMoney(QStringLiteral("VALORTOTAL"), M("40"));
  d.cdsOperacaoDAV.Post();
}

// Makes a test database the main one and inserts the people, vehicle and equipment, keeping their
// generated codes for the tests.
struct Pessoas {
  TestDb db;
  int cliente = 0, semReferencia = 0, fornecedor = 0, veiculo = 0;
  Pessoas() {
    // Must come before VendasTeste, which is handed Database::main().
    db.defineComoPrincipal();
    VendasTeste v(Database::main());
    // Carries every field the labels show, plus the flags that clienteEncontrado reads back as
    // PagaComissao and ConsumidorFinal.
    cliente = v.pessoa(QStringLiteral("JOÃO DA SILVA"),
                       {{"CLIENTE", 1}, {"CPFCNPJ", "52998224725"}, {"RGIE", "123456"}, {"FONE01", "6733211234"},
                        {"REFERENCIACOMERCIAL", "COMPRA SÓ À VISTA"}, {"PAGACOMISSAO", 1}, {"CONSUMIDORFINAL", 1}});
    semReferencia = v.pessoa(QStringLiteral("MARIA"), {{"CLIENTE", 1}});
    // Only a supplier, so asking for it as a client must fail, while role 2 finds it.
    fornecedor = v.pessoa(QStringLiteral("AGROPECUÁRIA"), {{"FORNECEDOR", 1}, {"CPFCNPJ", "11222333000181"}});
    // Owned by the client, so it is offered for that client; plate, description, year and model
    // feed "ABC1D23 - CAMINHONETE" and "2020/2021".
    veiculo = v.insere(QStringLiteral("CTE_VEICULOS"), QStringLiteral("CODIGO"),
                       {{"PLACA", "ABC1D23"}, {"DESCRICAO", "CAMINHONETE"}, {"IDPROPRIETARIO", cliente}, {"ANO", 2020},
                        {"MODELO", 2021}});
    // Owner 0 is the equipment listed for everyone; it appears as "BALANÇA" when the mechanic flag
    // is off.
    v.insere(QStringLiteral("EQUIPAMENTOS"), QStringLiteral("CODIGO"), {{"DESCRICAO", "BALANÇA"}, {"IDPROPRIETARIO", 0}});
  }
};

// Gathers the five person labels in screen order (name, phone, CPF/CNPJ, RG/IE, message) so one
// comparison checks them all.
QStringList Rotulos(const TfrmDAV& f) {
  return {f.lbNome->text(), f.lbFone->text(), f.lbCpfCnpj->text(), f.lbRgIe->text(), f.lbMensagem->text()};
}

}  // namespace

class TstRotinasVenda : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { PreparaAmbienteJanelas(1); }
  // Runs before each test and clears the document datasets that DatasetsDoDocumento hands out, so
  // rows from one test do not reach the next.
  void init() { DatasetsDoDocumento().Limpa(); }

  void clienteEncontrado() {
    Pessoas p;
    DatasetsDocumento& d = DatasetsDoDocumento();
    DocumentoEmEdicao(d);
    // Collects the messages shown while it lives, so the commercial reference can be counted.
    MensagensRoteiro msgs;
    TfrmDAV f;
    // SelecionaPessoa reads the code from this edit as text.
    f.edCodPessoa->setText(QString::number(p.cliente));
    // Role 1 looks the code up as a client; the fornecedor test uses 2 for a supplier.
    SelecionaPessoa(f, 1);
    QCOMPARE(f.edPessoa->text(), QStringLiteral("JOÃO DA SILVA"));
    QCOMPARE(d.cdsNF.Atual()->str(QStringLiteral("NOMEPESSOA")), QStringLiteral("JOÃO DA SILVA"));
    QCOMPARE(d.cdsNF.Atual()->str(QStringLiteral("CNPJDIGITADO")), QStringLiteral("52998224725"));
    QVERIFY(f.PagaComissao && f.ConsumidorFinal);
    QCOMPARE(Rotulos(f), (QStringList{"Nome....: JOÃO DA SILVA", "Fone....: 6733211234", "CPF/CPNJ: 52998224725",
                                      "RG/IE...: 123456", "Mensagem: COMPRA SÓ À VISTA"}));
    // The commercial reference once, not again while the flag stays set.
    QCOMPARE(msgs.exibidas.size(), 1);
    QCOMPARE(msgs.exibidas[0].tipo, INF_OTHER);
    QCOMPARE(msgs.exibidas[0].texto, QStringLiteral("COMPRA SÓ À VISTA"));
    // A second selection while MensagemReferencia is still set must not show the reference again.
    SelecionaPessoa(f, 1);
    QCOMPARE(msgs.exibidas.size(), 1);
    // The totals were summed: 100 - 10 + 50 of services; 40 already paid.
    QCOMPARE(d.cdsNF.Atual()->money(QStringLiteral("VALORTOTAL")), M("140"));
    // The labels use the comma decimal format: 140 total, 140 - 40 paid = 100 remaining, and the
    // item's 10 of discount.
    QCOMPARE(f.lbTotal->text(), QStringLiteral("140,00"));
    QCOMPARE(f.lbRestante->text(), QStringLiteral("100,00"));
    QCOMPARE(f.lbDesconto->text(), QStringLiteral("10,00"));
    QVERIFY(!EntradaBloqueada());
  }

  // The person already on the document, with the flag set: selecting it shows no reference and
  // clears the flag.
  void referenciaDoProprioDocumento() {
    Pessoas p;
    DocumentoEmEdicao(DatasetsDoDocumento());
    MensagensRoteiro msgs;
    TfrmDAV f;
    f.CodigoPessoaDocumento = p.cliente;
    f.MensagemReferencia = true;
    f.edCodPessoa->setText(QString::number(p.cliente));
    SelecionaPessoa(f, 1);
    QVERIFY(msgs.exibidas.isEmpty());
    QVERIFY(!f.MensagemReferencia);
  }

  // Codes that must not resolve; "fornecedor" is a marker that is replaced with the supplier's
  // generated code before the lookup.
  void pessoaNaoEncontrada_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<quint8>("papel");
    QTest::newRow("not a number") << "ABC" << quint8(1);
    QTest::newRow("unknown code") << "99999" << quint8(1);
    QTest::newRow("a supplier asked as client") << "fornecedor" << quint8(1);
  }
  void pessoaNaoEncontrada() {
    QFETCH(QString, codigo);
    QFETCH(quint8, papel);
    Pessoas p;
    DocumentoEmEdicao(DatasetsDoDocumento());
    MensagensRoteiro msgs;
    TfrmDAV f;
    // A name already on screen, so the test shows that a failed lookup clears it instead of
    // leaving it.
    f.edPessoa->setText(QStringLiteral("ANTES"));
    f.edCodPessoa->setText(codigo == QLatin1String("fornecedor") ? QString::number(p.fornecedor) : codigo);
    SelecionaPessoa(f, papel);
    QCOMPARE(f.edPessoa->text(), QString());
    // Only the fixed captions remain once the person is not found.
    QCOMPARE(Rotulos(f), (QStringList{"Nome....: ", "Fone....: ", "CPF/CPNJ: ", "RG/IE...: ", "Mensagem: "}));
    QVERIFY(msgs.exibidas.isEmpty());
    QVERIFY(DatasetsDoDocumento().cdsNF.Atual()->isNull(QStringLiteral("NOMEPESSOA")));
  }

  // Role 2 takes the supplier: its code and CNPJ go to the document.
  void fornecedor() {
    Pessoas p;
    DatasetsDocumento& d = DatasetsDoDocumento();
    DocumentoEmEdicao(d);
    TfrmDAV f;
    f.edCodPessoa->setText(QString::number(p.fornecedor));
    SelecionaPessoa(f, 2);
    QCOMPARE(f.edPessoa->text(), QStringLiteral("AGROPECUÁRIA"));
    QCOMPARE(d.cdsNF.Atual()->toInt(QStringLiteral("IDPESSOAS")), p.fornecedor);
    QCOMPARE(d.cdsNF.Atual()->str(QStringLiteral("CNPJDIGITADO")), QStringLiteral("11222333000181"));
    QVERIFY(d.cdsNF.Atual()->isNull(QStringLiteral("VALORTOTAL")));  // no totals for a supplier
  }

  void documentoNaoEditado() {
    Pessoas p;
    DatasetsDocumento& d = DatasetsDoDocumento();
    DocumentoEmEdicao(d);
    // Posting takes the header out of edit; then neither the selection nor CalculaTotais writes
    // anything, and input must still not be left blocked.
    d.cdsNF.Post();
    TfrmDAV f;
    f.edCodPessoa->setText(QString::number(p.cliente));
    SelecionaPessoa(f, 1);
    QCOMPARE(f.edPessoa->text(), QString());
    QCOMPARE(f.lbNome->text(), QString());
    CalculaTotais(f);
    QVERIFY(d.cdsNF.Atual()->isNull(QStringLiteral("VALORTOTAL")));
    QCOMPARE(f.lbTotal->text(), QString());
    QVERIFY(!EntradaBloqueada());
  }

  // A service order: the client's vehicles (or the equipment listed for
  // everyone) and the item entry.
  void ordemDeServico_data() {
    // Mechanic 1 shows the vehicle panel and 0 shows the equipment panel; transport 1 shows the
    // transport controls.
    QTest::addColumn<int>("mecanica");
    QTest::addColumn<bool>("comVeiculo");  // the document already names one
    QTest::addColumn<int>("transporte");
    QTest::newRow("vehicles, none chosen") << 1 << false << 0;
    QTest::newRow("vehicles, one chosen") << 1 << true << 1;
    QTest::newRow("equipment of everyone") << 0 << false << 0;
  }
  void ordemDeServico() {
    QFETCH(int, mecanica);
    QFETCH(bool, comVeiculo);
    QFETCH(int, transporte);
    Pessoas p;
    // The flags go into CONFIG before dmDataSets and the form are built.
    Database::main().execute(QStringLiteral("UPDATE CONFIG SET OS_MECANICA = :M, OS_TRANSPORTE = :T"),
                             {{"M", mecanica}, {"T", transporte}});
    // The data module exists only around the selection; it is deleted and nulled before the
    // checks, because a failing QCOMPARE returns early and would otherwise leave it alive.
    dmDataSets = new TdmDataSets();
    DatasetsDocumento& d = DatasetsDoDocumento();
    DocumentoEmEdicao(d);
    if (comVeiculo) d.cdsNF.Atual()->define(QStringLiteral("IDVEICULO"), p.veiculo);
    MensagensRoteiro msgs;
    TfrmDAV f;
    f.TipoDocumento = 3;
    // Shown and exposed so the focusWidget checks below see the focus the selection gives.
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.edCodPessoa->setText(QString::number(p.cliente));
    SelecionaPessoa(f, 1);
    delete dmDataSets;
    dmDataSets = nullptr;
    // Which panels show follows the flags: vehicles for mechanic 1, equipment otherwise, and
    // transport controls only for transport 1.
    QCOMPARE(f.pnVeiculo->isHidden(), mecanica != 1);
    QCOMPARE(f.pnEquipamento->isHidden(), mecanica == 1);
    QCOMPARE(f.ControlesTransporte.first()->isHidden(), transporte != 1);
    // Equipment mode: the shared equipment is offered and the vehicle/equipment page is opened.
    if (mecanica == 0) {
      QCOMPARE(f.cbEquipamento->texto(), QStringLiteral("BALANÇA"));
      QCOMPARE(f.pcItens->currentWidget(), f.pnVeiculoEquipamento);
      return;
    }
    // No vehicle on the document yet: the user is sent to pick one, and the plate label stays
    // empty.
    if (!comVeiculo) {
      QCOMPARE(f.pcItens->currentWidget(), f.pnVeiculoEquipamento);
      QCOMPARE(QApplication::focusWidget(), f.cbVeiculo);
      QCOMPARE(f.lbPlaca->text(), QString());
      return;
    }
    // A vehicle already named: the combo is keyed to it and the labels read "PLACA - DESCRICAO"
    // and "ANO/MODELO".
    QCOMPARE(f.cbVeiculo->chave(), p.veiculo);
    QCOMPARE(f.lbPlaca->text(), QStringLiteral("ABC1D23 - CAMINHONETE"));
    QCOMPARE(f.lbAnoModelo->text(), QStringLiteral("2020/2021"));
    // The item entry is ready.
    QCOMPARE(f.pcItens->currentWidget(), f.pnItemEntrada);
    // The item entry starts at quantity 1 with no value and no stock.
    QCOMPARE(f.edQuantidade->text(), QStringLiteral("1,00"));
    QCOMPARE(f.edValorTotal->text(), QStringLiteral("0,00"));
    QCOMPARE(f.lbEstoque->text(), QStringLiteral("Estoque: 0,00"));
    QCOMPARE(QApplication::focusWidget(), f.edCodItem);
  }

  // Totals past what an amount holds: the failure is shown and input is released.
  void totaisQueEstouram() {
    DatasetsDocumento& d = DatasetsDoDocumento();
    d.cdsNF.Append();
    for (int i = 0; i < 2; ++i) {
      // Each item is one unit below Money::kMaximo, so the sum of the two cannot be held.
      d.cdsProdutosNF.Append().defineMoney(QStringLiteral("VALORTOTAL"), Money::fromUnits(Money::kMaximo - 1));
      d.cdsProdutosNF.Post();
    }
    TfrmDAV f;
    MensagensRoteiro msgs;
    // Guarda runs CalculaTotais and returns false because the call failed; exactly one message
    // results.
    QVERIFY(!Guarda([&] { CalculaTotais(f); }));
    QCOMPARE(msgs.exibidas.size(), 1);
    QVERIFY(!EntradaBloqueada());
  }

  void totaisSemItens() {
    DatasetsDocumento& d = DatasetsDoDocumento();
    d.cdsNF.Append();
    TfrmDAV f;
    CalculaTotais(f);
    // With no items, each total becomes a zero Money, not null.
    for (const char* c : {"VALORTOTAL", "VALORPRODUTO", "VALORSERVICO", "TOTALITENS", "IMPOSTOSTOTAIS"})
      QCOMPARE(d.cdsNF.Atual()->money(QString::fromLatin1(c)), Money());
    QCOMPARE(f.lbTotal->text(), QStringLiteral("0,00"));
    QCOMPARE(CalculaRestante(f), QStringLiteral("0,00"));
    // The payment is counted without a Post: 0 - 1234.5 gives "-1.234,50", with a dot for
    // thousands and a comma for decimals.
    d.cdsOperacaoDAV.Append().defineMoney(QStringLiteral("VALORTOTAL"), M("1234.5"));
    QCOMPARE(CalculaRestante(f), QStringLiteral("-1.234,50"));
  }

  // Representative at 5% with 100 sold, one excluded subgroup.
  void comissao_data() {
    // The edits column lists the expected commission, percentage and total, then the key of the
    // representative code that must remain.
    QTest::addColumn<QString>("representante");
    QTest::addColumn<QString>("subgrupo");
    QTest::addColumn<QStringList>("edits");  // commission, percentage, total, representative code
    // 5% of the 100 sold gives 5,00.
    QTest::newRow("with sales") << "rep" << "" << QStringList{"5,00", "5,00", "100,00", "rep"};
    // Leaving out the only subgroup leaves nothing sold, so the representative is refused: code
    // and name are cleared and a message is shown.
    QTest::newRow("the only subgroup left out") << "rep" << "sub" << QStringList{"0,00", "0", "0,00", ""};
    QTest::newRow("without sales") << "outro" << "" << QStringList{"0,00", "0", "0,00", ""};
    QTest::newRow("not a number") << "X" << "" << QStringList{"0,00", "0", "0,00", ""};
  }
  void comissao() {
    QFETCH(QString, representante);
    QFETCH(QString, subgrupo);
    QFETCH(QStringList, edits);
    TestDb db;
    db.defineComoPrincipal();
    VendasTeste v(Database::main());
    // The 5 stored here is the percentage the window then shows.
    const int rep = v.pessoa(QStringLiteral("REPRESENTANTE"), {{"VALORSERVICO", "5"}});
    const int outro = v.pessoa(QStringLiteral("OUTRO"));
    // Quoted because the hyphen in SUB-GRUPO needs a quoted SQL identifier.
    const int sub = v.insere(QStringLiteral("\"SUB-GRUPO\""), QStringLiteral("ID"), {{"DESCRICAO", "S"}});
    const int prod = v.produto(QStringLiteral("SAL"), {{"SUBGRUPO", sub}});
    // One document for the representative, with one item of the product at a total of 100.
    v.item(v.nf(QStringLiteral("SP"), {{"IDREPRESENTANTE", rep}}), prod, QStringLiteral("1"), {{"VALORTOTAL", "100"}});
    // Turns the data keys into the generated codes; "X" and "" map to themselves, so every key the
    // data uses is present.
    const QHash<QString, QString> ids{{"rep", QString::number(rep)}, {"outro", QString::number(outro)},
                                      {"sub", QString::number(sub)}, {"X", "X"}, {"", ""}};
    MensagensRoteiro msgs;
    TfrmComissaoRepresentante f;
    f.edCodRepresentante->setText(ids[representante]);
    f.edRepresentante->setText(QStringLiteral("NOME"));
    f.edCodSubGrupo->setText(ids[subgrupo]);
    CalculaComissao(f);
    QCOMPARE(f.edComissao->text(), edits[0]);
    QCOMPARE(f.edPercentual->text(), edits[1]);
    QCOMPARE(f.edTotal->text(), edits[2]);
    QCOMPARE(f.edCodRepresentante->text(), ids[edits[3]]);
    QCOMPARE(f.edRepresentante->text().isEmpty(), edits[3].isEmpty());
    // A message appears only when the representative is refused.
    QCOMPARE(msgs.exibidas.size(), edits[3].isEmpty() ? 1 : 0);
    if (edits[3].isEmpty()) QCOMPARE(msgs.ultimoTexto(), QStringLiteral("Essa pessoa não possui comissão!!!"));
  }

  // Seven order tabs on a screen 1,024 pixels wide: six in a row, the
  // seventh on the next.
  void montaComandas() {
    TestDb db;
    db.defineComoPrincipal();
    VendasTeste v(Database::main());
    const int pessoa = v.pessoa(QStringLiteral("CLIENTE DAS COMANDAS"));
    const int prod = v.produto(QStringLiteral("CAFÉ"), {{"PRECO", "2.50"}});
    QList<int> ids;
    for (int n = 1; n <= 7; ++n) {
      // Comanda 2 gets STATUS 1 and a yellow box while the others stay white; the long OBS is cut
      // to "MESA DO CANT" on the button.
      ids << v.comanda(n, pessoa, {{"STATUS", n == 2 ? 1 : 0}, {"OBS", "MESA DO CANTO ESQUERDO"}});
      v.itemComanda(ids.last(), prod, QStringLiteral("2"));
    }
    // Comanda 8 has no items and gets no box.
    v.comanda(8, pessoa);  // without items: not shown
    TfrmConsultaComandas f;
    // With this width the boxes step 105 pixels across from x = 5 (5, 110, … 530), and the seventh
    // goes down 140 pixels to (5, 150).
    f.LarguraTela = 1024;
    f.FlagUnidade = 1;
    // MontaComandas reads the session user's permissions; the session is reset right after so
    // later tests do not inherit this user.
    DefineUsuarioSessao(1, UsuarioPorCodigo(Database::main(), 1));
    MontaComandas(f);
    DefineUsuarioSessao(1);
    QList<QPoint> lugares;
    for (int id : ids) {
      // Each box is found by the object name gbRackG followed by the comanda's id.
      auto* gb = f.findChild<QGroupBox*>(QStringLiteral("gbRackG%1").arg(id));
      QVERIFY(gb);
      lugares << gb->pos();
    }
    QCOMPARE(lugares, (QList<QPoint>{{5, 10}, {110, 10}, {215, 10}, {320, 10}, {425, 10}, {530, 10}, {5, 150}}));
    auto* gb2 = f.findChild<QGroupBox*>(QStringLiteral("gbRackG%1").arg(ids[1]));
    QCOMPARE(gb2->title(), QStringLiteral("Comanda: 2"));
    QCOMPARE(gb2->toolTip(), QStringLiteral("Código: 2"));
    QVERIFY(gb2->styleSheet().contains(QStringLiteral("background-color: #ffff00")));
    QVERIFY(f.findChild<QGroupBox*>(QStringLiteral("gbRackG%1").arg(ids[0]))->styleSheet().contains(
        QStringLiteral("background-color: #ffffff")));
    auto* btn = gb2->findChild<QToolButton*>(QStringLiteral("btn%1").arg(ids[1]));
    QVERIFY(btn);
    QCOMPARE(btn->text(), QStringLiteral("Nº: 2\nMESA DO CANT"));
    // After laying the boxes out, every detail widget stays hidden.
    for (QWidget* w : f.Detalhes) QVERIFY(w->isHidden());
    QVERIFY(!f.ControlesUnidade.first()->isHidden());
    // The logged user may see the total value (the seed administrator may).
    QVERIFY(!f.lbValorTotal->isHidden());
    f.edPesquisa->setText(QStringLiteral("7"));
    MontaComandas(f);
    // The boxes removed by the new search are deleted later, so findChildren would still count
    // them until the deferred deletions run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(f.findChildren<QGroupBox*>().size(), 1);
  }

  // A click on a box: the items with a 10% fee; the click handler may lay
  // the boxes out again without freeing the one it runs on.
  void comandaClick() {
    TestDb db;
    db.defineComoPrincipal();
    VendasTeste v(Database::main());
    // A service fee of 10%: items of 2 and 4 at 2.50 make 15,00, the fee is 1,50 and the total is
    // 16,50.
    v.insere(QStringLiteral("CONFIG_PDV"), QString(), {{"IDEMPRESA", 0}, {"TAXASERVICO", 1}, {"TAXAPERCENTUAL", "10"}});
    const int pessoa = v.pessoa(QStringLiteral("ANA"));
    const int prod = v.produto(QStringLiteral("CAFÉ"), {{"PRECO", "2.50"}});
    const int id = v.comanda(12, pessoa);
    v.itemComanda(id, prod, QStringLiteral("2"));
    v.itemComanda(id, prod, QStringLiteral("4"));
    TfrmConsultaComandas f;
    MontaComandas(f);
    auto* btn = f.findChild<QToolButton*>(QStringLiteral("btn%1").arg(id));
    QVERIFY(btn);
    // Connected after the form's own handler, so Qt runs it second: the details are filled first,
    // and then the boxes are laid out again.
    QObject::connect(btn, &QToolButton::clicked, &f, [&f] { MontaComandas(f); });
    btn->click();
    QCOMPARE(f.IDComanda, id);
    QCOMPARE(f.lbComanda->text(), QStringLiteral("Comanda Nº: 12"));
    QCOMPARE(f.lbCliente->text(), QStringLiteral("Cliente: ANA"));
    QCOMPARE(f.lbRegistros->text(), QStringLiteral("Total Registros: 2"));
    QCOMPARE(f.lbTaxas->text(), QStringLiteral("Total Taxas R$ 1,50"));
    QCOMPARE(f.lbValorTotal->text(), QStringLiteral("Valor Total R$ 16,50"));
    QCOMPARE(f.dbgItens->model()->rowCount(), 2);
    // After the deferred deletions, only the newly built box is left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(f.findChildren<QGroupBox*>().size(), 1);
    // The box itself answers a click too.
    f.IDComanda = 0;
    auto* gb = f.findChild<QGroupBox*>(QStringLiteral("gbRackG%1").arg(id));
    // Clicked near the corner, inside the box but away from its button.
    QTest::mouseClick(gb, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(f.IDComanda, id);
  }

  void semPermissaoDeValor() {
    TestDb db;
    db.defineComoPrincipal();
    // No user may see the value, so both the total label and the unit controls stay hidden.
    Database::main().execute(QStringLiteral("UPDATE USUARIOS SET PERMITEVALORCOMANDA = 0"));
    DefineUsuarioSessao(1, UsuarioPorCodigo(Database::main(), 1));
    TfrmConsultaComandas f;
    MontaComandas(f);
    DefineUsuarioSessao(1);
    QVERIFY(f.lbValorTotal->isHidden());
    QVERIFY(f.ControlesUnidade.first()->isHidden());
  }

  void transfereItens() {
    TestDb db;
    db.defineComoPrincipal();
    VendasTeste v(Database::main());
    const int pessoa = v.pessoa(QStringLiteral("ANA"));
    const int prod = v.produto(QStringLiteral("CAFÉ"));
    const int origem = v.comanda(1, pessoa);
    // A comanda with no person, used as the destination.
    const int livre = v.comanda(2);
    v.itemComanda(origem, prod, QStringLiteral("1"));
    TfrmConsultaComandas f;
    MontaComandas(f);
    f.IDComanda = origem;
    MensagensRoteiro msgs;
    f.TransfereItens(livre);
    QCOMPARE(msgs.exibidas.size(), 1);
    QCOMPARE(msgs.exibidas[0].tipo, MSG_WAIT);
    QCOMPARE(msgs.exibidas[0].texto, QStringLiteral("Aguarde a transferência dos itens da comanda"));
    // Once the items are moved, the destination has items and gets a box, while the emptied origin
    // gets none, just as a comanda without items in montaComandas.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(f.findChild<QGroupBox*>(QStringLiteral("gbRackG%1").arg(livre)));
    QVERIFY(!f.findChild<QGroupBox*>(QStringLiteral("gbRackG%1").arg(origem)));
  }
};

QTEST_MAIN(TstRotinasVenda)
#include "tst_rotinasvenda.moc"
