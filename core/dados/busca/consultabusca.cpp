#include "core/dados/busca/consultabusca.h"

#include <initializer_list>

namespace {

using T = TTipoBusca;
using R = TTipoRetorno;

// How the typed text reaches its parameter.
enum class Padrao { Contem, Comeca, Digitado };

// The typed text as bound: never NULL, which would match nothing.
QString digitado(const ContextoBusca& c) { return c.texto.isNull() ? QStringLiteral("") : c.texto; }

QString aplica(Padrao padrao, const ContextoBusca& c) {
  switch (padrao) {
    case Padrao::Contem: return PadraoContem(c.texto);
    case Padrao::Comeca: return PadraoComeca(c.texto);
    case Padrao::Digitado: break;
  }
  return digitado(c);
}

QString linhas(std::initializer_list<const char*> partes) {
  QStringList l;
  for (const char* p : partes) l << QString::fromLatin1(p);
  return l.join(QLatin1Char('\n'));
}

// Kinds listed by one statement with the typed text as their only value.
// Names and descriptions are compared in the PT_BR collation, which ignores
// case and accents ("JOAO" finds "JOÃO"); reference tables whose rows may be
// stored in mixed case are searched with CONTAINING, which takes the text as
// typed.
struct Simples {
  T tipo;
  const char* sql;
  const char* parametro;
  Padrao padrao;
};

const Simples kSimples[] = {
    {T::tProdutoMarca, "SELECT * FROM MARCA M WHERE M.DESCRICAO COLLATE PT_BR LIKE :PARAM ORDER BY 1", "PARAM", Padrao::Contem},
    {T::tAcumulador, "SELECT * FROM ACUMULADOR WHERE DESCRICAO COLLATE PT_BR LIKE :PARAM", "PARAM", Padrao::Contem},
    {T::tProdutoGrupo, "SELECT * FROM GRUPO M WHERE M.DESCRICAO COLLATE PT_BR LIKE :PARAM ORDER BY 1", "PARAM", Padrao::Contem},
    {T::tProdutoSubGrupo, "SELECT * FROM \"SUB-GRUPO\" M WHERE M.DESCRICAO COLLATE PT_BR LIKE :PARAM ORDER BY 1", "PARAM",
     Padrao::Contem},
    {T::tUnidade, "SELECT * FROM UNIDADES M WHERE M.DESCRICAO COLLATE PT_BR LIKE :PARAM ORDER BY 1", "PARAM", Padrao::Contem},
    {T::tNCM,
     "SELECT M.NCM, M.DESCRICAO, M.* FROM NCM M WHERE ((UPPER(M.NCM) LIKE :PARAM) or (M.DESCRICAO COLLATE PT_BR LIKE :PARAM)) "
     "AND ((NOT M.VIGENCIAF < CURRENT_DATE) OR (M.VIGENCIAF IS NULL)) ORDER BY 1",
     "PARAM", Padrao::Contem},
    {T::tTributacao, "SELECT * FROM TRIBUTACAO T WHERE T.DESCRICAO COLLATE PT_BR LIKE :PARAM ORDER BY 3", "PARAM", Padrao::Comeca},
    {T::tServicos, "SELECT * FROM PRODUTOS P WHERE P.DESCRICAO COLLATE PT_BR LIKE :PARAM AND P.ITEM = 'S' AND P.ATIVO = 1", "PARAM",
     Padrao::Comeca},
    {T::tViagem, "SELECT * FROM CTE_VIAGEM WHERE ABERTA = 1 AND DESCRICAO COLLATE PT_BR LIKE :PARAM", "PARAM", Padrao::Contem},
    {T::tProdutoGrupoImpressao, "SELECT * FROM GRUPOIMPRESSAO M WHERE M.DESCRICAO COLLATE PT_BR LIKE :PARAM ORDER BY 1", "PARAM",
     Padrao::Contem},
    {T::tClassificacao, "SELECT * FROM CLASSIFICACAO M WHERE M.DESCRICAO COLLATE PT_BR LIKE :PARAM ORDER BY 1", "PARAM",
     Padrao::Contem},
    {T::tEtiqueta, "SELECT * FROM ETIQUETAS M WHERE M.DESCRICAO COLLATE PT_BR LIKE :PARAM ORDER BY DATA DESC", "PARAM",
     Padrao::Contem},
    {T::tContaEsocial, "SELECT * FROM ES_NATUREZARUBRICA R WHERE (R.NOME COLLATE PT_BR LIKE :PARAM OR R.DESCRICAO COLLATE PT_BR LIKE :PARAM)",
     "PARAM", Padrao::Contem},
    {T::tCategoriaTrabalhador, "SELECT * FROM ES_CATEGORIATRABALHADOR B WHERE B.DESCRICAO COLLATE PT_BR CONTAINING :PARAM", "PARAM",
     Padrao::Digitado},
    {T::tBancos, "SELECT * FROM BANCO B WHERE B.DESCRICAO COLLATE PT_BR LIKE :PARAM", "PARAM", Padrao::Contem},
    {T::tVendedor,
     "SELECT B.CODIGO, B.NOME, B.APELIDO, B.CPFCNPJ, B.RGIE, B.ENDERECO, B.FONE01, B.FONE02, B.PESSOAFISICAJURIDICA, "
     "B.EMAIL\nFROM PESSOAS B WHERE B.VENDEDOR = 1 AND B.FUNCIONARIO = 1 AND B.NOME COLLATE PT_BR LIKE :PARAM ORDER BY 1",
     "PARAM", Padrao::Contem},
    {T::tVeiculo,
     "SELECT C.CODIGO, C.PLACA, C.DESCRICAO, C.*, P.*, CI.* FROM CTE_VEICULOS C\n"
     "INNER JOIN PESSOAS P ON C.IDPROPRIETARIO = P.CODIGO\n"
     "INNER JOIN CIDADE CI ON P.CIDADE = CI.CODIGO\n"
     "WHERE ((C.DESCRICAO COLLATE PT_BR LIKE :PARAM) or (CAST(C.PLACA AS VARCHAR(250)) LIKE :PARAM))",
     "PARAM", Padrao::Contem},
    {T::tComandas,
     "SELECT * FROM COMANDAS C\nLEFT JOIN COMANDASITENS CI ON C.ID = CI.IDCOMANDA\nWHERE CI.ID IS NULL\n"
     "AND C.IDPESSOA = 0\nAND CAST(C.CODIGO AS VARCHAR(15)) LIKE :PARAM",
     "PARAM", Padrao::Contem},
    // Cities come in the order the database returns them.
    {T::tCidades, "SELECT C.CODIGO, C.CIDADE, C.ESTADO FROM CIDADE C\nWHERE C.CIDADE COLLATE PT_BR CONTAINING :CIDADE", "CIDADE",
     Padrao::Digitado},
};

const char* const kColunasPessoa =
    "SELECT FIRST 100 B.CODIGO, B.NOME, B.APELIDO, B.CPFCNPJ, B.RGIE, B.ENDERECO, B.FONE01, B.FONE02, "
    "B.PESSOAFISICAJURIDICA, B.EMAIL";

// People: the first hundred matches in code order. The order is the
// statement's own: a site's BUSCA_PESSOAS may return its rows in any order,
// so every match is read before the first hundred are known. The three
// report targets list from PESSOAS itself.
ConsultaBusca pessoas(T tipo, const ContextoBusca& c) {
  const QString padrao = PadraoContem(c.texto);
  const QString colunas = QString::fromLatin1(kColunasPessoa);
  const QString procedimento = QStringLiteral("FROM BUSCA_PESSOAS(:PARAM, :PARAM_ATIVO) B");
  const QString comPessoa = procedimento + QStringLiteral(" INNER JOIN PESSOAS P ON P.CODIGO = B.CODIGO");
  const QString ordem = QStringLiteral(" ORDER BY 1");
  const Params comAtivo{{QStringLiteral("PARAM"), padrao}, {QStringLiteral("PARAM_ATIVO"), 1}};
  const bool representantes = c.retorno == R::trComissaoRepresentante ||
                              (c.retorno == R::trRelComissao && c.comissaoRepresentantes);
  switch (tipo) {
    case T::tbFornecedor:
      return {colunas + QStringLiteral(", P.APOLICE\n") + comPessoa +
                  (c.retorno == R::trTransportador ? QStringLiteral(" WHERE P.TRANSPORTADOR = 1")
                                                   : QStringLiteral(" WHERE B.FORNECEDOR = 1")) +
                  ordem,
              comAtivo};
    case T::tbMotorista:
      return {colunas + QLatin1Char('\n') + comPessoa + QStringLiteral(" WHERE P.MOTORISTA = 1") + ordem, comAtivo};
    case T::tbTransportador:
      return {colunas + QStringLiteral(", CI.ESTADO, P.CTE_RNTRC\n") + comPessoa +
                  QStringLiteral("\nINNER JOIN CIDADE CI ON P.CIDADE = CI.CODIGO") +
                  (c.modulo == QLatin1String("TrelixCTE") ? QStringLiteral("\nWHERE P.TRANSPORTADOR = 1") : QString()) +
                  ordem,
              comAtivo};
    default: break;
  }
  if (representantes)
    return {colunas + QStringLiteral("\nFROM PESSOAS B WHERE B.REPRESENTANTE = 1 AND B.NOME COLLATE PT_BR LIKE :PARAM ORDER BY 1"),
            {{QStringLiteral("PARAM"), padrao}}};
  if (c.retorno == R::trRelVendas || c.retorno == R::trRelComissao)
    return {colunas + QStringLiteral("\nFROM PESSOAS B WHERE B.VENDEDOR = 1 AND B.FUNCIONARIO = 1 AND B.NOME COLLATE PT_BR LIKE "
                                     ":PARAM ORDER BY 1"),
            {{QStringLiteral("PARAM"), padrao}}};
  return {colunas + QLatin1Char('\n') + procedimento + QStringLiteral(" WHERE B.CLIENTE = 1") +
              (c.retorno == R::trEmail ? QStringLiteral("\nAND CHARACTER_LENGTH(B.EMAIL) > 0") : QString()) + ordem,
          comAtivo};
}

// Management accounts whose description holds the text, with the summary
// accounts (INCIDE 0) whose codes begin the codes of the matching posting
// accounts (INCIDE 1), up to five characters; '=' lines are never listed for
// themselves. The table is read once: each matching account finds itself and
// its summary accounts through the key. The empty text matches every account,
// so then each row only asks whether it is listed.
ConsultaBusca contasGerenciais(const ContextoBusca& c) {
  if (digitado(c).isEmpty())
    return {linhas({"SELECT P.CODIGO, P.DESCRICAO, P.TIPO, P.INCIDE FROM PLANOCONTAG P",
                    "WHERE NOT P.TIPO = '=' OR (P.INCIDE = 0 AND CHARACTER_LENGTH(P.CODIGO) <= 5 AND EXISTS",
                    "(SELECT 1 FROM PLANOCONTAG F WHERE F.CODIGO STARTING WITH P.CODIGO AND F.INCIDE = 1))",
                    "ORDER BY 1"}),
            {}};
  return {linhas({"SELECT DISTINCT S.CODIGO, S.DESCRICAO, S.TIPO, S.INCIDE FROM PLANOCONTAG P",
                  "INNER JOIN PLANOCONTAG S ON ((S.CODIGO = P.CODIGO AND NOT P.TIPO = '=')",
                  "OR (P.INCIDE = 1 AND S.INCIDE = 0 AND S.CODIGO IN (SUBSTRING(P.CODIGO FROM 1 FOR 1),",
                  "SUBSTRING(P.CODIGO FROM 1 FOR 2), SUBSTRING(P.CODIGO FROM 1 FOR 3),",
                  "SUBSTRING(P.CODIGO FROM 1 FOR 4), SUBSTRING(P.CODIGO FROM 1 FOR 5))))",
                  "WHERE P.DESCRICAO COLLATE PT_BR CONTAINING :PARAM", "ORDER BY 1"}),
          {{QStringLiteral("PARAM"), digitado(c)}}};
}

// Posting accounts linked to one operation.
ConsultaBusca contasDaOperacao(const ContextoBusca& c) {
  return {linhas({"SELECT P.CODIGO, P.DESCRICAO FROM PLANOCONTAG P",
                  "INNER JOIN OPERACOES_PLANOG OP ON P.CODIGO = OP.IDPLANOG", "WHERE P.DESCRICAO COLLATE PT_BR CONTAINING :PARAM",
                  "AND OP.IDOPERACAO = :PARAM1", "AND P.INCIDE = 1 AND NOT P.TIPO = '=' ORDER BY 1"}),
          {{QStringLiteral("PARAM"), digitado(c)}, {QStringLiteral("PARAM1"), c.id}}};
}

// The operation types a cash or bank transfer may use.
QString tiposDaTransferencia(const ContextoBusca& c) {
  const bool caixa = c.tipoTransferencia == QLatin1Char('C'), banco = c.tipoTransferencia == QLatin1Char('B');
  if (!caixa && !banco) return {};
  if (c.janelaTipo == ContextoBusca::JanelaTipo::Outra)
    return caixa ? QStringLiteral("(4,5,20)") : QStringLiteral("(2,7,21)");
  if (c.janelaTipo != ContextoBusca::JanelaTipo::Transferencia) return {};
  if (c.retorno == R::trTransferenciaCaixa) return caixa ? QStringLiteral("(5)") : QStringLiteral("(6)");
  if (c.retorno == R::trTransferenciaBanco) return caixa ? QStringLiteral("(6)") : QStringLiteral("(5)");
  return {};
}

ConsultaBusca operacoes(const ContextoBusca& c) {
  QString sql = linhas({"SELECT OP.CODIGO, OP.DESCRICAO FROM OPERACOES OP",
                        "INNER JOIN OPERACOES_TIPO OT ON OP.TIPO = OT.ID",
                        "WHERE OP.ATIVO = 1 AND OP.DESCRICAO COLLATE PT_BR CONTAINING :PARAM"});
  const QString tipos = tiposDaTransferencia(c);
  if (!tipos.isEmpty()) sql += QStringLiteral("\nAND OP.TIPO IN ") + tipos;
  return {sql, {{QStringLiteral("PARAM"), digitado(c)}}};
}

// A whole number finds the cash register with that number; other text the
// registers of the users whose names start with it.
ConsultaBusca caixas(const ContextoBusca& c) {
  bool inteiro = false;
  const int numero = c.texto.trimmed().toInt(&inteiro);
  return {linhas({"SELECT C.ID AS CAIXA, C.DATAABERTURA, C.DATAFECHAMENTO, U.NOME FROM CAIXAMOVIMENTO C",
                  "INNER JOIN PESSOAS U ON C.IDFUNCIONARIO = U.CODIGO",
                  "WHERE ((CAST(C.ID AS VARCHAR(200)) = :PARAM) or (U.NOME COLLATE PT_BR LIKE :PARAM))",
                  "AND C.DATAABERTURA BETWEEN :DATAI AND :DATAF  ORDER BY 1 DESC"}),
          {{QStringLiteral("PARAM"), inteiro ? QString::number(numero) : PadraoComeca(c.texto)},
           {QStringLiteral("DATAI"), c.dataI},
           {QStringLiteral("DATAF"), c.dataF}}};
}

Params paramsProdutos(const QString& padrao, const ContextoBusca& c, const char* local) {
  return {{QStringLiteral("PARAM"), padrao},
          {QStringLiteral("PARAM_TIPO"), QStringLiteral("P")},
          {QStringLiteral("PARAM_ATIVO"), 1},
          {QStringLiteral("PARAM_EMPRESA"), c.empresa},
          {QString::fromLatin1(local), c.localEstoque}};
}

ConsultaBusca produtos(const ContextoBusca& c) {
  return {linhas({"SELECT P.CODIGO, P.CODIGOGERENCIAL, P.DESCRICAO, P.UNIDADE, P.PRECO, P.ESTOQUE, P.PRECOPRAZO, "
                  "P.PRECOATACADO, P.CODIGOBARRAS, N.NCM AS CODIGONCM",
                  "FROM BUSCA_PRODUTOS(:PARAM,:PARAM_TIPO, :PARAM_ATIVO, :PARAM_EMPRESA, :PARAM_IDLOCALESTOQUE)P",
                  "INNER JOIN NCM N ON P.NCM = N.CODIGO"}),
          paramsProdutos(PadraoComeca(c.texto), c, "PARAM_IDLOCALESTOQUE")};
}

ConsultaBusca abreComanda(const ContextoBusca& c) {
  return {linhas({"SELECT P.CODIGO, P.DESCRICAO, P.PRECO, N.NCM AS CODIGONCM, PP.*",
                  "FROM BUSCA_PRODUTOS(:PARAM,:PARAM_TIPO, :PARAM_ATIVO, :PARAM_EMPRESA, :PARAM_LOCALESTOQUE)P",
                  "INNER JOIN NCM N ON P.NCM = N.CODIGO INNER JOIN PRODUTOS PP ON P.CODIGO = PP.CODIGO",
                  "INNER JOIN COMANDAABERTURA CA ON P.CODIGO = CA.IDPRODUTO", "ORDER BY P.CODIGO"}),
          paramsProdutos(digitado(c), c, "PARAM_LOCALESTOQUE")};
}

// Transport documents and fiscal documents of models 55 and 65 that carry
// an access key, found by key, name or number.
QString documentosComChave() {
  return linhas({"SELECT DOCUMENTO, CHAVE, DATAEMISSAO, TOMADOR, DESTINATARIO",
                 "FROM (SELECT C.DOCUMENTO, C.CHAVE, C.DATAEMISSAO, P.NOME AS TOMADOR, P1.NOME AS DESTINATARIO",
                 "FROM CTE_CTE C", "INNER JOIN PESSOAS P ON C.IDTOMADOR = P.CODIGO",
                 "INNER JOIN PESSOAS P1 ON C.IDDESTINATARIO = P1.CODIGO", "WHERE ((C.CHAVE LIKE :PARAM)",
                 "or (P.NOME COLLATE PT_BR LIKE :PARAM) or (CAST(C.DOCUMENTO AS VARCHAR(60)) LIKE :PARAM)) AND C.CHAVE <> '' ",
                 "UNION ALL",
                 "SELECT C.DOCUMENTO, C.CHAVENFE AS CHAVE, C.DATAEMISSAO, C.NOMEPESSOA AS TOMADOR, C.NOMEPESSOA AS "
                 "DESTINATARIO",
                 "FROM NF C", "INNER JOIN PESSOAS P ON C.IDPESSOAS = P.CODIGO", "WHERE ((C.CHAVENFE LIKE :PARAM)",
                 "or (C.NOMEPESSOA COLLATE PT_BR LIKE :PARAM) or (CAST(C.DOCUMENTO AS VARCHAR(60)) LIKE :PARAM)) AND C.CHAVENFE <> '' "
                 "AND C.MODELO in ('55','65'))",
                 "ORDER BY 3 DESC "});
}

ConsultaBusca documentos(const ContextoBusca& c) {
  const QString colunas = QStringLiteral(
      "SELECT NF.CODIGO, NF.DOCUMENTO, NF.DATAENTRADA, NF.NOMEPESSOA, NF.VALORPRODUTO, NF.VALORTOTAL");
  const QString filtro = QStringLiteral(
      "FROM NF WHERE ((CAST(NF.DOCUMENTO AS VARCHAR(255)) LIKE :PARAM) OR (NF.NOMEPESSOA COLLATE PT_BR LIKE :PARAM))");
  QString sql;
  switch (c.retorno) {
    case R::trMDFE: sql = documentosComChave(); break;
    case R::trDevEntrada:
      sql = colunas + QStringLiteral(", NF.CHAVENFE ") + filtro + QStringLiteral(" AND NF.TIPO IN ('ET','EP') ORDER BY CODIGO DESC");
      break;
    case R::trDevSaida:
      sql = colunas + QStringLiteral(", NF.CHAVENFE ") + filtro + QStringLiteral(" AND NF.TIPO IN ('SP') ORDER BY CODIGO DESC");
      break;
    case R::trDevSaidaRetirada:
      sql = colunas + QStringLiteral(", NF.CHAVENFE\n") + filtro +
            QStringLiteral(" AND NF.TIPO IN ('SP') AND NF.ENTREGAFUTURA = 1 ORDER BY CODIGO DESC");
      break;
    default: sql = colunas + QLatin1Char(' ') + filtro + QStringLiteral(" AND NF.TIPO = 'ET' ORDER BY DATAEMISSAO");
  }
  return {sql, {{QStringLiteral("PARAM"), PadraoContem(c.texto)}}};
}

ConsultaBusca reservas(const ContextoBusca& c) {
  return {QStringLiteral(
              "SELECT DISTINCT BR1.* FROM BUSCA_RESERVA_PRODUTO(:DATAI, :DATAF, :PESQUISA, :EMPRESA, :STATUS) BR1"),
          {{QStringLiteral("DATAI"), c.dataI},
           {QStringLiteral("DATAF"), c.dataF},
           {QStringLiteral("PESQUISA"), PadraoContem(c.texto)},
           {QStringLiteral("EMPRESA"), c.empresa},
           {QStringLiteral("STATUS"), QStringLiteral("A")}}};
}

ConsultaBusca contaReceita(const ContextoBusca& c) {
  return {QStringLiteral("SELECT * FROM PLANOCONTACRFB R WHERE (R.CODIGO LIKE :PARAM OR R.DESCRICAO COLLATE PT_BR LIKE :PARAM) "
                         "AND R.GRUPO = :PARAM1"),
          {{QStringLiteral("PARAM"), PadraoContem(c.texto)}, {QStringLiteral("PARAM1"), c.tabelaPcrfb}}};
}

}  // namespace

QString PadraoContem(const QString& texto) { return QLatin1Char('%') + texto + QLatin1Char('%'); }

QString PadraoComeca(const QString& texto) { return texto + QLatin1Char('%'); }

ConsultaBusca MontaConsultaBusca(TTipoBusca tipo, const ContextoBusca& contexto) {
  for (const Simples& s : kSimples)
    if (s.tipo == tipo)
      return {QString::fromLatin1(s.sql), {{QString::fromLatin1(s.parametro), aplica(s.padrao, contexto)}}};
  switch (tipo) {
    case T::tPessoas:
    case T::tbFornecedor:
    case T::tbMotorista:
    case T::tbTransportador: return pessoas(tipo, contexto);
    case T::tContaGerencial: return contasGerenciais(contexto);
    case T::tContaGerencialEsp: return contasDaOperacao(contexto);
    case T::tOperacao: return operacoes(contexto);
    case T::tCaixa: return caixas(contexto);
    case T::tProdutos: return produtos(contexto);
    case T::tAbreComanda: return abreComanda(contexto);
    case T::tDocumentos: return documentos(contexto);
    case T::tbReservaItens: return reservas(contexto);
    case T::tContaReceita: return contaReceita(contexto);
    default: break;  // tDAV lists nothing
  }
  return {};
}
