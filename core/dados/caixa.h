#pragma once
#include <QDateTime>
#include <QString>
#include <stdexcept>

#include "core/dados/db/database.h"
#include "core/dados/pedidorelatorio.h"
#include "core/dados/utils/money.h"

// The opening of a cash operator's register (CAIXAMOVIMENTO).

// An opening change that cannot be stored; what() is the message, detalhe()
// what to type instead.
class TrocoRecusado : public std::runtime_error {
 public:
  TrocoRecusado(const QString& texto, QString detalhe)
      : std::runtime_error(texto.toStdString()), detalhe_(std::move(detalhe)) {}
  QString texto() const { return QString::fromStdString(what()); }
  const QString& detalhe() const { return detalhe_; }

 private:
  QString detalhe_;
};

// The opening change as typed, in Brazilian form ("1.234,56", "150", "150,5");
// empty is 0. Throws TrocoRecusado for any other text and for a negative amount.
Money LeTrocoInicial(const QString& texto);

struct AberturaCaixa {
  bool aberto = false;  // false: the user had an open register already (another station opened it)
  Row caixa;            // the new register, or the one found open
};

// Opens the user's register in one transaction: the user's row is locked, so
// that two stations opening for one user wait on each other, and the register
// is inserted only when the user has none open (a user without a person,
// idPessoa null, finds his null-person register). The new number comes from
// the insert itself. Retries a conflict with another station.
AberturaCaixa AbreCaixaDoOperador(Database& db, int codigoUsuario, const QVariant& idPessoa, Money troco,
                                  const QDateTime& quando);

// How the opening receipt is printed, by the company's configuration
// (FIN_ABERTURACXDIRETO, FIN_ABERTURACXPEDEIMPRE; 1 is on).
enum class ImpressaoAbertura {
  Visualiza,  // preview
  Direta,     // printed without preview
  Pergunta,   // "Deseja imprimir?" first, then printed without preview
};
ImpressaoAbertura ModoImpressaoAbertura(int direto, int pedeImpressao);

// The receipt "sangriasuprimento" of an opening: no rows, six variables.
PedidoRelatorio PedidoAberturaCaixa(int empresa, const QString& usuario, const QString& valor, int idCaixa,
                                    const QString& tipo);
