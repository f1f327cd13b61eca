#include "cattle/dados/cadastrosboi.h"

#include "cattle/dados/listasaldo.h"

ConsultasCadastro ConsultasReferencia(const QString& tabela, const char* colunaMovimento) {
  if (!colunaMovimento)
    return {QStringLiteral("SELECT S.ID, S.DESCRICAO FROM %1 S WHERE S.DESCRICAO COLLATE PT_BR LIKE :PARAM").arg(tabela),
            QStringLiteral("SELECT * FROM %1 C WHERE C.ID = :ID").arg(tabela)};
  const auto sql = [&](const char* filtro) {
    return SqlListaComSaldo(QStringLiteral("S.ID, S.DESCRICAO"), QStringLiteral("ID, DESCRICAO"), tabela + QStringLiteral(" S"),
                            QLatin1String(colunaMovimento), filtro);
  };
  return {sql(kFiltroPesquisa), sql(kFiltroChave)};
}

ConsultasCadastro ConsultasCategoria() {
  const auto sql = [](const char* filtro) {
    return SqlListaComSaldo(QStringLiteral("S.ID, S.DESCRICAO, S.PESOM, S.UA, S.SEXO"),
                            QStringLiteral("ID, DESCRICAO, PESOM, UA, SEXO"), QStringLiteral("BOI_CATEGORIA S"),
                            QStringLiteral("IDCATEGORIA"), filtro);
  };
  return {sql(kFiltroPesquisa), sql(kFiltroChave)};
}

ConsultasCadastro ConsultasInvernada() {
  const auto sql = [](const char* filtro) {
    return SqlListaComSaldo(
        QStringLiteral("S.ID, S.DESCRICAO, S.AREA, S.IDPASTO, S.IDRETIRO, P.DESCRICAO AS PASTO, R.DESCRICAO AS RETIRO"),
        QStringLiteral("ID, DESCRICAO, AREA, IDPASTO, IDRETIRO, PASTO, RETIRO"),
        QStringLiteral("BOI_INVERNADA S INNER JOIN BOI_PASTO P ON S.IDPASTO = P.ID "
                       "INNER JOIN BOI_RETIRO R ON S.IDRETIRO = R.ID"),
        QStringLiteral("IDINVERNADA"), filtro);
  };
  return {sql(kFiltroPesquisa), sql(kFiltroChave)};
}
