// The payment-terminal handlers, called as a terminal client calls them
// during a card transaction: the simulated printer state, the sub-total, and
// the voucher copies printed through the report service's non-fiscal print.
#include <QDir>
#include <QFile>
#include <QtTest>

#include "core/dados/utils/apppaths.h"
#include "core/dmconnection.h"
#include "core/relatorios/relatorio.h"
#include "testsupport/mensagensroteiro.h"
#include "testsupport/modelosrelatorio.h"
#include "testsupport/testdb.h"
#include "testsupport/textopdf.h"

namespace {

// One call of the terminal; its answer as text ("" for a call without one).
QString Chama(EventosTEF& tef, const QString& passo) {
  // The two lines every copy step prints; the expected printed text in transacao is these lines
  // joined by a newline.
  const QStringList voucher = {QStringLiteral("COMPROVANTE DE CREDITO"), QStringLiteral("VALOR: R$ 150,00")};
  if (passo == QLatin1String("Subtotaliza")) return QString::number(tef.TEFComandaECFSubtotaliza(Money()));
  if (passo == QLatin1String("AbreVinculado"))
    return QString::number(tef.TEFComandaECFAbreVinculado(QStringLiteral("123"), QStringLiteral("01"), Money::fromInt(150)));
  if (passo == QLatin1String("ViaVinculado")) return QString::number(tef.TEFComandaECFImprimeVia(TipoRelatorioTEF::trVinculado, 1, voucher));
  if (passo == QLatin1String("ViaGerencial")) return QString::number(tef.TEFComandaECFImprimeVia(TipoRelatorioTEF::trGerencial, 2, voucher));
  // A copy of neither kind still answers 1 but prints nothing, as the row "copy of another kind
  // not printed" shows.
  if (passo == QLatin1String("ViaOutra")) return QString::number(tef.TEFComandaECFImprimeVia(TipoRelatorioTEF::trNenhum, 1, voucher));
  // The state is one letter: "L" while the printer is free, "P" after a sub-total, "R" once a
  // linked voucher or managerial report is closed.
  if (passo == QLatin1String("Estado")) return tef.TEFInfoECF(InfoECF::ineEstadoECF);
  if (passo == QLatin1String("SubTotal")) return tef.TEFInfoECF(InfoECF::ineSubTotal);
  if (passo == QLatin1String("TotalAPagar")) return tef.TEFInfoECF(InfoECF::ineTotalAPagar);
  // The message steps have no answer, so "" goes into the answer list in their place.
  if (passo == QLatin1String("DestaqueVia")) {
    tef.TEFExibeMsg(OperacaoMensagemTEF::opmDestaqueVia, QStringLiteral("DESTAQUE A 1ª VIA"));
    return QString();
  }
  if (passo == QLatin1String("MsgOperador")) {
    tef.TEFExibeMsg(OperacaoMensagemTEF::opmExibirMsgOperador, QStringLiteral("INSIRA O CARTÃO"));
    return QString();
  }
  const QMap<QString, OperacaoECF> comandos = {{QStringLiteral("FechaVinculado"), OperacaoECF::opeFechaVinculado},
                                               {QStringLiteral("FechaGerencial"), OperacaoECF::opeFechaGerencial},
                                               {QStringLiteral("FechaCupom"), OperacaoECF::opeFechaCupom},
                                               {QStringLiteral("PulaLinhas"), OperacaoECF::opePulaLinhas},
                                               {QStringLiteral("CancelaCupom"), OperacaoECF::opeCancelaCupom}};
  // An unknown step aborts the whole run instead of failing one row, so a misspelt step in the
  // data shows at once.
  if (!comandos.contains(passo)) qFatal("unknown step %s", qPrintable(passo));
  return QString::number(tef.TEFComandaECF(comandos.value(passo)));
}

}  // namespace

// transacao drives the handlers through dmConnection->TEF; subtotalEFalhaDeImpressao uses a
// GanchosTEF of its own, so no configuration or report output is involved there.
class TstTef : public QObject {
  Q_OBJECT

  QString pasta_, pdf_;

 private slots:
  // TdmConnection is built only after the configuration file exists, and report output goes to
  // via.pdf, so a printed copy shows up as that file.
  void init() {
    pasta_ = TestDb::pastaTemporaria();
    DefinePastaPrograma(pasta_);
    QVERIFY(InstalaModelosRelatorio(pasta_, {QStringLiteral("postef.fr3")}));
    QFile ini(pasta_ + QStringLiteral("/trelixconfig.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[CONFIG]\r\nLetraMapea=\r\n");
    ini.close();
    dmConnection = new TdmConnection();
    pdf_ = pasta_ + QStringLiteral("/via.pdf");
    Relatorio().DefineSaidaPdfTeste(pdf_);
    Relatorio().DefineExibicaoTeste({});
  }
  // Clearing the PDF path keeps report output from this test's folder out of the next test.
  void cleanup() {
    delete dmConnection;
    dmConnection = nullptr;
    Relatorio().DefineSaidaPdfTeste(QString());
  }

  void transacao_data() {
    QTest::addColumn<QStringList>("passos");
    QTest::addColumn<QStringList>("respostas");
    QTest::addColumn<QString>("impresso");  // text the printed copy holds; empty: nothing printed
    QTest::newRow("free printer") << QStringList{"Estado", "SubTotal", "TotalAPagar"} << QStringList{"L", "0", "0"} << "";
    QTest::newRow("sub-total, then paying")
        << QStringList{"Subtotaliza", "Estado", "SubTotal"} << QStringList{"1", "P", "0"} << "";
    // Trace: Subtotaliza gives "P", the linked voucher opens and closes leaving "R", and
    // FechaCupom brings the state back to "L".
    QTest::newRow("linked voucher closed")
        << QStringList{"Subtotaliza", "AbreVinculado", "FechaVinculado", "Estado", "FechaCupom", "Estado"}
        << QStringList{"1", "1", "1", "R", "1", "L"} << "";
    QTest::newRow("managerial report closed") << QStringList{"FechaGerencial", "Estado", "PulaLinhas", "Estado"}
                                              << QStringList{"1", "R", "1", "R"} << "";
    // CancelaCupom answers 1 yet the state stays "P" from the sub-total.
    QTest::newRow("other commands change nothing") << QStringList{"Subtotaliza", "CancelaCupom", "Estado"}
                                                   << QStringList{"1", "1", "P"} << "";
    QTest::newRow("linked copy printed")
        << QStringList{"AbreVinculado", "ViaVinculado", "MsgOperador", "FechaVinculado"} << QStringList{"1", "1", "", "1"}
        << "COMPROVANTE DE CREDITO\nVALOR: R$ 150,00";
    QTest::newRow("managerial copy printed") << QStringList{"ViaGerencial"} << QStringList{"1"}
                                             << "COMPROVANTE DE CREDITO\nVALOR: R$ 150,00";
    QTest::newRow("copy of another kind not printed") << QStringList{"ViaOutra"} << QStringList{"1"} << "";
    QTest::newRow("copy to detach shows nothing") << QStringList{"DestaqueVia", "Estado"} << QStringList{"", "L"} << "";
  }
  void transacao() {
    QFETCH(QStringList, passos);
    QFETCH(QStringList, respostas);
    QFETCH(QString, impresso);
    MensagensRoteiro msgs;
    GanchosTEF& tef = dmConnection->TEF;
    // Copies print only through this hook; a GanchosTEF without it answers 0 for a copy, as
    // subtotalEFalhaDeImpressao checks.
    tef.ImprimeNaoFiscal = [](const QString& texto) { Relatorio().ImprimeNaoFiscal(texto); };
    QStringList obtidas;
    for (const QString& p : passos) obtidas << Chama(tef, p);
    QCOMPARE(obtidas, respostas);
    // No row shows a message, not even the operator message step.
    QVERIFY(msgs.exibidas.isEmpty());
    QCOMPARE(QFile::exists(pdf_), !impresso.isEmpty());
    if (!impresso.isEmpty()) QVERIFY2(TextoPdf(pdf_).contains(impresso), qPrintable(TextoPdf(pdf_)));
  }

  // The sub-total as text while no payment runs; a copy that cannot be
  // printed answers 0.
  void subtotalEFalhaDeImpressao() {
    GanchosTEF tef;
    // Worked example: 150.5 reads back as "150,5", with a decimal comma and no trailing zero.
    tef.TEFValor = Money::parse(QStringLiteral("150.5"));
    QCOMPARE(tef.TEFInfoECF(InfoECF::ineSubTotal), QStringLiteral("150,5"));
    // Once Subtotaliza has run, the sub-total reads "0", as in the row "sub-total, then paying".
    tef.TEFComandaECFSubtotaliza(Money());
    QCOMPARE(tef.TEFInfoECF(InfoECF::ineSubTotal), QStringLiteral("0"));
    QCOMPARE(tef.TEFComandaECFImprimeVia(TipoRelatorioTEF::trVinculado, 1, {QStringLiteral("X")}), 0);
    // A hook that throws is answered with 0 and the exception does not leave the handler.
    tef.ImprimeNaoFiscal = [](const QString&) { throw std::runtime_error("impressora desligada"); };
    QCOMPARE(tef.TEFComandaECFImprimeVia(TipoRelatorioTEF::trGerencial, 1, {QStringLiteral("X")}), 0);
  }
};

QTEST_MAIN(TstTef)
#include "tst_tef.moc"
