#pragma once
#include <QList>
#include <QString>

#include "core/dados/busca/consultabusca.h"
#include "core/dados/db/database.h"

// The reads of the search dialog: a kind's list and what a few selections
// look up before handing the row back.

// Every row of a kind's statement for the context; none for a kind that lists
// nothing. The typed text is cut to the width of the column it is compared with.
QList<Row> ExecutaBusca(Database& db, TTipoBusca tipo, const ContextoBusca& contexto);

// The chart of the federal revenue that the company follows
// (EMPRESA.TABELAPCRFB); empty when the company names none.
QString TabelaPcrfbEmpresa(Database& db, int empresa);

// A product chosen for a fiscal document: whether it has variants
// (GRADE_PAI 1) and its description. A code not found is a plain product.
struct ProdutoEscolhido {
  bool grade = false;
  QString descricao;
};
ProdutoEscolhido LeProdutoEscolhido(Database& db, qint64 codigo);

// The items of a product reservation (IDPRODUTO, QUANTIDADE), in the order entered.
QList<Row> ItensDaReserva(Database& db, int idReserva);
