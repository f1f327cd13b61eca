#pragma once
#include "core/dados/db/database.h"

// Rows for the search kinds that the demo database leaves empty, so that
// every kind lists something: a driver who is also a carrier and a
// representative, a vehicle, a trip, a transport document and the small lookups.
void CompletaDemoBusca(Database& db);
