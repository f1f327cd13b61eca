// Exact amounts through a registry window: an invernada's area is shown and
// saved as stored, whatever its size, when only its name is changed.
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include "cattle/cadastros/tfrmboiinvernada.h"
#include "testsupport/ambientejanelas.h"
#include "testsupport/fazenda.h"

class TstAreaInvernada : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { PreparaAmbienteJanelas(1); }

  void nomeAlteradoAreaMantida_data() {
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("mostrada");
    QTest::newRow("1e5") << "100000.00" << "100000,00";
    QTest::newRow("1e6") << "1000000.00" << "1000000,00";
    QTest::newRow("1e13") << "10000000000000.00" << "10000000000000,00";
    QTest::newRow("cents") << "0.05" << "0,05";
  }
  void nomeAlteradoAreaMantida() {
    QFETCH(QString, area);
    QFETCH(QString, mostrada);
    TestDb t;
    t.defineComoPrincipal();
    FazendaTeste fz(Database::main());
    const FazendaTeste::Grupo g = fz.grupoPadrao();
    Database::main().execute(QStringLiteral("UPDATE BOI_INVERNADA SET AREA = :A WHERE ID = :I"),
                             {{"A", area}, {"I", g.invernada}});
    MensagensRoteiro msgs;
    TfrmBoiInvernada f;
    f.show();
    QCOMPARE(f.lista()->rowCount(), 1);
    f.dbgConsulta->setCurrentIndex(f.lista()->index(0, 1));
    f.btnAlterar->click();
    auto* edArea = static_cast<QLineEdit*>(f.campo("AREA")->controle());
    auto* edNome = static_cast<QLineEdit*>(f.campo("DESCRICAO")->controle());
    QCOMPARE(edArea->text(), mostrada);
    edNome->clear();
    QTest::keyClicks(edNome, "INVERNADA NOVA");
    f.imGravar->click();
    QCOMPARE(msgs.ultimoTexto(), QStringLiteral("Registro alterado com sucesso!"));
    const auto r = Database::main().selectOne(QStringLiteral("SELECT DESCRICAO, AREA FROM BOI_INVERNADA WHERE ID = :I"),
                                              {{"I", g.invernada}});
    QCOMPARE(r->str("DESCRICAO"), QStringLiteral("INVERNADA NOVA"));
    QCOMPARE(r->money("AREA"), Money::parse(area));
  }
};

QTEST_MAIN(TstAreaInvernada)
#include "tst_areainvernada.moc"
