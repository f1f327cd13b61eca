#include "cattle/cadastros/tfrmboireferencias.h"

#include "cattle/cadastros/listasaldo.h"
#include "core/dmconnection.h"
#include "core/reports/relatorio.h"

TfrmBoiReferencia::TfrmBoiReferencia(const Tipo& tipo, QWidget* parent) : TfrmCadastroBase(Descricao(tipo), parent) {
  AdicionaCampo(std::make_unique<CampoTexto>(QStringLiteral("dbedDescricao"), QStringLiteral("DESCRICAO"),
                                             QStringLiteral("Descrição:"), QStringLiteral("DESCRIÇÃO")));
}

DescricaoCadastro TfrmBoiReferencia::Descricao(const Tipo& tipo) {
  DescricaoCadastro d;
  d.nomeFormulario = QLatin1String(tipo.nomeFormulario);
  d.titulo = QString::fromUtf8(tipo.titulo);
  d.tabela = QLatin1String(tipo.tabela);
  d.colunas = {{QStringLiteral("ID"), QString(), ColunaLista::Tipo::Inteiro},
               {QStringLiteral("DESCRICAO"), QString(), ColunaLista::Tipo::Texto}};
  d.sqlDetalhe = QStringLiteral("SELECT * FROM %1 C WHERE C.ID = :ID").arg(d.tabela);
  if (tipo.colunaMovimento) {
    const auto sql = [&](const char* filtro) {
      return SqlListaComSaldo(QStringLiteral("S.ID, S.DESCRICAO"), QStringLiteral("ID, DESCRICAO"),
                              d.tabela + QStringLiteral(" S"), QLatin1String(tipo.colunaMovimento), filtro);
    };
    d.sqlLista = sql(kFiltroPesquisa);
    d.sqlDetalhe = sql(kFiltroChave);  // the row with its balance
    d.colunas += ColunasSaldo();
  } else {
    d.sqlLista = QStringLiteral("SELECT S.ID, S.DESCRICAO FROM %1 S WHERE S.DESCRICAO LIKE :PARAM").arg(d.tabela);
  }
  d.numeroCadastro = kCadastroRebanho;
  d.aliasRelatorio = QLatin1String(tipo.alias);
  d.modeloLista = QLatin1String(tipo.modeloLista);
  d.modeloDetalhe = QLatin1String(tipo.modeloDetalhe);
  return d;
}

TfrmBoiPasto::TfrmBoiPasto(QWidget* parent)
    : TfrmBoiReferencia({"frmBoiPasto", "Cadastro de Pasto", "BOI_PASTO", "IDBASTO", "BOI_PASTO", "boipastos",
                         "detalhe_boipasto"},
                        parent) {}

TfrmBoiRaca::TfrmBoiRaca(QWidget* parent)
    : TfrmBoiReferencia({"frmBoiRaca", "Cadastro de Raças", "BOI_RACA", "IDRACA", "BOI_RACA", "boiracas",
                         "detalhe_boiraca"},
                        parent) {}

TfrmBoiStatus::TfrmBoiStatus(QWidget* parent)
    : TfrmBoiReferencia({"frmBoiStatus", "Cadastro de Status", "BOI_STATUS", "IDSTATUS", "BOI_STATUS", "boistatus",
                         "detalhe_boistatus"},
                        parent) {}

TfrmBoiRetiro::TfrmBoiRetiro(QWidget* parent)
    : TfrmBoiReferencia({"frmBoiRetiro", "Cadastro de Retiro", "BOI_RETIRO", "IDRETIRO", "BOI_RETIRO", "boiretiro",
                         "detalhe_boiretiro"},
                        parent) {
  AdicionaRelatorio(QStringLiteral("Listagem1"), QStringLiteral("Listagem"), [this] { Relatorio(); });
  AdicionaRelatorio(QStringLiteral("Invernadas1"), QStringLiteral("Invernadas"), [this] { Invernadas(); });
}

void TfrmBoiRetiro::Invernadas() {
  TfrxRelatorio& rel = ::Relatorio();
  rel.LimpaVarRel();
  const QVariant id = IdSelecionado();
  rel.AddVariable(QStringLiteral("IDRETIRO"), QStringLiteral("Integer"), id.isNull() ? 0 : id.toInt());
  dmConnection->prmRelatorio = QStringLiteral("boiretiro_invernada");
  rel.ShowReport();
}

TfrmBoiEra::TfrmBoiEra(QWidget* parent)
    : TfrmBoiReferencia({"frmBoiEra", "Cadastro de Era", "BOI_ERA", nullptr, "BOI_STATUS", "boiera", "detalhe_boiera"},
                        parent) {}
