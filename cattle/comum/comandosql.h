#pragma once
#include "core/db/database.h"

// A statement with its bound values, built by a function that tests call alone.
struct ComandoSql {
  QString sql;
  Params params;
};
