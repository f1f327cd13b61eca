#pragma once
#include <QString>

// The statements of the herd registries: each list with its balances (a
// search text in :PARAM, matched at the start of the description) and the
// one row of the details reports (:ID).
struct ConsultasCadastro {
  QString sqlLista;
  QString sqlDetalhe;
};

// A plain list of names (BOI_PASTO, BOI_RACA...) whose movement lines hold
// its key in colunaMovimento; nullptr: a list without balances (eras).
ConsultasCadastro ConsultasReferencia(const QString& tabela, const char* colunaMovimento);
ConsultasCadastro ConsultasCategoria();
// Inner joins: an invernada whose pasture or retiro has no row is not listed.
ConsultasCadastro ConsultasInvernada();
