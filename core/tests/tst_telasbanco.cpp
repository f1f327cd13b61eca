// The database configuration forms through their real windows: the access
// code, the entry list with its entry numbers, adding and changing entries,
// the station's second database, the point-of-sale type, and a company added
// from the login that the login then enters.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>

#include "core/configuracao/tfrmbanco.h"
#include "core/configuracao/tfrmbancoempresas.h"
#include "core/configuracao/tfrmconfigpaf.h"
#include "core/dados/configbanco.h"
#include "core/login/tfrmlogin.h"
#include "core/main/tfrmmaster.h"
#include "testsupport/arquivos.h"
#include "testsupport/mensagensroteiro.h"
#include "testsupport/principalaberta.h"
#include "testsupport/sessaoteste.h"
#include "testsupport/testdb.h"

namespace {

QByteArray arquivo() { return LeArquivo(ArquivoConfiguracao()); }

QString chave(const QString& secao, const QString& nome) {
  return IniFile(ArquivoConfiguracao()).ReadString(secao, nome, QStringLiteral("?"));
}

// Works the modal window of type Janela that the next statement opens; a
// window the work left open is closed, so that abriu() is true only for a
// window that opened and was closed by the work.
template <class Janela>
class NaJanela {
 public:
  explicit NaJanela(std::function<void(Janela&)> f) {
    QTimer::singleShot(0, [this, f = std::move(f)] {
      auto* j = qobject_cast<Janela*>(QApplication::activeModalWidget());
      if (!j) return;
      f(*j);
      abriu_ = !j->isVisible();
      if (j->isVisible()) j->reject();
    });
  }
  bool abriu() const { return abriu_; }

 private:
  bool abriu_ = false;
};

void preenche(TfrmBancoEmpresas& f, const QString& nome, const QString& ip, const QString& caminho,
              const QString& usuario = QStringLiteral("SYSDBA"), const QString& senha = QStringLiteral("masterkey")) {
  f.edNome->setText(nome);
  f.edIPServer->setText(ip);
  f.edPath->setText(caminho);
  f.edUserBD->setText(usuario);
  f.edPasswordBD->setText(senha);
}

// The configuration form shown, its access code typed.
struct Configuracao {
  TestDb banco;
  SessaoTeste sessao;
  TfrmBanco f{nullptr};
  explicit Configuracao(const QList<int>& entradas = {0}) : sessao(banco, entradas) {
    f.Exibe();
    f.edPassConfigBD->setText(QStringLiteral("MOLDARINE"));
    f.btAcessarConfig->click();
  }
  QList<int> numeros() const {
    QList<int> r;
    for (int i = 0; i < f.cbEmpresas->count(); ++i) r << f.cbEmpresas->itemData(i).toInt();
    return r;
  }
};

}  // namespace

class TstTelasBanco : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QApplication::setApplicationName(QStringLiteral("Riruviza ro Derororud")); }

  // The code is compared exactly, by its button and by Enter in it; a wrong
  // one keeps the focus in the code, and every opening asks again.
  void codigoAcesso_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("porEnter");
    QTest::addColumn<bool>("liberado");
    QTest::newRow("the code, button") << "MOLDARINE" << false << true;
    QTest::newRow("the code, Enter") << "MOLDARINE" << true << true;
    QTest::newRow("lower case") << "moldarine" << false << false;
    QTest::newRow("lower case, Enter") << "moldarine" << true << false;
    QTest::newRow("trailing blank") << "MOLDARINE " << false << false;
    QTest::newRow("shorter") << "MOLDARIN" << true << false;
    QTest::newRow("empty") << "" << false << false;
  }
  void codigoAcesso() {
    QFETCH(QString, codigo);
    QFETCH(bool, porEnter);
    QFETCH(bool, liberado);
    TestDb banco;
    SessaoTeste sessao(banco);
    TfrmBanco f(nullptr);
    MensagensRoteiro r;
    f.Exibe();
    QApplication::setActiveWindow(&f);
    QVERIFY(!f.AcessoLiberado());
    QCOMPARE(f.pnPrincipal->currentWidget(), f.pnLoginConfig);
    f.edPassConfigBD->setFocus();
    QTest::keyClicks(f.edPassConfigBD, codigo);
    if (porEnter)
      QTest::keyClick(f.edPassConfigBD, Qt::Key_Return);
    else
      f.btAcessarConfig->click();
    QCOMPARE(f.AcessoLiberado(), liberado);
    QVERIFY(r.exibidas.isEmpty());  // a wrong code is not reported
    if (!liberado) QCOMPARE(QApplication::focusWidget(), f.edPassConfigBD);
    f.close();
    f.Exibe();
    QVERIFY(!f.AcessoLiberado());
    QVERIFY(f.edPassConfigBD->text().isEmpty());
    QTest::keyClick(f.edPassConfigBD, Qt::Key_Escape);
    QVERIFY(!f.isVisible());
  }

  // Entries 0, 2 and 5: the list carries their numbers, changing the second
  // line changes entry 2, and a new entry fills the gap at 1.
  void entradasComLacuna() {
    Configuracao c({0, 2, 5});
    QCOMPARE(c.numeros(), QList<int>({0, 2, 5}));
    QCOMPARE(c.f.cbEmpresas->itemText(1), QStringLiteral("EMPRESA 2"));
    c.f.cbEmpresas->setCurrentIndex(1);
    MensagensRoteiro r;
    QString nomeLido;
    NaJanela<TfrmBancoEmpresas> alterar([&](TfrmBancoEmpresas& e) {
      nomeLido = e.edNome->text();
      e.edNome->setText(QStringLiteral("RETIRO DO MEIO"));
      e.imGravar->click();
    });
    c.f.BitBtn1->click();
    QVERIFY(alterar.abriu());
    QCOMPARE(nomeLido, QStringLiteral("EMPRESA 2"));
    QCOMPARE(chave(QStringLiteral("BANCO_DADOS2"), QStringLiteral("EMPRESA")), QStringLiteral("RETIRO DO MEIO"));
    QCOMPARE(chave(QStringLiteral("BANCO_DADOS1"), QStringLiteral("EMPRESA")), QStringLiteral("?"));
    QCOMPARE(c.f.cbEmpresas->currentText(), QStringLiteral("RETIRO DO MEIO"));

    NaJanela<TfrmBancoEmpresas> nova([](TfrmBancoEmpresas& e) {
      QVERIFY(e.edNome->text().isEmpty());
      preenche(e, QStringLiteral("FAZENDA NOVA"), QString(), QStringLiteral("/srv/nova.fdb"));
      e.imGravar->click();
    });
    c.f.BitBtn4->click();
    QVERIFY(nova.abriu());
    QCOMPARE(c.numeros(), QList<int>({0, 1, 2, 5}));
    QCOMPARE(c.f.cbEmpresas->currentData().toInt(), 1);
    QCOMPARE(chave(QStringLiteral("BANCO_DADOS1"), QStringLiteral("PATH")), QStringLiteral("/srv/nova.fdb"));
    QVERIFY(r.exibidas.isEmpty());
  }

  // A new entry on a server or in a file on this computer.
  void novaEntrada_data() {
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("path");
    QTest::newRow("file on this computer") << "" << "/srv/fazenda.fdb";
    QTest::newRow("server") << "192.168.0.10" << "192.168.0.10:/srv/fazenda.fdb";
  }
  void novaEntrada() {
    QFETCH(QString, ip);
    QFETCH(QString, path);
    path.replace(QStringLiteral("fazenda"), QStringLiteral("Fazenda"));
    Configuracao c;
    const QFileDevice::Permissions permissoes = QFile::permissions(ArquivoConfiguracao());
    NaJanela<TfrmBancoEmpresas> nova([&](TfrmBancoEmpresas& e) {
      preenche(e, QStringLiteral("FAZENDA"), ip, QString());
      QTest::keyClicks(e.edPath, QStringLiteral("/srv/Fazenda.fdb"));  // a path keeps its case
      e.imGravar->click();
    });
    c.f.BitBtn4->click();
    QCOMPARE(chave(QStringLiteral("BANCO_DADOS1"), QStringLiteral("PATH")), path);
    QCOMPARE(chave(QStringLiteral("BANCO_DADOS1"), QStringLiteral("IP")), ip.isEmpty() ? QStringLiteral("127.0.0.1") : ip);
    QCOMPARE(QFile::permissions(ArquivoConfiguracao()), permissoes);  // whoever read it before still does
    // Changed again, the form shows the address as it was typed.
    QString ipLido;
    NaJanela<TfrmBancoEmpresas> alterar([&](TfrmBancoEmpresas& e) {
      ipLido = e.edIPServer->text();
      e.imCancela->click();
    });
    c.f.BitBtn1->click();
    QVERIFY(alterar.abriu());
    QCOMPARE(ipLido, ip);
  }

  // An entry whose "PATH" names the server otherwise than "IP": "Alterar
  // Empresa" shows the server of "PATH", and "&Gravar" with nothing changed
  // leaves the file as it was. A password typed in quotes reads back with them.
  void alteraServidorDoPath_data() {
    QTest::addColumn<QByteArray>("entrada");
    QTest::addColumn<QString>("servidor");
    QTest::newRow("port in PATH") << QByteArray("IP=192.168.0.10\r\nCAMINHO=/srv/x.fdb\r\nPATH=192.168.0.10/3051:/srv/x.fdb\r\n")
                                  << "192.168.0.10/3051";
    QTest::newRow("host name in PATH") << QByteArray("IP=192.168.0.10\r\nCAMINHO=/srv/x.fdb\r\nPATH=servidor-fazenda:/srv/x.fdb\r\n")
                                       << "servidor-fazenda";
  }
  void alteraServidorDoPath() {
    QFETCH(QByteArray, entrada);
    QFETCH(QString, servidor);
    TestDb banco;
    SessaoTeste sessao(banco);
    {
      QFile f(ArquivoConfiguracao());
      QVERIFY(f.open(QIODevice::Append));
      f.write("\r\n[BANCO_DADOS1]\r\nEMPRESA=FILIAL\r\n" + entrada + "USERBD=SYSDBA\r\nPASSBD=segredo\r\n");
    }
    TfrmBanco f(nullptr);
    f.Exibe();
    f.edPassConfigBD->setText(QStringLiteral("MOLDARINE"));
    f.btAcessarConfig->click();
    f.cbEmpresas->setCurrentIndex(1);
    const QByteArray antes = arquivo();  // with what opening the form writes
    MensagensRoteiro r;
    QString ipLido, caminhoLido;
    NaJanela<TfrmBancoEmpresas> semMudar([&](TfrmBancoEmpresas& e) {
      ipLido = e.edIPServer->text();
      caminhoLido = e.edPath->text();
      e.imGravar->click();
    });
    f.BitBtn1->click();
    QVERIFY(semMudar.abriu());
    QCOMPARE(ipLido, servidor);
    QCOMPARE(caminhoLido, QStringLiteral("/srv/x.fdb"));
    QCOMPARE(arquivo(), antes);

    NaJanela<TfrmBancoEmpresas> senha([&](TfrmBancoEmpresas& e) {
      e.edPasswordBD->setText(QStringLiteral("\"segredo\""));
      e.imGravar->click();
    });
    f.BitBtn1->click();
    QVERIFY(senha.abriu());
    QCOMPARE(chave(QStringLiteral("BANCO_DADOS1"), QStringLiteral("PASSBD")), QStringLiteral("\"segredo\""));
    QCOMPARE(chave(QStringLiteral("BANCO_DADOS1"), QStringLiteral("PATH")), servidor + QStringLiteral(":/srv/x.fdb"));
    QCOMPARE(chave(QStringLiteral("BANCO_DADOS1"), QStringLiteral("IP")), QStringLiteral("192.168.0.10"));
    QVERIFY(r.exibidas.isEmpty());
  }

  // "&Cancela" writes nothing, in the entry form and in the configuration form;
  // a path is required.
  void cancelaERecusa() {
    Configuracao c;
    const QByteArray antes = arquivo();
    MensagensRoteiro r;
    NaJanela<TfrmBancoEmpresas> cancela([](TfrmBancoEmpresas& e) {
      preenche(e, QStringLiteral("NADA"), QString(), QStringLiteral("/srv/nada.fdb"));
      e.imCancela->click();
    });
    c.f.BitBtn4->click();
    QVERIFY(cancela.abriu());
    NaJanela<TfrmBancoEmpresas> semCaminho([](TfrmBancoEmpresas& e) {
      preenche(e, QStringLiteral("SEM CAMINHO"), QString(), QString());
      e.imGravar->click();
      QVERIFY(e.isVisible());
      e.imCancela->click();
    });
    c.f.BitBtn4->click();
    QVERIFY(semCaminho.abriu());
    QCOMPARE(r.ultimoTexto(), QStringLiteral("Informe o caminho do banco de dados!"));
    c.f.cbPDV->setChecked(true);
    c.f.imCancela->click();
    QVERIFY(!c.f.isVisible());
    QCOMPARE(arquivo(), antes);
  }

  // Nothing selected (the last position is beyond the list): nothing to change.
  void semSelecao() {
    TestDb banco;
    SessaoTeste sessao(banco);
    IniFile(ArquivoConfiguracao()).WriteString(QStringLiteral("CONFIG"), QStringLiteral("EMPRESALOGADA"), QStringLiteral("4"));
    TfrmBanco f(nullptr);
    f.Exibe();
    QCOMPARE(f.cbEmpresas->currentIndex(), -1);
    QVERIFY(!f.BitBtn1->isEnabled());
    f.cbEmpresas->setCurrentIndex(0);
    QVERIFY(f.BitBtn1->isEnabled());
  }

  // Every entry in use: adding says so and writes nothing.
  void todasEmUso() {
    Configuracao c;
    QByteArray cheio = arquivo();
    for (int n = 1; n <= kUltimaEntradaBanco; ++n)
      cheio += "[" + SecaoEntradaBanco(n).toLatin1() + "]\r\nIP=127.0.0.1\r\nPATH=/srv/e.fdb\r\n";
    QFile f(ArquivoConfiguracao());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(cheio);
    f.close();
    MensagensRoteiro r;
    NaJanela<TfrmBancoEmpresas> nova([](TfrmBancoEmpresas& e) {
      preenche(e, QStringLiteral("A MAIS"), QString(), QStringLiteral("/srv/mais.fdb"));
      e.imGravar->click();
    });
    c.f.BitBtn4->click();
    QVERIFY(nova.abriu());
    QCOMPARE(r.ultimoTexto(), QStringLiteral("Não há mais entradas livres no arquivo de configuração!"));
    QCOMPARE(arquivo(), cheio);
  }

  // The second database: ticked, the station's database takes entry 0 (asked
  // first when entry 0 holds another); unticked, a configured second
  // database is emptied (asked first). "Não" writes nothing and keeps the form.
  void segundoBanco_data() {
    QTest::addColumn<QByteArray>("pdvAntes");  // section BANCO_PDV before
    QTest::addColumn<bool>("marcado");
    QTest::addColumn<int>("resposta");  // 0 none, 6 yes, 7 no
    QTest::addColumn<QString>("pergunta");
    QTest::addColumn<QString>("pdv");      // "PDV" of "BANCO_PDV" after
    QTest::addColumn<QString>("path0");    // "PATH" of entry 0 after; "*" unchanged
    QTest::addColumn<QString>("pathPdv");  // "PATH" of "BANCO_PDV" after
    const QString substitui = QStringLiteral("A empresa principal já tem um banco de dados configurado. "
                                             "Deseja substituí-lo pelo banco do PDV?");
    const QString apaga = QStringLiteral("O banco do PDV configurado será apagado do arquivo de configuração. Deseja continuar?");
    const QByteArray configurado("[BANCO_PDV]\r\nPDV=0\r\nPATH=10.0.0.9:/srv/pdv.fdb\r\n");
    QTest::newRow("ticked over entry 0, yes") << QByteArray() << true << 6 << substitui << "1" << "127.0.0.1:/srv/loja.fdb" << "?";
    QTest::newRow("ticked over entry 0, no") << QByteArray() << true << 7 << substitui << "?" << "*" << "?";
    QTest::newRow("unticked, second database set, yes") << configurado << false << 6 << apaga << "0" << "*" << "";
    QTest::newRow("unticked, second database set, no") << configurado << false << 7 << apaga << "0" << "*"
                                                       << "10.0.0.9:/srv/pdv.fdb";
    QTest::newRow("unticked, nothing set") << QByteArray() << false << 0 << "" << "0" << "*" << "";
  }
  void segundoBanco() {
    QFETCH(QByteArray, pdvAntes);
    QFETCH(bool, marcado);
    QFETCH(int, resposta);
    QFETCH(QString, pergunta);
    QFETCH(QString, pdv);
    QFETCH(QString, path0);
    QFETCH(QString, pathPdv);
    TestDb banco;
    SessaoTeste sessao(banco);
    if (!pdvAntes.isEmpty()) {
      QFile f(ArquivoConfiguracao());
      QVERIFY(f.open(QIODevice::Append));
      f.write(pdvAntes);
    }
    const QString antes0 = chave(QStringLiteral("BANCO_DADOS"), QStringLiteral("PATH"));
    TfrmBanco f(nullptr);
    f.Exibe();
    f.edPassConfigBD->setText(QStringLiteral("MOLDARINE"));
    f.btAcessarConfig->click();
    QVERIFY(!f.cbPDV->isChecked());
    QVERIFY(f.GroupBox2->isHidden());
    MensagensRoteiro r;
    if (resposta) r.enfileira(RespostaMensagem::de(resposta));
    f.cbPDV->setChecked(marcado);
    QCOMPARE(f.GroupBox2->isHidden(), !marcado);
    f.edBancoPDV->setText(QStringLiteral("/srv/loja.fdb"));
    f.edUsuarioPDV->setText(QStringLiteral("SYSDBA"));
    f.edSenhaPDV->setText(QStringLiteral("chave"));
    f.imGravar->click();
    QCOMPARE(r.ultimoTexto(), pergunta);
    QCOMPARE(f.isVisible(), resposta == 7);
    QCOMPARE(chave(QStringLiteral("BANCO_PDV"), QStringLiteral("PDV")), pdv);
    QCOMPARE(chave(QStringLiteral("BANCO_DADOS"), QStringLiteral("PATH")), path0 == "*" ? antes0 : path0);
    QCOMPARE(chave(QStringLiteral("BANCO_PDV"), QStringLiteral("PATH")), pathPdv);
    if (pdv != QLatin1String("1")) return;
    // The next opening shows the station's database.
    f.Exibe();
    QVERIFY(f.cbPDV->isChecked());
    QVERIFY(!f.GroupBox2->isHidden());
    QCOMPARE(f.edBancoPDV->text(), QStringLiteral("/srv/loja.fdb"));
    QCOMPARE(f.edSenhaPDV->text(), QStringLiteral("chave"));
  }

  void tipoPaf() {
    Configuracao c;
    NaJanela<TfrmConfigPAF> paf([](TfrmConfigPAF& p) {
      QVERIFY(p.rbDav->isChecked());  // nothing configured
      p.rbEcf->setChecked(true);
      p.Edit1->setText(QStringLiteral("1234567890"));
      p.edSerie->setText(QStringLiteral("AB"));
      p.imConfirma->click();
    });
    c.f.BitBtn3->click();
    QVERIFY(paf.abriu());
    QCOMPARE(chave(QStringLiteral("CONFIG_PAF"), QStringLiteral("TIPOPAF")), QStringLiteral("ECF"));
    QCOMPARE(chave(QStringLiteral("CONFIG_PAF"), QStringLiteral("CNI")), QStringLiteral("1234567890"));
    QCOMPARE(chave(QStringLiteral("CONFIG_PAF"), QStringLiteral("SERIE")), QStringLiteral("AB"));
    NaJanela<TfrmConfigPAF> releitura([](TfrmConfigPAF& p) {
      QVERIFY(p.rbEcf->isChecked());
      QCOMPARE(p.Edit1->text(), QStringLiteral("1234567890"));
      p.rbDav->setChecked(true);
      p.imCancel->click();
    });
    c.f.BitBtn3->click();
    QVERIFY(releitura.abriu());
    QCOMPARE(chave(QStringLiteral("CONFIG_PAF"), QStringLiteral("TIPOPAF")), QStringLiteral("ECF"));
  }

  // Without a configuration file, opening the form makes it.
  void semArquivo() {
    TestDb banco;
    SessaoTeste sessao(banco, {});
    QVERIFY(!QFile::exists(ArquivoConfiguracao()));
    TfrmBanco f(nullptr);
    f.Exibe();
    QCOMPARE(chave(QStringLiteral("CONFIGURACOES"), QStringLiteral("MODELO")), QStringLiteral("ALHEIO"));
    QCOMPARE(f.cbEmpresas->count(), 0);
  }

  // From the login: the configuration picture, the code, a second company
  // (a file on this computer, or a database on the server), and the login
  // into it.
  void novaEmpresaPelaEntrada_data() {
    QTest::addColumn<bool>("servidor");
    QTest::newRow("file on this computer") << false;
    QTest::newRow("server") << true;
  }
  void novaEmpresaPelaEntrada() {
    QFETCH(bool, servidor);
    if (servidor) TRELIX_REQUER_SERVIDOR();
    TestDb principal;
    TestDb segunda(servidor ? TestDb::Modo::Servidor : TestDb::Modo::Embutido);
    SessaoTeste sessao(principal);
    QCOMPARE(frmLogin->cbEmpresas->count(), 1);
    frmLogin->show();
    frmLogin->imConfigClick();
    QVERIFY(frmBanco && frmBanco->isVisible());
    QVERIFY(!frmBanco->AcessoLiberado());
    frmBanco->edPassConfigBD->setText(QStringLiteral("MOLDARINE"));
    frmBanco->btAcessarConfig->click();
    const QString ip = servidor ? segunda.nomeBanco().section(QLatin1Char(':'), 0, 0) : QString();
    NaJanela<TfrmBancoEmpresas> nova([&](TfrmBancoEmpresas& e) {
      preenche(e, QStringLiteral("FAZENDA SANTA RITA"), ip, segunda.arquivo(), segunda.usuario(), segunda.senha());
      e.imGravar->click();
    });
    frmBanco->BitBtn4->click();
    QVERIFY(nova.abriu());
    frmBanco->imGravar->click();
    QVERIFY(!frmBanco->isVisible());

    QCOMPARE(frmLogin->cbEmpresas->count(), 2);
    QCOMPARE(frmLogin->cbEmpresas->itemText(1), QStringLiteral("Empresa: FAZENDA SANTA RITA"));
    MensagensRoteiro r;
    PrincipalAberta janelaPrincipal([&] { QVERIFY2(frmMaster && frmMaster->isVisible(), qPrintable(r.ultimoDetalhe())); });
    frmLogin->cbEmpresas->setCurrentIndex(1);
    frmLogin->edLogin->setText(QStringLiteral("ADMIN"));
    frmLogin->edPassword->setText(QStringLiteral("ADMIN"));
    frmLogin->imLoginClick();
    QVERIFY2(janelaPrincipal.vezes() == 1, qPrintable(r.ultimoDetalhe()));
    QCOMPARE(Database::main().banco(), segunda.nomeBanco());
    QVERIFY(Database::main().aberta());
  }
};

QTEST_MAIN(TstTelasBanco)
#include "tst_telasbanco.moc"
