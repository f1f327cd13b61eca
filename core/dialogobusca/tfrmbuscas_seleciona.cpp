#include <QLineEdit>
#include <QTableView>

#include "core/dados/busca/leiturasbusca.h"
#include "core/dados/busca/retornobusca.h"
#include "core/dados/datamodules.h"
#include "core/dados/sessao.h"
#include "core/dialogobusca/janelasbusca.h"
#include "core/dialogobusca/modelobusca.h"
#include "core/dialogobusca/tfrmbuscas.h"
#include "core/mensagem.h"
#include "core/permissoes.h"
#include "core/ui/modelolinhas.h"

// Choosing a row: what the target takes goes to the caller's receiver.

namespace {
bool ehDevolucao(TTipoRetorno r) {
  return r == TTipoRetorno::trDevEntrada || r == TTipoRetorno::trDevSaida || r == TTipoRetorno::trDevSaidaRetirada;
}
}  // namespace

// A refusal (of the row or of the receiver) is shown as it stands; any other
// failure as the handler's error. Either way the dialog stays open.
void TfrmBuscas::selecionaGuardado() {
  Guarda([this] {
    try {
      Seleciona();
    } catch (const RecusaBusca& r) {
      Mensagem(INF_OTHER, r.texto());
    }
  });
}

void TfrmBuscas::Seleciona() {
  const int atual = linhaAtual();
  if (atual < 0) return;
  const auto descricao = DescreveRetorno(TipoBusca, TipoRetorno);
  if (!descricao || !receptor_) return;  // the target takes nothing from this kind
  const int fonte = lista_->linhaFonte(atual);
  const Row linha = modelo_->linha(fonte);
  const EscolhaBusca lida =
      LeEscolha(*descricao, linha, [&](const QString& coluna) { return modelo_->Exibicao(fonte, coluna); });
  if (!lida.aceita) throw RecusaBusca(lida.recusa);
  if (TipoBusca == TTipoBusca::tDocumentos && ehDevolucao(TipoRetorno)) {
    selecionaDevolucao(linha);
    return;
  }
  EscolhaFeita escolha{TipoBusca, TipoRetorno, linha, lida.textos, {}};
  if (TipoBusca == TTipoBusca::tProdutos && TipoRetorno == TTipoRetorno::trNFProduto &&
      !selecionaProduto(linha, escolha))
    return;
  if (TipoBusca == TTipoBusca::tbReservaItens && TipoRetorno == TTipoRetorno::trNFRervaItens)
    escolha.itens = ItensDaReserva(SessaoAtual().db(), linha.toInt(QStringLiteral("ID")));
  receptor_->RecebeBusca(escolha);
  accept();
}

// A document to return items of: another month's document needs special
// permission 35 (incoming) or 34 (outgoing) where the company asks for it;
// the return-items picker then takes over, and the dialog closes after it.
void TfrmBuscas::selecionaDevolucao(const Row& linha) {
  if (!JanelaDevolucaoDisponivel())
    throw RecusaBusca(QStringLiteral("A devolução de itens não está disponível neste sistema."));
  const auto chave = [](const char* coluna) {
    return dmDataSets ? dmDataSets->ConfigInt(QString::fromLatin1(coluna)) : 0;
  };
  const int permissao = PermissaoDevolucao(TipoRetorno, chave("DEV_DENOPERIODO"), chave("DEV_DSNOPERIODO"),
                                           linha.date(QStringLiteral("DATAENTRADA")), QDate::currentDate());
  if (permissao != 0 && !VerificaPermissaoEspecial(permissao, QStringLiteral("Documento fora do período!"))) return;
  AbreJanelaDevolucao(this, {TipoRetorno, linha.toInt(QStringLiteral("CODIGO")), linha.toInt(QStringLiteral("DOCUMENTO")),
                             TipoRetorno == TTipoRetorno::trDevSaidaRetirada});
  accept();
}

// A product with variants goes to the fiscal document as the variant chosen
// in the variants window. False when nothing is to be handed back: the
// window could not list the variants ("Erro ao buscar similares"), or the
// user chose none and goes on searching here.
bool TfrmBuscas::selecionaProduto(const Row& linha, EscolhaFeita& escolha) {
  const qint64 codigo = linha.toLongLong(QStringLiteral("CODIGO"));
  const ProdutoEscolhido produto = LeProdutoEscolhido(SessaoAtual().db(), codigo);
  if (!produto.grade) return true;
  if (!JanelaVariantesDisponivel())
    throw RecusaBusca(QStringLiteral("A grade de produtos não está disponível neste sistema."));
  const EscolhaVariante variante = EscolheVariante(this, codigo, produto.descricao);
  if (!variante.aberta) {
    Mensagem(ERR_OTHER, QStringLiteral("Erro ao buscar similares"));
    return false;
  }
  if (!variante.codigo) {
    edPesquisa->setFocus();
    return false;
  }
  escolha.textos = {QString::number(*variante.codigo)};
  return true;
}
