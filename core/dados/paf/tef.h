#pragma once
#include <QString>
#include <QStringList>
#include <functional>

#include "core/dados/utils/money.h"

// The payment terminal's side of a card transaction: while it runs, a
// terminal client asks the program to show messages and to drive the
// fiscal printer. The program has no fiscal printer; it answers from a
// simulated printer state and prints the vouchers as non-fiscal reports.

// Messages the terminal asks to show.
enum class OperacaoMensagemTEF { opmOK, opmExibirMsgOperador, opmRemoverMsgOperador, opmExibirMsgCliente,
                                 opmRemoverMsgCliente, opmDestaqueVia };
// Printer commands.
enum class OperacaoECF { opeAbreGerencial, opeFechaGerencial, opeFechaVinculado, opeCancelaCupom, opeFechaCupom,
                         opeSubTotalizaCupom, opePulaLinhas, opeImprimePagamentos };
// Kind of report a voucher copy goes to.
enum class TipoRelatorioTEF { trGerencial, trVinculado, trNenhum };
// What the terminal asks of the printer.
enum class InfoECF { ineSubTotal, ineEstadoECF, ineTotalAPagar };
// The simulated printer's state.
enum class tEstadoEcfSimulado { tpsLivre, tpsVenda, tpsPagamento, tpsRelatorio, tpsNaoFiscal, tpsBloqueado };

// What a terminal client calls. Results: 1 success, 0 failure.
class EventosTEF {
 public:
  virtual ~EventosTEF() = default;
  virtual void TEFExibeMsg(OperacaoMensagemTEF operacao, const QString& mensagem) = 0;
  virtual int TEFComandaECF(OperacaoECF operacao) = 0;
  virtual int TEFComandaECFSubtotaliza(const Money& desconto) = 0;
  virtual int TEFComandaECFAbreVinculado(const QString& coo, const QString& indiceECF, const Money& valor) = 0;
  virtual int TEFComandaECFImprimeVia(TipoRelatorioTEF tipo, int via, const QStringList& linhas) = 0;
  virtual QString TEFInfoECF(InfoECF operacao) = 0;
};

// The program's answers.
class GanchosTEF : public EventosTEF {
 public:
  // The sub-total reported to the terminal; nothing sets it.
  Money TEFValor;
  tEstadoEcfSimulado estadoSimuladoEcf = tEstadoEcfSimulado::tpsLivre;
  // Prints a voucher as a non-fiscal report; a failure raises.
  std::function<void(const QString&)> ImprimeNaoFiscal;

  void TEFExibeMsg(OperacaoMensagemTEF operacao, const QString& mensagem) override;
  int TEFComandaECF(OperacaoECF operacao) override;
  int TEFComandaECFSubtotaliza(const Money& desconto) override;
  int TEFComandaECFAbreVinculado(const QString& coo, const QString& indiceECF, const Money& valor) override;
  int TEFComandaECFImprimeVia(TipoRelatorioTEF tipo, int via, const QStringList& linhas) override;
  QString TEFInfoECF(InfoECF operacao) override;
};
