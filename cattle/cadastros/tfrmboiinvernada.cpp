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
  AdicionaCampo(std::make_unique<CampoTexto>(QStringLiteral("dbedDescricao"), QStringLiteral("DESCRICAO"),
                                             QStringLiteral("Descrição:"), QStringLiteral("DESCRIÇÃO")));
  AdicionaCampo(std::make_unique<CampoDecimal>(QStringLiteral("dbedArea"), QStringLiteral("AREA"),
                                               QStringLiteral("Área:"), QStringLiteral("AREA")));
  AdicionaCampo(std::make_unique<CampoLista>(QStringLiteral("dblbRetiro"), QStringLiteral("IDRETIRO"),
                                             QStringLiteral("Retiro:"), QStringLiteral("RETIRO"),
                                             [](Database& db) { return ListaReferencia(db, ListaBoi::Retiro); }));
  AdicionaCampo(std::make_unique<CampoLista>(QStringLiteral("dblbPasto"), QStringLiteral("IDPASTO"),
                                             QStringLiteral("Pasto:"), QStringLiteral("PASTO"),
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
