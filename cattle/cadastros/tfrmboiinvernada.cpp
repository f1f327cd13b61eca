#include "cattle/cadastros/tfrmboiinvernada.h"

#include <QToolButton>

#include "cattle/cadastros/listasaldo.h"
#include "cattle/cadastros/tfrmboireferencias.h"
#include "core/formularios.h"

namespace {
const QString kPickerInvernada = QStringLiteral("TfrmDevolucaoBoi");
const QString kPickerCategoria = QStringLiteral("TfrmDevolucaoBoiCat");

DescricaoCadastro Descricao() {
  DescricaoCadastro d;
  d.nomeFormulario = QStringLiteral("frmBoiInvernada");
  d.titulo = QStringLiteral("Cadastro de Invernada");
  d.tabela = QStringLiteral("BOI_INVERNADA");
  // Inner joins: an invernada whose pasture or retiro has no row is not listed.
  const auto sql = [](const char* filtro) {
    return SqlListaComSaldo(
        QStringLiteral("S.ID, S.DESCRICAO, S.AREA, S.IDPASTO, S.IDRETIRO, P.DESCRICAO AS PASTO, R.DESCRICAO AS RETIRO"),
        QStringLiteral("ID, DESCRICAO, AREA, IDPASTO, IDRETIRO, PASTO, RETIRO"),
        QStringLiteral("BOI_INVERNADA S INNER JOIN BOI_PASTO P ON S.IDPASTO = P.ID "
                       "INNER JOIN BOI_RETIRO R ON S.IDRETIRO = R.ID"),
        QStringLiteral("IDINVERNADA"), filtro);
  };
  d.sqlLista = sql(kFiltroPesquisa);
  d.sqlDetalhe = sql(kFiltroChave);  // the row with its names and balance
  d.colunas = {{QStringLiteral("ID"), QStringLiteral("CÓDIGO"), ColunaLista::Tipo::Inteiro},
               {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRIÇÃO"), ColunaLista::Tipo::Texto},
               {QStringLiteral("AREA"), QStringLiteral("ÁREA"), ColunaLista::Tipo::Decimal}};
  d.colunas += ColunasSaldo();
  d.colunas += {{QStringLiteral("PASTO"), QString(), ColunaLista::Tipo::Texto},
                {QStringLiteral("RETIRO"), QString(), ColunaLista::Tipo::Texto},
                {QStringLiteral("IDPASTO"), QString(), ColunaLista::Tipo::Inteiro, false},
                {QStringLiteral("IDRETIRO"), QString(), ColunaLista::Tipo::Inteiro, false}};
  d.numeroCadastro = kCadastroRebanho;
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
                                             QStringLiteral("SELECT S.ID, S.DESCRICAO FROM BOI_RETIRO S")));
  AdicionaCampo(std::make_unique<CampoLista>(QStringLiteral("dblbPasto"), QStringLiteral("IDPASTO"),
                                             QStringLiteral("Pasto:"), QStringLiteral("PASTO"),
                                             QStringLiteral("SELECT S.ID, S.DESCRICAO FROM BOI_PASTO S")));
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
  try {
    const QVariant id = IdSelecionado();
    AbreFormulario(classePicker, this, id.isNull() ? 0 : id.toInt());
  } catch (const std::exception& e) {
    MostraErro(descricao().textoErro, &e);
  }
  Pesquisa();
}
