// Every list (a combo that is not typed into) of every registered window, on
// a real X display: a blank typed there never opens it, typing an item's
// text chooses that item, and F4 opens it even where the window gives F4
// to a button. Each window is opened as the main window opens it, a
// registry on a new record, every page of its tabs in turn.
#include <QApplication>
#include <QComboBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "app/programa.h"
#include "core/formularios.h"
#include "core/ui/buscaaodigitar.h"
#include "core/ui/janelabase.h"
#include "registries/pattern/tfrmcadastrobase.h"
#include "testsupport/fazenda.h"
#include "testsupport/mensagensroteiro.h"
#include "testsupport/sessaoteste.h"
#include "testsupport/teclado.h"

namespace {

// The item that typing its whole text must choose: the last one no other
// item's text starts the same way as (ties go to the first listed).
int ItemProcurado(const QComboBox* c) {
  for (int i = c->count() - 1; i >= 0; --i) {
    const QString t = TextoDeBusca(c->itemText(i));
    if (t.trimmed().isEmpty()) continue;
    bool antes = false;
    for (int j = 0; j < i && !antes; ++j) antes = TextoDeBusca(c->itemText(j)).startsWith(t);
    if (!antes) return i;
  }
  return -1;
}

// What goes wrong with one list; nothing when it behaves.
QString ConfereLista(QComboBox* c) {
  const QString nome = c->objectName().isEmpty() ? QStringLiteral("(a list)") : c->objectName();
  if (!Foca(c)) return nome + QStringLiteral(" takes no focus");
  Tecla(Qt::Key_Space);
  if (QApplication::activePopupWidget()) {
    Tecla(Qt::Key_Escape);
    return nome + QStringLiteral(": a blank opened the list");
  }
  const int alvo = ItemProcurado(c);
  if (alvo >= 0) {
    Digita(c->itemText(alvo));
    if (c->currentIndex() != alvo)
      return QStringLiteral("%1: typing \"%2\" chose \"%3\"").arg(nome, c->itemText(alvo), c->currentText());
  }
  Tecla(Qt::Key_F4);
  if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 1000))
    return nome + QStringLiteral(": F4 did not open the list");
  Tecla(Qt::Key_Escape);  // closes the list, not the window
  if (!QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 1000))
    return nome + QStringLiteral(": Esc did not close the list");
  return QString();
}

// Every list the window shows, page after page of its tabs.
QStringList ConfereListas(QWidget* janela) {
  QStringList problemas;
  QList<QComboBox*> vistas;
  const auto confere = [&] {
    for (QComboBox* c : janela->findChildren<QComboBox*>()) {
      if (vistas.contains(c) || !c->isVisible() || !c->isEnabled() || c->isEditable() || c->count() == 0) continue;
      vistas << c;
      if (const QString p = ConfereLista(c); !p.isEmpty()) problemas << p;
      if (!janela->isVisible()) return;  // a key closed the window
    }
  };
  confere();
  for (QTabWidget* abas : janela->findChildren<QTabWidget*>())
    for (int i = 0; i < abas->count() && janela->isVisible(); ++i)
      if (abas->isVisible() && abas->isTabVisible(i) && abas->isTabEnabled(i)) {
        abas->setCurrentIndex(i);
        QCoreApplication::processEvents();
        confere();
      }
  if (!janela->isVisible()) problemas << QStringLiteral("the window closed");
  return problemas;
}

}  // namespace

class XcbListas : public QObject {
  Q_OBJECT
  std::unique_ptr<ProgramaLogado> programa_;
  FazendaTeste::Grupo g_{};

 private slots:
  void initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    programa_ = std::make_unique<ProgramaLogado>();
    FazendaTeste f(Database::main());
    g_ = f.grupoPadrao();
    f.retiro(QStringLiteral("RETIRO BOA VISTA"));
    f.categoria(QStringLiteral("GARROTE"));
    f.lanca(QStringLiteral("IN"), 10, g_.invernada, g_.categoria, g_.raca, g_.status);
    RegistraFormularios();
  }
  void cleanupTestCase() {
    programa_.reset();
  }

  void cadaJanela_data() {
    QTest::addColumn<QString>("classe");
    for (const QString& c : FormulariosRegistrados()) QTest::newRow(qPrintable(c)) << c;
  }
  void cadaJanela() {
    QFETCH(QString, classe);
    MensagensRoteiro r;
    QStringList problemas;
    qsizetype listas = 0;
    bool aberta = false;
    QTimer espera;
    connect(&espera, &QTimer::timeout, this, [&] {
      auto* j = qobject_cast<JanelaBase*>(QApplication::activeModalWidget());
      if (!j || !j->isVisible() || !j->isActiveWindow()) return;
      espera.stop();
      aberta = true;
      if (auto* c = dynamic_cast<TfrmCadastroBase*>(j); c && c->btnIncluir->isVisible() && c->btnIncluir->isEnabled())
        c->btnIncluir->click();
      listas = j->findChildren<QComboBox*>().size();
      problemas = ConfereListas(j);
      if (j->isVisible()) j->done(QDialog::Rejected);
    });
    espera.start(50);
    // The argument its menu or caller gives.
    const QHash<QString, QVariant> argumentos = {{"TfrmCheque", "tpcProprio"},
                                                 {"TfrmAgenda", true},
                                                 {"TfrmAbreCaixa", 1},
                                                 {"TfrmDevolucaoBoi", g_.invernada},
                                                 {"TfrmDevolucaoBoiCat", g_.invernada}};
    QVERIFY(AbreFormulario(classe, nullptr, argumentos.value(classe)));
    espera.stop();
    QVERIFY2(aberta, qPrintable(QStringLiteral("the window did not open: %1").arg(r.ultimoTexto())));
    QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join(QLatin1Char('\n'))));
    if (listas == 0) qInfo("no list in this window");
  }
};

QTEST_MAIN(XcbListas)
#include "xcb_listas.moc"
