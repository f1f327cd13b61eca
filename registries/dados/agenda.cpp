#include "registries/dados/agenda.h"

QString SqlListaAgenda() {
  return QStringLiteral("SELECT * FROM AGENDANOMES\n"
                        "WHERE ((UPPER(NOME) LIKE UPPER(:PARAM)) OR (UPPER(CIDADETEXTO) LIKE UPPER(:PARAM)))\n"
                        "ORDER BY NOME COLLATE PT_BR, NOME");
}

QString SqlDetalheAgenda() { return QStringLiteral("SELECT * FROM AGENDANOMES C WHERE C.ID = :ID"); }
