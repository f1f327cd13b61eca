// The windows with a look of their own on the common office laptop's screen
// (1366x768, a real X display): the login, the message dialog of every kind,
// the report windows, the cash opening and the database configuration, each
// with the longest texts it may be given, shows its whole frame, its buttons
// inside it and its labels whole (or cut with the whole text in a tool tip).
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "core/configuracao/tfrmbanco.h"
#include "core/configuracao/tfrmbancoempresas.h"
#include "core/dados/configbanco.h"
#include "core/janelamensagem/tfrmmensagem.h"
#include "core/login/tfrmlogin.h"
#include "core/mensagem.h"
#include "core/relatorios/caixa/tfrmabrecaixa.h"
#include "core/relatorios/designer.h"
#include "core/relatorios/preview.h"
#include "core/relatorios/relatorio.h"
#include "core/relatorios/tfrmemail.h"
#include "core/ui/modelolinhas.h"
#include "testsupport/maximos.h"
#include "testsupport/mensagensroteiro.h"
#include "testsupport/quadrojanela.h"
#include "testsupport/sessaoteste.h"
#include "testsupport/testdb.h"

namespace {

// A message of several hundred characters with a path that has no blank to
// break at, over several lines.
QString TextoLongo() {
  return Maximo(QStringLiteral("MSG"), 300) +
         QStringLiteral("\nArquivo: /home/escritorio/relatorios/fazenda_santa_barbara_do_retiro_velho/"
                        "movimentacao_do_rebanho_invernadas_e_categorias_2026.pdf\n") +
         Maximo(QStringLiteral("FIM"), 200);
}

QString TituloLongo() { return Maximo(QStringLiteral("TIT"), 80); }

// The faults of a window that is shown without waiting.
QStringList ProblemasMostrada(QWidget* janela) {
  janela->show();
  if (!QTest::qWaitForWindowExposed(janela)) return {QStringLiteral("não apareceu")};
  QTest::qWait(300);
  return ProblemasDoQuadro(janela);
}

}  // namespace

class XcbQuadros : public QObject {
  Q_OBJECT

  std::unique_ptr<TestDb> db_;
  std::unique_ptr<SessaoTeste> sessao_;
  QString empresa_;
  bool textoInteiro_ = false;

  // Whether the open message dialog's text can be read in whole, scrolling down.
  static bool TextoAlcancavel() {
    TfrmMensagem* d = qobject_cast<TfrmMensagem*>(QApplication::activeModalWidget());
    if (!d) {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<TfrmMensagem*>(w); m && m->isVisible()) d = m;
    }
    if (!d) return false;
    const QLabel* l = d->lbMsg;
    // Wrapped to the panel's width (a long path too) and as tall as its lines.
    return l->isVisible() && l->width() <= l->parentWidget()->width() &&
           l->height() + 1 >= l->heightForWidth(l->width());
  }

 private slots:
  void initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    db_ = std::make_unique<TestDb>();
    sessao_ = std::make_unique<SessaoTeste>(*db_, QList<int>{0, 1});
    // The longest name a company is known by, in every entry of the configuration file.
    empresa_ = MaximoDa(QStringLiteral("EMPRESA"), QStringLiteral("RAZAOSOCIAL"), QStringLiteral("EMP"));
    IniFile ini(ArquivoConfiguracao());
    for (int n : {0, 1}) ini.WriteString(SecaoEntradaBanco(n), QStringLiteral("EMPRESA"), empresa_);
  }
  void cleanupTestCase() {
    sessao_.reset();
    db_.reset();
  }

  // The login with the longest company name and the longest user name.
  void login() {
    MensagensRoteiro mensagens;
    QVERIFY(frmLogin);
    frmLogin->CarregaBanco();
    frmLogin->cbEmpresas->setCurrentIndex(1);
    QCOMPARE(frmLogin->cbEmpresas->currentText(), QStringLiteral("Empresa: ") + empresa_);
    QCOMPARE(frmLogin->cbEmpresas->toolTip(), frmLogin->cbEmpresas->currentText());  // the box cuts it
    frmLogin->edLogin->setText(MaximoDa(QStringLiteral("USUARIOS"), QStringLiteral("USUARIO"), QStringLiteral("USU")));
    const QStringList problemas = ProblemasMostrada(frmLogin);
    QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join(QLatin1Char('\n'))));
    // The list of companies shows each name whole, on the screen.
    QComboBox* lista = frmLogin->cbEmpresas;
    lista->showPopup();
    QTest::qWait(300);
    QAbstractItemView* itens = lista->view();
    const QRect onde(itens->mapToGlobal(QPoint()), itens->size());
    const int texto = itens->fontMetrics().horizontalAdvance(lista->currentText());  // the item adds its margins
    lista->hidePopup();
    frmLogin->hide();
    QVERIFY2(itens->viewport()->width() >= texto + 8, qPrintable(QStringLiteral("%1 < %2").arg(itens->viewport()->width()).arg(texto)));
    QVERIFY(frmLogin->screen()->availableGeometry().contains(onde));
  }

  // Every kind that waits for an answer, with a long text, title and detail.
  void mensagem_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("longo");
    const QList<QPair<const char*, eMSG>> tipos = {{"error", ERR_OTHER},        {"warning", MSG_WAR},
                                                   {"information", INF_OTHER},  {"done", INF_OK},
                                                   {"question", MSG_CONF},      {"confirmation", CONF_OTHER},
                                                   {"password", MSG_PASSWORD},  {"text input", MSG_INPUT_TEXT},
                                                   {"money input", MSG_INPUT_CURR}, {"receipt or invoice", MSG_NOTACUPOM}};
    for (const auto& [nome, tipo] : tipos) {
      QTest::newRow(QByteArray(nome).append(", short").constData()) << int(tipo) << false;
      QTest::newRow(QByteArray(nome).append(", long").constData()) << int(tipo) << true;
    }
  }
  void mensagem() {
    QFETCH(int, tipo);
    QFETCH(bool, longo);
    const QString texto = longo ? TextoLongo() : QStringLiteral("Deseja continuar?");
    const QString titulo = longo ? TituloLongo() : QString();
    const QString detalhe = longo ? TextoLongo() : QStringLiteral("Detalhe.");
    // With its detail shown too.
    for (bool detalhes : {false, true}) {
      const QStringList problemas = ConfereJanelaModal([&] {
        if (detalhes)
          QTimer::singleShot(0, [] {
            if (auto* d = qobject_cast<TfrmMensagem*>(QApplication::activeModalWidget()))
              if (d->btDetalhes->isVisible()) d->btDetalhes->click();
          });
        QTimer::singleShot(200, this, [this] { textoInteiro_ = TextoAlcancavel(); });
        Mensagem(eMSG(tipo), texto, titulo, detalhe);
      });
      QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join(QLatin1Char('\n'))));
      QVERIFY2(textoInteiro_, qPrintable(QTest::currentDataTag()));
    }
  }

  // The two wait kinds stay open without blocking: checked while shown.
  void espera_data() {
    QTest::addColumn<int>("tipo");
    QTest::newRow("wait") << int(MSG_WAIT);
    QTest::newRow("wait text") << int(WAIT_TEXT);
  }
  void espera() {
    QFETCH(int, tipo);
    Mensagem(eMSG(tipo), TextoLongo(), TituloLongo());
    TfrmMensagem* d = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* m = qobject_cast<TfrmMensagem*>(w); m && m->isVisible()) d = m;
    QVERIFY(d);
    const QStringList problemas = ProblemasMostrada(d);
    QVERIFY(TextoAlcancavel());
    FechaMensagem();
    QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join(QLatin1Char('\n'))));
  }

  // The preview of a report of a long title with its own button added.
  void visualizacao() {
    rel::RelatorioPronto r;
    r.titulo = TituloLongo();
    for (int i = 0; i < 120; ++i) r.paginas << rel::PaginaPronta{QSizeF(210, 297), {}};
    TfrmPreview pv(r);
    Relatorio().frxRelatorioPreview(pv);
    const QStringList problemas = ConfereJanelaModal([&] { pv.exec(); });
    QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join(QLatin1Char('\n'))));
  }

  // The e-mail form with attachments of the longest path.
  void email() {
    TfrmEmail f;
    f.edEmail->setText(Maximo(QStringLiteral("EMA"), 200));
    f.AdicionaAnexo(QStringLiteral("/") + Maximo(QStringLiteral("ANE"), 254).replace(QLatin1Char(' '), QLatin1Char('_')));
    f.AdicionaAnexo(QStringLiteral("/relatorios/lista.pdf"), 1);
    const QStringList problemas = ConfereJanelaModal([&] { f.exec(); });
    QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join(QLatin1Char('\n'))));
  }

  // The template editor of a template in a deep folder.
  void modelo() {
    const QString arquivo = sessao_->pasta() + QStringLiteral("/relatorios/") + Maximo(QStringLiteral("MOD"), 120) +
                            QStringLiteral(".fr3");
    TfrmDesigner f(arquivo, QStringLiteral("<TfrxReport/>"), [](const QByteArray&) {});
    const QStringList problemas = ConfereJanelaModal([&] { f.exec(); });
    QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join(QLatin1Char('\n'))));
  }

  // The cash opening of the operator of the longest name.
  void abreCaixa() {
    MensagensRoteiro mensagens;
    const Row operador = LinhaDe({QStringLiteral("CODIGO"), QStringLiteral("USUARIO"), QStringLiteral("IDPESSOA")},
                                 {1, MaximoDa(QStringLiteral("USUARIOS"), QStringLiteral("USUARIO"), QStringLiteral("OPE")),
                                  QVariant()});
    TfrmAbreCaixa f(nullptr, operador);
    const QStringList problemas = ConfereJanelaModal([&] { f.exec(); });
    QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join(QLatin1Char('\n'))));
  }

  // The access code, then the company list with the longest names at the
  // form's own size, then with the second database's group shown.
  void configuracao() {
    MensagensRoteiro mensagens;
    TfrmBanco f(nullptr);
    QStringList problemas = ProblemasMostrada(&f);
    QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join(QLatin1Char('\n'))));
    f.edPassConfigBD->setText(QStringLiteral("MOLDARINE"));
    f.btAcessarConfig->click();
    QVERIFY(f.AcessoLiberado());
    f.cbPDV->setChecked(false);
    problemas = ProblemasMostrada(&f);
    QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join(QLatin1Char('\n'))));
    QCOMPARE(f.size(), QSize(576, 342));
    f.cbPDV->setChecked(true);
    f.edBancoPDV->setText(Maximo(QStringLiteral("PDV"), 250));
    problemas = ProblemasMostrada(&f);
    QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join(QLatin1Char('\n'))));
    QVERIFY2(f.width() <= 576, qPrintable(QString::number(f.width())));
    f.close();
  }

  // "Nova Empresa" and "Alterar Empresa" with the longest entries.
  void entradaBanco_data() {
    QTest::addColumn<bool>("alterando");
    QTest::newRow("Nova Empresa") << false;
    QTest::newRow("Alterar Empresa") << true;
  }
  void entradaBanco() {
    QFETCH(bool, alterando);
    MensagensRoteiro mensagens;
    TfrmBancoEmpresas f(nullptr, alterando ? TBanco{1, QStringLiteral("S")} : TBanco{});
    const QStringList problemas = ConfereJanelaModal([&] {
      QTimer::singleShot(0, &f, [&f] {
        f.edPath->setText(QStringLiteral("/") + Maximo(QStringLiteral("CAM"), 250).replace(QLatin1Char(' '), QLatin1Char('/')));
        f.edIPServer->setText(QStringLiteral("servidor-do-escritorio-da-fazenda.local/3050"));
      });
      f.exec();
    });
    QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join(QLatin1Char('\n'))));
    if (alterando) QCOMPARE(f.edNome->text(), empresa_);
  }
};

QTEST_MAIN(XcbQuadros)
#include "xcb_quadros.moc"
