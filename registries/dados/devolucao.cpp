#include "registries/dados/devolucao.h"

#include <QHash>
#include <stdexcept>

#include "core/dados/rateio.h"

namespace {

// Amounts of the origin line carried in proportion to the quantity returned.
const char* const kRateados[] = {"DESCONTOS",   "SEGURO",   "FRETE",      "OUTROS",     "BASEICMS",
                                 "VALORICMS",   "BASEICMSST", "VALORICMSST", "BASEPIS",  "BASECOFINS",
                                 "BASEIPI",     "VALORPIS", "VALORCOFINS", "VALORIPI"};
// Columns of the origin line copied as they are.
const char* const kCopiados[] = {"UNIDADE", "ORIGEM_CST", "CSTICMS",      "ALIQUOTAICMS",   "ALIQUOTAICMSST", "CSTPIS",
                                 "CSTCOFINS", "CSTIPI",   "NCM",          "ALIQUOTAPIS",    "ALIQUOTACOFINS", "ALIQUOTAIPI"};

std::runtime_error Recusa(const QString& texto) { return std::runtime_error(texto.toStdString()); }

}  // namespace

OrigemDevolucao ItensDevolucao(Database& db, int idnf, int documento) {
  // The balance left after the latest return of a line is the smallest
  // balance its returns recorded.
  const QList<Row> linhas = db.select(
      QStringLiteral("SELECT P.*, NF.CHAVENFE, NF.NOMEPESSOA, NF.DATAEMISSAO,\n"
                     "(SELECT MIN(D.QUANTIDADESALDO) FROM DEVOLUCAO D\n"
                     " WHERE D.IDNFORIGEM = P.IDNF AND D.IDNFPRODUTOORIGEM = P.CODIGO) AS SALDODEVOLUCAO\n"
                     "FROM NF_PRODUTOS P INNER JOIN NF ON P.IDNF = NF.CODIGO WHERE P.IDNF = :PARAM\n"
                     "ORDER BY P.CODIGO"),
      {{QStringLiteral("PARAM"), idnf}});
  OrigemDevolucao o;
  o.temItens = !linhas.isEmpty();
  if (o.temItens) {
    o.nomePessoa = linhas.first().str(QStringLiteral("NOMEPESSOA"));
    o.chave = linhas.first().str(QStringLiteral("CHAVENFE"));
  }
  for (const Row& l : linhas) {
    ItemDevolucao i;
    if (l.isNull(QStringLiteral("SALDODEVOLUCAO"))) {
      i.QUANTIDADEANTERIOR = l.money(QStringLiteral("QUANTIDADE"));
    } else {
      i.QUANTIDADEANTERIOR = l.money(QStringLiteral("SALDODEVOLUCAO"));
      if (i.QUANTIDADEANTERIOR <= Money()) continue;  // returned in full
    }
    i.IDNF = idnf;
    i.IDNFPRODUTO = l.toInt(QStringLiteral("CODIGO"));
    i.IDPRODUTO = l.toInt(QStringLiteral("CODIGOPRODUTO"));
    i.DESCRICAO = l.str(QStringLiteral("DESCRICAO"));
    i.VALORUNITARIO = l.money(QStringLiteral("VALORUNITARIO"));
    i.VALORTOTAL = l.money(QStringLiteral("VALORTOTAL"));
    i.CST = l.str(QStringLiteral("CSTICMS"));
    i.CHAVE = l.str(QStringLiteral("CHAVENFE"));
    i.DOCUMENTO = documento;
    DefineQuantidade(i, Money());
    o.itens << i;
  }
  return o;
}

void DefineQuantidade(ItemDevolucao& item, Money quantidade) {
  if (quantidade < Money()) quantidade = Money();
  if (quantidade > item.QUANTIDADEANTERIOR) quantidade = item.QUANTIDADEANTERIOR;
  item.QUANTIDADE = quantidade;
  item.QUANTIDADESALDO = item.QUANTIDADEANTERIOR - quantidade;
}

void DevolveTudo(QList<ItemDevolucao>& itens) {
  for (ItemDevolucao& i : itens) DefineQuantidade(i, i.QUANTIDADEANTERIOR);
}

namespace {

// The item of the return built from one picked row, its origin line and its product.
Registro NovoItem(const ItemDevolucao& d, const Row& origem, const std::optional<Row>& produto, bool concatenaDescricao) {
  Registro n;
  // A product no longer in the catalogue keeps the origin line's code and description.
  const Row& fonte = produto ? *produto : origem;
  n.define(QStringLiteral("COD_PRODUTO"), produto ? produto->value(QStringLiteral("CODIGOPRODUTO")) : origem.value(QStringLiteral("COD_PRODUTO")));
  n.define(QStringLiteral("CODIGOPRODUTO"), produto ? produto->value(QStringLiteral("CODIGO")) : origem.value(QStringLiteral("CODIGOPRODUTO")));
  n.define(QStringLiteral("DESCRICAO"), fonte.value(QStringLiteral("DESCRICAO")));
  n.define(QStringLiteral("CHAVEEXPORTA"), d.CHAVE);
  n.define(QStringLiteral("NRE"), QStringLiteral("0"));
  if (concatenaDescricao && produto && !produto->str(QStringLiteral("DESCRICAOALONGADA")).isEmpty())
    n.define(QStringLiteral("OBSITEM"), n.str(QStringLiteral("OBSITEM")) + produto->str(QStringLiteral("DESCRICAOALONGADA")));

  const Money todo = origem.money(QStringLiteral("QUANTIDADE"));
  if (todo.isZero()) throw Recusa(QStringLiteral("O item %1 do documento não tem quantidade.").arg(d.IDNFPRODUTO));
  const Money q = d.QUANTIDADE;
  const Money unitario = origem.money(QStringLiteral("VALORUNITARIO"));
  n.defineMoney(QStringLiteral("QUANTIDADE"), q);
  n.defineMoney(QStringLiteral("VALORUNITARIO"), unitario);
  n.defineMoney(QStringLiteral("VALORTOTAL"), RateiaPar(unitario, q, Money::fromInt(1)));
  for (const char* c : kRateados) {
    const QString campo = QString::fromLatin1(c);
    n.defineMoney(campo, RateiaPar(origem.money(campo), q, todo));
  }
  for (const char* c : kCopiados) {
    const QString campo = QString::fromLatin1(c);
    n.define(campo, origem.decimal(campo) && !origem.isNull(campo) ? QVariant::fromValue(origem.money(campo))
                                                                   : origem.value(campo));
  }
  n.define(QStringLiteral("CANCELADA"), 0);
  n.define(QStringLiteral("IDNFPRODUTOORIGEM"), d.IDNFPRODUTO);
  n.define(QStringLiteral("IDNFORIGEM"), d.IDNF);
  n.defineMoney(QStringLiteral("SALDOANTERIOR"), d.QUANTIDADEANTERIOR);
  n.defineMoney(QStringLiteral("SALDOPOSTERIOR"), d.QUANTIDADESALDO);
  return n;
}

bool ChaveReferida(const QStringList& chaves, const QString& chave) {
  for (const QString& c : chaves)
    if (c.startsWith(chave, Qt::CaseInsensitive)) return true;
  return false;
}

}  // namespace

EntregaDevolucao InsereItensDev(Database& db, const QList<ItemDevolucao>& itens, int idnf, int documento,
                                TributacaoDevolucao tributacao, bool concatenaDescricao, DatasetsDocumento& destino) {
  EntregaDevolucao e;
  if (const auto nf = db.selectOne(QStringLiteral("SELECT * FROM NF P WHERE P.CODIGO = :PARAM"), {{QStringLiteral("PARAM"), idnf}})) {
    e.idPessoa = nf->isNull(QStringLiteral("IDPESSOAS")) ? std::optional<int>() : nf->toInt(QStringLiteral("IDPESSOAS"));
    e.nomePessoa = nf->str(QStringLiteral("NOMEPESSOA"));
    e.valorTotal = nf->money(QStringLiteral("VALORTOTAL"));
    e.valorOutros = nf->money(QStringLiteral("VALOROUTROS"));
    e.valorFrete = nf->money(QStringLiteral("VALORFRETE"));
    e.valorAcrescimo = nf->money(QStringLiteral("VALORACRESCIMO"));
    e.valorDescontosNF = nf->money(QStringLiteral("VALORDESCONTOS_NF"));
  }
  e.tributacao = tributacao == TributacaoDevolucao::DosItens ? 1 : 0;

  QHash<int, Row> origens;
  for (const Row& l : db.select(QStringLiteral("SELECT * FROM NF_PRODUTOS P WHERE P.IDNF = :PARAM"),
                                {{QStringLiteral("PARAM"), idnf}}))
    origens.insert(l.toInt(QStringLiteral("CODIGO")), l);

  QStringList chaves;
  for (const Registro& r : destino.cdsNFDev.linhas()) chaves << r.str(QStringLiteral("CHAVE"));
  QList<Registro> novasReferencias, novosItens;
  for (const ItemDevolucao& d : itens) {
    if (d.QUANTIDADE <= Money() || d.IDNF <= 0) continue;
    if (d.CHAVE.size() == 44 && !ChaveReferida(chaves, d.CHAVE)) {
      Registro ref;
      ref.define(QStringLiteral("CHAVE"), d.CHAVE);
      ref.define(QStringLiteral("DOCUMENTO"), documento);
      novasReferencias << ref;
      chaves << d.CHAVE;
    }
    const auto origem = origens.constFind(d.IDNFPRODUTO);
    if (origem == origens.constEnd())
      throw Recusa(QStringLiteral("O item %1 não está mais no documento de origem.").arg(d.IDNFPRODUTO));
    novosItens << NovoItem(d, *origem,
                           db.selectOne(QStringLiteral("SELECT * FROM PRODUTOS P WHERE P.CODIGO = :PARAM"),
                                        {{QStringLiteral("PARAM"), d.IDPRODUTO}}),
                           concatenaDescricao);
  }
  for (const Registro& r : novasReferencias) {
    destino.cdsNFDev.Append() = r;
    destino.cdsNFDev.Post();
  }
  for (const Registro& r : novosItens) {
    destino.cdsProdutosNF.Append() = r;
    destino.cdsProdutosNF.Post();
  }
  e.importou = !destino.cdsProdutosNF.IsEmpty();
  destino.devolucao = e;
  return e;
}
