#pragma once
#include <QList>

#include "core/dados/pedidorelatorio.h"

// "razao_boicategoria" for the categories of a list, in the list's order: the
// template's own dataset "RAZ" keeps only their rows (by IDCATEGORIA), and the
// list's rows go under "BOI_CATEGORIA".
PedidoRelatorio PedidoRazaoCategorias(const QList<Row>& categorias);
