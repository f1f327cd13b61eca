#pragma once
#include <initializer_list>
#include <utility>

#include "core/dados/db/database.h"

// A statement with its bound values, built by a function that tests call alone.
struct ComandoSql {
  QString sql;
  Params params;
};

// Adds "<alias>.<COLUMN> = :<COLUMN>" for each key chosen (>= 0; -1 is
// nothing chosen), in the order given.
void FiltraChaves(FiltroSql& f, const char* alias, std::initializer_list<std::pair<const char*, int>> chaves);
