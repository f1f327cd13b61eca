#include "cattle/dados/relatoriosboi.h"

PedidoRelatorio PedidoRazaoCategorias(const QList<Row>& categorias) {
  PedidoRelatorio p(QStringLiteral("razao_boicategoria"), QStringLiteral("BOI_CATEGORIA"), categorias);
  SelecaoRelatorio s{QStringLiteral("RAZ"), QStringLiteral("IDCATEGORIA"), {}};
  for (const Row& c : categorias) s.chaves << c.value(QStringLiteral("ID"));
  p.selecao = s;
  return p;
}
