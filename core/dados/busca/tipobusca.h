#pragma once
#include <QString>
#include <QtGlobal>

// What the search dialog lists. Each kind keeps its number: it is the value
// that callers store and that names the dialog's saved column layouts.
enum class TTipoBusca : quint8 {
  tPessoas = 0,
  tProdutos = 1,
  tServicos = 2,
  tbFornecedor = 3,
  tOperacao = 4,
  tContaGerencial = 5,
  tContaGerencialEsp = 6,
  tProdutoMarca = 7,
  tVeiculo = 8,
  tAcumulador = 9,
  tProdutoGrupo = 10,
  tProdutoSubGrupo = 11,
  tUnidade = 12,
  tNCM = 13,
  tTributacao = 14,
  tCaixa = 15,
  tDocumentos = 16,
  tCidades = 17,
  tViagem = 18,
  tbMotorista = 19,
  tbTransportador = 20,
  tProdutoGrupoImpressao = 21,
  tClassificacao = 22,
  tComandas = 23,
  tVendedor = 24,
  tAbreComanda = 25,
  tEtiqueta = 26,
  tBancos = 27,
  tContaReceita = 28,
  tContaEsocial = 29,
  tCategoriaTrabalhador = 30,
  tDAV = 31,
  tbReservaItens = 32,
};
inline constexpr int kTiposBusca = 33;

// Where the row chosen in the search dialog goes: a window and the place in
// it. Each target keeps its number.
enum class TTipoRetorno : quint8 {
  trNFProduto = 0,
  trImportaXML = 1,
  trCliForn = 2,
  trTransportador = 3,
  trNFBaseada = 4,
  trSimilar = 5,
  trVeiculos = 6,
  trRelAcumulador = 7,
  trGrade = 8,
  trLanGerePesquisa = 9,
  trLanGereLanca = 10,
  trCadOperacao = 11,
  trPacote = 12,
  trRelGerencial = 13,
  trConsultaDOC = 14,
  trConsultaProduto = 15,
  trCadastraProduto = 16,
  trUnSaidaCad = 17,
  trUnEntradaCad = 18,
  trSecundario = 19,
  trMotoristaMDFe = 20,
  trRelVendas = 21,
  trRelComissao = 22,
  trComissaoRepresentante = 23,
  trEmail = 24,
  trAjustePreco = 25,
  trRelFluxoFinanceiro = 26,
  trDAV = 27,
  trEquipamentos = 28,
  trPDV = 29,
  trCTERemetente = 30,
  trCTEDestinatario = 31,
  trCTEExpedidor = 32,
  trCTERecebedor = 33,
  trCTETomador = 34,
  trCTE = 35,
  trCTECidadeEmissao = 36,
  trCTECidadeInicio = 37,
  trCTECidadeTermino = 38,
  trComanda = 39,
  trMDFE = 40,
  trVeiculoTracaoMDFE = 41,
  trVeiculoReboqueMDFE = 42,
  trRelOperacoes = 43,
  trConsultaComandas = 44,
  trFormula = 45,
  trCadDuplicata = 46,
  trBaixaDuplicata = 47,
  trLerArqRemessa = 48,
  trCadCheque = 49,
  trRelAcumuladoresProd = 50,
  trDevEntrada = 51,
  trDevSaida = 52,
  trDevSaidaRetirada = 53,
  trUnTributadaCad = 54,
  trGestaoCaixa = 55,
  trConsultaDAV = 56,
  trContratanteMDFe = 57,
  trpAbreComanda = 58,
  trEtiqueta = 59,
  trCadListaPreco = 60,
  trCadContaContabil = 61,
  trEmpresa = 62,
  trTransferenciaCaixa = 63,
  trTransferenciaBanco = 64,
  trNFCidadeEntrega = 65,
  trNFCidadeRetirada = 66,
  trDAVMotoristaEnt = 67,
  trDAVMotoristaSai = 68,
  trReservaProdutosPessoa = 69,
  trReservaProdutosItens = 70,
  trReciboAvulso = 71,
  trLancaCheque = 72,
  trNFRervaItens = 73,
  trProdutos = 74,
  trAjustePrecoAcum_marca = 75,
  trAjustePrecoAcum_grupo = 76,
  trAjustePrecoAcum_SubGrupo = 77,
};
inline constexpr int kTiposRetorno = 78;

// The names as the code spells them ("tCidades", "trCadCheque"), for logs
// and messages.
QString NomeTipoBusca(TTipoBusca tipo);
QString NomeTipoRetorno(TTipoRetorno retorno);

// The window caption of a kind. The kind tDAV sets none: the dialog keeps
// its own, "Cadastro de Bancos".
QString CaptionBusca(TTipoBusca tipo);

// The kinds that show the two date edits (the first and last day of the
// month when the dialog opens).
bool BuscaComDatas(TTipoBusca tipo);
