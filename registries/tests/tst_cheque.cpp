// The cheque window: the split the configuration puts in front, the total
// check under both splits, the checks of a save and this program's own
// variant, the searches, printing the cheque just saved with its amount in
// words, the other reports, deleting the four kinds of row, an edit that
// changes nothing, and the cheque of a sales document's instalment.
#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>

#include "ambientecadastros.h"
#include "core/ui/campodata.h"
#include "core/ui/combolookup.h"
#include "registries/cheque/tfrmcheque.h"
#include "testsupport/chequeteste.h"
#include "testsupport/sessaoteste.h"

namespace {

constexpr int kBanco = 7;

// The rows a cheque needs around it: a bank account of company 0, a
// supplier, the expense operation with two accounts of its own and an
// account of every operation.
struct Cenario {
  int fornecedor;
  explicit Cenario(Database& db) {
    ContaBancariaTeste(db, kBanco, "BANCO DO BRASIL");
    fornecedor = CriaPessoa(db, "CASA DO SAL LTDA");
    db.execute("UPDATE PESSOAS SET FORNECEDOR = 1 WHERE CODIGO = :C", {{"C", fornecedor}});
    db.execute("INSERT INTO OPERACOES_TIPO (ID, DESCRICAO) VALUES (2, 'DESPESA')");
    db.execute("INSERT INTO OPERACOES (CODIGO, DESCRICAO, TIPO, ATIVO) VALUES (2, 'COMPRA DE INSUMOS', 2, 1)");
    db.execute("INSERT INTO OPERACOES (CODIGO, DESCRICAO, TIPO, ATIVO) VALUES (5, 'INATIVA', 2, 0)");
    for (const auto& [codigo, descricao, incide] :
         {std::tuple{"2", "DESPESAS", 0}, {"2101", "SAL MINERAL", 1}, {"2102", "VACINAS", 1}, {"3101", "FRETES", 1}})
      db.execute("INSERT INTO PLANOCONTAG (CODIGO, DESCRICAO, TIPO, INCIDE) VALUES (:C, :D, 'D', :I)",
                 {{"C", codigo}, {"D", descricao}, {"I", incide}});
    db.execute("INSERT INTO OPERACOES_PLANOG (IDOPERACAO, IDPLANOG) VALUES (2, '2101')");
    db.execute("INSERT INTO OPERACOES_PLANOG (IDOPERACAO, IDPLANOG) VALUES (2, '2102')");
  }
};

void Configura(int centroCusto, int chequeProprio) {
  Database::main().execute("UPDATE CONFIG SET G_USACENTRODECUSTO = :A, PCG_CHEQUEPROPRIO = :B WHERE IDEMPRESA = 0",
                           {{"A", centroCusto}, {"B", chequeProprio}});
}

// A cheque window over a fresh database with the scenario's rows, the split
// the two settings choose, and this program's variant or another's.
struct JanelaCheque {
  AmbienteCadastros amb;
  Cenario c{Database::main()};
  MensagensRoteiro r;
  std::unique_ptr<TfrmCheque> janela;
  explicit JanelaCheque(int centroCusto = 0, int chequeProprio = 0, bool auxiliar = false,
                        TCheque tipo = TCheque::tpcProprio) {
    Configura(centroCusto, chequeProprio);
    janela = std::make_unique<TfrmCheque>(tipo);
    janela->ProgramaAuxiliar = auxiliar;
    janela->show();
  }
};

QLineEdit* Edit(TfrmCheque& f, const char* coluna) {
  return static_cast<CampoEdicao*>(f.campo(QLatin1String(coluna)))->edit();
}

// A new cheque with its number, document, value and bank; the emission on 05/03/2026.
void Preenche(TfrmCheque& f, const QString& numero, const QString& documento, const QString& valor, bool banco = true) {
  f.btnIncluir->click();
  QVERIFY(f.EmCadastro());
  Edit(f, "NUMEROCHEQUE")->setText(numero);
  Edit(f, "DOCUMENTO")->setText(documento);
  Edit(f, "VALOR")->setText(valor);
  f.campo("DATAEMISSAO")->Mostra(QDate(2026, 3, 5));
  if (banco) f.gbBanco->defineChave(kBanco);
}

void LancaGerencial(TfrmCheque& f, const QString& conta, const QString& valor) {
  f.Edit1->setText(conta);
  f.edValor->setText(valor);
  f.BitBtn3->click();
}

void LancaItem(TfrmCheque& f, const QString& historico, const QString& debito, const QString& credito) {
  f.edConta->setText("1101001001001");
  f.edHistorico->setText(historico);
  f.edDebito->setText(debito);
  f.edCredito->setText(credito);
  f.btnAddProduto->click();
}

int Conta(const QString& sql) { return Database::main().scalar(sql).toInt(); }

constexpr int kCampoGrande = 5002704;

// The calling window's instalment: document 1234, 250,00 from 05/03/2026 due
// on 05/04/2026, for the person given.
void DefineParcela(TfrmCheque& f, int pessoa) {
  f.IDDocumento = 1234;
  f.IDPessoa = pessoa;
  f.DataEmissao = QDate(2026, 3, 5);
  f.DataVencimento = QDate(2026, 4, 5);
  f.ValorParcela = Money::fromInt(250);
}

QStringList Textos(const MensagensRoteiro& r) {
  QStringList t;
  for (const auto& m : r.exibidas) t << m.texto;
  return t;
}

}  // namespace

Q_DECLARE_METATYPE(TCheque)

class TstCheque : public QObject {
  Q_OBJECT

 private slots:
  // Management split in front only with both settings 1; the company's
  // defaults put the items in front.
  void splitPelaConfiguracao_data() {
    QTest::addColumn<int>("centroCusto");
    QTest::addColumn<int>("chequeProprio");
    QTest::addColumn<QString>("painel");
    QTest::newRow("both on") << 1 << 1 << "Panel1";
    QTest::newRow("cost centres only") << 1 << 0 << "pnDespesas";
    QTest::newRow("own cheques only") << 0 << 1 << "pnDespesas";
    QTest::newRow("defaults") << 0 << 0 << "pnDespesas";
  }
  void splitPelaConfiguracao() {
    QFETCH(int, centroCusto);
    QFETCH(int, chequeProprio);
    QFETCH(QString, painel);
    JanelaCheque j(centroCusto, chequeProprio);
    TfrmCheque& f = *j.janela;
    QCOMPARE(f.pnSplit->currentWidget()->objectName(), painel);
    QCOMPARE(f.windowTitle(), QStringLiteral("Cadastro e impressão de Cheques próprio"));
  }

  // The total check of the split in front; a third management line past the
  // cheque's value is refused when it is added.
  void totalDoCheque_data() {
    QTest::addColumn<int>("gerencial");       // settings: 1 management split, 0 items
    QTest::addColumn<QStringList>("linhas");  // management values, or item "debit/credit"
    QTest::addColumn<bool>("grava");
    QTest::newRow("management 60 + 40") << 1 << QStringList{"60,00", "40,00"} << true;
    QTest::newRow("management 60 + 30") << 1 << QStringList{"60,00", "30,00"} << false;
    QTest::newRow("management, no lines") << 1 << QStringList{} << false;
    QTest::newRow("items debit 100") << 0 << QStringList{"100,00/0,00"} << true;
    QTest::newRow("items 120 debit, 20 credit") << 0 << QStringList{"120,00/0,00", "0,00/20,00"} << true;
    QTest::newRow("items 100 debit, 10 credit") << 0 << QStringList{"100,00/0,00", "0,00/10,00"} << false;
    QTest::newRow("items, no lines") << 0 << QStringList{} << true;
  }
  void totalDoCheque() {
    QFETCH(int, gerencial);
    QFETCH(QStringList, linhas);
    QFETCH(bool, grava);
    JanelaCheque j(gerencial, gerencial);
    TfrmCheque& f = *j.janela;
    MensagensRoteiro& r = j.r;
    Preenche(f, "10", "55", "100,00");
    for (const QString& l : linhas) {
      if (gerencial)
        LancaGerencial(f, "2101", l);
      else
        LancaItem(f, "PAGAMENTO", l.section('/', 0, 0), l.section('/', 1, 1));
    }
    QCOMPARE((gerencial ? f.gerencial() : f.itens())->linhas().size(), linhas.size());
    if (gerencial && linhas.size() == 2 && grava) {
      r.exibidas.clear();
      LancaGerencial(f, "2102", "0,01");
      QCOMPARE(r.ultimoTexto(), QStringLiteral("O valor deve ser menor ou igual ao valor do cheque"));
      QCOMPARE(f.gerencial()->linhas().size(), 2);
    }
    r.exibidas.clear();
    f.imGravar->click();
    if (grava) {
      QVERIFY2(Textos(r).contains("Registro inserido com sucesso!"), qPrintable(Textos(r).join(" | ")));
      QCOMPARE(Conta("SELECT COUNT(*) FROM CHEQUE"), 1);
      QVERIFY(!f.EmCadastro());
    } else {
      QCOMPARE(Textos(r), QStringList{"O valor dos lançamentos não conferem com o total!"});
      QCOMPARE(Conta("SELECT COUNT(*) FROM CHEQUE"), 0);
      QCOMPARE(Conta("SELECT COUNT(*) FROM MOVIMENTO"), 0);
      QVERIFY(f.EmCadastro());
    }
  }

  // The checks of a save, in order, under this program's own name and any
  // other: the number, the document (0 when empty here), the value, the
  // total, then the bank.
  void validacao_data() {
    QTest::addColumn<bool>("auxiliar");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("documento");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<bool>("banco");
    QTest::addColumn<QString>("lancamento");  // a management line of this value
    QTest::addColumn<QStringList>("mensagens");
    const QString ok = "Registro inserido com sucesso!";
    QTest::newRow("nothing") << false << "" << "" << "" << true << "" << QStringList{"Informe numero do cheque!"};
    QTest::newRow("no number, lines off")
        << false << "" << "1" << "100,00" << true << "60,00"
        << QStringList{"Informe numero do cheque!", "O valor dos lançamentos não conferem com o total!"};
    QTest::newRow("no document") << false << "5" << "" << "100,00" << true << "" << QStringList{"Informe numero do documento!"};
    QTest::newRow("no document, this program") << true << "5" << "" << "100,00" << true << "100,00" << QStringList{ok};
    QTest::newRow("no value") << false << "5" << "1" << "" << true << "" << QStringList{"Informe valor do cheque!"};
    QTest::newRow("value zero") << true << "5" << "" << "0,00" << true << "" << QStringList{"Informe valor do cheque!"};
    QTest::newRow("no bank") << false << "5" << "1" << "100,00" << false << "100,00" << QStringList{"Informe banco!"};
    QTest::newRow("complete") << false << "5" << "1" << "100,00" << true << "100,00" << QStringList{ok};
  }
  void validacao() {
    QFETCH(bool, auxiliar);
    QFETCH(QString, numero);
    QFETCH(QString, documento);
    QFETCH(QString, valor);
    QFETCH(bool, banco);
    QFETCH(QString, lancamento);
    QFETCH(QStringList, mensagens);
    JanelaCheque j(1, 1, auxiliar);
    TfrmCheque& f = *j.janela;
    MensagensRoteiro& r = j.r;
    Preenche(f, numero, documento, valor, banco);
    if (!lancamento.isEmpty()) {
      Edit(f, "VALOR")->setText("100,00");  // the line fits while it is added
      LancaGerencial(f, "2101", lancamento);
      Edit(f, "VALOR")->setText(valor);
    }
    r.exibidas.clear();
    f.imGravar->click();
    QCOMPARE(Textos(r).mid(0, mensagens.size()), mensagens);
    if (mensagens.last() == "Registro inserido com sucesso!")
      QCOMPARE(Database::main().scalar("SELECT DOCUMENTO FROM CHEQUE").toInt(), documento.toInt());
    else
      QCOMPARE(Conta("SELECT COUNT(*) FROM CHEQUE"), 0);
  }

  // Under this program's own name the payee and the place are typed as text:
  // their codes and search buttons are hidden and 0 is stored for them.
  void variantePrograma_data() {
    QTest::addColumn<bool>("auxiliar");
    QTest::newRow("this program") << true;
    QTest::newRow("another program") << false;
  }
  void variantePrograma() {
    QFETCH(bool, auxiliar);
    JanelaCheque j(0, 0, auxiliar);
    TfrmCheque& f = *j.janela;
    for (QWidget* w : {static_cast<QWidget*>(f.edCodPessoa), static_cast<QWidget*>(f.btnPessoa),
                       static_cast<QWidget*>(f.edCodCidade), static_cast<QWidget*>(f.BitBtn1)})
      QCOMPARE(w->isHidden(), auxiliar);
    Preenche(f, "8", "1", "50,00");
    f.edPessoa->setText("JOSÉ DA BALANÇA");
    f.edCidade->setText("AQUIDAUANA");
    f.imGravar->click();
    const auto row = Database::main().selectOne("SELECT NOMINAL, IDPESSOA, CIDADE, IDCIDADE FROM CHEQUE");
    QVERIFY(row);
    QCOMPARE(row->str("NOMINAL"), QStringLiteral("JOSÉ DA BALANÇA"));
    QCOMPARE(row->toInt("IDPESSOA"), 0);
    QCOMPARE(row->str("CIDADE"), QStringLiteral("AQUIDAUANA"));
    QCOMPARE(row->toInt("IDCIDADE"), 0);
  }

  // The person, place, operation and account searches go through the search
  // dialog with their kinds and write the choice into the cheque; a typed
  // code is looked up as it changes.
  void buscas() {
    JanelaCheque j(1, 1);
    TfrmCheque& f = *j.janela;
    const Cenario& c = j.c;
    Preenche(f, "3", "1", "100,00");
    bool visto = false;
    EscolheNaBusca(TTipoBusca::tbFornecedor, "CODIGO", QString::number(c.fornecedor), &visto);
    f.btnPessoa->click();
    QVERIFY(visto);
    QCOMPARE(f.edCodPessoa->text(), QString::number(c.fornecedor));
    QCOMPARE(f.edPessoa->text(), QStringLiteral("CASA DO SAL LTDA"));
    EscolheNaBusca(TTipoBusca::tCidades, "CODIGO", "5002704", &visto);
    f.BitBtn1->click();
    QVERIFY(visto);
    QCOMPARE(f.edCodCidade->text(), QStringLiteral("5002704"));
    QCOMPARE(f.edCidade->text(), QStringLiteral("CAMPO GRANDE"));
    EscolheNaBusca(TTipoBusca::tOperacao, "CODIGO", "2", &visto);
    f.btnOperacao->click();
    QVERIFY(visto);
    QCOMPARE(f.edOperacaoDescricao->text(), QStringLiteral("COMPRA DE INSUMOS"));
    // Operation 2 has accounts of its own: the dialog lists those.
    EscolheNaBusca(TTipoBusca::tContaGerencialEsp, "CODIGO", "2102", &visto);
    f.btnConta->click();
    QVERIFY(visto);
    QCOMPARE(f.Edit1->text(), QStringLiteral("2102"));
    QCOMPARE(f.edContaDescricao->text(), QStringLiteral("VACINAS"));

    // Typed codes: a person, an inactive operation, a summary account.
    f.edCodPessoa->setText("999");
    QCOMPARE(f.edPessoa->text(), QString());
    f.edCodPessoa->setText(QString::number(c.fornecedor));
    QCOMPARE(f.edPessoa->text(), QStringLiteral("CASA DO SAL LTDA"));
    f.Edit1->setText("2");
    QCOMPARE(f.edContaDescricao->text(), QString());
    // An operation that names no active one is stored as 0.
    f.edOperacao->setText("5");
    QCOMPARE(f.edOperacaoDescricao->text(), QString());
    LancaGerencial(f, "2101", "100,00");
    f.imGravar->click();
    QCOMPARE(Database::main().scalar("SELECT OPERACAO FROM MOVIMENTO").toInt(), 0);
    QCOMPARE(Database::main().scalar("SELECT IDPESSOA FROM CHEQUE").toInt(), c.fornecedor);
  }

  // Saving an own cheque prints it at once: the one just saved, with its
  // number, value, amount in words, payee, place and date in words.
  void imprimeOChequeGravado_data() {
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("mostrado");
    QTest::addColumn<QString>("extenso");
    QTest::newRow("1.500,50") << "1.500,50" << "1.500,50" << "UM MIL, QUINHENTOS REAIS E CINQUENTA CENTAVOS";
    QTest::newRow("1,00") << "1,00" << "1,00" << "UM REAL";
    QTest::newRow("0,50") << "0,50" << "0,50" << "CINQUENTA CENTAVOS";
    QTest::newRow("1.000.000,00") << "1000000" << "1.000.000,00" << "UM MILHAO DE REAIS";
  }
  void imprimeOChequeGravado() {
    TRELIX_REQUER_PDFTOTEXT();
    QFETCH(QString, valor);
    QFETCH(QString, mostrado);
    QFETCH(QString, extenso);
    JanelaCheque j;
    TfrmCheque& f = *j.janela;
    // Another station's cheque with a later key: the printout is still this one.
    ChequeTeste outro;
    outro.numero = 999;
    RegistroEditor o = outro.novo();
    o.Grava(Database::main(), [](Database& db, const QVariant& k) { GravaComplementoCheque(db, k, GravacaoCheque()); });
    Preenche(f, "4711", "1", valor);
    f.campo("DATAVENCIMENTO")->Mostra(QDate(2026, 4, 10));
    f.edPessoa->setText("CASA DO SAL LTDA");
    f.edCidade->setText("CAMPO GRANDE");
    f.imGravar->click();
    QVERIFY2(Textos(j.r).contains("Registro inserido com sucesso!"), qPrintable(Textos(j.r).join(" | ")));
    QCOMPARE(Relatorio().UltimoModelo().section('/', -1), QStringLiteral("cheque.fr3"));
    QCOMPARE(Relatorio().Variavel("IDCHEQUE").toInt(),
             Database::main().scalar("SELECT ID FROM CHEQUE WHERE NUMEROCHEQUE = 4711").toInt());
    const QString texto = j.amb.textoSaida();
    for (const QString& t : {QStringLiteral("Nº 4711"), "**" + mostrado + "**", extenso, QStringLiteral("CASA DO SAL LTDA"),
                             QStringLiteral("CAMPO GRANDE, 5 de Março de 2026"), QStringLiteral("Bom para 10/04/2026")})
      QVERIFY2(texto.contains(t), qPrintable(t + " in: " + texto));
    QVERIFY(!texto.contains("999"));
  }

  // "&Reimprimir" prints the selected cheque, "&Detalhes [F8]" its details
  // with its movement and lines, "&Listagens" the list as shown.
  void outrosRelatorios() {
    TRELIX_REQUER_PDFTOTEXT();
    JanelaCheque j(1, 1);
    TfrmCheque& f = *j.janela;
    const QDate hoje = QDate::currentDate();
    for (const auto& [numero, valor] : {std::pair{"21", "250,00"}, std::pair{"22", "1.000,00"}}) {
      Preenche(f, numero, "1", valor);
      f.campo("DATAEMISSAO")->Mostra(hoje);
      f.edPessoa->setText(QStringLiteral("PAGAMENTO %1").arg(numero));
      f.edOperacao->setText("2");
      LancaGerencial(f, "2101", valor);
      f.imGravar->click();
    }
    QCOMPARE(f.LinhasEmOrdem().size(), 2);
    f.dbgConsulta->setCurrentIndex(f.lista()->index(1, 0));
    const QString segundo = f.LinhasEmOrdem().at(1).str("NUMEROCHEQUE");
    f.BitBtn2->click();
    QCOMPARE(Relatorio().UltimoModelo().section('/', -1), QStringLiteral("cheque.fr3"));
    QVERIFY(j.amb.textoSaida().contains("Nº " + segundo));

    f.btnInformacao->click();
    QCOMPARE(Relatorio().UltimoModelo().section('/', -1), QStringLiteral("detalhe_cheque.fr3"));
    QString texto = j.amb.textoSaida();
    for (const QString& t : {QStringLiteral("DETALHE DO CHEQUE"), QStringLiteral("EMPRESA PRINCIPAL"),
                             "Cheque nº: " + segundo, QStringLiteral("COMPRA DE INSUMOS"), QStringLiteral("RATEIO GERENCIAL"),
                             QStringLiteral("SAL MINERAL"), QStringLiteral("BANCO DO BRASIL")})
      QVERIFY2(texto.contains(t), qPrintable(t + " in: " + texto));

    f.btnImprimir->click();
    QCOMPARE(Relatorio().UltimoModelo().section('/', -1), QStringLiteral("cheque_listagem.fr3"));
    texto = j.amb.textoSaida();
    for (const char* t : {"RELAÇÃO DE CHEQUES", "PAGAMENTO 21", "PAGAMENTO 22", "Total: 2 cheque(s)",
                          "Valor total: 1.250,00"})
      QVERIFY2(texto.contains(QString::fromUtf8(t)), qPrintable(QString::fromUtf8(t) + " in: " + texto));
  }

  // Deleting a cheque removes it, its movement and the lines of both splits.
  void apagaOsQuatro() {
    JanelaCheque j(1, 1);
    TfrmCheque& f = *j.janela;
    Preenche(f, "31", "1", "100,00");
    f.campo("DATAEMISSAO")->Mostra(QDate::currentDate());
    LancaGerencial(f, "2101", "100,00");
    f.imGravar->click();
    QCOMPARE(Conta("SELECT COUNT(*) FROM MOVIMENTOGERENCIAL"), 1);
    Database::main().execute(
        "INSERT INTO CHEQUEITENS (IDCHEQUE, CONTA, HISTORICO, DEBITO, CREDITO) SELECT ID, '1', 'X', 100, 0 FROM CHEQUE");
    j.r.respondeSim();
    f.btnDelete->click();
    QCOMPARE(j.r.ultimoTexto(), QStringLiteral("Registro excluído com sucesso!"));
    for (const char* t : {"CHEQUE", "MOVIMENTO", "MOVIMENTOGERENCIAL", "CHEQUEITENS"})
      QVERIFY2(Conta(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))) == 0, t);
  }

  // Altering a cheque and saving it unchanged keeps its due date, place,
  // payee and split lines, and its one movement.
  void alteraSemMudar() {
    JanelaCheque j;
    TfrmCheque& f = *j.janela;
    MensagensRoteiro& r = j.r;
    Preenche(f, "41", "1", "100,00");
    f.campo("DATAEMISSAO")->Mostra(QDate::currentDate());
    f.campo("DATAVENCIMENTO")->Mostra(QDate::currentDate().addDays(20));
    f.edCodPessoa->setText(QString::number(j.c.fornecedor));
    f.edCodCidade->setText("5002704");
    f.edCidade->setText("CAMPO GRANDE");
    LancaItem(f, "SAL", "100,00", "0,00");
    f.imGravar->click();
    const auto antes = Database::main().selectOne("SELECT * FROM CHEQUE");
    f.dtDataF->setDate(QDate::currentDate().addDays(30));
    QCOMPARE(f.LinhasEmOrdem().size(), 1);
    f.btnAlterar->click();
    QCOMPARE(f.edPessoa->text(), QStringLiteral("CASA DO SAL LTDA"));
    QCOMPARE(f.itens()->linhas().size(), 1);
    r.exibidas.clear();
    f.imGravar->click();
    QCOMPARE(Textos(r).first(), QStringLiteral("Registro alterado com sucesso!"));
    const auto depois = Database::main().selectOne("SELECT * FROM CHEQUE");
    for (const char* col : {"DATAVENCIMENTO", "CIDADE", "IDCIDADE", "NOMINAL", "IDPESSOA", "IDMOVIMENTO", "VALOR"})
      QVERIFY2(depois->str(col) == antes->str(col), col);
    QCOMPARE(Conta("SELECT COUNT(*) FROM MOVIMENTO"), 1);
    QCOMPARE(Conta("SELECT COUNT(*) FROM CHEQUEITENS"), 1);
    // The logged user (1) is not written as the one who settled the movement.
    const QVariant baixa = Database::main().scalar("SELECT IDUSERBAIXA FROM MOVIMENTO");
    QVERIFY(!baixa.isNull());
    QCOMPARE(baixa.toInt(), 0);
  }

  // A management line taken back returns to its edits; added again, the
  // total is what it was.
  void retiraELancaDeNovo() {
    JanelaCheque j(1, 1);
    TfrmCheque& f = *j.janela;
    Preenche(f, "51", "1", "100,00");
    LancaGerencial(f, "2101", "60,00");
    f.Edit2->setText("SAL DO LOTE 3");
    LancaGerencial(f, "2102", "40,00");
    QCOMPARE(f.ValorTotal(), Money::fromInt(100));
    f.gerencial()->grade()->setCurrentIndex(f.gerencial()->modelo()->index(1, 0));
    f.BitBtn4->click();
    QCOMPARE(f.ValorTotal(), Money::fromInt(60));
    QCOMPARE(f.Edit1->text(), QStringLiteral("2102"));
    QCOMPARE(f.edContaDescricao->text(), QStringLiteral("VACINAS"));
    QCOMPARE(f.edValor->text(), QStringLiteral("40,00"));
    QCOMPARE(f.Edit2->text(), QStringLiteral("SAL DO LOTE 3"));
    f.BitBtn3->click();
    QCOMPARE(f.ValorTotal(), Money::fromInt(100));
    QCOMPARE(f.gerencial()->linhas().last().str("DESCRICAO"), QStringLiteral("SAL DO LOTE 3"));
  }

  // A received cheque: the bank as written on it, kind "T", no history, no
  // details and no printout.
  void chequeDeTerceiro() {
    JanelaCheque j(0, 0, false, TCheque::tpcTerceiro);
    TfrmCheque& f = *j.janela;
    MensagensRoteiro& r = j.r;
    QCOMPARE(f.windowTitle(), QStringLiteral("Cadastro de Cheque de terceiros"));
    QCOMPARE(f.lbNominal->text(), QStringLiteral("Cliente"));
    QVERIFY(f.gbBanco->isHidden());
    QVERIFY(f.btnInformacao->isHidden());
    QVERIFY(f.campo("HISTORICO")->controle()->isHidden());
    Preenche(f, "61", "1", "80,00", false);
    f.imGravar->click();
    QCOMPARE(r.ultimoTexto(), QStringLiteral("Informe banco!"));
    f.dbedBanco->setText("BRADESCO 0123");
    Relatorio().frxdsRelatorio.Aponta("NADA", {});
    f.imGravar->click();
    QCOMPARE(r.ultimoTexto(), QStringLiteral("Registro inserido com sucesso!"));
    const auto row = Database::main().selectOne("SELECT TIPO, BANCO, IDBANCO FROM CHEQUE");
    QCOMPARE(row->str("TIPO"), QStringLiteral("T"));
    QCOMPARE(row->str("BANCO"), QStringLiteral("BRADESCO 0123"));
    QVERIFY(row->isNull("IDBANCO"));
    QCOMPARE(Relatorio().frxdsRelatorio.UserName(), QStringLiteral("NADA"));
  }

  // A window of the sales side pays a document's instalment: the window
  // opens on the new cheque with the instalment's document, value and dates
  // fixed and the person's name and city; a refused save stays, a saved
  // cheque closes the window as accepted, after printing an own one.
  void parcelaDeDocumento_data() {
    QTest::addColumn<TCheque>("tipo");
    QTest::addColumn<bool>("comCidade");
    QTest::newRow("own cheque") << TCheque::tpcProprio << true;
    QTest::newRow("received cheque") << TCheque::tpcTerceiro << true;
    QTest::newRow("person without a city") << TCheque::tpcProprio << false;
  }
  void parcelaDeDocumento() {
    QFETCH(TCheque, tipo);
    QFETCH(bool, comCidade);
    AmbienteCadastros amb;
    const int pessoa = CriaPessoa(Database::main(), "JOAO DA BALANCA");
    if (comCidade)
      Database::main().execute("UPDATE PESSOAS SET CIDADE = :C WHERE CODIGO = :P", {{"C", kCampoGrande}, {"P", pessoa}});
    ContaBancariaTeste(Database::main(), kBanco, "BANCO DO BRASIL");
    MensagensRoteiro r;
    TfrmCheque f(tipo);
    DefineParcela(f, pessoa);
    f.show();
    QVERIFY(f.EmCadastro());
    QCOMPARE(f.editor().estado(), RegistroEditor::Estado::Inserindo);
    QCOMPARE(Edit(f, "DOCUMENTO")->text(), QStringLiteral("1234"));
    QCOMPARE(Edit(f, "VALOR")->text(), QStringLiteral("250,00"));
    QCOMPARE(f.campo("DATAEMISSAO")->Valor().toDate(), QDate(2026, 3, 5));
    QCOMPARE(f.campo("DATAVENCIMENTO")->Valor().toDate(), QDate(2026, 4, 5));
    for (const char* c : {"DOCUMENTO", "VALOR", "DATAEMISSAO", "DATAVENCIMENTO"})
      QVERIFY2(!f.campo(c)->controle()->isEnabled(), c);
    QVERIFY(Edit(f, "NUMEROCHEQUE")->isEnabled());
    QCOMPARE(f.edCodPessoa->text(), QString::number(pessoa));
    QCOMPARE(f.edPessoa->text(), QStringLiteral("JOAO DA BALANCA"));
    QCOMPARE(f.edCidade->text(), comCidade ? QStringLiteral("CAMPO GRANDE") : QString());
    QCOMPARE(f.edCodCidade->text(), comCidade ? QString::number(kCampoGrande) : QString());

    f.imGravar->click();
    QCOMPARE(r.ultimoTexto(), QStringLiteral("Informe numero do cheque!"));
    QVERIFY(f.isVisible());
    QVERIFY(f.EmCadastro());
    Edit(f, "NUMEROCHEQUE")->setText("777");
    if (tipo == TCheque::tpcProprio)
      f.gbBanco->defineChave(kBanco);
    else
      f.dbedBanco->setText("BRADESCO 0123");
    Relatorio().frxdsRelatorio.Aponta("NADA", {});
    r.exibidas.clear();
    f.imGravar->click();
    QVERIFY2(Textos(r).contains("Registro inserido com sucesso!"), qPrintable(Textos(r).join(" | ")));
    QVERIFY(!f.isVisible());
    QCOMPARE(f.result(), int(QDialog::Accepted));
    QCOMPARE(Relatorio().frxdsRelatorio.UserName(),
             tipo == TCheque::tpcProprio ? QStringLiteral("CHEQUE") : QStringLiteral("NADA"));
    const auto row = Database::main().selectOne("SELECT * FROM CHEQUE");
    QVERIFY(row);
    QCOMPARE(row->toInt("NUMEROCHEQUE"), 777);
    QCOMPARE(row->toInt("DOCUMENTO"), 1234);
    QCOMPARE(row->money("VALOR"), Money::fromInt(250));
    QCOMPARE(row->date("DATAEMISSAO"), QDate(2026, 3, 5));
    QCOMPARE(row->date("DATAVENCIMENTO"), QDate(2026, 4, 5));
    QCOMPARE(row->toInt("IDPESSOA"), pessoa);
    QCOMPARE(row->str("NOMINAL"), QStringLiteral("JOAO DA BALANCA"));
    QCOMPARE(row->toInt("IDCIDADE"), comCidade ? kCampoGrande : 0);
    QCOMPARE(row->str("TIPO"), LetraCheque(tipo));
    QCOMPARE(Conta("SELECT COUNT(*) FROM MOVIMENTO M INNER JOIN CHEQUE C ON C.IDMOVIMENTO = M.CODIGO"), 1);
  }

  // Cancelling the instalment's cheque closes the window and writes
  // nothing; a user who may not include cheques is told so and the window
  // closes without one.
  void parcelaSemCheque() {
    AmbienteCadastros amb;
    const int pessoa = CriaPessoa(Database::main(), "JOAO DA BALANCA");
    MensagensRoteiro r;
    {
      TfrmCheque f;
      DefineParcela(f, pessoa);
      f.show();
      QVERIFY(f.EmCadastro());
      f.imCancela->click();
      QVERIFY(!f.isVisible());
      QCOMPARE(f.result(), int(QDialog::Rejected));
    }
    Database::main().execute("UPDATE USUARIOS_CADASTRO SET INCLUIR = 0 WHERE IDUSUARIOS = 1 AND IDCONFIGCAD = 9");
    TfrmCheque f;
    DefineParcela(f, pessoa);
    f.show();
    QCOMPARE(r.ultimoTexto(), QStringLiteral("Esse usuário não tem permissão para incluir cheques!"));
    QTRY_VERIFY(!f.isVisible());
    QCOMPARE(f.result(), int(QDialog::Rejected));
    QCOMPARE(Conta("SELECT COUNT(*) FROM CHEQUE"), 0);
    QCOMPARE(Conta("SELECT COUNT(*) FROM MOVIMENTO"), 0);
  }

  void listaVazia() {
    AmbienteCadastros amb;
    MensagensRoteiro r;
    TfrmCheque f;
    f.show();
    f.btnAlterar->click();
    QCOMPARE(r.ultimoTexto(), QStringLiteral("Não existem dados para alterar!"));
    QVERIFY(!f.EmCadastro());
    f.btnDelete->click();
    QCOMPARE(r.ultimoTexto(), QStringLiteral("Não existe registro para excluir!"));
    QVERIFY(!f.BitBtn2->isHidden());
  }
};

QTEST_MAIN(TstCheque)
#include "tst_cheque.moc"
