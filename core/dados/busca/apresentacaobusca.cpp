#include "core/dados/busca/apresentacaobusca.h"

namespace {

using T = TTipoBusca;

const QString kQuantidade = QStringLiteral("#,###0.000");
const QString kMoeda = QStringLiteral("#,##0.00");

// Builds one adjustment: Coluna("ESTOQUE").formato(...).cor(...).
class Coluna {
 public:
  explicit Coluna(const char* campo) { a_.campo = QString::fromLatin1(campo); }
  Coluna& largura(int pixels) { a_.largura = pixels; return *this; }
  Coluna& formato(const QString& f) { a_.formato = f; return *this; }
  Coluna& oculta() { a_.oculta = true; return *this; }
  Coluna& titulo(const QString& t) { a_.titulo = t; return *this; }
  Coluna& cor(int rgb) { a_.corFonte = rgb; return *this; }
  Coluna& mascara(MascaraColuna m) { a_.mascara = m; return *this; }
  operator AjusteColuna() const { return a_; }

 private:
  AjusteColuna a_;
};

QList<AjusteColuna> produtos() {
  return {Coluna("CODIGOGERENCIAL").largura(100),
          Coluna("DESCRICAO").largura(300),
          Coluna("PRECO").formato(kQuantidade),
          Coluna("PRECOPRAZO").formato(kQuantidade),
          Coluna("PRECOATACADO").formato(kQuantidade),
          Coluna("ESTOQUE").formato(kQuantidade).cor(0xFF0000)};
}

// The transport manifests' list has columns of its own; the access key is
// listed for the returns only.
QList<AjusteColuna> documentos(TTipoRetorno retorno) {
  using R = TTipoRetorno;
  if (retorno == R::trMDFE) return {};
  QList<AjusteColuna> l{Coluna("NOMEPESSOA").largura(300), Coluna("CODIGO").oculta(),
                        Coluna("VALORPRODUTO").formato(kMoeda), Coluna("VALORTOTAL").formato(kMoeda)};
  if (retorno == R::trDevEntrada || retorno == R::trDevSaida || retorno == R::trDevSaidaRetirada)
    l << Coluna("CHAVENFE").largura(250);
  return l;
}

QList<AjusteColuna> reservas() {
  return {Coluna("ID").oculta(),
          Coluna("IDPESSOA").oculta(),
          Coluna("IDFUNCIONARIO").oculta(),
          Coluna("IDEMPRESA").oculta(),
          Coluna("NOMEPESSOA").titulo(QStringLiteral("Nome")),
          Coluna("DATAHORA").titulo(QStringLiteral("Data Lançamento")),
          Coluna("DATAI").titulo(QStringLiteral("Data Inicial")),
          Coluna("DATAF").titulo(QStringLiteral("Data Final")),
          Coluna("STATUS").titulo(QStringLiteral("Status"))};
}

}  // namespace

ApresentacaoBusca ApresentaBusca(TTipoBusca tipo, TTipoRetorno retorno) {
  ApresentacaoBusca a;
  a.caption = CaptionBusca(tipo);
  a.datas = BuscaComDatas(tipo);
  switch (tipo) {
    case T::tPessoas:
    case T::tbFornecedor:
    case T::tbMotorista:
    case T::tbTransportador:
      a.colunas = {Coluna("CPFCNPJ").mascara(MascaraColuna::CpfCnpj),
                   Coluna("FONE01").mascara(MascaraColuna::Fone),
                   Coluna("FONE02").mascara(MascaraColuna::Fone),
                   Coluna("PESSOAFISICAJURIDICA").titulo(QStringLiteral("F/J"))};
      break;
    case T::tContaGerencial:
      a.destacaSinteticas = true;
      a.colunas = {Coluna("CODIGO").largura(80)};
      break;
    case T::tContaGerencialEsp: a.colunas = {Coluna("CODIGO").largura(80)}; break;
    case T::tCidades: a.colunas = {Coluna("CIDADE").largura(250)}; break;
    case T::tProdutos: a.colunas = produtos(); break;
    case T::tDocumentos: a.colunas = documentos(retorno); break;
    case T::tbReservaItens: a.colunas = reservas(); break;
    default: break;
  }
  return a;
}
