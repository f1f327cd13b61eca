#include "cattle/transferencia/tfrmdevolucaoinvernada.h"

#include "core/ui/campodata.h"
#include <QLineEdit>

#include "cattle/comum/combosboi.h"
#include "core/dados/sessao.h"
#include "core/ui/combolookup.h"

TfrmDevolucaoInvernada::TfrmDevolucaoInvernada(QWidget* pai)
    : TfrmTransferencia(pai, TipoTransferencia::Invernada, QStringLiteral("frmDevolucaoInvernada"),
                        QStringLiteral("Devolução de Invernada")) {
  resize(477, 477);
  dblcRetiro = new ComboLookup(this, QStringLiteral("dblcRetiro"));
  dblcInvernada = new ComboLookup(this, QStringLiteral("dblcInvernada"));
  dblcRaca = new ComboLookup(this, QStringLiteral("dblcRaca"));
  dblcRaca->hide();
  montaCampos({{QStringLiteral("Retiro"), dblcRetiro},
               {QStringLiteral("Invernada"), dblcInvernada},
               {QStringLiteral("Data Lançamento"), dtDataI},
               {QStringLiteral("Quantidade"), edQuantidade},
               {QStringLiteral("Observação"), edObservacao}});
  ConectaGuardado(dblcRetiro, &ComboLookup::activated, this, [this] { dblcRetiroClick(); });
}

void TfrmDevolucaoInvernada::preparaDestino() {
  const CombosBoi combos{dblcRetiro, dblcInvernada, nullptr, nullptr, dblcRaca};
  combos.Carrega(SessaoAtual().db());
  dblcRetiro->defineChave(-1);
  dblcInvernada->limpa();
  dblcRaca->defineChave(ValoresBoi.IDRaca);
  dblcRetiro->setFocus();
}

void TfrmDevolucaoInvernada::dblcRetiroClick() {
  dblcInvernada->limpa();
  const CombosBoi combos{dblcRetiro, dblcInvernada};
  Guarda([&] { combos.ListaInvernadas(SessaoAtual().db(), true); });
}

void TfrmDevolucaoInvernada::leDestino(DadosTransferencia& d) const {
  d.IDRetiro = dblcRetiro->chave();
  d.IDInvernada = dblcInvernada->chave();
  d.IDRaca = dblcRaca->chave();
}

QWidget* TfrmDevolucaoInvernada::controle(CampoTransferencia campo) const {
  switch (campo) {
    case CampoTransferencia::Retiro: return dblcRetiro;
    case CampoTransferencia::Invernada: return dblcInvernada;
    default: return TfrmTransferencia::controle(campo);
  }
}
