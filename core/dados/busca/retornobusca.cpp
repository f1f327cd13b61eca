#include "core/dados/busca/retornobusca.h"

#include <QList>

namespace {

using T = TTipoBusca;
using R = TTipoRetorno;
using F = FormaCodigo;

// What a pair takes: the kind's code and name, its code alone, or the
// columns listed.
enum class Toma { CodigoENome, Codigo, Colunas };

struct Par {
  QList<T> tipos;
  QList<R> retornos;
  Toma toma = Toma::CodigoENome;
  const char* colunas = "";  // comma-separated, for Toma::Colunas
  F forma = F::Texto;
  bool soContaAnalitica = false;
};

// The first pair that names both the kind and the target holds.
const QList<Par>& pares() {
  static const QList<Par> l = {
      // The registries of this system.
      {{T::tCidades}, {R::trCliForn}, Toma::Colunas, "CODIGO,CIDADE", F::Inteiro},
      {{T::tCategoriaTrabalhador}, {R::trCliForn}},
      {{T::tPessoas}, {R::trEmpresa}, Toma::CodigoENome, "", F::Inteiro},
      {{T::tbFornecedor, T::tPessoas}, {R::trCadCheque}},
      {{T::tCidades}, {R::trCadCheque}},
      {{T::tOperacao}, {R::trCadCheque}, Toma::CodigoENome, "", F::Inteiro},
      {{T::tContaGerencial, T::tContaGerencialEsp}, {R::trLancaCheque}, Toma::CodigoENome, "", F::Exibicao, true},
      // Fiscal documents.
      {{T::tPessoas, T::tbFornecedor}, {R::trCliForn}, Toma::Codigo},
      {{T::tPessoas, T::tbFornecedor}, {R::trTransportador}},
      {{T::tProdutos}, {R::trNFProduto}, Toma::Codigo, "", F::Inteiro},
      {{T::tCidades}, {R::trNFCidadeEntrega, R::trNFCidadeRetirada}},
      {{T::tbReservaItens}, {R::trNFRervaItens}, Toma::Colunas, "IDPESSOA,ID", F::Inteiro},
      {{T::tPessoas}, {R::trNFBaseada}},
      // Management entries, reports and registries.
      {{T::tPessoas, T::tOperacao, T::tContaGerencial, T::tContaGerencialEsp},
       {R::trLanGerePesquisa}, Toma::CodigoENome, "", F::Texto, true},
      {{T::tPessoas, T::tOperacao, T::tContaGerencial, T::tContaGerencialEsp}, {R::trLanGereLanca, R::trRelGerencial}},
      {{T::tPessoas, T::tVendedor}, {R::trConsultaDOC}},
      {{T::tPessoas, T::tCaixa}, {R::trRelVendas}},
      {{T::tPessoas, T::tProdutoSubGrupo}, {R::trRelComissao, R::trComissaoRepresentante}},
      {{T::tPessoas}, {R::trEmail}, Toma::Colunas, "EMAIL"},
      {{T::tPessoas, T::tClassificacao, T::tVendedor}, {R::trRelFluxoFinanceiro}},
      {{T::tPessoas}, {R::trDAV}, Toma::CodigoENome, "", F::Inteiro},
      {{T::tbMotorista}, {R::trDAVMotoristaEnt, R::trDAVMotoristaSai}},
      {{T::tPessoas}, {R::trEquipamentos}},
      {{T::tPessoas}, {R::trPDV}, Toma::Colunas, "CODIGO,NOME,CPFCNPJ", F::Inteiro},
      // Transport documents and manifests.
      {{T::tPessoas},
       {R::trCTERemetente, R::trCTEDestinatario, R::trCTEExpedidor, R::trCTERecebedor, R::trCTETomador},
       Toma::CodigoENome, "", F::Inteiro},
      {{T::tbFornecedor}, {R::trCTE}, Toma::Colunas, "NOME,APOLICE"},
      {{T::tVeiculo}, {R::trCTE}, Toma::Colunas, "CODIGO,PLACA,DESCRICAO", F::Exibicao},
      {{T::tCidades, T::tViagem, T::tbMotorista}, {R::trCTE}},
      {{T::tCidades}, {R::trCTECidadeEmissao, R::trCTECidadeInicio, R::trCTECidadeTermino}},
      {{T::tPessoas}, {R::trComanda}, Toma::Codigo, "", F::Exibicao},
      {{T::tAbreComanda}, {R::trpAbreComanda}, Toma::Codigo, "", F::Inteiro},
      {{T::tPessoas}, {R::trMDFE}, Toma::Colunas, "CPFCNPJ", F::Exibicao},
      {{T::tPessoas}, {R::trContratanteMDFe}, Toma::Colunas, "CPFCNPJ,NOME"},
      {{T::tbFornecedor}, {R::trMDFE}, Toma::Colunas, "NOME,CPFCNPJ,APOLICE"},
      {{T::tbMotorista}, {R::trMotoristaMDFe}, Toma::Colunas, "CPFCNPJ,NOME"},
      {{T::tDocumentos}, {R::trMDFE}, Toma::Colunas, "CHAVE"},
      {{T::tVeiculo}, {R::trVeiculoTracaoMDFE}, Toma::Colunas,
       "CAPACIDADEKG,PLACA,TARA,CAPACIDADEM3,RENAVAN,UFVEICULO,TIPORODADO,TIPOCARROCERIA,TIPOPROPRIETARIO,ESTADO,"
       "CTE_RNTRC,NOME,CPFCNPJ,RGIE",
       F::Exibicao},
      {{T::tVeiculo}, {R::trVeiculoReboqueMDFE}, Toma::Colunas,
       "CODIGO,CAPACIDADEKG,PLACA,TARA,CAPACIDADEM3,RENAVAN,UFVEICULO,TIPOCARROCERIA,TIPOPROPRIETARIO,ESTADO,"
       "CTE_RNTRC,NOME,CPFCNPJ,RGIE",
       F::Exibicao},
      {{T::tbTransportador}, {R::trVeiculoTracaoMDFE, R::trVeiculoReboqueMDFE}, Toma::Colunas,
       "ESTADO,CTE_RNTRC,NOME,CPFCNPJ,RGIE"},
      {{T::tbMotorista, T::tbTransportador}, {R::trVeiculos}, Toma::CodigoENome, "", F::Exibicao},
      // Bills, sales documents, reservations and receipts.
      {{T::tPessoas, T::tbFornecedor}, {R::trCadDuplicata, R::trBaixaDuplicata}},
      {{T::tBancos}, {R::trBaixaDuplicata, R::trLerArqRemessa}, Toma::CodigoENome, "", F::Inteiro},
      {{T::tPessoas}, {R::trConsultaDAV}, Toma::Codigo},
      {{T::tPessoas}, {R::trReservaProdutosPessoa, R::trReciboAvulso}},
      {{T::tProdutos}, {R::trReservaProdutosItens}},
      // Products and prices.
      {{T::tProdutos}, {R::trImportaXML, R::trFormula}, Toma::Colunas, "CODIGO,DESCRICAO"},
      {{T::tProdutos, T::tServicos}, {R::trPacote}, Toma::Colunas, "CODIGO,DESCRICAO,PRECO"},
      {{T::tProdutos}, {R::trSimilar, R::trGrade, R::trSecundario, R::trAjustePreco}},
      {{T::tProdutos}, {R::trCadListaPreco}, Toma::Colunas, "CODIGO,DESCRICAO,PRECO"},
      {{T::tDocumentos}, {R::trAjustePreco, R::trEtiqueta}, Toma::Codigo, "", F::Inteiro},
      {{T::tProdutoMarca, T::tProdutoGrupo, T::tProdutoSubGrupo}, {R::trConsultaProduto, R::trCadastraProduto}},
      {{T::tUnidade}, {R::trUnSaidaCad, R::trUnEntradaCad, R::trUnTributadaCad}},
      {{T::tNCM, T::tTributacao}, {R::trCadastraProduto, R::trProdutos}},
      {{T::tProdutoGrupoImpressao}, {R::trCadastraProduto}},
      {{T::tProdutoMarca, T::tProdutoGrupo, T::tProdutoSubGrupo, T::tCaixa}, {R::trRelAcumuladoresProd}},
      {{T::tProdutoMarca, T::tProdutoGrupo, T::tProdutoSubGrupo, T::tEtiqueta}, {R::trEtiqueta}, Toma::Codigo, "",
       F::Inteiro},
      {{T::tProdutoMarca}, {R::trAjustePrecoAcum_marca}},
      {{T::tProdutoGrupo}, {R::trAjustePrecoAcum_grupo}},
      {{T::tProdutoSubGrupo}, {R::trAjustePrecoAcum_SubGrupo}},
      // Accounts, operations, cash and order tabs.
      {{T::tContaGerencial, T::tContaGerencialEsp, T::tAcumulador}, {R::trRelAcumulador}},
      {{T::tContaGerencial, T::tContaGerencialEsp, T::tContaEsocial}, {R::trCadOperacao}},
      {{T::tOperacao}, {R::trRelOperacoes, R::trTransferenciaCaixa, R::trTransferenciaBanco}},
      {{T::tContaReceita}, {R::trCadContaContabil}},
      {{T::tCaixa}, {R::trGestaoCaixa}},
      {{T::tComandas}, {R::trConsultaComandas}, Toma::Codigo, "", F::Inteiro},
      // The return-items picker.
      {{T::tDocumentos}, {R::trDevEntrada, R::trDevSaida, R::trDevSaidaRetirada}, Toma::Colunas,
       "CODIGO,DOCUMENTO,DATAENTRADA", F::Inteiro},
  };
  return l;
}

QString colunaCodigo(T tipo) {
  switch (tipo) {
    case T::tProdutoMarca:
    case T::tAcumulador:
    case T::tProdutoGrupo:
    case T::tProdutoSubGrupo:
    case T::tProdutoGrupoImpressao:
    case T::tClassificacao:
    case T::tEtiqueta:
    case T::tComandas: return QStringLiteral("ID");
    case T::tCaixa: return QStringLiteral("CAIXA");
    default: return QStringLiteral("CODIGO");
  }
}

QString colunaNome(T tipo) {
  switch (tipo) {
    case T::tPessoas:
    case T::tbFornecedor:
    case T::tbMotorista:
    case T::tbTransportador:
    case T::tVendedor:
    case T::tCaixa: return QStringLiteral("NOME");
    case T::tCidades: return QStringLiteral("CIDADE");
    default: return QStringLiteral("DESCRICAO");
  }
}

QStringList colunas(const Par& p, T tipo) {
  switch (p.toma) {
    case Toma::CodigoENome: return {colunaCodigo(tipo), colunaNome(tipo)};
    case Toma::Codigo: return {colunaCodigo(tipo)};
    case Toma::Colunas: break;
  }
  return QString::fromLatin1(p.colunas).split(QLatin1Char(','));
}

}  // namespace

std::optional<RetornoBusca> DescreveRetorno(TTipoBusca tipo, TTipoRetorno retorno) {
  for (const Par& p : pares())
    if (p.tipos.contains(tipo) && p.retornos.contains(retorno))
      return RetornoBusca{colunas(p, tipo), p.forma, p.soContaAnalitica};
  // A service goes to the fiscal document, code only, for every target but
  // the product package.
  if (tipo == T::tServicos) return RetornoBusca{{QStringLiteral("CODIGO")}, F::Texto, false};
  return std::nullopt;
}

EscolhaBusca LeEscolha(const RetornoBusca& retorno, const Row& linha,
                       const std::function<QString(const QString& coluna)>& exibicao) {
  EscolhaBusca e;
  const QString incide = QStringLiteral("INCIDE");
  if (retorno.soContaAnalitica && linha.has(incide) && !linha.isNull(incide) && linha.toInt(incide) == 0) {
    e.recusa = QStringLiteral("Conta sintética não pode ser escolhida! Selecione uma conta analítica.");
    return e;
  }
  for (int i = 0; i < retorno.colunas.size(); ++i) {
    const QString& coluna = retorno.colunas[i];
    if (!linha.has(coluna)) {
      e.recusa = QStringLiteral("A lista não tem a coluna %1.").arg(coluna);
      return e;
    }
    if (i == 0 && retorno.forma == F::Exibicao && exibicao) {
      e.textos << exibicao(coluna);
      continue;
    }
    if (i > 0 || retorno.forma != F::Inteiro || linha.isNull(coluna)) {
      e.textos << linha.str(coluna);
      continue;
    }
    bool ok = false;
    const qlonglong valor = linha.value(coluna).toLongLong(&ok);
    if (!ok) {
      e.recusa = QStringLiteral("O código \"%1\" não é um número.").arg(linha.str(coluna));
      return e;
    }
    e.textos << QString::number(valor);
  }
  e.aceita = true;
  return e;
}

int PermissaoDevolucao(TTipoRetorno retorno, int chaveEntrada, int chaveSaida, const QDate& dataEntrada,
                       const QDate& hoje) {
  int numero = 0, chave = 0;
  if (retorno == R::trDevEntrada) numero = 35, chave = chaveEntrada;
  else if (retorno == R::trDevSaida) numero = 34, chave = chaveSaida;
  if (numero == 0 || chave == 0) return 0;
  const bool mesmoMes = dataEntrada.isValid() && dataEntrada.year() == hoje.year() && dataEntrada.month() == hoje.month();
  return mesmoMes ? 0 : numero;
}
