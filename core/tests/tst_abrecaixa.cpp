// The cash opening: the change typed, the register opened once, the receipt
// printed by the company's configuration, and the main window showing the
// register, from the form alone and from the login's cash route.
#include <QLineEdit>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "core/dados/caixa.h"
#include "core/dados/datamodules.h"
#include "core/dados/sessao.h"
#include "core/dados/usuarios.h"
#include "core/dmconnection.h"
#include "core/encerramento.h"
#include "core/login/tfrmlogin.h"
#include "core/main/tfrmmaster.h"
#include "core/relatorios/caixa/tfrmabrecaixa.h"
#include "core/relatorios/relatorio.h"
#include "testsupport/mensagensroteiro.h"
#include "testsupport/modelosrelatorio.h"
#include "testsupport/principalaberta.h"
#include "testsupport/sessaoteste.h"
#include "testsupport/testdb.h"
#include "testsupport/textopdf.h"

namespace {

// A started program with the templates in place and a cash operator CAIXA
// (with a person, or without one) who has no register.
struct Operador {
  TestDb banco;
  SessaoTeste sessao{banco};
  Database& db = Database::main();
  int codigo = 0;
  Row linha;

  explicit Operador(bool comPessoa = true, bool modelos = true) {
    if (modelos) InstalaModelosRelatorio(sessao.pasta());
    QFile::remove(pdf());
    Relatorio().DefineSaidaPdfTeste(pdf());
    Params colunas{{QStringLiteral("OPERADORCAIXA"), 1}};
    if (comPessoa) colunas.insert(QStringLiteral("IDPESSOA"), CriaPessoa(db, QStringLiteral("JOSÉ DO CAIXA")));
    codigo = CriaUsuario(db, QStringLiteral("CAIXA"), QStringLiteral("123"), colunas);
    linha = *UsuarioAtivo(db, QStringLiteral("CAIXA"));
  }
  ~Operador() { Relatorio().DefineSaidaPdfTeste(QString()); }
  QString pdf() const { return sessao.pasta() + QStringLiteral("/saida.pdf"); }
  void configuraImpressao(int direto, int pede) {
    db.execute(QStringLiteral("UPDATE CONFIG SET FIN_ABERTURACXDIRETO = :D, FIN_ABERTURACXPEDEIMPRE = :P WHERE IDEMPRESA = 0"),
               {{QStringLiteral("D"), direto}, {QStringLiteral("P"), pede}});
  }
  QList<Row> caixas() { return db.select(QStringLiteral("SELECT * FROM CAIXAMOVIMENTO WHERE IDCAIXA = :U"), {{"U", codigo}}); }
};

// The main window, checked while its loop runs.
void PrincipalVisivel() { QVERIFY(frmMaster && frmMaster->isVisible()); }

QStringList Textos(const MensagensRoteiro& r) {
  QStringList t;
  for (const MensagemExibida& m : r.exibidas) t << m.texto;
  return t;
}

// Types the change and clicks "&Abrir".
void abre(TfrmAbreCaixa& f, const QString& troco) {
  f.edTroco->setText(troco);
  f.sbAbreCaixa->click();
}

}  // namespace

class TstAbreCaixa : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QApplication::setApplicationName(QStringLiteral("Riruviza ro Derororud")); }

  // What is stored and shown for the change typed; a refused change stores
  // nothing and keeps the form open.
  void troco_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("armazenado");  // TROCOINICIAL; empty when refused
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("thousands dot, one decimal") << "1.234,5" << "1234.5000" << "Caixa aberto com sucesso!";
    QTest::newRow("empty") << "" << "0.0000" << "Caixa aberto com sucesso!";
    QTest::newRow("dot as decimal point") << "12.50" << "" << "Valor do troco inválido!";
    QTest::newRow("negative") << "-1,00" << "" << "O troco inicial não pode ser negativo!";
  }
  void troco() {
    QFETCH(QString, texto);
    QFETCH(QString, armazenado);
    QFETCH(QString, mensagem);
    Operador op;
    TfrmAbreCaixa f(frmLogin, op.linha);
    f.show();
    MensagensRoteiro r;
    PrincipalAberta principal(PrincipalVisivel);
    abre(f, texto);
    QCOMPARE(r.exibidas.first().texto, mensagem);
    const QList<Row> caixas = op.caixas();
    if (armazenado.isEmpty()) {
      QCOMPARE(r.exibidas.first().tipo, ERR_OTHER);
      QVERIFY(!r.exibidas.first().detalhe.isEmpty());
      QVERIFY(caixas.isEmpty());
      QVERIFY(f.isVisible());
      QVERIFY(!frmMaster);
      QCOMPARE(principal.vezes(), 0);
      QCOMPARE(f.edTroco->text(), texto);
      return;
    }
    QCOMPARE(caixas.size(), 1);
    QCOMPARE(caixas.first().money(QStringLiteral("TROCOINICIAL")).toSql(), armazenado);
    const QString exibido = caixas.first().money(QStringLiteral("TROCOINICIAL")).toBr(2, true);
    QCOMPARE(f.edTroco->text(), exibido);
    QCOMPARE(f.result(), int(QDialog::Accepted));
    QCOMPARE(principal.vezes(), 1);
    QCOMPARE(frmMaster->lb4->text(), QStringLiteral("Troco: R$") + exibido);
  }

  // Leaving the change rewrites an amount with its cents; other text stays.
  void saidaDoTroco_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("depois");
    QTest::newRow("amount") << "1.234,5" << "1.234,50";
    QTest::newRow("whole") << "7" << "7,00";
    QTest::newRow("not an amount") << "12.50" << "12.50";
  }
  void saidaDoTroco() {
    QFETCH(QString, texto);
    QFETCH(QString, depois);
    Operador op;
    TfrmAbreCaixa f(frmLogin, op.linha);
    f.show();
    QApplication::setActiveWindow(&f);
    f.edTroco->setFocus();
    f.edTroco->setText(texto);
    f.sbSair->setFocus();  // the change loses the focus
    QCOMPARE(f.edTroco->text(), depois);
    QVERIFY(op.caixas().isEmpty());
  }

  // The receipt by FIN_ABERTURACXDIRETO and FIN_ABERTURACXPEDEIMPRE: preview,
  // printed at once, or asked first; the main window opens in every case.
  void impressao_data() {
    QTest::addColumn<int>("direto");
    QTest::addColumn<int>("pede");
    QTest::addColumn<bool>("sim");
    QTest::addColumn<bool>("pergunta");
    QTest::addColumn<int>("acao");
    const int nenhuma = int(TfrxRelatorio::Acao::Nenhuma);
    const int previa = int(TfrxRelatorio::Acao::Visualizacao);
    const int direta = int(TfrxRelatorio::Acao::ImpressaoDireta);
    QTest::newRow("preview") << 0 << 0 << false << false << previa;
    QTest::newRow("asking without direct printing") << 0 << 1 << false << false << previa;
    QTest::newRow("direct") << 1 << 0 << false << false << direta;
    QTest::newRow("asked, yes") << 1 << 1 << true << true << direta;
    QTest::newRow("asked, no") << 1 << 1 << false << true << nenhuma;
  }
  void impressao() {
    QFETCH(int, direto);
    QFETCH(int, pede);
    QFETCH(bool, sim);
    QFETCH(bool, pergunta);
    QFETCH(int, acao);
    Operador op;
    op.configuraImpressao(direto, pede);
    TfrmAbreCaixa f(frmLogin, op.linha);
    MensagensRoteiro r;
    dmConnection->prmRelatorio = QStringLiteral("nenhum");
    Relatorio().ShowReport();  // no action left behind by an earlier case
    r.exibidas.clear();
    f.show();
    r.respondeFechar();  // "Caixa aberto com sucesso!"
    if (sim) r.respondeSim();
    PrincipalAberta principal(PrincipalVisivel);
    abre(f, QStringLiteral("10"));
    QCOMPARE(Textos(r).contains(QStringLiteral("Deseja imprimir?")), pergunta);
    QCOMPARE(int(Relatorio().UltimaAcao()), acao);
    QCOMPARE(QFile::exists(op.pdf()), acao != int(TfrxRelatorio::Acao::Nenhuma));
    QVERIFY(!dmConnection->PerguntaRel.Ativo);
    QCOMPARE(principal.vezes(), 1);
  }

  // The receipt names the company (its phone written as people write it),
  // the register, the operator and the change.
  void recibo() {
    TRELIX_REQUER_PDFTOTEXT();
    Operador op;
    op.db.execute(QStringLiteral("UPDATE EMPRESA SET FANTASIA = 'FAZENDA SANTA RITA', FONE = '6733211234'"));
    TfrmAbreCaixa f(frmLogin, op.linha);
    MensagensRoteiro r;
    PrincipalAberta principal;
    f.show();
    abre(f, QStringLiteral("1.500,5"));
    const int id = op.caixas().first().toInt(QStringLiteral("ID"));
    const QString texto = TextoPdf(op.pdf());
    for (const QString& esperado : {QStringLiteral("FAZENDA SANTA RITA"), QStringLiteral("COMPROVANTE DE CAIXA"),
                                    QStringLiteral("Abertura de Caixa"), QStringLiteral("ABERTURA DE CAIXA Nº%1").arg(id),
                                    QStringLiteral("R$ 1.500,50"), QStringLiteral("CAIXA"),
                                    QStringLiteral("Fone: (67) 3321-1234"),
                                    QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))})
      QVERIFY2(texto.contains(esperado), qPrintable(esperado + QStringLiteral(" not in:\n") + texto));
  }

  // Another computer opened the user's register while the form was open.
  void abertoEmOutroComputador() {
    Operador op;
    TfrmAbreCaixa f(frmLogin, op.linha);
    f.show();
    auto outra = op.banco.conecta(QStringLiteral("outra"));
    const auto ja = AbreCaixaDoOperador(*outra, op.codigo, op.linha.value(QStringLiteral("IDPESSOA")), Money(),
                                        QDateTime::currentDateTime());
    MensagensRoteiro r;
    abre(f, QStringLiteral("5"));
    QCOMPARE(r.exibidas.size(), 1);
    QCOMPARE(r.exibidas.first().tipo, ERR_OTHER);
    QCOMPARE(r.exibidas.first().texto, QStringLiteral("Você demorou em abrir esse caixa e ele foi aberto em outro "
                                                      "computador. Temos alguém apressadinho por ai!"));
    QVERIFY(TerminacaoSolicitada());
    QCOMPARE(op.caixas().size(), 1);
    QCOMPARE(op.caixas().first().toInt(QStringLiteral("ID")), ja.caixa.toInt(QStringLiteral("ID")));
    QVERIFY(!frmMaster);
  }

  // Enter again while the first opening is still showing its message opens nothing more.
  void enterDuasVezes() {
    Operador op;
    TfrmAbreCaixa f(frmLogin, op.linha);
    f.show();
    QApplication::setActiveWindow(&f);
    f.edTroco->setFocus();
    struct Insistente : MensagensRoteiro {
      TfrmAbreCaixa* f = nullptr;
      RespostaMensagem responde(const MensagemExibida& m) override {
        if (m.texto == QLatin1String("Caixa aberto com sucesso!")) QTest::keyClick(f->edTroco, Qt::Key_Return);
        return MensagensRoteiro::responde(m);
      }
    } r;
    r.f = &f;
    PrincipalAberta principal(PrincipalVisivel);
    f.edTroco->setText(QStringLiteral("20"));
    QTest::keyClick(f.edTroco, Qt::Key_Return);
    QCOMPARE(op.caixas().size(), 1);
    QVERIFY(!TerminacaoSolicitada());
    QCOMPARE(principal.vezes(), 1);
    QCOMPARE(Textos(r).count(QStringLiteral("Caixa aberto com sucesso!")), 1);
  }

  // A receipt that cannot be printed is reported; the register stays open and
  // the main window opens with it.
  void reciboSemModelo() {
    Operador op(true, false);
    TfrmAbreCaixa f(frmLogin, op.linha);
    MensagensRoteiro r;
    PrincipalAberta principal(PrincipalVisivel);
    f.show();
    abre(f, QStringLiteral("5"));
    QCOMPARE(Textos(r).mid(0, 2), QStringList({QStringLiteral("Caixa aberto com sucesso!"),
                                                QStringLiteral("Arquivo de relatório não encontrado!")}));
    QCOMPARE(op.caixas().size(), 1);
    QCOMPARE(principal.vezes(), 1);
    QCOMPARE(frmMaster->IDCaixa, op.caixas().first().toInt(QStringLiteral("ID")));
  }

  void sair() {
    Operador op;
    TfrmAbreCaixa f(frmLogin, op.linha);
    f.show();
    f.edTroco->setText(QStringLiteral("50"));
    f.sbSair->click();
    QVERIFY(!f.isVisible());
    QCOMPARE(f.result(), int(QDialog::Rejected));
    QVERIFY(op.caixas().isEmpty());
    QVERIFY(!frmMaster);
  }

  // The login's cash route, with an operator with and without a person: the
  // form opens, the register is opened, and the main window shows it with
  // the real register number; the next login finds it open.
  void pelaEntrada_data() {
    QTest::addColumn<bool>("comPessoa");
    QTest::newRow("with a person") << true;
    QTest::newRow("without a person") << false;
  }
  void pelaEntrada() {
    QFETCH(bool, comPessoa);
    Operador op(comPessoa);
    RegistraAberturaCaixa();
    MensagensRoteiro r;
    PrincipalAberta principal(PrincipalVisivel);
    bool viuFormulario = false;
    QTimer::singleShot(0, [&] {
      auto* f = qobject_cast<TfrmAbreCaixa*>(QApplication::activeModalWidget());
      viuFormulario = f;
      if (f) abre(*f, QStringLiteral("150,5"));
    });
    frmLogin->edLogin->setText(QStringLiteral("CAIXA"));
    frmLogin->edPassword->setText(QStringLiteral("123"));
    frmLogin->imLoginClick();
    QVERIFY(viuFormulario);
    QCOMPARE(r.exibidas.first().texto,
             QStringLiteral("O Usuário CAIXA é operador de caixa e não possui um caixa aberto. Abra um caixa!"));
    QCOMPARE(op.caixas().size(), 1);
    const Row caixa = op.caixas().first();
    QCOMPARE(principal.vezes(), 1);
    QCOMPARE(SessaoAtual().usuario, op.codigo);
    QCOMPARE(frmMaster->IDCaixa, caixa.toInt(QStringLiteral("ID")));
    QCOMPARE(frmMaster->lb1->text(), QStringLiteral("Caixa N.: %1").arg(caixa.toInt(QStringLiteral("ID"))));
    QCOMPARE(frmMaster->lb2->text(), QStringLiteral("Operador: CAIXA"));
    QCOMPARE(frmMaster->lb4->text(), QStringLiteral("Troco: R$150,50"));
    QVERIFY(QFile::exists(op.pdf()));

    delete frmMaster;
    r.exibidas.clear();
    frmLogin->imLoginClick();
    QCOMPARE(r.exibidas.first().texto, QStringLiteral("O Usuário CAIXA já possui um caixa aberto!"));
    QCOMPARE(principal.vezes(), 2);
    QCOMPARE(frmMaster->IDCaixa, caixa.toInt(QStringLiteral("ID")));
  }
};

QTEST_MAIN(TstAbreCaixa)
#include "tst_abrecaixa.moc"
