#pragma once
#include "core/dados/db/database.h"

// What one connection has read and written since it attached, as the
// database's monitoring tables count it: rows read in natural order and
// through an index, rows inserted, updated and deleted.
struct EstatisticasConexao {
  qint64 leiturasSequenciais = 0, leiturasIndice = 0;
  qint64 insercoes = 0, alteracoes = 0, exclusoes = 0;
  qint64 escritas() const { return insercoes + alteracoes + exclusoes; }
  qint64 leituras() const { return leiturasSequenciais + leiturasIndice; }
  EstatisticasConexao operator-(const EstatisticasConexao& o) const {
    return {leiturasSequenciais - o.leiturasSequenciais, leiturasIndice - o.leiturasIndice, insercoes - o.insercoes,
            alteracoes - o.alteracoes, exclusoes - o.exclusoes};
  }
};

// Throws DbError.
EstatisticasConexao LeEstatisticas(Database& db);
