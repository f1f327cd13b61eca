#pragma once
#include <QList>
#include <QString>


// The list statement of a herd registry: the registry's own columns and,
// for every row, the head that entered and left under it (the movement lines
// whose column `colunaMovimento` holds the row's key, of all dates) and the
// balance. `colunas` are read from `origem`, whose registry table is aliased
// S; `nomes` are the same columns as the outer statement names them. By
// default the search text fills :PARAM, matched against S.DESCRICAO whatever
// its case and accents.
inline constexpr const char* kFiltroPesquisa = "S.DESCRICAO COLLATE PT_BR LIKE :PARAM";
// One row by its key (:ID), for the details reports.
inline constexpr const char* kFiltroChave = "S.ID = :ID";
QString SqlListaComSaldo(const QString& colunas, const QString& nomes, const QString& origem,
                         const QString& colunaMovimento, const char* filtro = kFiltroPesquisa);

