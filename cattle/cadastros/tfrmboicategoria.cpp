#include "cattle/cadastros/tfrmboicategoria.h"

#include "cattle/cadastros/tfrmboireferencias.h"
#include "cattle/dados/cadastrosboi.h"
#include "cattle/dados/relatoriosboi.h"
#include "core/relatorios/relatorio.h"

namespace {
DescricaoCadastro Descricao() {
  DescricaoCadastro d;
  d.nomeFormulario = QStringLiteral("frmBoiCategoria");
  d.titulo = QStringLiteral("Cadastro de Categoria");
  d.tabela = QStringLiteral("BOI_CATEGORIA");
  const ConsultasCadastro c = ConsultasCategoria();
  d.sqlLista = c.sqlLista;
  d.sqlDetalhe = c.sqlDetalhe;
  d.colunas = {{QStringLiteral("ID"), QStringLiteral("CÓDIGO"), ColunaLista::Tipo::Inteiro},
               {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRIÇÃO"), ColunaLista::Tipo::Texto},
               {QStringLiteral("PESOM"), QStringLiteral("PESO MÉDIO"), ColunaLista::Tipo::Decimal},
               {QStringLiteral("UA"), QString(), ColunaLista::Tipo::Decimal},
               {QStringLiteral("SEXO"), QString(), ColunaLista::Tipo::Texto}};
  d.colunas += ColunasSaldo();
  DescricaoRebanho(d);
  d.aliasRelatorio = QStringLiteral("BOI_CATEGORIA");
  d.modeloDetalhe = QStringLiteral("detalhe_boicategoria");
  return d;
}
}  // namespace

TfrmBoiCategoria::TfrmBoiCategoria(QWidget* parent) : TfrmCadastroBase(Descricao(), parent) {
  AdicionaCampo(std::make_unique<CampoTexto>(DefCampo{.controle = QStringLiteral("dbedDescricao"),
                                                      .coluna = QStringLiteral("DESCRICAO"),
                                                      .rotulo = QStringLiteral("Descrição:"),
                                                      .obrigatorio = QStringLiteral("DESCRIÇÃO")}));
  AdicionaCampo(std::make_unique<CampoDecimal>(DefCampo{.controle = QStringLiteral("dbedPeso"),
                                                        .coluna = QStringLiteral("PESOM"),
                                                        .rotulo = QStringLiteral("Peso:"),
                                                        .obrigatorio = QStringLiteral("PESO")}));
  AdicionaCampo(std::make_unique<CampoDecimal>(DefCampo{.controle = QStringLiteral("dbedUA"),
                                                        .coluna = QStringLiteral("UA"),
                                                        .rotulo = QStringLiteral("UA:"),
                                                        .obrigatorio = QStringLiteral("UA")}));
  AdicionaCampo(std::make_unique<CampoOpcoes>(
      DefCampo{.controle = QStringLiteral("dbrgSexo"), .coluna = QStringLiteral("SEXO"),
               .rotulo = QStringLiteral("Sexo"), .obrigatorio = QStringLiteral("SEXO")},
      QList<OpcaoCampo>{{QStringLiteral("Macho"), QStringLiteral("M")}, {QStringLiteral("Fêmea"), QStringLiteral("F")}}));
  AdicionaRelatorio(QStringLiteral("Listagem1"), QStringLiteral("Listagem"),
                    [this] { ImprimeLista(QStringLiteral("boicategorias")); });
  AdicionaRelatorio(QStringLiteral("RazaoRetiroInvernada1"), QStringLiteral("Razao Retiro/Invernada"),
                    [this] { ImprimeRazao(); });
}

void TfrmBoiCategoria::ImprimeRazao() { MostraRelatorio(PedidoRazaoCategorias(LinhasEmOrdem())); }

void TfrmBoiCategoria::ImprimeDetalhes(const QVariant& chave) {
  ValoresBOI = TfrmRelFiltroBovra::Executa(this, db());
  PedidoRelatorio p = PedidoDetalhe(chave);  // the row under the registry's alias
  p.variavel(QStringLiteral("VAR_IDRETIRO"), QStringLiteral("Integer"), ValoresBOI.IDRetiro)
      .variavel(QStringLiteral("VAR_IDINVERNADA"), QStringLiteral("Integer"), ValoresBOI.IDInvernada)
      .variavel(QStringLiteral("VAR_DATAI"), QStringLiteral("Date"), ValoresBOI.DataI)
      .variavel(QStringLiteral("VAR_DATAF"), QStringLiteral("Date"), ValoresBOI.DataF)
      // The template reads the category's movement lines by this key.
      .variavel(QStringLiteral("VAR_IDCATEGORIA"), QStringLiteral("Integer"), chave.toInt());
  MostraRelatorio(p);
}
