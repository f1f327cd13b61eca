#include "core/dados/busca/tipobusca.h"

namespace {

struct DadosTipo {
  const char* nome;
  const char* caption;  // UTF-8
};

// In the order of the enumeration.
const DadosTipo kTipos[kTiposBusca] = {
    {"tPessoas", "Consulta de Pessoas"},
    {"tProdutos", "Consulta de Produtos"},
    {"tServicos", "Consulta de Serviços"},
    {"tbFornecedor", "Consulta de Fornecedores"},
    {"tOperacao", "Consulta de Operações"},
    {"tContaGerencial", "Consulta de Plano de Conta Gerencial"},
    {"tContaGerencialEsp", "Consulta de Plano de Conta Gerencial"},
    {"tProdutoMarca", "Consulta de Marca/Linha de produtos"},
    {"tVeiculo", "Consulta Veículos"},
    {"tAcumulador", "Consulta Acumulador"},
    {"tProdutoGrupo", "Consulta de Grupo de Produtos"},
    {"tProdutoSubGrupo", "Consulta de Sub-grupo de Produtos"},
    {"tUnidade", "Consulta de Unidades"},
    {"tNCM", "Consulta de NCMs"},
    {"tTributacao", "Consulta Tributação"},
    {"tCaixa", "Consulta Caixas"},
    {"tDocumentos", "Busca Documentos"},
    {"tCidades", "Consulta Cidades"},
    {"tViagem", "Consulta Viagens"},
    {"tbMotorista", "Consulta Motoristas"},
    {"tbTransportador", "Consulta Transportadores"},
    {"tProdutoGrupoImpressao", "Consulta Grupos de Impressão"},
    {"tClassificacao", "Consulta Classificação de Clientes"},
    {"tComandas", "Consulta Comandas Vazias"},
    {"tVendedor", "Consulta Vendedores"},
    {"tAbreComanda", "Consulta itens para abertura de comanda"},
    {"tEtiqueta", "Consulta de etiquetas salvas"},
    {"tBancos", "Consulta de Bancos"},
    {"tContaReceita", "Consulta Conta da Receita"},
    {"tContaEsocial", "Consulta Conta da Folha"},
    {"tCategoriaTrabalhador", "Consulta Categoria do Trabalhador"},
    {"tDAV", "Cadastro de Bancos"},
    {"tbReservaItens", "Consulta Reserva de Produtos."},
};

// In the order of the enumeration.
const char* const kRetornos[kTiposRetorno] = {
    "trNFProduto",          "trImportaXML",           "trCliForn",
    "trTransportador",      "trNFBaseada",            "trSimilar",
    "trVeiculos",           "trRelAcumulador",        "trGrade",
    "trLanGerePesquisa",    "trLanGereLanca",         "trCadOperacao",
    "trPacote",             "trRelGerencial",         "trConsultaDOC",
    "trConsultaProduto",    "trCadastraProduto",      "trUnSaidaCad",
    "trUnEntradaCad",       "trSecundario",           "trMotoristaMDFe",
    "trRelVendas",          "trRelComissao",          "trComissaoRepresentante",
    "trEmail",              "trAjustePreco",          "trRelFluxoFinanceiro",
    "trDAV",                "trEquipamentos",         "trPDV",
    "trCTERemetente",       "trCTEDestinatario",      "trCTEExpedidor",
    "trCTERecebedor",       "trCTETomador",           "trCTE",
    "trCTECidadeEmissao",   "trCTECidadeInicio",      "trCTECidadeTermino",
    "trComanda",            "trMDFE",                 "trVeiculoTracaoMDFE",
    "trVeiculoReboqueMDFE", "trRelOperacoes",         "trConsultaComandas",
    "trFormula",            "trCadDuplicata",         "trBaixaDuplicata",
    "trLerArqRemessa",      "trCadCheque",            "trRelAcumuladoresProd",
    "trDevEntrada",         "trDevSaida",             "trDevSaidaRetirada",
    "trUnTributadaCad",     "trGestaoCaixa",          "trConsultaDAV",
    "trContratanteMDFe",    "trpAbreComanda",         "trEtiqueta",
    "trCadListaPreco",      "trCadContaContabil",     "trEmpresa",
    "trTransferenciaCaixa", "trTransferenciaBanco",   "trNFCidadeEntrega",
    "trNFCidadeRetirada",   "trDAVMotoristaEnt",      "trDAVMotoristaSai",
    "trReservaProdutosPessoa", "trReservaProdutosItens", "trReciboAvulso",
    "trLancaCheque",        "trNFRervaItens",         "trProdutos",
    "trAjustePrecoAcum_marca", "trAjustePrecoAcum_grupo", "trAjustePrecoAcum_SubGrupo",
};

}  // namespace

// A value read from elsewhere may lie outside the enumeration: it has no name.
QString NomeTipoBusca(TTipoBusca tipo) {
  return int(tipo) < kTiposBusca ? QString::fromLatin1(kTipos[int(tipo)].nome) : QString();
}

QString NomeTipoRetorno(TTipoRetorno retorno) {
  return int(retorno) < kTiposRetorno ? QString::fromLatin1(kRetornos[int(retorno)]) : QString();
}

QString CaptionBusca(TTipoBusca tipo) {
  return int(tipo) < kTiposBusca ? QString::fromUtf8(kTipos[int(tipo)].caption) : QString();
}

bool BuscaComDatas(TTipoBusca tipo) { return tipo == TTipoBusca::tCaixa || tipo == TTipoBusca::tbReservaItens; }
