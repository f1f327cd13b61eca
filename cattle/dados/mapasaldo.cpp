#include "cattle/dados/mapasaldo.h"


ComandoSql SqlMapaSaldo(const FiltroMapaSaldo& f) {
  FiltroSql filtro;
  FiltraChaves(filtro, "B",
               {{"IDRETIRO", f.retiro}, {"IDINVERNADA", f.invernada}, {"IDCATEGORIA", f.categoria},
                {"IDSTATUS", f.status}, {"IDRACA", f.raca}});
  Params p = filtro.params;
  p.insert(QStringLiteral("DATAI"), f.dataI);
  p.insert(QStringLiteral("DATAF"), f.dataF);
  return {QStringLiteral("SELECT * FROM BUSCA_MAPABOVRA(:DATAI,:DATAF)B WHERE 1 = 1 ") + filtro.texto.trimmed(), p};
}

QList<VariavelRelatorio> VariaveisMapaSaldo(const FiltroMapaSaldo& f) {
  const QString inteiro = QStringLiteral("Integer"), data = QStringLiteral("Date");
  return {{QStringLiteral("VAR_IDRETIRO"), inteiro, f.retiro},     {QStringLiteral("VAR_IDINVERNADA"), inteiro, f.invernada},
          {QStringLiteral("VAR_IDCATEGORIA"), inteiro, f.categoria}, {QStringLiteral("VAR_IDSTATUS"), inteiro, f.status},
          {QStringLiteral("VAR_IDRACA"), inteiro, f.raca},           {QStringLiteral("VAR_DATAI"), data, f.dataI},
          {QStringLiteral("VAR_DATAF"), data, f.dataF}};
}

PedidoRelatorio PedidoMapaSaldo(Database& db, const FiltroMapaSaldo& f) {
  const ComandoSql c = SqlMapaSaldo(f);
  PedidoRelatorio p(QStringLiteral("boisaldo"), QStringLiteral("BOI_LISTAGEM"), db.select(c.sql, c.params));
  p.variaveis = VariaveisMapaSaldo(f);
  return p;
}
