#pragma once
#include <QString>

#include "core/dados/db/database.h"

// A statement that varies (a list with its filters) with its bound values.
struct ConsultaSql {
  QString sql;
  Params params;
};
