// The shared pieces of every window: the window base (keys, Enter, Esc,
// guarded handlers, look), the date field, the list model's order and the
// grid whose columns are dragged to another place.
#include <QtTest>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <stdexcept>

#include "core/dados/utils/apppaths.h"
#include "core/dados/utils/erromensagem.h"
#include "core/look/estilo.h"
#include "core/mensagem.h"
#include "core/ui/campodata.h"
#include "core/ui/gradelista.h"
#include "core/ui/janelabase.h"
#include "core/ui/modelolinhas.h"
#include "testsupport/mensagensroteiro.h"
#include "testsupport/testdb.h"

namespace {

// A window with one control of each kind the base treats differently.
class JanelaTeste : public JanelaBase {
 public:
  explicit JanelaTeste(const QString& nome = QStringLiteral("frmJanelaTeste"), bool aparenciaPropria = false)
      : JanelaBase(nullptr, nome, QStringLiteral("Teste")) {
    if (aparenciaPropria) MantemAparenciaPropria();
    auto* l = new QVBoxLayout(this);
    edTexto = new QLineEdit(this);
    dtData = new CampoData(this);
    cbLista = new QComboBox(this);
    cbLista->addItems({QStringLiteral("A"), QStringLiteral("B")});
    mmNota = new QPlainTextEdit(this);
    btAcao = new QPushButton(QStringLiteral("Ação"), this);
    modelo = new ModeloLinhas({{QStringLiteral("ID"), QString(), ColunaLista::Tipo::Inteiro},
                               {QStringLiteral("DESCRICAO")},
                               {QStringLiteral("DATA"), QString(), ColunaLista::Tipo::Data},
                               {QStringLiteral("VALOR"), QString(), ColunaLista::Tipo::Decimal}},
                              this);
    lista = new ListaOrdenada(this);
    lista->setSourceModel(modelo);
    grade = new QTableView(this);
    grade->setObjectName(QStringLiteral("dbgTeste"));
    grade->setModel(lista);
    PreparaGradeLista(grade);
    for (QWidget* w : std::initializer_list<QWidget*>{edTexto, dtData, cbLista, mmNota, btAcao, grade}) l->addWidget(w);
    ConectaGuardado(btAcao, &QPushButton::clicked, this, [this] {
      cursorNoClique = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
      if (falha) throw std::runtime_error("falhou aqui");
    });
    DefineTecla(Qt::Key_F4, [this] { ++f4; });
    DefineTecla(Qt::Key_F9, [] { throw std::runtime_error("tecla falhou"); });
    DefineTecla(Qt::CTRL | Qt::Key_P, [this] { ++ctrlP; });
    DefineTecla(Qt::Key_PageDown, [this] { ++paginaAbaixo; });
  }
  QLineEdit* edTexto;
  CampoData* dtData;
  QComboBox* cbLista;
  QPlainTextEdit* mmNota;
  QPushButton* btAcao;
  ModeloLinhas* modelo;
  ListaOrdenada* lista;
  QTableView* grade;
  int f4 = 0;
  int ctrlP = 0;
  int paginaAbaixo = 0;
  bool falha = false;
  Qt::CursorShape cursorNoClique = Qt::BlankCursor;
};

QList<Row> Linhas(const QStringList& nomes) {
  QList<Row> r;
  int id = 1;
  for (const QString& n : nomes)
    r << LinhaDe({QStringLiteral("ID"), QStringLiteral("DESCRICAO"), QStringLiteral("DATA"), QStringLiteral("VALOR")},
                 {id++, n, QDate(2026, 1, id), QStringLiteral("1234.5")});
  return r;
}

// Clicks into the field at the given x (its text starts at the left) and types.
void ClicaEDigita(CampoData* d, int x, const QString& digitos) {
  QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(x, d->height() / 2));
  QTest::keyClicks(d, digitos);
}

}  // namespace

class TstJanelaBase : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { DefinePastaPrograma(TestDb::pastaTemporaria()); }

  // Enter moves to the next control, but a memo keeps its new line and a
  // button is pressed; Esc closes nothing unless the window defines it.
  void enterEEsc() {
    MensagensRoteiro r;
    JanelaTeste j;
    j.show();
    QApplication::setActiveWindow(&j);
    j.edTexto->setFocus();
    QTest::keyClick(j.edTexto, Qt::Key_Return);
    QCOMPARE(j.focusWidget(), j.dtData);
    QTest::keyClick(j.dtData, Qt::Key_Enter);
    QCOMPARE(j.focusWidget(), j.cbLista);
    QTest::keyClick(j.cbLista, Qt::Key_Return);
    QCOMPARE(j.focusWidget(), j.mmNota);
    QTest::keyClicks(j.mmNota, QStringLiteral("UM"));
    QTest::keyClick(j.mmNota, Qt::Key_Return);
    QTest::keyClicks(j.mmNota, QStringLiteral("DOIS"));
    QCOMPARE(j.mmNota->toPlainText(), QStringLiteral("UM\nDOIS"));
    QCOMPARE(j.focusWidget(), j.mmNota);
    QTest::keyClick(j.mmNota, Qt::Key_Escape);
    QTest::keyClick(&j, Qt::Key_Escape);
    QVERIFY(j.isVisible());
    QVERIFY(r.exibidas.isEmpty());
  }

  // A key the window defines runs from any control; its failure and a
  // button's are shown as the handler's error, and the window goes on.
  void teclasEHandlersGuardados() {
    MensagensRoteiro r;
    JanelaTeste j;
    j.show();
    QApplication::setActiveWindow(&j);
    QTest::keyClick(j.edTexto, Qt::Key_F4);
    QTest::keyClick(j.grade, Qt::Key_F4);
    QCOMPARE(j.f4, 2);
    QTest::keyClick(j.edTexto, Qt::Key_F9);
    QCOMPARE(r.exibidas.size(), 1);
    QCOMPARE(r.exibidas.last().tipo, ERR_OTHER);
    QCOMPARE(r.exibidas.last().texto, QStringLiteral("Não foi possível enviar a solicitação!"));
    QCOMPARE(r.exibidas.last().titulo, QStringLiteral("OPS, ALGO DEU ERRADO!"));
    QCOMPARE(r.exibidas.last().detalhe, QStringLiteral("Tecla falhou"));
    j.falha = true;
    QTest::mouseClick(j.btAcao, Qt::LeftButton);
    QCOMPARE(r.exibidas.size(), 2);
    QCOMPARE(r.exibidas.last().detalhe, QStringLiteral("Falhou aqui"));
    QVERIFY(j.isVisible());
  }

  // A key may be defined with Ctrl: the same key alone is typed as usual. A
  // key of the numeric keypad is the same key.
  void teclasCombinadas() {
    MensagensRoteiro r;
    JanelaTeste j;
    j.show();
    QApplication::setActiveWindow(&j);
    j.edTexto->setFocus();
    QTest::keyClick(j.edTexto, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(j.ctrlP, 1);
    QCOMPARE(j.edTexto->text(), QString());
    QTest::keyClick(j.edTexto, Qt::Key_P);
    QCOMPARE(j.ctrlP, 1);
    QCOMPARE(j.edTexto->text(), QStringLiteral("P"));
    QTest::keyClick(j.grade, Qt::Key_PageDown);
    QTest::keyClick(j.grade, Qt::Key_PageDown, Qt::KeypadModifier);
    QCOMPARE(j.paginaAbaixo, 2);
    QTest::keyClick(j.grade, Qt::Key_PageDown, Qt::ShiftModifier);
    QCOMPARE(j.paginaAbaixo, 2);
    QVERIFY(r.exibidas.isEmpty());
  }

  // A failure that carries its own message is shown with it, whatever text
  // the handler names; a handler that may not show messages writes the
  // failure to the daily log alone.
  void falhasDoGuarda() {
    MensagensRoteiro r;
    QVERIFY(!Guarda([] { throw ErroComMensagem(QStringLiteral("Modelo x: linha 3"), QStringLiteral("ERRO NO RELATÓRIO"),
                                               QStringLiteral("a causa")); },
                    TextoErro::Relatorio()));
    QCOMPARE(r.exibidas.size(), 1);
    QCOMPARE(r.exibidas.last().tipo, ERR_OTHER);
    QCOMPARE(r.exibidas.last().texto, QStringLiteral("Modelo x: linha 3"));
    QCOMPARE(r.exibidas.last().titulo, QStringLiteral("ERRO NO RELATÓRIO"));
    QCOMPARE(r.exibidas.last().detalhe, QStringLiteral("A causa"));
    QVERIFY(Guarda([] {}, TextoErro::SoNoLog()));
    QVERIFY(!Guarda([] { throw std::runtime_error("falha dentro da mensagem"); }, TextoErro::SoNoLog()));
    QCOMPARE(r.exibidas.size(), 1);
    QFile log(ArquivoLogDoDia(QDate::currentDate()));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.readAll().contains(" erro: falha dentro da mensagem |"));
    QVERIFY(!QApplication::overrideCursor());
  }

  // A window that keeps its own look: text keeps the case typed, the working
  // area is not the common white panel, and no grid layout is written.
  void aparenciaPropria() {
    const QString arquivo = CaminhoPrograma(QStringLiteral("Config/0frmPropriadbgTeste.ini"));
    QFile::remove(arquivo);
    JanelaTeste j(QStringLiteral("frmPropria"), true);
    j.modelo->DefineLinhas(Linhas({"A"}));
    j.show();
    QApplication::setActiveWindow(&j);
    QTest::keyClicks(j.edTexto, QStringLiteral("Ana"));
    QCOMPARE(j.edTexto->text(), QStringLiteral("Ana"));
    QVERIFY(!j.property("painel").toBool());
    j.close();
    QVERIFY(!QFile::exists(arquivo));
    JanelaTeste comum(QStringLiteral("frmComum"));
    comum.modelo->DefineLinhas(Linhas({"A"}));
    comum.show();
    QTest::keyClicks(comum.edTexto, QStringLiteral("Ana"));
    QCOMPARE(comum.edTexto->text(), QStringLiteral("ANA"));
    comum.close();
    QVERIFY(QFile::exists(CaminhoPrograma(QStringLiteral("Config/0frmComumdbgTeste.ini"))));
  }

  // A handler runs under the busy cursor, which goes when it ends.
  void cursorOcupado() {
    MensagensRoteiro r;
    JanelaTeste j;
    j.show();
    QTest::mouseClick(j.btAcao, Qt::LeftButton);
    QCOMPARE(j.cursorNoClique, Qt::WaitCursor);
    QVERIFY(!QApplication::overrideCursor());
  }

  // Digits typed after a click anywhere in the field, or after a Tab, fill
  // the date from the day on.
  void dataDigitada_data() {
    QTest::addColumn<bool>("clique");
    QTest::addColumn<int>("x");
    QTest::addColumn<QString>("digitos");
    QTest::addColumn<QDate>("data");
    QTest::newRow("click at the end") << true << 200 << "20112026" << QDate(2026, 11, 20);
    QTest::newRow("click in the year") << true << 60 << "01022025" << QDate(2025, 2, 1);
    QTest::newRow("click at the start") << true << 1 << "15082024" << QDate(2024, 8, 15);
    QTest::newRow("tab") << false << 0 << "05032026" << QDate(2026, 3, 5);
  }
  void dataDigitada() {
    QFETCH(bool, clique);
    QFETCH(int, x);
    QFETCH(QString, digitos);
    QFETCH(QDate, data);
    MensagensRoteiro r;
    JanelaTeste j;
    j.show();
    QApplication::setActiveWindow(&j);
    j.dtData->setDate(QDate(2026, 12, 12));
    if (clique) {
      ClicaEDigita(j.dtData, qMin(x, j.dtData->width() - 30), digitos);
    } else {
      j.edTexto->setFocus();
      QTest::keyClick(j.edTexto, Qt::Key_Tab);
      QCOMPARE(j.focusWidget(), j.dtData);
      QTest::keyClicks(j.dtData, digitos);
    }
    QCOMPARE(j.dtData->date(), data);
    QTest::keyClick(j.dtData, Qt::Key_Return);
    QCOMPARE(j.focusWidget(), j.cbLista);
    QVERIFY(r.exibidas.isEmpty());
  }

  // An impossible date is refused when the field is left: a message, and the
  // focus stays; a possible one then leaves.
  void dataImpossivel_data() {
    QTest::addColumn<int>("saida");  // 0 Enter, 1 Tab, 2 a click elsewhere
    QTest::newRow("enter") << 0;
    QTest::newRow("tab") << 1;
    QTest::newRow("click") << 2;
  }
  void dataImpossivel() {
    QFETCH(int, saida);
    MensagensRoteiro r;
    JanelaTeste j;
    j.show();
    QApplication::setActiveWindow(&j);
    ClicaEDigita(j.dtData, j.dtData->width() / 2, QStringLiteral("31022026"));
    QVERIFY(!j.dtData->date().isValid());
    if (saida == 0) QTest::keyClick(j.dtData, Qt::Key_Return);
    if (saida == 1) QTest::keyClick(j.dtData, Qt::Key_Tab);
    if (saida == 2) QTest::mouseClick(j.edTexto, Qt::LeftButton);
    QCOMPARE(r.exibidas.size(), 1);
    QCOMPARE(r.exibidas.last().texto, QStringLiteral("Data inválida!"));
    QCOMPARE(j.focusWidget(), j.dtData);
    ClicaEDigita(j.dtData, 1, QStringLiteral("28022026"));
    QTest::keyClick(j.dtData, Qt::Key_Return);
    QCOMPARE(j.dtData->date(), QDate(2026, 2, 28));
    QCOMPARE(j.focusWidget(), j.cbLista);
    QCOMPARE(r.exibidas.size(), 1);
  }

  // Texts sort in Portuguese order: an accented initial goes with its letter.
  void ordemPortuguesa() {
    JanelaTeste j;
    j.modelo->DefineLinhas(Linhas({"ZEBU", "ÉGUA", "ÁGUA BOA", "BRAHMAN", "ANGUS", "ÇAIRÉ", "CURRAL"}));
    j.lista->Ordena(1);
    QStringList ordem;
    for (const Row& l : j.lista->LinhasEmOrdem()) ordem << l.str("DESCRICAO");
    QCOMPARE(ordem, (QStringList{"ÁGUA BOA", "ANGUS", "BRAHMAN", "ÇAIRÉ", "CURRAL", "ÉGUA", "ZEBU"}));
    // Dates, money and numbers as values, shown the Brazilian way.
    QCOMPARE(j.lista->index(0, 2).data().toString(), QStringLiteral("04/01/2026"));
    QCOMPARE(j.lista->index(0, 3).data().toString(), QStringLiteral("1.234,50"));
  }

  // A column dragged by its title to another place keeps that place in the
  // grid's layout: the window opened again shows it there.
  void colunaArrastada() {
    const QString nome = QStringLiteral("frmArrasto");
    QFile::remove(CaminhoPrograma(QStringLiteral("Config/0frmArrastodbgTeste.ini")));
    {
      JanelaTeste j(nome);
      j.modelo->DefineLinhas(Linhas({"A", "B"}));
      j.resize(700, 500);
      j.show();
      QVERIFY(QTest::qWaitForWindowExposed(&j));
      QHeaderView* h = j.grade->horizontalHeader();
      QWidget* v = h->viewport();
      const QPoint de(h->sectionViewportPosition(0) + h->sectionSize(0) / 2, h->height() / 2);
      const QPoint para(h->sectionViewportPosition(2) + h->sectionSize(2) - 3, h->height() / 2);
      QTest::mousePress(v, Qt::LeftButton, {}, de);
      for (int i = 1; i <= 10; ++i) {
        const QPoint p = de + (para - de) * i / 10;
        QMouseEvent mover(QEvent::MouseMove, p, v->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(v, &mover);
      }
      QTest::mouseRelease(v, Qt::LeftButton, {}, para);
      QCOMPARE(h->logicalIndex(2), 0);  // ID is now the third column shown
      j.close();
    }
    JanelaTeste j(nome);
    j.modelo->DefineLinhas(Linhas({"A"}));
    j.show();
    QCOMPARE(j.grade->horizontalHeader()->logicalIndex(2), 0);
  }

  // One look: every window's working area is white; a focused combo and a
  // disabled edit look different from the others.
  void umaAparencia() {
    AplicaEstiloAplicacao(*qobject_cast<QApplication*>(QApplication::instance()));
    JanelaTeste j;
    j.resize(400, 600);
    j.show();
    QApplication::setActiveWindow(&j);
    QVERIFY(QTest::qWaitForWindowExposed(&j));
    QCOMPARE(j.grab().toImage().pixelColor(2, 2), QColor(Qt::white));
    j.edTexto->setFocus();
    const QImage semFoco = j.cbLista->grab().toImage();
    j.cbLista->setFocus();
    QVERIFY(j.cbLista->hasFocus());
    QVERIFY(j.cbLista->grab().toImage() != semFoco);
    const QImage habilitado = j.edTexto->grab().toImage();
    j.edTexto->setEnabled(false);
    QVERIFY(j.edTexto->grab().toImage() != habilitado);
    qApp->setStyleSheet(QString());
  }
};

QTEST_MAIN(TstJanelaBase)
#include "tst_janelabase.moc"
