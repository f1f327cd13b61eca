// The five herd reports printed from their windows through the real
// templates, read back from the PDF.
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include "ambienteboi.h"
#include "core/ui/combolookup.h"
#include "cattle/consulta/tfrmconsultaboi.h"
#include "cattle/lancamento/tfrmboilancamento.h"
#include "cattle/mapa/tfrmrelboimapasaldo.h"
#include "testsupport/mensagensroteiro.h"
#include "testsupport/requisitos.h"

class TstRelatoriosBoi : public QObject {
  Q_OBJECT

  std::unique_ptr<AmbienteBoi> amb_;
  FazendaTeste::Grupo g_{};
  QDate hoje_ = QDate::currentDate();

 private slots:
  void initTestCase() {
    TRELIX_REQUER_PDFTOTEXT();
  }
  void init() {
    amb_ = std::make_unique<AmbienteBoi>();
    auto& f = amb_->fazenda;
    g_ = f.grupoPadrao();
    const int r2 = f.retiro(QStringLiteral("RETIRO DO CÓRREGO"));
    const int i2 = f.invernada(QStringLiteral("INVERNADA DA MATA"), r2, g_.pasto);
    const int c2 = f.categoria(QStringLiteral("NOVILHA"), QStringLiteral("F"));
    f.lanca("IN", 120, g_.invernada, g_.categoria, g_.raca, g_.status, hoje_.addDays(-5));
    f.lanca("VE", 20, g_.invernada, g_.categoria, g_.raca, g_.status, hoje_.addDays(-2));
    f.lanca("CO", 1300, i2, c2, g_.raca, g_.status, hoje_.addDays(-1));
    f.lanca("MO", 3, i2, c2, g_.raca, g_.status, hoje_);
  }
  void cleanup() { amb_.reset(); }

  void relatorio_data() {
    QTest::addColumn<QString>("qual");
    QTest::addColumn<QString>("modelo");
    QTest::addColumn<QStringList>("textos");
    QTest::newRow("batch") << "lancamento" << "boi_lancamento"
                           << QStringList{"EMPRESA PRINCIPAL", "LANÇAMENTO DE MOVIMENTAÇÃO DO REBANHO", "COMPRA", "VENDA",
                                          "INVERNADA 1", "2 lançamento(s)", "Entradas: 7 cab.", "Saídas: 5 cab."};
    QTest::newRow("list") << "listagem" << "boilistagem"
                          << QStringList{"LISTAGEM DE LANÇAMENTOS DO REBANHO", "Todos os lançamentos",
                                         "Período de " + hoje_.addDays(-30).toString("dd/MM/yyyy") + " a " +
                                             hoje_.toString("dd/MM/yyyy"),
                                         "INICIAL", "COMPRA", "1.300", "4 lançamento(s) listado(s)",
                                         "Entradas: 1.420", "Saídas: 23", "Saldo do período: 1.397"};
    QTest::newRow("detail") << "detalhe" << "detalhe_boilistagem"
                            << QStringList{"DETALHE DO LANÇAMENTO", "Lançamento nº", "MORTE (MO)", "3 cabeça(s)",
                                           "INVERNADA DA MATA", "NOVILHA"};
    QTest::newRow("general map") << "mapa" << "mapaboi"
                                 << QStringList{"MAPA GERAL DO REBANHO", "RETIRO: RETIRO DO CÓRREGO",
                                                "RETIRO: RETIRO SEDE", "Invernada: INVERNADA DA MATA", "TOTAL GERAL",
                                                "1.420", "1.397"};
    QTest::newRow("balance") << "saldo" << "boisaldo"
                             << QStringList{"SALDO DO REBANHO", "Saldo até " + hoje_.toString("dd/MM/yyyy"),
                                            "Retiro: TODOS", "Raça: TODOS", "Total do retiro RETIRO SEDE", "100",
                                            "TOTAL GERAL", "1.397"};
  }
  void relatorio() {
    QFETCH(QString, qual);
    MensagensRoteiro msgs;
    if (qual == "lancamento") {
      TfrmBoiLancamento f;
      f.show();
      for (const auto& [tipo, qtd] : {std::pair{2, "7"}, std::pair{6, "5"}}) {
        f.dblcRetiro->defineChave(g_.retiro);
        f.dblcInvernada->defineChave(g_.invernada);
        f.dblcCategoria->defineChave(g_.categoria);
        f.dblcRaca->defineChave(g_.raca);
        f.dblcStatus->defineChave(g_.status);
        f.cbTipo->setCurrentIndex(tipo);
        f.edQuantidade->setText(QString::fromLatin1(qtd));
        f.BitBtn1->click();
      }
      f.BitBtn4->click();
    } else if (qual == "saldo") {
      TfrmRelBoiMapaSaldo d;
      d.show();
      d.btnPesquisar->click();
    } else {
      TfrmConsultaBoi t;
      t.show();
      if (qual == "listagem") t.btnImprimir->click();
      if (qual == "detalhe") {
        t.cbTipo->setCurrentIndex(5);  // MORTE
        t.btnPesquisar->click();
        t.btnInformacao->click();
      }
      if (qual == "mapa") t.MapaGeral();
    }
    for (const auto& m : msgs.exibidas) QVERIFY2(m.tipo == INF_OK, qPrintable(m.texto + " " + m.detalhe));
    QFETCH(QString, modelo);
    QVERIFY(Relatorio().UltimoModelo().endsWith("/" + modelo + ".fr3"));
    const QString texto = TextoPdf(amb_->pdf());
    QFETCH(QStringList, textos);
    for (const QString& t : textos) QVERIFY2(texto.contains(t), qPrintable(t + "\n----\n" + texto));
  }
};

QTEST_MAIN(TstRelatoriosBoi)
#include "tst_relatoriosboi.moc"
