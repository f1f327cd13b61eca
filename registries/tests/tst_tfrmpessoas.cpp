// The people registry through its real window: a client with a CPF and sales
// plans, a company fetched by CNPJ from a stand-in service, an employee in
// the main window's employee mode with bonus bands; the checks as the user
// meets them, the duplicate question, the people the system keeps, a child
// list the database refuses, two stations on one person, the searches, the
// remembered order and the reports.
#include <QtTest>

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include "core/dados/usuarios.h"
#include "core/dados/utils/inifile.h"
#include "core/dialogobusca/tfrmbuscas.h"
#include "core/formularios.h"
#include "core/ui/combolookup.h"
#include "registries/pessoas/tfrmconsultacnpj.h"
#include "registries/pessoas/tfrmpessoas.h"
#include "registries/registries.h"
#include "testsupport/ambientejanelas.h"
#include "testsupport/pessoasteste.h"
#include "testsupport/servidorcnpj.h"

namespace {

// The database with the logged administrator's row (he sees the financial page)
// and a search at every key.
void Prepara(const TestDb& t) {
  t.defineComoPrincipal();
  Database::main().execute("UPDATE CONFIG SET CLI_DELAYBUSCA = 0");
  DefineUsuarioSessao(1, UsuarioPorCodigo(Database::main(), 1));
}

// A person who passes every check, typed into the edit page.
void PreencheValido(TfrmPessoas& f, const QString& nome, const QString& cpf = "52998224725") {
  DigitaNoEdit(f.dbedNome->edit(), nome);
  DigitaNoEdit(f.dbedCPF->edit(), cpf);
  DigitaNoEdit(f.dbedEndereco->edit(), "RUA DAS PALMEIRAS");
  DigitaNoEdit(f.dbedNumero->edit(), "120");
  DigitaNoEdit(f.dbedBairro->edit(), "CENTRO");
  DigitaNoEdit(f.dbedCEP->edit(), "79002000");
  f.dbedCidade->Define(QString::number(PessoasTeste::kCampoGrande), "CAMPO GRANDE");
  f.dbrgConsumidor->Escolhe("0");
}

Row Pessoa(const QString& nome) {
  return *Database::main().selectOne("SELECT * FROM PESSOAS WHERE NOME = :N", {{"N", nome}});
}
int Conta(const QString& sql, const Params& p = {}) { return Database::main().scalar(sql, p).toInt(); }

void Seleciona(TfrmPessoas& f, int codigo) {
  for (int i = 0; i < f.lista()->rowCount(); ++i)
    if (f.lista()->index(i, 0).data().toInt() == codigo) {
      f.dbgConsulta->setCurrentIndex(f.lista()->index(i, 0));
      return;
    }
  QFAIL(qPrintable(QString("person %1 not listed").arg(codigo)));
}

const QByteArray kEmpresa = R"({"cnpj": "11222333000181", "razao_social": "AGROPECUARIA BOA ESPERANCA LTDA",
  "fantasia": "BOA ESPERANCA", "logradouro": "RODOVIA BR-262 KM 12", "numero": "SN", "complemento": "SEDE",
  "bairro": "ZONA RURAL", "municipio": "AQUIDAUANA", "uf": "MS", "cep": "79.200-000", "situacao": "ATIVA",
  "email": "contato@boaesperanca.com.br", "telefone": "(67) 3241-2000", "cnaes_secundarios": []})";

// Drives the lookup window: waits for the captcha, types it, queries and,
// when a company comes back, confirms it.
struct Consulta {
  QString captcha = "AB12C";
  bool confirmar = true;
  bool confirmarVisivel = false;
  QString cnpjInicial;
  void operator()(TfrmConsultaCNPJ& d) {
    d.show();
    cnpjInicial = d.EditCNPJ->text();
    QTRY_VERIFY(!d.Image1->pixmap().isNull());
    if (d.EditCNPJ->text().remove(QRegularExpression("[^0-9]")).isEmpty()) d.EditCNPJ->setText("11222333000181");
    d.EditCaptcha->setText(captcha);
    d.ButBuscar->click();
    confirmarVisivel = !d.btnConfirmar->isHidden();
    if (confirmar && confirmarVisivel) d.btnConfirmar->click();
  }
};

}  // namespace

class TstTfrmPessoas : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { PreparaAmbienteJanelas(1); }
  void cleanup() { TfrmConsultaCNPJ::DefineExibicaoTeste({}); }

  // A newcomer adds a client with a CPF and two sales plans.
  void clienteComCpf() {
    TestDb t;
    Prepara(t);
    Database::main().execute("INSERT INTO PLANOVENDA (ID, DESCRICAO, ATIVO) VALUES (2, 'A PRAZO 30 DIAS', 1)");
    Database::main().execute("INSERT INTO PLANOVENDA (ID, DESCRICAO, ATIVO) VALUES (3, 'A VISTA', 1)");
    MensagensRoteiro r;
    TfrmPessoas f;
    f.show();
    f.btnIncluir->click();
    QVERIFY(f.cbCliente->marcado());
    QVERIFY(!f.pcCadastro->isTabVisible(TfrmPessoas::pgFuncionario));
    QVERIFY(f.pcCadastro->isTabVisible(TfrmPessoas::pgComercial));
    PreencheValido(f, "João da Silva");
    f.dblcPlanoVenda->defineChave(2);
    f.btnADD->click();
    f.btnADD->click();  // a plan the person has already is not added twice
    f.dblcPlanoVenda->defineChave(3);
    f.btnADD->click();
    QCOMPARE(f.listaPlanos->linhas().size(), 2);
    f.imGravar->click();
    QCOMPARE(r.ultimoTexto(), QStringLiteral("Registro inserido com sucesso!"));
    const Row p = Pessoa("JOÃO DA SILVA");
    QCOMPARE(p.str("CPFCNPJ"), QStringLiteral("52998224725"));
    QCOMPARE(p.str("APELIDO"), QStringLiteral("JOÃO DA SILVA"));
    QCOMPARE(p.str("CEP"), QStringLiteral("79002000"));
    QCOMPARE(p.toInt("CLIENTE"), 1);
    QCOMPARE(p.toInt("FUNCIONARIO"), 0);
    QCOMPARE(p.toInt("ATIVO"), 1);
    QCOMPARE(p.str("PESSOAFISICAJURIDICA"), QStringLiteral("F"));
    QCOMPARE(p.toInt("BLOQUEARVENDA"), 0);
    QVERIFY(p.isNull("DATANASCIMENTO"));
    // Single: the spouse's texts empty, not null, and the birth date the day of the save.
    QCOMPARE(p.value("CONJUGE"), QVariant(QString("")));
    QCOMPARE(p.date("CONJ_NASCIMENTO"), QDate::currentDate());
    QCOMPARE(Conta("SELECT COUNT(*) FROM PESSOAPLANOVENDA WHERE IDPESSOA = :P", {{"P", p.toInt("CODIGO")}}), 2);
    // The list comes back with the person saved selected.
    QCOMPARE(f.IdSelecionado().toInt(), p.toInt("CODIGO"));
  }

  // The checks as the window shows them: the message, the page and the field.
  void validacaoNaJanela_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("foco");
    QTest::newRow("short CEP") << "cep" << "CEP Inválido!!!" << int(INF_OTHER) << "dbedCEP";
    QTest::newRow("wrong CPF") << "cpf" << "CPF inválido!" << int(ERR_OTHER) << "dbedCPF";
    QTest::newRow("no city") << "cidade" << "O campo CIDADE é brigatório!" << int(INF_OTHER) << "edCidade";
  }
  void validacaoNaJanela() {
    QFETCH(QString, caso);
    QFETCH(QString, mensagem);
    QFETCH(int, tipo);
    QFETCH(QString, foco);
    TestDb t;
    Prepara(t);
    MensagensRoteiro r;
    TfrmPessoas f;
    f.show();
    f.btnIncluir->click();
    PreencheValido(f, "FULANO");
    if (caso == "cep") DigitaNoEdit(f.dbedCEP->edit(), "7900");
    if (caso == "cpf") f.dbedCPF->Mostra("52998224724");
    if (caso == "cidade") f.dbedCidade->Define("", "");
    f.pcCadastro->setCurrentIndex(TfrmPessoas::pgContato);
    f.imGravar->click();
    QCOMPARE(r.ultimoTexto(), mensagem);
    QCOMPARE(int(r.exibidas.last().tipo), tipo);
    QVERIFY(f.EmCadastro());
    QCOMPARE(f.focusWidget()->objectName(), foco);
    QCOMPARE(Conta("SELECT COUNT(*) FROM PESSOAS"), 0);
  }

  // Leaving the document: empty is a person without CPF; a wrong one is said at once.
  void saidaDoDocumento() {
    TestDb t;
    Prepara(t);
    MensagensRoteiro r;
    TfrmPessoas f;
    f.show();
    QApplication::setActiveWindow(&f);
    f.btnIncluir->click();
    f.dbedCPF->Mostra(QVariant());
    f.dbedCPF->edit()->setFocus();
    f.dbedNome->edit()->setFocus();
    QCOMPARE(f.dbedCPF->digitos(), QStringLiteral("00000000000"));
    QVERIFY(r.exibidas.isEmpty());
    DigitaNoEdit(f.dbedCPF->edit(), "52998224724");
    f.dbedNome->edit()->setFocus();
    QCOMPARE(r.ultimoTexto(), QStringLiteral("CPF inválido!"));
    QCOMPARE(f.focusWidget(), f.dbedCPF->edit());
  }

  // A document some person has already: only "Sim" saves; otherwise the
  // typing stays on the edit page.
  void documentoRepetido_data() {
    QTest::addColumn<int>("resposta");
    QTest::addColumn<int>("pessoas");
    QTest::newRow("Sim") << 6 << 2;
    QTest::newRow("Não") << 7 << 1;
  }
  void documentoRepetido() {
    QFETCH(int, resposta);
    QFETCH(int, pessoas);
    TestDb t;
    Prepara(t);
    PessoasTeste(Database::main()).pessoa("PRIMEIRO", {{"CPFCNPJ", "52998224725"}});
    MensagensRoteiro r;
    TfrmPessoas f;
    f.show();
    f.btnIncluir->click();
    PreencheValido(f, "SEGUNDO");
    r.enfileira(RespostaMensagem::de(resposta));
    f.imGravar->click();
    const auto pergunta = std::find_if(r.exibidas.cbegin(), r.exibidas.cend(), [](const auto& m) { return m.tipo == CONF_OTHER; });
    QVERIFY(pergunta != r.exibidas.cend());
    QCOMPARE(pergunta->texto, QStringLiteral("O CPF/CNPJ : 52998224725 já está cadastrado no sistema. Deseja continuar a gravação ?"));
    QCOMPARE(Conta("SELECT COUNT(*) FROM PESSOAS"), pessoas);
    QCOMPARE(f.EmCadastro(), pessoas == 1);
    if (pessoas == 1) QCOMPARE(f.dbedNome->edit()->text(), QStringLiteral("SEGUNDO"));
  }

  // Person 2 is never changed; people 1 and 2 are never deleted.
  void pessoasDoSistema() {
    TestDb t;
    Prepara(t);
    PessoasTeste p(Database::main());
    p.pessoaComCodigo(1, "CONSUMIDOR");
    p.pessoaComCodigo(2, "A EMPRESA");
    const int outra = p.pessoa("QUALQUER");
    MensagensRoteiro r;
    TfrmPessoas f;
    f.show();
    Seleciona(f, 2);
    f.btnAlterar->click();
    QCOMPARE(r.ultimoTexto(), QStringLiteral("Você não pode alterar esse cadastro!!!"));
    QVERIFY(!f.EmCadastro());
    for (int codigo : {1, 2}) {
      Seleciona(f, codigo);
      r.respondeSim();
      f.btnDelete->click();
      QCOMPARE(r.ultimoTexto(), QStringLiteral("Não foi possível excluir o registro!"));
    }
    Seleciona(f, outra);
    r.respondeSim();
    f.btnDelete->click();
    QCOMPARE(r.ultimoTexto(), QStringLiteral("Registro excluído com sucesso!"));
    QCOMPARE(Conta("SELECT COUNT(*) FROM PESSOAS"), 2);
    // Person 1 is never switched off.
    Seleciona(f, 1);
    r.exibidas.clear();
    f.Desativar1->trigger();
    QVERIFY(r.exibidas.isEmpty());
    QCOMPARE(Conta("SELECT ATIVO FROM PESSOAS WHERE CODIGO = 1"), 1);
  }

  // Switching a person off or on asks for special permission 73; a refusal changes nothing.
  void ativacaoPedePermissao_data() {
    QTest::addColumn<QString>("senha");
    QTest::addColumn<int>("ativo");
    QTest::newRow("allowed") << "ADMIN" << 0;
    QTest::newRow("wrong password") << "ERRADA" << 1;
  }
  void ativacaoPedePermissao() {
    QFETCH(QString, senha);
    QFETCH(int, ativo);
    TestDb t;
    Prepara(t);
    PessoasTeste(Database::main()).pessoaComCodigo(1, "CONSUMIDOR");
    const int id = PessoasTeste(Database::main()).pessoa("A DESATIVAR");
    MensagensRoteiro r;
    TfrmPessoas f;
    f.show();
    Seleciona(f, id);
    r.digita(senha, "ADMIN");
    f.Desativar1->trigger();
    QVERIFY(!r.exibidas.isEmpty());
    QCOMPARE(r.exibidas.first().tipo, MSG_PASSWORD);
    QCOMPARE(Conta("SELECT ATIVO FROM PESSOAS WHERE CODIGO = :C", {{"C", id}}), ativo);
    QCOMPARE(f.lista()->rowCount(), 1 + ativo);
  }

  // The main window's "Pessoas": an employee, with bonus bands, two of them equal.
  void funcionarioComBonus() {
    TestDb t;
    Prepara(t);
    RegistraFormulariosCadastros();
    QVERIFY(FormularioDisponivel("TfrmPessoas"));
    MensagensRoteiro r;
    TfrmPessoas f;
    f.ModoFuncionario();
    f.show();
    QVERIFY(f.GroupBox4->isHidden());
    QVERIFY(!f.Label43->isHidden());
    QCOMPARE(f.rgPessoas->checkedId(), int(FiltroPapel::Funcionarios));
    f.btnIncluir->click();
    QVERIFY(f.cbFuncionario->marcado() && !f.cbCliente->marcado());
    for (int p : {TfrmPessoas::pgContato, TfrmPessoas::pgFamilia, TfrmPessoas::pgOutros, TfrmPessoas::pgComercial})
      QVERIFY2(!f.pcCadastro->isTabVisible(p), qPrintable(QString::number(p)));
    QVERIFY(f.pcCadastro->isTabVisible(TfrmPessoas::pgFuncionario));
    QVERIFY(f.pcCadastro->isTabVisible(TfrmPessoas::pgBonus));
    PreencheValido(f, "MARIA APARECIDA", "39053344705");
    for (int i = 0; i < 2; ++i) {
      DigitaNoEdit(f.dbedValorI, "1.000,00");
      DigitaNoEdit(f.dbedValorF, "5000");
      DigitaNoEdit(f.dbedPercentual, "2,5");
      f.btnAddProduto->click();
      QVERIFY(f.dbedValorI->text().isEmpty());
    }
    DigitaNoEdit(f.dbedValorI, "0");  // a band from zero is not added
    DigitaNoEdit(f.dbedValorF, "10");
    DigitaNoEdit(f.dbedPercentual, "1");
    f.btnAddProduto->click();
    QCOMPARE(f.listaBonus->linhas().size(), 2);
    f.imGravar->click();
    QCOMPARE(r.ultimoTexto(), QStringLiteral("Registro inserido com sucesso!"));
    const Row p = Pessoa("MARIA APARECIDA");
    QCOMPARE(p.toInt("FUNCIONARIO"), 1);
    QCOMPARE(p.toInt("CLIENTE"), 0);
    const QList<Row> faixas = Database::main().select(
        "SELECT VALORINICIAL, VALORFINAL, PERCENTUAL FROM PESSOAMETA WHERE IDPESSOA = :P", {{"P", p.toInt("CODIGO")}});
    QCOMPARE(faixas.size(), 2);
    QCOMPARE(faixas[1].money("VALORINICIAL").toSql(), QStringLiteral("1000.0000"));
    QCOMPARE(faixas[1].money("PERCENTUAL").toSql(), QStringLiteral("2.5000"));
    // Still the employee registry after the save.
    QVERIFY(f.GroupBox4->isHidden());
    f.btnIncluir->click();
    QVERIFY(f.cbFuncionario->marcado());
  }

  // Opened by the main window, the registry is the employees'; from the
  // search dialog's "ABRIR CADASTROS", everyone's.
  void aberturas() {
    TestDb t;
    Prepara(t);
    RegistraFormulariosCadastros();
    MensagensRoteiro r;
    QList<bool> modos;
    const auto fecha = [&] {
      QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<TfrmPessoas*>(QApplication::activeModalWidget());
        if (!f) return;
        modos << f->modoFuncionario();
        f->close();
      });
    };
    fecha();
    QVERIFY(AbreFormulario("TfrmPessoas", nullptr, QStringLiteral("FUNCIONARIO")));
    struct : ReceptorBusca {
      void RecebeBusca(const EscolhaFeita&) override {}
    } receptor;
    TfrmBuscas busca(nullptr, PedidoBusca{TTipoBusca::tPessoas, TTipoRetorno::trEmpresa, 0, QString()}, &receptor);
    busca.show();
    fecha();
    busca.ABRIRCADASTROS1->trigger();
    QCOMPARE(modos, (QList<bool>{true, false}));
  }

  // A child row the database refuses: no person, the edit page and its typing stay.
  void falhaNaListaFilha() {
    TestDb t;
    Prepara(t);
    Database::main().executeDdl("CREATE EXCEPTION E_FAIXA 'Faixa recusada'");
    Database::main().executeDdl("CREATE TRIGGER PESSOAMETA_RECUSA FOR PESSOAMETA BEFORE INSERT AS BEGIN "
                                "IF (NEW.PERCENTUAL > 50) THEN EXCEPTION E_FAIXA; END");
    MensagensRoteiro r;
    TfrmPessoas f;
    f.show();
    f.btnIncluir->click();
    PreencheValido(f, "NAO GRAVA");
    f.cbFuncionario->Marca(true);
    DigitaNoEdit(f.dbedValorI, "1");
    DigitaNoEdit(f.dbedValorF, "2");
    DigitaNoEdit(f.dbedPercentual, "60");
    f.btnAddProduto->click();
    f.imGravar->click();
    QCOMPARE(r.ultimoTexto(), QStringLiteral("Não foi possível enviar a solicitação!"));
    QVERIFY(r.ultimoDetalhe().contains("Faixa recusada"));
    QVERIFY(f.EmCadastro());
    QCOMPARE(f.dbedNome->edit()->text(), QStringLiteral("NAO GRAVA"));
    QCOMPARE(Conta("SELECT COUNT(*) FROM PESSOAS"), 0);
    for (const auto& m : r.exibidas) QVERIFY(!m.texto.contains("sucesso"));
  }

  // Two stations change one person: the second save is refused and overwrites nothing.
  void duasEstacoes() {
    TRELIX_REQUER_SERVIDOR();
    TestDb t(TestDb::Modo::Servidor);
    Prepara(t);
    const int id = PessoasTeste(Database::main()).pessoa("ORIGINAL", {{"CPFCNPJ", "52998224725"}});
    auto outra = t.conecta("outra");
    MensagensRoteiro r;
    TfrmPessoas f;
    f.show();
    Seleciona(f, id);
    f.btnAlterar->click();
    QVERIFY(f.EmCadastro());
    outra->execute("UPDATE PESSOAS SET FONE01 = '6799990000' WHERE CODIGO = :C", {{"C", id}});
    DigitaNoEdit(f.dbedBairro->edit(), "OUTRO BAIRRO");
    f.imGravar->click();
    QCOMPARE(r.ultimoTexto(), QStringLiteral("O registro foi alterado ou excluído por outra estação depois de lido; nada foi gravado."));
    QVERIFY(f.EmCadastro());
    const Row p = *outra->selectOne("SELECT BAIRRO, FONE01 FROM PESSOAS WHERE CODIGO = :C", {{"C", id}});
    QCOMPARE(p.str("BAIRRO"), QStringLiteral("CENTRO"));
    QCOMPARE(p.str("FONE01"), QStringLiteral("6799990000"));
  }

  // A client changed by a user who cannot see the financial page is blocked
  // for sales; a user who sees it keeps what is chosen there.
  void bloqueioSemFinanceiro_data() {
    QTest::addColumn<int>("financeiro");
    QTest::addColumn<int>("gravado");
    QTest::addColumn<QString>("escolha");  // "Cliente Bloqueado" as chosen; empty: untouched
    QTest::addColumn<int>("bloqueado");
    QTest::newRow("without the financial page: a stored 0 becomes 1") << 0 << 0 << "" << 1;
    QTest::newRow("with it: a stored 0 stays") << 1 << 0 << "" << 0;
    QTest::newRow("with it: 'Não' chosen for a blocked client") << 1 << 1 << "0" << 0;
  }
  void bloqueioSemFinanceiro() {
    QFETCH(int, financeiro);
    QFETCH(int, gravado);
    QFETCH(QString, escolha);
    QFETCH(int, bloqueado);
    TestDb t;
    Prepara(t);
    Database::main().execute("UPDATE USUARIOS SET MOSTRADADOSFINANCEIRO = :F WHERE CODIGO = 1", {{"F", financeiro}});
    DefineUsuarioSessao(1, UsuarioPorCodigo(Database::main(), 1));
    const int id = PessoasTeste(Database::main()).pessoa("CLIENTE A PRAZO", {{"BLOQUEARVENDA", gravado}});
    MensagensRoteiro r;
    TfrmPessoas f;
    f.show();
    Seleciona(f, id);
    f.btnAlterar->click();
    QCOMPARE(f.pcCadastro->isTabVisible(TfrmPessoas::pgComercial), financeiro == 1);
    if (!escolha.isEmpty()) f.dbrgBloqueado->Escolhe(escolha);
    DigitaNoEdit(f.dbedBairro->edit(), "VILA NOVA");
    f.imGravar->click();
    QCOMPARE(r.ultimoTexto(), QStringLiteral("Registro alterado com sucesso!"));
    QCOMPARE(Conta("SELECT BLOQUEARVENDA FROM PESSOAS WHERE CODIGO = :C", {{"C", id}}), bloqueado);
  }

  // The financial page shows for a user with the financial flag whatever
  // the person's roles, and never without it.
  void paginaFinanceira_data() {
    QTest::addColumn<int>("financeiro");
    QTest::addColumn<int>("cliente");
    QTest::newRow("flag, client") << 1 << 1;
    QTest::newRow("flag, supplier only") << 1 << 0;
    QTest::newRow("no flag, client") << 0 << 1;
    QTest::newRow("no flag, supplier only") << 0 << 0;
  }
  void paginaFinanceira() {
    QFETCH(int, financeiro);
    QFETCH(int, cliente);
    TestDb t;
    Prepara(t);
    Database::main().execute("UPDATE USUARIOS SET MOSTRADADOSFINANCEIRO = :F WHERE CODIGO = 1", {{"F", financeiro}});
    DefineUsuarioSessao(1, UsuarioPorCodigo(Database::main(), 1));
    const int id = PessoasTeste(Database::main()).pessoa("FORNECEDOR DE SAL", {{"CLIENTE", cliente}, {"FORNECEDOR", 1}});
    MensagensRoteiro r;
    TfrmPessoas f;
    f.show();
    Seleciona(f, id);
    f.btnAlterar->click();
    QCOMPARE(f.cbCliente->marcado(), cliente == 1);
    QCOMPARE(f.pcCadastro->isTabVisible(TfrmPessoas::pgComercial), financeiro == 1);
  }

  // A married person saved as single: the spouse's texts emptied, the
  // salary 0 and the birth date the day of the save, as the other programs
  // read them.
  void solteiroSemConjuge() {
    TestDb t;
    Prepara(t);
    const Params conjuge{{"CONJUGE", "MARIA"},        {"CONJ_PROFISSAO", "PROFESSORA"}, {"CONJ_CPF", "39053344705"},
                         {"CONJ_RG", "1234567"},      {"CONJ_LOCALTRAB", "ESCOLA"},     {"CONJ_TEMPOTRABALHO", "2010"}};
    Params colunas = conjuge;
    colunas.insert("ESTADOCIVIL", "C");
    colunas.insert("CONJ_SALARIO", QVariant::fromValue(Money::fromInt(3000)));
    colunas.insert("CONJ_NASCIMENTO", QDate(1980, 1, 1));
    const int id = PessoasTeste(Database::main()).pessoa("CASADO ATE ONTEM", colunas);
    MensagensRoteiro r;
    TfrmPessoas f;
    f.show();
    Seleciona(f, id);
    f.btnAlterar->click();
    QCOMPARE(f.dbrgEstadoCivil->escolhido(), QStringLiteral("C"));
    f.dbrgEstadoCivil->Escolhe("S");
    f.imGravar->click();
    QCOMPARE(r.ultimoTexto(), QStringLiteral("Registro alterado com sucesso!"));
    const Row p = *Database::main().selectOne("SELECT * FROM PESSOAS WHERE CODIGO = :C", {{"C", id}});
    for (auto it = conjuge.cbegin(); it != conjuge.cend(); ++it) QCOMPARE(p.value(it.key()), QVariant(QString("")));
    QCOMPARE(p.money("CONJ_SALARIO"), Money());
    QCOMPARE(p.date("CONJ_NASCIMENTO"), QDate::currentDate());
    QCOMPARE(p.str("ESTADOCIVIL"), QStringLiteral("S"));
  }

  // "Remover Vendedor" stores -1, which no seller has; a person whose seller
  // the list does not show keeps that code when saved again.
  void removerVendedor() {
    TestDb t;
    Prepara(t);
    PessoasTeste p(Database::main());
    const int vendedor = p.pessoa("VENDEDOR UM", {{"VENDEDOR", 1}, {"FUNCIONARIO", 1}});
    p.pessoaComCodigo(2, "A EMPRESA");  // never altered
    const int id = p.pessoa("CLIENTE COM VENDEDOR", {{"IDVENDEDOR", vendedor}});
    const int semVendedor = p.pessoa("CLIENTE SEM VENDEDOR", {{"IDVENDEDOR", QVariant()}});
    MensagensRoteiro r;
    TfrmPessoas f;
    f.show();
    QStringList respostas;
    const auto altera = [&](int codigo, const std::function<void()>& antes = {}) {
      Seleciona(f, codigo);
      f.btnAlterar->click();
      if (antes) antes();
      f.imGravar->click();
      respostas << r.ultimoTexto();
      return Conta("SELECT IDVENDEDOR FROM PESSOAS WHERE CODIGO = :C", {{"C", codigo}});
    };
    QCOMPARE(altera(id), vendedor);
    QCOMPARE(altera(id, [&] {
               QCOMPARE(f.dblcVendedor->combo()->chave(), vendedor);
               f.findChild<QToolButton*>("BitBtn1")->click();
               QVERIFY(f.dblcVendedor->Vazio());
             }),
             -1);
    QCOMPARE(altera(id), -1);
    QCOMPARE(altera(semVendedor), 0);
    // A seller chosen after "Remover Vendedor" is the one stored.
    QCOMPARE(altera(id, [&] {
               f.findChild<QToolButton*>("BitBtn1")->click();
               f.dblcVendedor->combo()->defineChave(vendedor);
               emit f.dblcVendedor->combo()->activated(f.dblcVendedor->combo()->currentIndex());
             }),
             vendedor);
    QCOMPARE(respostas, QStringList(5, QStringLiteral("Registro alterado com sucesso!")));
  }

  // A company fetched by CNPJ, taken over and saved.
  void empresaPelaConsultaCnpj() {
    TestDb t;
    Prepara(t);
    ServidorCnpjTeste s;
    s.empresas.insert("11222333000181", kEmpresa);
    IniFile(CaminhoPrograma("trelixconfig.ini")).WriteString("CONSULTACNPJ", "URL", s.url().toString());
    MensagensRoteiro r;
    TfrmPessoas f;
    f.show();
    f.btnIncluir->click();
    QVERIFY(f.Label121->isHidden());  // a natural person is not looked up
    f.dbrgFisica->botoes()->button(1)->click();
    QVERIFY(!f.Label121->isHidden());
    Consulta consulta;
    TfrmConsultaCNPJ::DefineExibicaoTeste(std::ref(consulta));
    f.AbreCadastroCNPJ();
    QVERIFY(consulta.confirmarVisivel);
    QCOMPARE(f.dbedCPF->digitos(), QStringLiteral("11222333000181"));
    QCOMPARE(f.dbedNome->edit()->text(), QStringLiteral("AGROPECUARIA BOA ESPERANCA LTDA"));
    QCOMPARE(f.dbedCEP->digitos(), QStringLiteral("79200000"));
    DigitaNoEdit(f.dbedCEP->edit(), "79200000");
    f.dbedCidade->Define(QString::number(PessoasTeste::kCampoGrande), "CAMPO GRANDE");
    f.imGravar->click();
    QCOMPARE(r.ultimoTexto(), QStringLiteral("Registro inserido com sucesso!"));
    const Row p = Pessoa("AGROPECUARIA BOA ESPERANCA LTDA");
    QCOMPARE(p.str("APELIDO"), QStringLiteral("BOA ESPERANCA"));
    QCOMPARE(p.str("PESSOAFISICAJURIDICA"), QStringLiteral("J"));
    QCOMPARE(p.str("FONE01"), QStringLiteral("6732412000"));
    QCOMPARE(p.str("EMAIL"), QStringLiteral("CONTATO@BOAESPERANCA.COM.BR"));  // the registry's texts are upper case

    // Altered later: the CNPJ is already typed; "Não" to the question looks nothing up.
    Seleciona(f, p.toInt("CODIGO"));
    f.btnAlterar->click();
    Consulta segunda;
    TfrmConsultaCNPJ::DefineExibicaoTeste(std::ref(segunda));
    r.respondeNao();
    f.AbreCadastroCNPJ();
    QVERIFY(segunda.cnpjInicial.isEmpty());
    r.respondeSim();
    segunda.confirmar = false;
    f.AbreCadastroCNPJ();
    QCOMPARE(segunda.cnpjInicial, QStringLiteral("11.222.333/0001-81"));
  }

  // A wrong captcha is said and nothing is confirmed; a new CNPJ clears the result.
  void consultaCnpjRecusada() {
    TestDb t;
    Prepara(t);
    ServidorCnpjTeste s;
    s.empresas.insert("11222333000181", kEmpresa);
    MensagensRoteiro r;
    ConfigConsultaCnpj c;
    c.endereco = s.url();
    TfrmConsultaCNPJ d(nullptr, c);
    d.show();
    QTRY_VERIFY(!d.Image1->pixmap().isNull());
    d.EditCNPJ->setText("11222333000181");
    d.ButBuscar->click();
    QCOMPARE(r.ultimoTexto(), QStringLiteral("É necessário digitar o captcha."));
    d.EditCaptcha->setText("ERRADO");
    d.ButBuscar->click();
    QCOMPARE(r.ultimoTexto(), QStringLiteral("Captcha inválido. Digite os caracteres da imagem."));
    QVERIFY(d.btnConfirmar->isHidden());
    QVERIFY(d.isVisible());
    d.EditCaptcha->setText("AB12C");
    d.ButBuscar->click();
    QVERIFY(!d.btnConfirmar->isHidden());
    QCOMPARE(d.EditRazaoSocial->text(), QStringLiteral("AGROPECUARIA BOA ESPERANCA LTDA"));
    d.EditCNPJ->setFocus();
    QTest::keyClick(d.EditCNPJ, Qt::Key_Backspace);
    QVERIFY(d.btnConfirmar->isHidden());
    QVERIFY(d.EditRazaoSocial->text().isEmpty());
  }

  // What the person takes from the service has no control character; a
  // negative street number, or a redirect that does not say where, is
  // refused with its message and nothing is taken.
  void consultaCnpjRespostaHostil_data() {
    QTest::addColumn<int>("modo");
    QTest::addColumn<QByteArray>("numero");
    QTest::addColumn<QString>("mensagem");
    using M = ServidorCnpjTeste::Modo;
    QTest::newRow("control characters dropped") << int(M::Normal) << QByteArray("\"12\\r\\n\"") << "";
    QTest::newRow("negative street number") << int(M::Normal) << QByteArray("-12")
                                            << "A resposta do serviço de consulta de CNPJ não pôde ser lida: o campo "
                                               "\"numero\" traz um número negativo.";
    QTest::newRow("redirect without a Location")
        << int(M::RedirecionaSemDestino) << QByteArray("12")
        << "O serviço de consulta de CNPJ redirecionou o pedido sem dizer para onde (a resposta não traz o cabeçalho "
           "Location). Verifique o endereço configurado.";
  }
  void consultaCnpjRespostaHostil() {
    QFETCH(int, modo);
    QFETCH(QByteArray, numero);
    QFETCH(QString, mensagem);
    TestDb t;
    Prepara(t);
    ServidorCnpjTeste s;
    s.modo = ServidorCnpjTeste::Modo(modo);
    s.empresas.insert("11222333000181",
                      "{\"cnpj\": \"11222333000181\", \"razao_social\": \"AGRO\\u0000PECUARIA \\u001b<b>X</b>\", "
                      "\"fantasia\": \"BOA\\u0007 ESPERANCA\", \"logradouro\": \"RODOVIA\\u001b[2J BR-262\", \"numero\": " +
                          numero + ", \"complemento\": \"\\tSALA\\u007f 2\", \"bairro\": \"ZONA\\u0000 RURAL\", "
                          "\"cep\": \"79200000\", \"email\": \"a@b.com\", \"telefone\": \"6732412000\"}");
    IniFile(CaminhoPrograma("trelixconfig.ini")).WriteString("CONSULTACNPJ", "URL", s.url().toString());
    MensagensRoteiro r;
    TfrmPessoas f;
    f.show();
    f.btnIncluir->click();
    f.dbrgFisica->botoes()->button(1)->click();
    Consulta consulta;
    TfrmConsultaCNPJ::DefineExibicaoTeste(std::ref(consulta));
    f.AbreCadastroCNPJ();
    QCOMPARE(consulta.confirmarVisivel, mensagem.isEmpty());
    QCOMPARE(r.ultimoTexto(), mensagem);
    if (!mensagem.isEmpty()) {
      QVERIFY(f.dbedNome->edit()->text().isEmpty());
      return;
    }
    QCOMPARE(f.dbedNome->edit()->text(), QStringLiteral("AGROPECUARIA <B>X</B>"));
    QCOMPARE(f.dbedApelido->edit()->text(), QStringLiteral("BOA ESPERANCA"));
    QCOMPARE(f.dbedEndereco->edit()->text(), QStringLiteral("RODOVIA[2J BR-262"));
    QCOMPARE(f.dbedNumero->edit()->text(), QStringLiteral("12"));
    QCOMPARE(f.campo("COMPLEMENTO")->Valor().toString(), QStringLiteral("SALA 2"));
    QCOMPARE(f.dbedBairro->edit()->text(), QStringLiteral("ZONA RURAL"));
  }

  // The searches of the list through its controls.
  void pesquisas() {
    TestDb t;
    Prepara(t);
    PessoasTeste p(Database::main());
    const int vendedor = p.pessoa("VENDEDOR UM", {{"VENDEDOR", 1}, {"FUNCIONARIO", 1}, {"CLIENTE", 0}});
    p.pessoa("ANA SOUZA", {{"IDVENDEDOR", vendedor}, {"CPFCNPJ", "52998224725"}});
    p.pessoa("BRUNO LIMA", {{"FORNECEDOR", 1}, {"CLIENTE", 0}});
    p.pessoa("CARLA DESLIGADA", {{"ATIVO", 0}});
    MensagensRoteiro r;
    TfrmPessoas f;
    f.show();
    QCOMPARE(f.lista()->rowCount(), 3);
    QTest::keyClicks(f.edPesquisa, "souza");
    QCOMPARE(f.lista()->rowCount(), 1);
    f.edPesquisa->clear();
    f.rgTipo->button(int(TipoPesquisaPessoa::Vendedor))->click();
    QCOMPARE(f.lista()->rowCount(), 1);
    f.rgTipo->button(int(TipoPesquisaPessoa::Tudo))->click();
    f.rgPessoas->button(int(FiltroPapel::Fornecedores))->click();
    QCOMPARE(f.lista()->rowCount(), 1);
    f.rgPessoas->button(int(FiltroPapel::Todos))->click();
    f.ExibirDesativados1->trigger();
    QCOMPARE(f.lista()->rowCount(), 1);
    f.ExibirAtivos1->trigger();
    f.dblcVendedorFrente->defineChave(vendedor);
    emit f.dblcVendedorFrente->activated(f.dblcVendedorFrente->currentIndex());
    QCOMPARE(f.lista()->rowCount(), 1);
    // The detail box of the row clicked.
    emit f.dbgConsulta->clicked(f.lista()->index(0, 1));
    QVERIFY(f.ListBox1->item(0)->text().startsWith("Observação: "));
    QVERIFY(r.exibidas.isEmpty());
  }

  // A text no city holds gets the answer the name kind gives it: no rows and
  // no message, however long, and whatever its upper case would be.
  void cidadeComoOutrosTipos_data() {
    QTest::addColumn<QString>("texto");
    QTest::newRow("61 characters") << QString(61, QLatin1Char('A'));
    QTest::newRow("40,000 characters") << QString(40000, QLatin1Char('B'));
    QTest::newRow("y with diaeresis") << QStringLiteral("ÿ");
    QTest::newRow("micro sign") << QStringLiteral("µ");
  }
  void cidadeComoOutrosTipos() {
    QFETCH(QString, texto);
    TestDb t;
    Prepara(t);
    PessoasTeste(Database::main()).pessoa("FULANO DE TAL");
    MensagensRoteiro r;
    TfrmPessoas f;
    f.show();
    QCOMPARE(f.lista()->rowCount(), 1);
    QList<QStringList> respostas;
    for (TipoPesquisaPessoa tipo : {TipoPesquisaPessoa::Cidade, TipoPesquisaPessoa::Nome}) {
      f.edPesquisa->clear();
      f.rgTipo->button(int(tipo))->click();
      r.exibidas.clear();
      f.edPesquisa->setText(texto);
      f.Pesquisa();
      QStringList resposta{QString::number(f.lista()->rowCount())};
      for (const auto& m : r.exibidas) resposta << m.texto;
      respostas << resposta;
    }
    QCOMPARE(respostas[0], respostas[1]);
    QCOMPARE(respostas[0], QStringList{QStringLiteral("0")});
  }

  // A title click orders the list and is remembered; a row limit takes the
  // first rows of that order.
  void ordemLembrada() {
    TestDb t;
    Prepara(t);
    Database::main().execute("UPDATE CONFIG SET PESSOA_QUANTIDADE_PESQUISA = 2");
    PessoasTeste p(Database::main());
    for (const char* n : {"ZULMIRA", "ÉRICA", "BEATRIZ", "ANTÔNIO"}) p.pessoa(QString::fromUtf8(n));
    IniFile ini(CaminhoPrograma("trelixconfig.ini"));
    ini.WriteString("PESSOAS", "ORDEM", "CODIGO");
    MensagensRoteiro r;
    {
      TfrmPessoas f;
      f.show();
      QCOMPARE(f.lista()->rowCount(), 2);
      QCOMPARE(f.LinhasEmOrdem()[0].str("NOME"), QStringLiteral("ZULMIRA"));
      f.dbgConsulta->horizontalHeader()->sectionClicked(1);
      QCOMPARE(ini.ReadString("PESSOAS", "ORDEM", ""), QStringLiteral("NOME"));
      QStringList nomes;
      for (const Row& l : f.LinhasEmOrdem()) nomes << l.str("NOME");
      QCOMPARE(nomes, (QStringList{"ANTÔNIO", "BEATRIZ"}));
    }
    Database::main().execute("UPDATE CONFIG SET PESSOA_QUANTIDADE_PESQUISA = 0");
    TfrmPessoas f;
    f.show();
    QStringList nomes;
    for (const Row& l : f.LinhasEmOrdem()) nomes << l.str("NOME");
    QCOMPARE(nomes, (QStringList{"ANTÔNIO", "BEATRIZ", "ÉRICA", "ZULMIRA"}));
    // A hand-edited order that names no column of the list orders by code.
    ini.WriteString("PESSOAS", "ORDEM", "CPFCNPJ; DROP TABLE PESSOAS");
    TfrmPessoas g;
    g.show();
    QCOMPARE(g.LinhasEmOrdem().first().str("NOME"), QStringLiteral("ZULMIRA"));
    QVERIFY(r.exibidas.isEmpty());
  }

  // The list, the details and the person's reports, each under PESSOAS.
  void relatorios() {
    TestDb t;
    Prepara(t);
    InstalaModelosRelatorio(PastaPrograma());
    const int id = PessoasTeste(Database::main()).pessoa("COM RELATORIO");
    MensagensRoteiro r;
    TfrmPessoas f;
    f.show();
    f.btnImprimir->click();
    QCOMPARE(Relatorio().frxdsRelatorio.UserName(), QStringLiteral("PESSOAS"));
    QVERIFY(Relatorio().UltimoModelo().endsWith("/pessoas.fr3"));
    // The list's template may print any column of the person or its city.
    for (const char* coluna : {"CPFCNPJ", "RGIE", "EMAIL", "RESTRICAOMOTIVO", "CIDADE_1", "CEP_1"})
      QVERIFY2(Relatorio().frxdsRelatorio.Linhas().first().has(coluna), coluna);
    Seleciona(f, id);
    f.btnInformacao->click();
    QVERIFY(Relatorio().UltimoModelo().endsWith("/detalhe_pessoas.fr3"));
    QCOMPARE(Relatorio().frxdsRelatorio.Linhas().first().str("NOME"), QStringLiteral("COM RELATORIO"));
    for (const char* modelo : {"listadebitos", "listadebitosquitados", "extratodetalhadocliente", "vendas_pessoas"}) {
      f.pmRelatorios->findChild<QAction*>(modelo)->trigger();
      QVERIFY2(Relatorio().UltimoModelo().endsWith(QString("/%1.fr3").arg(modelo)), modelo);
      QCOMPARE(Relatorio().Variavel("IDPESSOAS").toInt(), id);
    }
    f.pmRelatorios->findChild<QAction*>("medicoes_servico")->trigger();
    QVERIFY(Relatorio().UltimoModelo().endsWith("/medicoes_servico.fr3"));
    QCOMPARE(Relatorio().Variavel("IDPESSOAS").toInt(), id);
    for (const auto& m : r.exibidas) QVERIFY2(m.tipo != ERR_OTHER, qPrintable(m.texto + " " + m.detalhe));
  }
};

QTEST_MAIN(TstTfrmPessoas)
#include "tst_tfrmpessoas.moc"
