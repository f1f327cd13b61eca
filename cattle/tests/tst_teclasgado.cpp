// The keys of the herd windows: Esc closes none of them (a typed batch or
// transfer stays), the function keys their captions show work, and a date
// typed into them is taken from its first digit or refused.
#include <QtTest>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "ambienteboi.h"
#include "cattle/consulta/tfrmconsultaboi.h"
#include "cattle/lancamento/tfrmboilancamento.h"
#include "cattle/mapa/tfrmrelboimapasaldo.h"
#include "cattle/transferencia/tfrmdevolucaocategoria.h"
#include "cattle/transferencia/tfrmdevolucaoinvernada.h"
#include "core/ui/campodata.h"
#include "core/ui/combolookup.h"
#include "core/ui/modelolinhas.h"
#include "testsupport/mensagensroteiro.h"

namespace {

std::unique_ptr<JanelaBase> Janela(const QString& tipo) {
  if (tipo == "lancamento") return std::make_unique<TfrmBoiLancamento>();
  if (tipo == "consulta") return std::make_unique<TfrmConsultaBoi>();
  if (tipo == "mapa") return std::make_unique<TfrmRelBoiMapaSaldo>();
  if (tipo == "invernada") return std::make_unique<TfrmDevolucaoInvernada>();
  return std::make_unique<TfrmDevolucaoCategoria>();
}

}  // namespace

class TstTeclasGado : public QObject {
  Q_OBJECT

 private slots:
  // Esc, from a control or from the window, leaves the window open and what
  // was typed in it.
  void escNaoFecha_data() {
    QTest::addColumn<QString>("tipo");
    for (const char* t : {"lancamento", "consulta", "mapa", "invernada", "categoria"}) QTest::newRow(t) << t;
  }
  void escNaoFecha() {
    QFETCH(QString, tipo);
    AmbienteBoi amb;
    const auto g = amb.fazenda.grupoPadrao();
    amb.fazenda.lanca("IN", 10, g.invernada, g.categoria, g.raca, g.status);
    MensagensRoteiro r;
    std::unique_ptr<JanelaBase> j = Janela(tipo);
    j->show();
    QApplication::setActiveWindow(j.get());
    auto* lancamento = dynamic_cast<TfrmBoiLancamento*>(j.get());
    if (lancamento) {
      lancamento->dblcRetiro->defineChave(g.retiro);
      lancamento->dblcInvernada->defineChave(g.invernada);
      lancamento->dblcCategoria->defineChave(g.categoria);
      lancamento->dblcRaca->defineChave(g.raca);
      lancamento->dblcStatus->defineChave(g.status);
      lancamento->cbTipo->setCurrentIndex(2);
      lancamento->edQuantidade->setText(QStringLiteral("4"));
      lancamento->BitBtn1->click();
      QCOMPARE(lancamento->cdsLancamento().size(), 1);
    }
    QWidget* foco = j->focusWidget() ? j->focusWidget() : j.get();
    QTest::keyClick(foco, Qt::Key_Escape);
    QTest::keyClick(j.get(), Qt::Key_Escape);
    QVERIFY(j->isVisible());
    if (lancamento) QCOMPARE(lancamento->cdsLancamento().size(), 1);
    QVERIFY(r.exibidas.isEmpty());
  }

  // "&Apagar [F7]" of the movement query: F7 deletes the current line as the
  // button does, starting with the request for special permission 78.
  void f7ApagaNaConsulta() {
    AmbienteBoi amb;
    const auto g = amb.fazenda.grupoPadrao();
    amb.fazenda.lanca("IN", 10, g.invernada, g.categoria, g.raca, g.status, QDate::currentDate());
    MensagensRoteiro r;
    TfrmConsultaBoi c;
    c.show();
    QApplication::setActiveWindow(&c);
    QCOMPARE(c.fdqPesquisa->rowCount(), 1);
    QTest::keyClick(c.DBGrid1, Qt::Key_F7);
    QCOMPARE(r.exibidas.size(), 1);
    QCOMPARE(r.exibidas.first().tipo, MSG_PASSWORD);
    r.exibidas.clear();
    QTest::keyClick(c.DBGrid1, Qt::Key_F8);  // no caption shows F8 here: nothing happens
    QVERIFY(r.exibidas.isEmpty());
  }

  // The movement entry's date: digits typed after a click fill it from the
  // day; an impossible date stops there and no line takes it.
  void dataDoLancamento() {
    AmbienteBoi amb;
    const auto g = amb.fazenda.grupoPadrao();
    MensagensRoteiro r;
    TfrmBoiLancamento f;
    f.show();
    QApplication::setActiveWindow(&f);
    CampoData* d = f.dtDataI;
    QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(d->width() / 2, d->height() / 2));
    QTest::keyClicks(d, QStringLiteral("31022026"));
    QTest::keyClick(d, Qt::Key_Return);
    QCOMPARE(r.ultimoTexto(), QStringLiteral("Data inválida!"));
    QCOMPARE(f.focusWidget(), d);
    f.dblcRetiro->defineChave(g.retiro);
    f.dblcInvernada->defineChave(g.invernada);
    f.dblcCategoria->defineChave(g.categoria);
    f.dblcRaca->defineChave(g.raca);
    f.dblcStatus->defineChave(g.status);
    f.cbTipo->setCurrentIndex(2);
    f.edQuantidade->setText(QStringLiteral("4"));
    f.BitBtn1->click();
    QVERIFY(f.cdsLancamento().isEmpty());
    QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(d->width() - 40, d->height() / 2));
    QTest::keyClicks(d, QStringLiteral("20112026"));
    QTest::keyClick(d, Qt::Key_Return);
    QCOMPARE(d->date(), QDate(2026, 11, 20));
    QCOMPARE(f.focusWidget(), f.dblcInvernada);
    f.BitBtn1->click();
    QCOMPARE(f.cdsLancamento().size(), 1);
    QCOMPARE(f.cdsLancamento().first().DATA, QDate(2026, 11, 20));
  }
};

QTEST_MAIN(TstTeclasGado)
#include "tst_teclasgado.moc"
