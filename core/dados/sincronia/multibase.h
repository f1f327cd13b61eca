#pragma once
#include <functional>

#include "core/dados/db/database.h"

// What one run of the copy between the two databases did.
struct ResultadoMultiBase {
  int documentos = 0;  // fiscal documents copied into the working database
  int emitidos = 0;    // fiscal-printer documents copied into it
  int enviadas = 0;    // registry rows written to the company database
  // The working database keeps no comparisons of the rows it sends: an
  // edit made at the company database is overwritten by the station's row.
  bool semRegistroDeEnvio = false;
};

// The copy between the working database (the second database, where the
// program works) and the company database of the chosen entry: documents
// and fiscal-printer documents that the working database lacks come in from
// the company database; then the registry tables CONFIG, TRIBUTACAO,
// TRIBUTACAO_ITENS, UNIDADES, PRODUTOS and PESSOAS go out to it. Triggers
// stay as they are. aviso runs once, before anything is copied. Throws
// DbError; what was committed before a failure stays.
ResultadoMultiBase SincronizaMultiBase(Database& trabalho, Database& empresa, const std::function<void()>& aviso = {});
