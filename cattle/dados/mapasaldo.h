#pragma once
#include <QDate>
#include <QList>

#include "cattle/dados/comandosql.h"
#include "core/dados/pedidorelatorio.h"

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

// The seven script variables of "boisaldo".
QList<VariavelRelatorio> VariaveisMapaSaldo(const FiltroMapaSaldo& f);

// Runs the map: "boisaldo" with its rows under "BOI_LISTAGEM". Throws DbError.
PedidoRelatorio PedidoMapaSaldo(Database& db, const FiltroMapaSaldo& f);
