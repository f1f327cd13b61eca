#include "registries/dados/empresa.h"

QStringList ColunasEmpresaVisiveis() {
  static const QStringList colunas = [] {
    const char* const nomes =
        "CODIGO RAZAOSOCIAL FANTASIA CNPJ INSCRICAOESTADUAL ENDERECO NUMRUA BAIRRO CEP CIDADE CXPOSTAL COMPLEMENTO "
        "FONE FAX EMAIL CONTATONOME CONTATOCPF CONTATOFONE01 CONTATOFONE02 CONTATOEMAIL TIPOAPURACAOLUCRO "
        "CREDITOICMS TRIBUTACAOFEDERAL ALIQUOTASIMPLES IEST IM CNAE SUFRAMA INSCRICAOMUNICIPAL INDUSTRIA "
        "CODIGOATIVIDADE CODIGONATUREZAJURIDICA ES_NATUREZAJURIDICA REGISTROJUNTA TABELAPCRFB ES_TIPOEMPRESA "
        "ES_FPAS ES_CODIGOTERCEIRO ES_ALIQUOTATERCEIRO ES_NUMEROTRABALHADORTEMPORARIO ES_REGIMEELETRONICO "
        "ES_SITUACAOPJ ES_SITUACAOPF ES_DESONERACAO CONT_NOME CONT_CPF CONT_CNPJ CONT_ENDERECO CONT_NUMERO "
        "CONT_COMPLEMENTO CONT_BAIRRO CONT_CEP CONT_CRC CONT_FONE CONT_FAX CONT_EMAIL CONT_IBGE CTE_RNTRC NRE "
        "EMAIL_HOST EMAIL_EMAIL EMAIL_PORTA EMAIL_LOGIN EMAIL_ASSUNTO EMAIL_MENSAGEM EMAIL_USASSL EMAIL_USATSL "
        "LOGO ALIQUOTAIRRF ALIQUOTAPIS ALIQUOTACOFINS ALIQUOTACSL PERCICMSSIMPLES CST_PIS CST_COFINS "
        "DATA_ATUALIZACAO";
    return QString::fromLatin1(nomes).split(QLatin1Char(' '));
  }();
  return colunas;
}

namespace {
QString SelectEmpresa() {
  QStringList cols;
  for (const QString& c : ColunasEmpresaVisiveis()) cols << QStringLiteral("E.") + c;
  // The city, and the regime and ICMS choices as the window names them, for the reports.
  return QStringLiteral("SELECT %1, C.CIDADE AS NOMECIDADE, C.ESTADO AS UF,\n"
                        "CASE E.TRIBUTACAOFEDERAL WHEN 0 THEN 'Simples Nacional' WHEN 1 THEN 'Regime Normal' END "
                        "AS REGIMEFEDERAL,\n"
                        "CASE E.CREDITOICMS WHEN 'S' THEN 'Simples' WHEN 'N' THEN 'Normal' ELSE E.CREDITOICMS END "
                        "AS ENQUADRAMENTOICMS\nFROM EMPRESA E\n"
                        "INNER JOIN CIDADE C ON E.CIDADE = C.CODIGO\n")
      .arg(cols.join(QStringLiteral(", ")));
}
}  // namespace

QString SqlListaEmpresa() { return SelectEmpresa() + QStringLiteral("WHERE E.RAZAOSOCIAL COLLATE PT_BR LIKE :PARAM"); }

QString SqlDetalheEmpresa() { return SelectEmpresa() + QStringLiteral("WHERE E.CODIGO = :ID"); }

QList<Row> CidadesPorNome(Database& db, const QString& texto) {
  return db.pesquisa(QStringLiteral("SELECT C.CODIGO, C.CIDADE, C.ESTADO FROM CIDADE C\n"
                                    "WHERE C.CIDADE COLLATE PT_BR STARTING WITH :CIDADE\nORDER BY C.CIDADE"),
                     {{QStringLiteral("CIDADE"), texto}});
}

QList<Row> ListaPlanosContaRfb(Database& db) {
  return db.select(QStringLiteral("SELECT O.CODIGO, O.DESCRICAO FROM TIPOPLANOCONTARFB O ORDER BY O.CODIGO"));
}

QList<Row> ListaTiposEmpresa(Database& db) {
  return db.select(QStringLiteral("SELECT O.CODIGO, O.DESCRICAO FROM ES_TIPOEMPRESA O ORDER BY O.CODIGO"));
}

DescricaoFilhos FilhosSociosEmpresa() {
  return {QStringLiteral("EMPRESASOCIOS"), QStringLiteral("IDEMPRESA"),
          {QStringLiteral("IDPESSOA"), QStringLiteral("NOME"), QStringLiteral("RESPONDERECEITA"),
           QStringLiteral("PERCENTUAL"), QStringLiteral("COTA")},
          QString()};
}
