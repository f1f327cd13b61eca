#include "cattle/cadastros/tfrmboiinvernada.h"

#include <QToolButton>

#include "cattle/cadastros/tfrmboireferencias.h"
#include "cattle/dados/cadastrosboi.h"
#include "cattle/dados/listas.h"
#include "core/formularios.h"

namespace {
const QString kPickerInvernada = QStringLiteral("TfrmDevolucaoBoi");
const QString kPickerCategoria = QStringLiteral("TfrmDevolucaoBoiCat");

DescricaoCadastro Descricao() {
  DescricaoCadastro d;
  d.nomeFormulario = QStringLiteral("frmBoiInvernada");
  d.titulo = QStringLiteral("Cadastro de Invernada");
  d.tabela = QStringLiteral("BOI_INVERNADA");
  const ConsultasCadastro c = ConsultasInvernada();
  d.sqlLista = c.sqlLista;
  d.sqlDetalhe = c.sqlDetalhe;  // the row with its names and balance
  d.colunas = {{QStringLiteral("ID"), QStringLiteral("CÓDIGO"), ColunaLista::Tipo::Inteiro},
               {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRIÇÃO"), ColunaLista::Tipo::Texto},
               {QStringLiteral("AREA"), QStringLiteral("ÁREA"), ColunaLista::Tipo::Decimal}};
  d.colunas += ColunasSaldo();
  d.colunas += {{QStringLiteral("PASTO"), QString(), ColunaLista::Tipo::Texto},
                {QStringLiteral("RETIRO"), QString(), ColunaLista::Tipo::Texto},
                {QStringLiteral("IDPASTO"), QString(), ColunaLista::Tipo::Inteiro, false},
                {QStringLiteral("IDRETIRO"), QString(), ColunaLista::Tipo::Inteiro, false}};
  DescricaoRebanho(d);
  d.aliasRelatorio = QStringLiteral("BOI_INVERNADA");
  d.modeloLista = QStringLiteral("boiinvernadas");
  d.modeloDetalhe = QStringLiteral("detalhe_boiinvernada");
  return d;
}
}  // namespace

TfrmBoiInvernada::TfrmBoiInvernada(QWidget* parent) : TfrmCadastroBase(Descricao(), parent) {
  AdicionaCampo(std::make_unique<CampoTexto>(DefCampo{.controle = QStringLiteral("dbedDescricao"),
                                                      .coluna = QStringLiteral("DESCRICAO"),
                                                      .rotulo = QStringLiteral("Descrição:"),
                                                      .obrigatorio = QStringLiteral("DESCRIÇÃO")}));
  AdicionaCampo(std::make_unique<CampoDecimal>(DefCampo{.controle = QStringLiteral("dbedArea"),
                                                        .coluna = QStringLiteral("AREA"),
                                                        .rotulo = QStringLiteral("Área:"),
                                                        .obrigatorio = QStringLiteral("AREA")}));
  AdicionaCampo(std::make_unique<CampoLista>(DefCampo{.controle = QStringLiteral("dblbRetiro"),
                                                      .coluna = QStringLiteral("IDRETIRO"),
                                                      .rotulo = QStringLiteral("Retiro:"),
                                                      .obrigatorio = QStringLiteral("RETIRO")},
                                             [](Database& db) { return ListaReferencia(db, ListaBoi::Retiro); }));
  AdicionaCampo(std::make_unique<CampoLista>(DefCampo{.controle = QStringLiteral("dblbPasto"),
                                                      .coluna = QStringLiteral("IDPASTO"),
                                                      .rotulo = QStringLiteral("Pasto:"),
                                                      .obrigatorio = QStringLiteral("PASTO")},
                                             [](Database& db) { return ListaReferencia(db, ListaBoi::Pasto); }));
  btnTransferenciaInvernada =
      AdicionaBotaoLista(QStringLiteral("btnTransferenciaInvernada"), QStringLiteral("&Transferência\nInvernada"),
                         Direito::Nenhum, [this] { Transfere(kPickerInvernada); });
  btnTransferenciaCategoria =
      AdicionaBotaoLista(QStringLiteral("btnTransferenciaCategoria"), QStringLiteral("Transferência\n&Categoria"),
                         Direito::Nenhum, [this] { Transfere(kPickerCategoria); });
  btnTransferenciaInvernada->setEnabled(FormularioDisponivel(kPickerInvernada));
  btnTransferenciaCategoria->setEnabled(FormularioDisponivel(kPickerCategoria));
}

void TfrmBoiInvernada::Transfere(const QString& classePicker) {
  Guarda([&] {
    const QVariant id = IdSelecionado();
    AbreFormulario(classePicker, this, id.isNull() ? 0 : id.toInt());
  }, ErroJanela());
  Pesquisa();
}
