#pragma once
#include <QChar>
#include <QDate>
#include <QString>

#include "core/dados/busca/tipobusca.h"
#include "core/dados/db/database.h"

// What a search needs besides its kind: the target (a few targets change the
// statement), the typed text and the values of the logged-in work.
struct ContextoBusca {
  TTipoRetorno retorno = TTipoRetorno::trCliForn;
  QString texto;           // the search edit's text, as typed
  QDate dataI, dataF;      // tCaixa, tbReservaItens
  int id = 0;              // tContaGerencialEsp: the operation whose accounts are listed
  int empresa = 0;         // company of the logged-in work
  int localEstoque = 0;    // stock location
  QString tabelaPcrfb;     // tContaReceita: the company's chart of the federal revenue
  QString modulo;          // tbTransportador: module identifier of the login
  // trRelComissao: the commission report lists representatives.
  bool comissaoRepresentantes = false;
  // tOperacao: the cash/bank type ('C' or 'B') of the transfer window that
  // asked (transferencia) or of the other window with such a type; a null
  // QChar when neither narrows the list.
  enum class JanelaTipo { Nenhuma, Transferencia, Outra };
  JanelaTipo janelaTipo = JanelaTipo::Nenhuma;
  QChar tipoTransferencia;
};

// The statement of one search with its bound values. An empty statement
// (tDAV) lists nothing.
struct ConsultaBusca {
  QString sql;
  Params params;
  bool vazia() const { return sql.isEmpty(); }
};

// Text patterns of the searches.
QString PadraoContem(const QString& texto);    // "%texto%"
QString PadraoComeca(const QString& texto);    // "texto%"

// The statement that lists a kind for the typed text. Every value is bound.
ConsultaBusca MontaConsultaBusca(TTipoBusca tipo, const ContextoBusca& contexto);
