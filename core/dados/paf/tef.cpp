#include "core/dados/paf/tef.h"

#include <QCoreApplication>
#include <QThread>

#include "core/dados/utils/textovalor.h"

namespace {

// Lets the window messages that wait run.
void ProcessaMensagens() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

}  // namespace

// The copy to detach stays three seconds in front of the customer; no text
// is shown.
void GanchosTEF::TEFExibeMsg(OperacaoMensagemTEF operacao, const QString&) {
  if (operacao == OperacaoMensagemTEF::opmDestaqueVia) {
    for (int i = 0; i < 15; ++i) {
      QThread::msleep(200);
      ProcessaMensagens();
    }
  }
  ProcessaMensagens();
}

int GanchosTEF::TEFComandaECF(OperacaoECF operacao) {
  try {
    switch (operacao) {
      case OperacaoECF::opeFechaGerencial:
      case OperacaoECF::opeFechaVinculado:
        estadoSimuladoEcf = tEstadoEcfSimulado::tpsRelatorio;
        break;
      case OperacaoECF::opePulaLinhas:
        QThread::msleep(200);
        break;
      case OperacaoECF::opeFechaCupom:
        estadoSimuladoEcf = tEstadoEcfSimulado::tpsLivre;
        break;
      default:
        break;
    }
    return 1;
  } catch (...) {
    return 0;
  }
}

int GanchosTEF::TEFComandaECFSubtotaliza(const Money&) {
  estadoSimuladoEcf = tEstadoEcfSimulado::tpsPagamento;
  return 1;
}

int GanchosTEF::TEFComandaECFAbreVinculado(const QString&, const QString&, const Money&) { return 1; }

int GanchosTEF::TEFComandaECFImprimeVia(TipoRelatorioTEF tipo, int, const QStringList& linhas) {
  if (tipo != TipoRelatorioTEF::trGerencial && tipo != TipoRelatorioTEF::trVinculado) return 1;
  try {
    if (!ImprimeNaoFiscal) return 0;
    ImprimeNaoFiscal(linhas.join(QLatin1Char('\n')));
    return 1;
  } catch (...) {
    return 0;
  }
}

QString GanchosTEF::TEFInfoECF(InfoECF operacao) {
  switch (operacao) {
    case InfoECF::ineSubTotal:
      return estadoSimuladoEcf == tEstadoEcfSimulado::tpsPagamento ? QStringLiteral("0") : TextoNumeroBr(TEFValor.toSql());
    case InfoECF::ineEstadoECF:
      switch (estadoSimuladoEcf) {
        case tEstadoEcfSimulado::tpsLivre: return QStringLiteral("L");
        case tEstadoEcfSimulado::tpsVenda: return QStringLiteral("V");
        case tEstadoEcfSimulado::tpsPagamento: return QStringLiteral("P");
        case tEstadoEcfSimulado::tpsRelatorio: return QStringLiteral("R");
        default: return QStringLiteral("O");
      }
    case InfoECF::ineTotalAPagar:
      return QStringLiteral("0");
  }
  return QString();
}
