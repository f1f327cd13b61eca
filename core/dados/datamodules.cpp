#include "core/dados/datamodules.h"

#include "core/dados/sessao.h"

TdmDataSets* dmDataSets = nullptr;
TdmConsultas* dmConsultas = nullptr;

namespace {
const char* const kSqlConfig =
    "SELECT CI.CODIGO AS CODCIDADE, CI.ESTADO, CI.CIDADE AS DESCRICAO,\n"
    "CF.NFE_OBRIGAVENDEDOR, CF.NFE_MODELOPADRAO, CF.NFE_02ECF, CF.NFE_ENTREGA, SUBSTRING(E.CREDITOICMS FROM 1 FOR 1) AS CRT, "
    "CF.NFE_ATUALIZAPRECO,\n"
    "CF.NFE_DESCONTOTOTAL, CI.ESTADO, CF.MSG_NOTAFISCAL, CF.ECF_BARRAS, CF.NFE_GERAAUT, CF.NFE_CONCDESCRIPROD, "
    "CF.NFE_OBSPERSONALEDITAVEL, CF.NFE_OBRIGAOPERACAO, CF.NFE_PERGUNTATRIB,\n"
    "CF.NFE_PEGAMODEFRETE, CF.CAD_UNSAIDA, CF.CAD_UNENTRADA, CF.CAD_CADASTROAUTOMATICO, CF.CAD_TRIBUTACAOPADRAO, "
    "CF.ECF_OBRIGAPAF, CF.*, E.NRE, E.CNPJ, E.ALIQUOTASIMPLES, EE.IBGE AS UF,\n"
    "E.CONT_CPF, E.CONT_CNPJ\n"
    "FROM EMPRESA E\n"
    "INNER JOIN CIDADE CI ON E.CIDADE = CI.CODIGO\n"
    "INNER JOIN CONFIG CF ON CF.IDEMPRESA = E.CODIGO\n"
    "INNER JOIN ESTADO EE ON CI.ESTADO = EE.SIGLA\n"
    "WHERE E.CODIGO = :PARAM";
}  // namespace

TdmDataSets::TdmDataSets() {
  try {
    AbreConfig(0);
  } catch (...) {
    // The database may be unreachable at start-up; the row stays closed.
  }
}

void TdmDataSets::AbreConfig(int empresa) {
  DefineConfigSessao(empresa, std::nullopt);  // closed while it reopens: a failure leaves it closed
  DefineConfigSessao(empresa, SessaoAtual().db().selectOne(QString::fromLatin1(kSqlConfig),
                                                           {{QStringLiteral("PARAM"), empresa}}));
}

const std::optional<Row>& TdmDataSets::fdqConfig() const { return SessaoAtual().config; }

int TdmDataSets::ultimoParametro() const { return SessaoAtual().empresaConfig; }

int TdmDataSets::ConfigInt(const QString& coluna, int padrao) const {
  const std::optional<Row>& config = fdqConfig();
  if (!config || !config->has(coluna) || config->isNull(coluna)) return padrao;
  return config->toInt(coluna);
}

bool TdmConsultas::BuscaBanco(int empresa) {
  banco_ = SessaoAtual().db().select(QStringLiteral("SELECT * FROM BANCO B\nWHERE B.EMPRESA = :PARAM1"),
                                   {{QStringLiteral("PARAM1"), empresa}});
  return !banco_.isEmpty();
}
