// From the users registry to the herd: an administrator creates a user for
// an employee with the herd registries' rights but deletion, and special
// permission 76 but not 78; logged in as him, the herd windows show exactly
// those buttons and ask exactly those permissions. His clone logs in only
// once its login and password are changed.
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include "ambienteboi.h"
#include "registrosrebanho.h"
#include "cattle/cadastros/tfrmboicategoria.h"
#include "cattle/cadastros/tfrmboiinvernada.h"
#include "cattle/cadastros/tfrmboireferencias.h"
#include "cattle/cattle.h"
#include "cattle/consulta/tfrmconsultaboi.h"
#include "cattle/lancamento/tfrmboilancamento.h"
#include "cattle/transferencia/tfrmdevolucaoboi.h"
#include "cattle/transferencia/tfrmdevolucaoinvernada.h"
#include "core/dados/sessao.h"
#include "core/dados/usuarios.h"
#include "core/login/login.h"
#include "core/login/tfrmlogin.h"
#include "core/main/tfrmmaster.h"
#include "core/permissoes.h"
#include "registries/usuarios/buscapessoa.h"
#include "registries/usuarios/gradedireitos.h"
#include "registries/usuarios/tfrmusuarios.h"
#include "testsupport/mensagensroteiro.h"
#include "testsupport/sessaoteste.h"

namespace {

// Logs in as the second run would: the login's check, then the session.
bool Entra(const QString& usuario, const QString& senha) {
  const ResultadoLogin r = ConfereLogin(usuario, senha);
  if (r.acao == ResultadoLogin::Acao::Recusado) return false;
  DefineUsuarioSessao(r.usuario->toInt(QStringLiteral("CODIGO")), r.usuario);
  return true;
}

void Digita(QLineEdit* e, const QString& texto) {
  e->clear();
  QTest::keyClicks(e, texto);
}

QLineEdit* Edit(const TfrmUsuarios& f, const char* coluna) {
  return qobject_cast<QLineEdit*>(f.campo(QLatin1String(coluna))->foco());
}

// The buttons a registry window shows, as letters: I A D R T.
QString Botoes(TfrmCadastroBase& f) {
  QString r;
  const QList<QPair<QChar, QToolButton*>> b = {{'I', f.btnIncluir}, {'A', f.btnAlterar}, {'D', f.btnDelete},
                                               {'R', f.btnImprimir}, {'T', f.btnInformacao}};
  for (const auto& [letra, botao] : b)
    if (!botao->isHidden()) r += letra;
  return r;
}

// Closes the next modal window and tells its class.
void FechaProximaModal(QString* classe) {
  QTimer::singleShot(0, [classe] {
    if (QWidget* w = QApplication::activeModalWidget()) {
      *classe = QString::fromLatin1(w->metaObject()->className());
      w->close();
    }
  });
}

}  // namespace

class TstDireitosRebanho : public QObject {
  Q_OBJECT

  std::unique_ptr<AmbienteBoi> amb_;
  FazendaTeste::Grupo g_{};
  int vaqueiro_ = 0;

 private slots:
  void initTestCase() {
    amb_ = std::make_unique<AmbienteBoi>();
    frmLogin = new TfrmLogin;
    Entra("ADMIN", "ADMIN");
    RegistraFormulariosGado();
    g_ = amb_->fazenda.grupoPadrao();
    amb_->fazenda.lanca("IN", 20, g_.invernada, g_.categoria, g_.raca, g_.status, QDate::currentDate());
    const int pessoa = CriaPessoa(Database::main(), "JOAO VAQUEIRO");
    Database::main().execute("UPDATE PESSOAS SET FUNCIONARIO = 1 WHERE CODIGO = :C", {{"C", pessoa}});

    // The administrator creates the user through the registry.
    MensagensRoteiro r;
    TfrmUsuarios f;
    f.show();
    f.pnBuscaPessoa->DefineAtraso(0);
    f.btnIncluir->click();
    Digita(Edit(f, "USUARIO"), "VAQUEIRO");
    Digita(f.campoPessoa->editNome(), "VAQUEIRO");
    QTest::keyClick(f.campoPessoa->editNome(), Qt::Key_F2);
    f.pnBuscaPessoa->btnConfirmar->click();
    QCOMPARE(f.campoPessoa->editCodigo()->text(), QString::number(pessoa));
    Digita(Edit(f, "SENHA"), "boi");
    qobject_cast<QCheckBox*>(f.campo("PERMITESEMSENHA")->controle())->setChecked(true);
    // Nothing anywhere, then the herd registries (11, the first row) but deletion.
    for (QCheckBox* c : f.gradeDireitos->titulos) c->click();
    ModeloDireitos* m = f.gradeDireitos->modelo();
    QCOMPARE(m->linhas().first().cadastro, 11);
    for (int direito : {0, 1, 3, 4, 5}) f.gradeDireitos->Alterna(m->index(0, ModeloDireitos::kPrimeiroDireito + direito));
    f.cbPermissao->setCurrentIndex(76);
    f.BitBtn5->click();
    f.imGravar->click();
    QCOMPARE(r.ultimoTexto(), QStringLiteral("Registro inserido com sucesso!"));
    vaqueiro_ = Database::main().scalar("SELECT CODIGO FROM USUARIOS WHERE USUARIO = 'VAQUEIRO'").toInt();
    QVERIFY(vaqueiro_ > 1);
  }
  void init() {
    QVERIFY(Entra("VAQUEIRO", "BOI"));
    QCOMPARE(SessaoAtual().usuario, vaqueiro_);
  }

  // Every herd registry shows the buttons of registry 11 but deletion; the
  // users registry, whose rights he lacks, shows none.
  void botoes_data() {
    QTest::addColumn<QString>("janela");
    QTest::addColumn<QString>("visiveis");
    for (const RegistroRebanho& j : RegistrosRebanho()) QTest::newRow(j.tipo) << QString::fromLatin1(j.tipo) << "IART";
    QTest::newRow("users") << "usuarios" << "";
  }
  void botoes() {
    QFETCH(QString, janela);
    QFETCH(QString, visiveis);
    MensagensRoteiro r;
    std::unique_ptr<TfrmCadastroBase> f;
    if (janela == "usuarios")
      f = std::make_unique<TfrmUsuarios>();
    else
      f = RegistroRebanhoDo(janela).abre();
    f->show();
    QCOMPARE(Botoes(*f), visiveis);
    QVERIFY(r.exibidas.isEmpty());
  }

  // Permission 76 is his without a prompt: the transfer picker opens the
  // transfer, and the main window's item opens the movement entry.
  void permissao76() {
    MensagensRoteiro r;
    TfrmDevolucaoBoi p(nullptr, TipoTransferencia::Invernada);
    p.IDInvernada = g_.invernada;
    p.show();
    QString aberta;
    FechaProximaModal(&aberta);
    p.btnConfirma->click();
    QCOMPARE(aberta, QStringLiteral("TfrmDevolucaoInvernada"));
    TfrmMaster master(frmLogin);
    FechaProximaModal(&aberta);
    master.Item(QStringLiteral("ALanamentos1"))->trigger();
    QCOMPARE(aberta, QStringLiteral("TfrmBoiLancamento"));
    for (const auto& m : r.exibidas) QVERIFY(m.tipo != MSG_PASSWORD);
  }

  // Permission 78 is not: deleting a movement asks for a password, and his
  // own name and password are refused.
  void permissao78() {
    MensagensRoteiro r;
    r.digita(QStringLiteral("BOI"), QStringLiteral("VAQUEIRO"));
    TfrmConsultaBoi t;
    t.show();
    t.btnPesquisar->click();
    QVERIFY(t.fdqPesquisa->rowCount() > 0);
    const int antes = Database::main().scalar("SELECT COUNT(*) FROM BOI_LANCAMENTO").toInt();
    t.btnDelete->click();
    QCOMPARE(r.exibidas.first().tipo, MSG_PASSWORD);
    QCOMPARE(r.ultimoTexto(), QStringLiteral("Não foi possível enviar a solicitação!"));
    QCOMPARE(r.ultimoDetalhe(), QStringLiteral("Esse usuário não tem permissão para isso"));
    QCOMPARE(Database::main().scalar("SELECT COUNT(*) FROM BOI_LANCAMENTO").toInt(), antes);
  }

  // Permission 0 stands for every number.
  void permissao0ConcedeTodas() {
    Database::main().execute("INSERT INTO USUARIOS_ESPECIAIS (IDUSUARIOS, IDCONFIGESPECIAL, PERMITE, DESCRICAO) "
                             "VALUES (:U, 0, 1, '00 - Permissão para Tudo')", {{"U", vaqueiro_}});
    MensagensRoteiro r;
    for (int n : {34, 35, 73, 74, 75, 76, 77, 78}) QVERIFY2(VerificaPermissaoEspecial(n), qPrintable(QString::number(n)));
    QVERIFY(r.exibidas.isEmpty());
    Database::main().execute("DELETE FROM USUARIOS_ESPECIAIS WHERE IDUSUARIOS = :U AND IDCONFIGESPECIAL = 0",
                             {{"U", vaqueiro_}});
  }

  // The administrator clones him: the clone is off, so his login still opens
  // him; once saved with a login and a password of its own the clone logs in,
  // with the source's permissions and the rights offered by the template.
  void clone() {
    QVERIFY(Entra("ADMIN", "ADMIN"));
    MensagensRoteiro r;
    TfrmUsuarios f;
    f.show();
    f.btnClonar->click();
    QCOMPARE(r.exibidas.last().tipo, INF_OK);
    QVERIFY(Entra("VAQUEIRO", "BOI"));
    QCOMPARE(SessaoAtual().usuario, vaqueiro_);

    QVERIFY(Entra("ADMIN", "ADMIN"));
    f.ExibirDesativados1->trigger();
    f.btnAlterar->click();
    const int clone = f.editor().chave().toInt();
    QVERIFY(clone != vaqueiro_);
    Digita(Edit(f, "USUARIO"), "PEAO");
    Digita(Edit(f, "SENHA"), "capim");
    f.imGravar->click();
    QCOMPARE(r.ultimoTexto(), QStringLiteral("Registro alterado com sucesso!"));
    QVERIFY(!Entra("PEAO", "BOI"));
    QVERIFY(Entra("PEAO", "CAPIM"));
    QCOMPARE(SessaoAtual().usuario, clone);
    r.exibidas.clear();
    QVERIFY(VerificaPermissaoEspecial(76));
    QVERIFY(r.exibidas.isEmpty());
    TfrmBoiPasto pasto;
    pasto.show();
    QCOMPARE(Botoes(pasto), QStringLiteral("IADRT"));
  }
};

QTEST_MAIN(TstDireitosRebanho)
#include "tst_direitosrebanho.moc"
