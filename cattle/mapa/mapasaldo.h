#pragma once
#include <QDate>
#include <QList>

#include "cattle/comum/comandosql.h"

// Filters of the balance map: -1 means nothing chosen. The period starts on
// 01/01/1899 and ends on "Saldo Até".
struct FiltroMapaSaldo {
  int retiro = -1, invernada = -1, categoria = -1, status = -1, raca = -1;
  QDate dataI = QDate(1899, 1, 1);
  QDate dataF = QDate::currentDate();
};

// "SELECT * FROM BUSCA_MAPABOVRA(:DATAI,:DATAF)B WHERE 1 = 1 " and one
// condition per chosen key.
ComandoSql SqlMapaSaldo(const FiltroMapaSaldo& f);

struct VariavelRelatorio {
  QString nome, tipo;
  QVariant valor;
};
// The seven script variables of "boisaldo".
QList<VariavelRelatorio> VariaveisMapaSaldo(const FiltroMapaSaldo& f);

// Runs the map and shows "boisaldo" with its rows under "BOI_LISTAGEM".
// Throws DbError.
void ImprimeMapaSaldo(Database& db, const FiltroMapaSaldo& f);
