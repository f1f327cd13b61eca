// The registry window pattern, driven through a small registry of pastures:
// rights, search, sort, striping, saving, validation, deleting, keys, reports
// and the options later registries use.
#include <QtTest>

#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include "core/relatorios/relatorio.h"
#include "registries/pattern/tfrmcadastrobase.h"
#include "testsupport/ambientejanelas.h"
#include "testsupport/arrastacoluna.h"
#include "testsupport/fazenda.h"

namespace {

// The default number 11 is the IDCONFIGCAD that DefineDireitos writes for user 1; std::nullopt
// turns the rights check off and a non-zero delay postpones each search, both used in opcoes.
DescricaoCadastro DescricaoPasto(std::optional<int> numero = 11, int atraso = 0) {
  DescricaoCadastro d;
  d.nomeFormulario = "frmPastoTeste";
  d.titulo = "Cadastro de Pasto";
  d.tabela = "BOI_PASTO";
  // The typed text is bound to :PARAM as a value, which is why a quote searches as a plain
  // character in pesquisa.
  d.sqlLista = "SELECT S.ID, S.DESCRICAO FROM BOI_PASTO S WHERE S.DESCRICAO LIKE :PARAM";
  d.colunas = {{"ID", "", ColunaLista::Tipo::Inteiro}, {"DESCRICAO", "", ColunaLista::Tipo::Texto}};
  d.numeroCadastro = numero;
  d.atrasoPesquisa = atraso;
  d.aliasRelatorio = "BOI_PASTO";
  d.modeloLista = "boipastos";
  d.modeloDetalhe = "detalhe_boipasto";
  d.sqlDetalhe = "SELECT * FROM BOI_PASTO C WHERE C.ID = :ID";
  return d;
}

// A registry as small as the pattern allows, with one button of each kind
// beyond the standard five: one governed by OUTROS and one always shown.
class TfrmPastoTeste : public TfrmCadastroBase {
 public:
  explicit TfrmPastoTeste(DescricaoCadastro d = DescricaoPasto()) : TfrmCadastroBase(std::move(d)) {
    // The one field is mandatory; its obrigatorio text is the name that appears in the message "O
    // campo DESCRIÇÃO é brigatório!".
    AdicionaCampo(std::make_unique<CampoTexto>(
        DefCampo{.controle = "dbedDescricao", .coluna = "DESCRICAO", .rotulo = "Descrição:", .obrigatorio = "DESCRIÇÃO"}));
    // Each extra button only counts its clicks, so a test can tell whether a click ran the action.
    btnOutros = AdicionaBotaoLista("btnOutros", "Outros", Direito::Outros, [this] { ++outros; });
    btnSempre = AdicionaBotaoLista("btnSempre", "Sempre", Direito::Nenhum, [this] { ++sempre; });
  }
  // The static_cast relies on the DESCRICAO field's control being a line edit.
  QLineEdit* edDescricao() const { return static_cast<QLineEdit*>(campo("DESCRICAO")->controle()); }
  QToolButton *btnOutros, *btnSempre;
  int outros = 0, sempre = 0;
};

// The earlier row is always deleted first, so each call leaves at most one rights row; an empty
// list leaves none, the "no row" case. The values go in the order INCLUIR, ALTERAR, DELETAR,
// RELATORIO, DETALHES, OUTROS.
void DefineDireitos(Database& db, const QVariantList& valores) {
  db.execute("DELETE FROM USUARIOS_CADASTRO WHERE IDUSUARIOS = 1 AND IDCONFIGCAD = 11");
  if (valores.isEmpty()) return;
  db.execute(
      "INSERT INTO USUARIOS_CADASTRO (IDUSUARIOS, IDCONFIGCAD, INCLUIR, ALTERAR, DELETAR, RELATORIO, DETALHES, OUTROS) "
      "VALUES (1, 11, :I, :A, :D, :R, :T, :O)",
      {{"I", valores[0]}, {"A", valores[1]}, {"D", valores[2]}, {"R", valores[3]}, {"T", valores[4]}, {"O", valores[5]}});
}

QStringList Descricoes(const TfrmCadastroBase& f) {
  QStringList r;
  // Reads the rows in the order the grid shows them, so sorting is visible in the result.
  for (const Row& l : f.LinhasEmOrdem()) r << l.str("DESCRICAO");
  return r;
}

// Selects the first listed row whose description column holds the text, and fails the test if none
// does.
void Seleciona(TfrmCadastroBase& f, const QString& descricao) {
  for (int i = 0; i < f.lista()->rowCount(); ++i)
    if (f.lista()->index(i, 1).data().toString() == descricao) {
      f.dbgConsulta->setCurrentIndex(f.lista()->index(i, 1));
      return;
    }
  QFAIL(qPrintable("row not listed: " + descricao));
}

// Typing key by key, after clearing, goes through the same key handling and validator a user's
// typing does.
void Digita(QLineEdit* e, const QString& texto) {
  e->clear();
  QTest::keyClicks(e, texto);
}

// Gives an empty string when the row no longer exists, which the tests read as deleted.
QString Nome(Database& db, int id) {
  return db.scalar("SELECT DESCRICAO FROM BOI_PASTO WHERE ID = :ID", {{"ID", id}}).toString();
}
int Conta(Database& db) { return db.scalar("SELECT COUNT(*) FROM BOI_PASTO").toInt(); }

}  // namespace

class TstCadastroBase : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { PreparaAmbienteJanelas(1); }

  // Each button is shown exactly when its right is 1; no row shows none.
  void direitosPorBotao_data() {
    QTest::addColumn<QVariantList>("direitos");  // INCLUIR ALTERAR DELETAR RELATORIO DETALHES OUTROS; empty: no row
    QTest::addColumn<QString>("visiveis");       // I A D R T O, and S (always shown)
    // A null QVariant, so the "empty columns" row writes NULL into every rights column.
    const QVariant n;
    QTest::newRow("no row") << QVariantList{} << "S";
    QTest::newRow("all 1") << QVariantList{1, 1, 1, 1, 1, 1} << "IADRTOS";
    QTest::newRow("only INCLUIR") << QVariantList{1, 0, 0, 0, 0, 0} << "IS";
    QTest::newRow("only ALTERAR") << QVariantList{0, 1, 0, 0, 0, 0} << "AS";
    QTest::newRow("only DELETAR") << QVariantList{0, 0, 1, 0, 0, 0} << "DS";
    QTest::newRow("only RELATORIO") << QVariantList{0, 0, 0, 1, 0, 0} << "RS";
    QTest::newRow("only DETALHES") << QVariantList{0, 0, 0, 0, 1, 0} << "TS";
    QTest::newRow("only OUTROS") << QVariantList{0, 0, 0, 0, 0, 1} << "OS";
    // Only the value 1 grants a right; 2 counts as no right.
    QTest::newRow("value 2") << QVariantList{2, 2, 2, 2, 2, 2} << "S";
    QTest::newRow("empty columns") << QVariantList{n, n, n, n, n, n} << "S";
  }
  void direitosPorBotao() {
    QFETCH(QVariantList, direitos);
    QFETCH(QString, visiveis);
    TestDb t;
    t.defineComoPrincipal();
    // One pasture gives the list a row to change, double-click, report and delete.
    FazendaTeste(Database::main()).pasto("BRAQUIARIA");
    DefineDireitos(Database::main(), direitos);
    MensagensRoteiro r;
    TfrmPastoTeste f;
    f.show();
    const QList<QPair<QChar, QToolButton*>> botoes = {{'I', f.btnIncluir}, {'A', f.btnAlterar}, {'D', f.btnDelete},
                                                      {'R', f.btnImprimir}, {'T', f.btnInformacao}, {'O', f.btnOutros},
                                                      {'S', f.btnSempre}};
    // isHidden is compared rather than isVisible, since it reads the button's own state whatever
    // its parents show.
    for (const auto& [letra, botao] : botoes) QCOMPARE(!botao->isHidden(), visiveis.contains(letra));

    // The operations check the rights themselves too.
    const int pastos = Conta(Database::main());
    f.Novo();
    // Each call is followed by Volta so the next operation starts from the list page.
    QCOMPARE(f.editor().estado() == RegistroEditor::Estado::Inserindo, visiveis.contains('I'));
    f.Volta();
    f.Altera();
    QCOMPARE(f.editor().estado() == RegistroEditor::Estado::Editando, visiveis.contains('A'));
    f.Volta();
    const QModelIndex celula = f.lista()->index(0, 1);
    emit f.dbgConsulta->doubleClicked(celula);
    QCOMPARE(f.EmCadastro(), visiveis.contains('A'));
    f.Volta();
    // Report state is reset and pointed at "NADA" so a user name of BOI_PASTO can only come from
    // this call.
    dmConnection->prmRelatorio.clear();
    Relatorio().frxdsRelatorio.Aponta("NADA", {});
    f.Relatorio();
    QCOMPARE(Relatorio().frxdsRelatorio.UserName() == "BOI_PASTO", visiveis.contains('R'));
    Relatorio().frxdsRelatorio.Aponta("NADA", {});
    f.Detalhes();
    QCOMPARE(Relatorio().frxdsRelatorio.UserName() == "BOI_PASTO", visiveis.contains('T'));
    // Cleared so the check after Deleta sees only the messages deleting produced.
    r.exibidas.clear();
    f.btnOutros->click();
    f.btnSempre->click();
    QCOMPARE(f.outros, visiveis.contains('O') ? 1 : 0);
    QCOMPARE(f.sempre, 1);
    // Answers yes to a confirmation, if one is asked.
    r.respondeSim();
    f.Deleta();
    QCOMPARE(Conta(Database::main()), visiveis.contains('D') ? pastos - 1 : pastos);
    // Without the right, not even the question is shown.
    if (!visiveis.contains('D')) QVERIFY(r.exibidas.isEmpty());
    // Searching and sorting work whatever the rights.
    Digita(f.edPesquisa, "X");
    QCOMPARE(f.lista()->rowCount(), 0);
  }

  // Rights are read again each time the list comes back; a failure to read
  // them leaves every governed button hidden.
  void direitosRelidosACadaAbreTela() {
    TestDb t;
    t.defineComoPrincipal();
    MensagensRoteiro r;
    TfrmPastoTeste f;
    f.show();
    QVERIFY(!f.btnIncluir->isHidden());
    DefineDireitos(Database::main(), {0, 1, 1, 1, 1, 1});
    // AbreTela reads the rights again: INCLUIR is now 0, so its button hides while the others
    // stay.
    f.AbreTela();
    QVERIFY(f.btnIncluir->isHidden());
    QVERIFY(!f.btnAlterar->isHidden());

    DefineDireitos(Database::main(), {1, 1, 1, 1, 1, 1});
    // Points the database at a file that does not exist, so the next rights read fails.
    Database::main().configura(t.arquivo() + ".inexistente", t.usuario(), t.senha());
    f.AbreTela();
    QCOMPARE(r.ultimoTexto(), QStringLiteral("Não foi possível enviar a solicitação!"));
    for (QToolButton* b : {f.btnIncluir, f.btnAlterar, f.btnDelete, f.btnImprimir, f.btnInformacao, f.btnOutros})
      QVERIFY2(b->isHidden(), qPrintable(b->objectName()));
    QVERIFY(!f.btnSempre->isHidden());
    f.Novo();
    // Novo is refused too: the editor stays closed.
    QCOMPARE(f.editor().estado(), RegistroEditor::Estado::Fechado);
  }

  // The list holds the rows whose description begins with the text typed;
  // the text reaches the statement only as a value.
  void pesquisa_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("listados");
    QTest::newRow("empty") << "" << QStringList{"BRAQUIARIA", "BRIZANTA", "O'BRIEN", "TANZANIA"};
    QTest::newRow("prefix") << "BR" << QStringList{"BRAQUIARIA", "BRIZANTA"};
    // "ANTA" occurs only inside BRIZANTA and TANZANIA, so a prefix search lists nothing.
    QTest::newRow("only further on") << "ANTA" << QStringList{};
    // The percent sign reaches LIKE as a wildcard and matches every row.
    QTest::newRow("percent lists all") << "%" << QStringList{"BRAQUIARIA", "BRIZANTA", "O'BRIEN", "TANZANIA"};
    QTest::newRow("quote") << "O'B" << QStringList{"O'BRIEN"};
    QTest::newRow("lower case typed") << "tan" << QStringList{"TANZANIA"};
  }
  void pesquisa() {
    QFETCH(QString, texto);
    QFETCH(QStringList, listados);
    TestDb t;
    t.defineComoPrincipal();
    FazendaTeste fz(Database::main());
    for (const char* p : {"TANZANIA", "BRIZANTA", "O'BRIEN", "BRAQUIARIA"}) fz.pasto(p);
    MensagensRoteiro r;
    TfrmPastoTeste f;
    f.show();
    // Emitting the header signal sorts by description, so the expected lists are in alphabetical
    // order.
    f.dbgConsulta->horizontalHeader()->sectionClicked(1);
    Digita(f.edPesquisa, texto);
    // The search box shows the typed text in upper case, as "tan" lists TANZANIA.
    QCOMPARE(f.edPesquisa->text(), texto.toUpper());
    QCOMPARE(Descricoes(f), listados);
    QVERIFY(r.exibidas.isEmpty());
  }

  // A search text longer than the searched column is searched as far as the
  // column goes, with no error at any key; a text the database cannot hold
  // is refused with the field's message and the list stays as it was.
  void pesquisaForaDoQueOBancoGuarda_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("listados");
    QTest::addColumn<QString>("mensagem");
    const QString longa = QString(255, QLatin1Char('P'));
    QTest::newRow("the column's width") << longa << QStringList{longa} << "";
    // 400 letters still list the 255-letter pasture and not "PP", because the search goes only as
    // far as the column's 255.
    QTest::newRow("beyond the width") << QString(400, QLatin1Char('P')) << QStringList{longa} << "";
    // The euro sign has no Latin-1 form: the text is refused with the field's message and both
    // rows stay listed.
    QTest::newRow("outside Latin-1") << "P€" << QStringList{longa, "PP"} << "O campo PESQUISA contém caracteres que não podem ser gravados!";
  }
  void pesquisaForaDoQueOBancoGuarda() {
    QFETCH(QString, texto);
    QFETCH(QString, mensagem);
    TestDb t;
    t.defineComoPrincipal();
    FazendaTeste fz(Database::main());
    fz.pasto(QString(255, QLatin1Char('P')));
    fz.pasto(QStringLiteral("PP"));
    MensagensRoteiro r;
    TfrmPastoTeste f;
    f.show();
    // The text as it arrives, whatever the entry filter lets through.
    f.edPesquisa->setValidator(nullptr);
    f.edPesquisa->setText(texto);
    // QTEST fetches "listados" itself from the data row.
    QTEST(Descricoes(f), "listados");
    QCOMPARE(r.ultimoTexto(), mensagem);
  }

  // A title click orders ascending; the order holds across reloads and a
  // second click on the same title changes nothing. Numbers sort as numbers.
  void ordemMantidaAoRecarregar() {
    TestDb t;
    t.defineComoPrincipal();
    FazendaTeste fz(Database::main());
    QList<int> ids;
    // Creates PK down to PA ('K' − 0 to 'K' − 10), so ID order and description order run opposite.
    for (int i = 0; i < 11; ++i) ids << fz.pasto(QString("P%1").arg(char('K' - i)));
    MensagensRoteiro r;
    TfrmPastoTeste f;
    f.show();
    auto* h = f.dbgConsulta->horizontalHeader();
    // Clicks five pixels inside the section, a real mouse click on the header rather than an
    // emitted signal.
    const auto clica = [&](int coluna) {
      QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(coluna) + 5, 5));
    };
    clica(1);
    QCOMPARE(Descricoes(f).first(), QStringLiteral("PA"));
    QCOMPARE(Descricoes(f).last(), QStringLiteral("PK"));
    // A second click on the same title keeps the ascending order.
    clica(1);
    QCOMPARE(Descricoes(f).first(), QStringLiteral("PA"));
    Digita(f.edPesquisa, "P");
    QCOMPARE(Descricoes(f).first(), QStringLiteral("PA"));
    fz.pasto("PAA");
    // After the reload the new PAA sorts right after PA, so the description order survived it.
    f.AbreTela();
    QCOMPARE(Descricoes(f).mid(0, 2), (QStringList{"PA", "PAA"}));
    clica(0);
    QList<int> ordem;
    for (const Row& l : f.LinhasEmOrdem()) ordem << l.toInt("ID");
    // Sorted by ID the rows come back in insertion order; sorted as text, an ID of 10 would come
    // before 9.
    QCOMPARE(ordem.mid(0, 11), ids);
    // Every second row as shown is striped, whatever the order.
    QCOMPARE(f.lista()->index(1, 1).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(0xC0, 0xDC, 0xC0));
    QVERIFY(!f.lista()->index(0, 1).data(Qt::BackgroundRole).isValid());
    QVERIFY(!f.lista()->index(2, 0).data(Qt::BackgroundRole).isValid());
  }

  void incluiEAltera() {
    TestDb t;
    t.defineComoPrincipal();
    MensagensRoteiro r;
    TfrmPastoTeste f;
    f.show();
    // A filter that matches nothing; after saving, the search text is cleared so the new row is
    // listed.
    Digita(f.edPesquisa, "ZZ");
    f.btnIncluir->click();
    QVERIFY(f.EmCadastro());
    QCOMPARE(f.focusWidget(), f.edDescricao());
    // Typed in lower case, saved in upper case as CAPIM.
    QTest::keyClicks(f.edDescricao(), "capim");
    f.imGravar->click();
    QCOMPARE(r.ultimoTexto(), QStringLiteral("Registro inserido com sucesso!"));
    QCOMPARE(r.exibidas.last().tipo, INF_OTHER);
    QVERIFY(!f.EmCadastro());
    QVERIFY(f.edPesquisa->text().isEmpty());
    QCOMPARE(Descricoes(f), QStringList{"CAPIM"});

    f.btnAlterar->click();
    QCOMPARE(f.edDescricao()->text(), QStringLiteral("CAPIM"));
    Digita(f.edDescricao(), "CAPIM 2");
    f.imGravar->click();
    QCOMPARE(r.ultimoTexto(), QStringLiteral("Registro alterado com sucesso!"));
    QCOMPARE(Descricoes(f), QStringList{"CAPIM 2"});
    // Changing rewrote the same row: still one pasture.
    QCOMPARE(Conta(Database::main()), 1);

    // Cancel writes nothing.
    f.btnAlterar->click();
    Digita(f.edDescricao(), "CANCELADO");
    f.imCancela->click();
    QVERIFY(!f.EmCadastro());
    QCOMPARE(Descricoes(f), QStringList{"CAPIM 2"});
  }

  // A field that fails keeps the edit page, with its message and the focus on it.
  void validacao_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mensagem");  // empty: saved
    QTest::addColumn<QString>("gravado");
    QTest::newRow("empty") << "" << "O campo DESCRIÇÃO é brigatório!" << "";
    // Only blanks count as filled, and the row is saved; the stored value is trimmed before
    // comparing.
    QTest::newRow("blanks pass") << "   " << "" << "";
    // The euro sign is dropped and the trailing blank trimmed in the comparison, leaving CAPIM.
    QTest::newRow("outside Latin-1 is dropped") << "capim €" << "" << "CAPIM";
    QTest::newRow("accented Latin-1") << "capim água" << "" << "CAPIM ÁGUA";
  }
  void validacao() {
    QFETCH(QString, texto);
    QFETCH(QString, mensagem);
    QFETCH(QString, gravado);
    TestDb t;
    t.defineComoPrincipal();
    MensagensRoteiro r;
    TfrmPastoTeste f;
    f.show();
    f.btnIncluir->click();
    f.edDescricao()->setText(texto);
    // Focus is moved away first so the test can see the failed save put it back on the field.
    f.btnIncluir->setFocus();
    f.imGravar->click();
    if (mensagem.isEmpty()) {
      QCOMPARE(r.ultimoTexto(), QStringLiteral("Registro inserido com sucesso!"));
      QCOMPARE(Database::main().scalar("SELECT DESCRICAO FROM BOI_PASTO").toString().trimmed(), gravado);
      return;
    }
    QCOMPARE(r.ultimoTexto(), mensagem);
    QCOMPARE(r.exibidas.last().tipo, INF_OTHER);
    // The failed validation leaves ValidaCampos false.
    QVERIFY(!f.ValidaCampos);
    QVERIFY(f.EmCadastro());
    QCOMPARE(f.focusWidget(), f.edDescricao());
    QCOMPARE(f.edDescricao()->text(), texto);
    QCOMPARE(Conta(Database::main()), 0);
  }

  // Two pastures with the same description: each is changed and deleted alone.
  void descricoesIguais() {
    TestDb t;
    t.defineComoPrincipal();
    FazendaTeste fz(Database::main());
    const int a = fz.pasto("IGUAL"), b = fz.pasto("IGUAL");
    MensagensRoteiro r;
    TfrmPastoTeste f;
    f.show();
    // Row 1 is one of the two IGUAL rows; the change must follow its ID, not its description.
    f.dbgConsulta->setCurrentIndex(f.lista()->index(1, 1));
    const int escolhido = f.IdSelecionado().toInt();
    f.btnAlterar->click();
    Digita(f.edDescricao(), "OUTRO");
    f.imGravar->click();
    QCOMPARE(r.ultimoTexto(), QStringLiteral("Registro alterado com sucesso!"));
    QCOMPARE(Nome(Database::main(), escolhido), QStringLiteral("OUTRO"));
    QCOMPARE(Nome(Database::main(), escolhido == a ? b : a), QStringLiteral("IGUAL"));

    // A third IGUAL makes two after the change; deleting the selected one leaves exactly one.
    fz.pasto("IGUAL");
    f.Pesquisa();
    Seleciona(f, "IGUAL");
    const int apagado = f.IdSelecionado().toInt();
    r.respondeSim();
    f.btnDelete->click();
    QCOMPARE(r.ultimoTexto(), QStringLiteral("Registro excluído com sucesso!"));
    QCOMPARE(Database::main().scalar("SELECT COUNT(*) FROM BOI_PASTO WHERE DESCRICAO = 'IGUAL'").toInt(), 1);
    QVERIFY(Nome(Database::main(), apagado).isEmpty());
  }

  // A save refused because another station changed the row keeps the edit
  // page with what was typed, and says it failed.
  void gravacaoRecusadaMantemDigitado() {
    TestDb t;
    t.defineComoPrincipal();
    const int id = FazendaTeste(Database::main()).pasto("ORIGINAL");
    // A second connection plays the other station.
    auto outra = t.conecta("outra");
    MensagensRoteiro r;
    TfrmPastoTeste f;
    f.show();
    // The edit page reads the row before the other station changes it.
    f.btnAlterar->click();
    outra->execute("UPDATE BOI_PASTO SET DESCRICAO = 'DA OUTRA' WHERE ID = :ID", {{"ID", id}});
    Digita(f.edDescricao(), "DIGITADO");
    f.imGravar->click();
    QCOMPARE(r.ultimoTexto(), QStringLiteral("O registro foi alterado ou excluído por outra estação depois de lido; nada foi gravado."));
    QCOMPARE(r.exibidas.last().tipo, ERR_OTHER);
    QVERIFY(!r.ultimoDetalhe().isEmpty());
    QVERIFY(f.GravacaoRecusada);
    QVERIFY(f.EmCadastro());
    QCOMPARE(f.edDescricao()->text(), QStringLiteral("DIGITADO"));
    // Read through the other connection: its value stands and nothing typed was written.
    QCOMPARE(Nome(*outra, id), QStringLiteral("DA OUTRA"));
    for (const auto& m : r.exibidas) QVERIFY(!m.texto.contains("sucesso"));
  }

  // Only "Sim" deletes; the list is reloaded whatever the answer.
  void perguntaDeExclusao_data() {
    QTest::addColumn<int>("resposta");
    QTest::addColumn<bool>("apaga");
    QTest::newRow("Sim") << 6 << true;
    QTest::newRow("Não") << 7 << false;
    QTest::newRow("closed") << 2 << false;
  }
  void perguntaDeExclusao() {
    QFETCH(int, resposta);
    QFETCH(bool, apaga);
    TestDb t;
    t.defineComoPrincipal();
    FazendaTeste(Database::main()).pasto("APAGAR");
    MensagensRoteiro r;
    TfrmPastoTeste f;
    f.show();
    // Added by the other station after the list loaded, so seeing it afterwards proves the list
    // was reloaded.
    FazendaTeste(*t.conecta("outra")).pasto("DA OUTRA ESTACAO");
    RespostaMensagem resp;
    resp.retorno = resposta;
    r.enfileira(resp);
    f.btnDelete->click();
    QCOMPARE(r.exibidas.first().texto, QStringLiteral("Deseja realmente excluir o cadastro?"));
    QCOMPARE(r.exibidas.first().tipo, CONF_OTHER);
    // A confirmed delete adds the success message to the question, two messages in all.
    QCOMPARE(r.exibidas.size(), apaga ? 2 : 1);
    QCOMPARE(Descricoes(f).contains("APAGAR"), !apaga);
    QVERIFY(Descricoes(f).contains("DA OUTRA ESTACAO"));
  }

  // A row still in use, or gone meanwhile, is not deleted, and says so.
  void exclusaoRecusada_data() {
    QTest::addColumn<QString>("situacao");
    QTest::newRow("used by an invernada") << "invernada";
    QTest::newRow("named by movement lines") << "linhas";
    QTest::newRow("deleted by another station") << "apagado";
  }
  void exclusaoRecusada() {
    QFETCH(QString, situacao);
    TestDb t;
    t.defineComoPrincipal();
    FazendaTeste fz(Database::main());
    const auto g = fz.grupoPadrao();
    // Movement lines name the pasture, while the invernada is moved to another pasture, so only
    // the lines keep BRAQUIARIA in use.
    if (situacao == "linhas") {
      fz.lanca("IN", 10, g.invernada, g.categoria, g.raca, g.status);
      Database::main().execute("UPDATE BOI_INVERNADA SET IDPASTO = :P", {{"P", fz.pasto("OUTRO")}});
    }
    MensagensRoteiro r;
    TfrmPastoTeste f;
    f.show();
    // The test selects BRAQUIARIA and checks g.pasto, relying on them being the same row.
    Seleciona(f, "BRAQUIARIA");
    if (situacao == "apagado") {
      // Invernadas go first so that nothing blocks the other station's delete of the pasture.
      Database::main().execute("DELETE FROM BOI_INVERNADA");
      t.conecta("outra")->execute("DELETE FROM BOI_PASTO WHERE ID = :ID", {{"ID", g.pasto}});
    }
    r.respondeSim();
    f.btnDelete->click();
    QCOMPARE(r.ultimoTexto(), situacao == "apagado"
                                  ? QStringLiteral("O registro não existe mais: foi excluído por outra estação.")
                                  : QStringLiteral("Não foi possível excluir o registro!"));
    QCOMPARE(r.exibidas.last().tipo, INF_OTHER);
    QCOMPARE(Nome(Database::main(), g.pasto).isEmpty(), situacao == "apagado");
  }

  void listaVazia() {
    TestDb t;
    t.defineComoPrincipal();
    MensagensRoteiro r;
    TfrmPastoTeste f;
    f.show();
    // With no rows, changing and deleting each show one message and open nothing.
    f.btnAlterar->click();
    QCOMPARE(r.ultimoTexto(), QStringLiteral("Não existem dados para alterar!"));
    QVERIFY(!f.EmCadastro());
    r.exibidas.clear();
    f.btnDelete->click();
    QCOMPARE(r.exibidas.size(), 1);
    QCOMPARE(r.ultimoTexto(), QStringLiteral("Não existe registro para excluir!"));
    r.exibidas.clear();
    Relatorio().frxdsRelatorio.Aponta("NADA", {});
    f.btnInformacao->click();
    QVERIFY(r.exibidas.isEmpty());
    // Details does nothing: the report still points at "NADA".
    QCOMPARE(Relatorio().frxdsRelatorio.UserName(), QStringLiteral("NADA"));
  }

  // Esc closes from either page and writes nothing; Enter moves the focus on.
  void teclas() {
    TestDb t;
    t.defineComoPrincipal();
    MensagensRoteiro r;
    TfrmPastoTeste f;
    f.show();
    QApplication::setActiveWindow(&f);
    f.edPesquisa->setFocus();
    // Enter in the search box moves the focus and leaves the window open.
    QTest::keyClick(f.edPesquisa, Qt::Key_Return);
    QVERIFY(f.focusWidget() != f.edPesquisa);
    QVERIFY(f.isVisible());
    f.btnIncluir->click();
    QTest::keyClicks(f.edDescricao(), "NAO GRAVA");
    // Key_Enter, the keypad key, moves the focus on the edit page as well.
    QTest::keyClick(f.edDescricao(), Qt::Key_Enter);
    QVERIFY(f.focusWidget() != f.edDescricao());
    QVERIFY(f.EmCadastro());
    // Esc from the edit page closes the window without asking and without saving.
    QTest::keyClick(f.focusWidget(), Qt::Key_Escape);
    QVERIFY(!f.isVisible());
    QCOMPARE(Conta(Database::main()), 0);
    QVERIFY(r.exibidas.isEmpty());
  }

  // The keys the captions show: F4 includes, F5 changes, F7 deletes and F8
  // prints the details, as their buttons do, and only from the list page.
  void teclasDeFuncao() {
    TestDb t;
    t.defineComoPrincipal();
    FazendaTeste(Database::main()).pasto("BRAQUIARIA");
    MensagensRoteiro r;
    TfrmPastoTeste f;
    f.show();
    QApplication::setActiveWindow(&f);
    Seleciona(f, "BRAQUIARIA");
    QTest::keyClick(f.dbgConsulta, Qt::Key_F5);
    QVERIFY(f.EmCadastro());
    QCOMPARE(f.edDescricao()->text(), QStringLiteral("BRAQUIARIA"));
    // F4 is ignored on the edit page: the loaded text is kept.
    QTest::keyClick(f.edDescricao(), Qt::Key_F4);  // not from the edit page
    QCOMPARE(f.edDescricao()->text(), QStringLiteral("BRAQUIARIA"));
    f.imCancela->click();
    QVERIFY(!f.EmCadastro());
    QTest::keyClick(f.edPesquisa, Qt::Key_F4);
    QVERIFY(f.EmCadastro());
    QVERIFY(f.edDescricao()->text().isEmpty());
    f.imCancela->click();
    Seleciona(f, "BRAQUIARIA");
    dmConnection->prmRelatorio.clear();
    QTest::keyClick(f.dbgConsulta, Qt::Key_F8);
    // F8 names the details model in the report parameters and prints the selected row alone.
    QVERIFY(dmConnection->prmRelatorio.contains("detalhe_boipasto"));
    QCOMPARE(Relatorio().frxdsRelatorio.Linhas().size(), 1);
    // Answering no to F7's question leaves the pasture in place.
    r.respondeNao();
    QTest::keyClick(f.dbgConsulta, Qt::Key_F7);
    QCOMPARE(r.ultimoTexto(), QStringLiteral("Deseja realmente excluir o cadastro?"));
    QCOMPARE(Conta(Database::main()), 1);
  }

  // The list report gets the rows as the grid shows them; the details report
  // the selected row alone; both under the registry's alias.
  void relatorios() {
    TestDb t;
    t.defineComoPrincipal();
    FazendaTeste fz(Database::main());
    for (const char* p : {"C", "A", "B"}) fz.pasto(p);
    MensagensRoteiro r;
    TfrmPastoTeste f;
    f.show();
    // Inserted as C, A, B, the rows are printed as A, B, C because the grid is sorted by
    // description.
    f.dbgConsulta->horizontalHeader()->sectionClicked(1);
    f.btnImprimir->click();
    QCOMPARE(Relatorio().frxdsRelatorio.UserName(), QStringLiteral("BOI_PASTO"));
    QStringList impressos;
    for (const Row& l : Relatorio().frxdsRelatorio.Linhas()) impressos << l.str("DESCRICAO");
    QCOMPARE(impressos, (QStringList{"A", "B", "C"}));
    // Accepts either the model's path or a message detail naming it.
    QVERIFY(Relatorio().UltimoModelo().endsWith("boipastos.fr3") || r.ultimoDetalhe().contains("boipastos"));

    Seleciona(f, "B");
    f.btnInformacao->click();
    const QList<Row> detalhe = Relatorio().frxdsRelatorio.Linhas();
    QCOMPARE(detalhe.size(), 1);
    QCOMPARE(detalhe.first().str("DESCRICAO"), QStringLiteral("B"));
  }

  // The grid's arrangement is saved when the window closes and comes back
  // when it opens again: the width the user dragged included.
  void layoutDaGrade() {
    TestDb t;
    t.defineComoPrincipal();
    FazendaTeste(Database::main()).pasto("BRAQUIARIA");
    MensagensRoteiro r;
    {
      TfrmPastoTeste f;
      f.show();
      ArrastaColuna(f.dbgConsulta->horizontalHeader(), 1, 333);
      f.close();
    }
    TfrmPastoTeste f;
    f.show();
    QCOMPARE(f.dbgConsulta->columnWidth(1), 333);
  }

  // Options of later registries: no rights check, a search delay, a report menu.
  void opcoes() {
    TestDb t;
    t.defineComoPrincipal();
    // No rights row at all, yet every button shows, because this description has no registry
    // number.
    DefineDireitos(Database::main(), {});
    FazendaTeste(Database::main()).pasto("BRAQUIARIA");
    MensagensRoteiro r;
    TfrmPastoTeste f(DescricaoPasto(std::nullopt, 40));
    QStringList acionados;
    f.show();
    for (QToolButton* b : {f.btnIncluir, f.btnAlterar, f.btnDelete, f.btnImprimir, f.btnInformacao, f.btnOutros})
      QVERIFY2(!b->isHidden(), qPrintable(b->objectName()));
    QTest::keyClicks(f.edPesquisa, "X");
    // Right after typing, the delayed search has not run, so the one pasture is still listed;
    // QTRY_COMPARE then waits for the search to empty the list.
    QCOMPARE(f.lista()->rowCount(), 1);  // not yet searched
    QTRY_COMPARE(f.lista()->rowCount(), 0);
  }
};

QTEST_MAIN(TstCadastroBase)
#include "tst_cadastrobase.moc"
