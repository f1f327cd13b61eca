#include "cattle/cadastros/tfrmboireferencias.h"

#include "cattle/dados/cadastrosboi.h"
#include "core/relatorios/relatorio.h"

QList<ColunaLista> ColunasSaldo() {
  return {{QStringLiteral("ENTRADAS"), QString(), ColunaLista::Tipo::Inteiro},
          {QStringLiteral("SAIDAS"), QString(), ColunaLista::Tipo::Inteiro},
          {QStringLiteral("SALDO"), QString(), ColunaLista::Tipo::Inteiro}};
}

void DescricaoRebanho(DescricaoCadastro& d) {
  d.numeroCadastro = kCadastroRebanho;
  d.atrasoPesquisa = kAtrasoPesquisaRebanho;
}

TfrmBoiReferencia::TfrmBoiReferencia(const Tipo& tipo, QWidget* parent) : TfrmCadastroBase(Descricao(tipo), parent) {
  AdicionaCampo(std::make_unique<CampoTexto>(DefCampo{.controle = QStringLiteral("dbedDescricao"),
                                                      .coluna = QStringLiteral("DESCRICAO"),
                                                      .rotulo = QStringLiteral("Descrição:"),
                                                      .obrigatorio = QStringLiteral("DESCRIÇÃO")}));
}

DescricaoCadastro TfrmBoiReferencia::Descricao(const Tipo& tipo) {
  DescricaoCadastro d;
  d.nomeFormulario = QLatin1String(tipo.nomeFormulario);
  d.titulo = QString::fromUtf8(tipo.titulo);
  d.tabela = QLatin1String(tipo.tabela);
  d.colunas = {{QStringLiteral("ID"), QString(), ColunaLista::Tipo::Inteiro},
               {QStringLiteral("DESCRICAO"), QString(), ColunaLista::Tipo::Texto}};
  const ConsultasCadastro c = ConsultasReferencia(d.tabela, tipo.colunaMovimento);
  d.sqlLista = c.sqlLista;
  d.sqlDetalhe = c.sqlDetalhe;  // the row with its balance, when it has one
  if (tipo.colunaMovimento) d.colunas += ColunasSaldo();
  DescricaoRebanho(d);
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
  const QVariant id = IdSelecionado();
  MostraRelatorio(PedidoRelatorio(QStringLiteral("boiretiro_invernada")).variavel(
      QStringLiteral("IDRETIRO"), QStringLiteral("Integer"), id.isNull() ? 0 : id.toInt()));
}

TfrmBoiEra::TfrmBoiEra(QWidget* parent)
    : TfrmBoiReferencia({"frmBoiEra", "Cadastro de Era", "BOI_ERA", nullptr, "BOI_STATUS", "boiera", "detalhe_boiera"},
                        parent) {}
