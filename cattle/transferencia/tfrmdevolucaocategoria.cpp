#include "cattle/transferencia/tfrmdevolucaocategoria.h"

#include "core/ui/campodata.h"
#include <QLineEdit>

#include "cattle/comum/combosboi.h"
#include "cattle/dados/listas.h"
#include "core/dados/sessao.h"
#include "core/ui/combolookup.h"

TfrmDevolucaoCategoria::TfrmDevolucaoCategoria(QWidget* pai)
    : TfrmTransferencia(pai, TipoTransferencia::Categoria, QStringLiteral("frmDevolucaoCategoria"),
                        QStringLiteral("Transferência de Categoria")) {
  resize(544, 472);
  dblcCategoria = new ComboLookup(this, QStringLiteral("dblcCategoria"));
  dblcStatus = new ComboLookup(this, QStringLiteral("dblcStatus"));
  dblcRaca = new ComboLookup(this, QStringLiteral("dblcRaca"));
  montaCampos({{QStringLiteral("Categoria"), dblcCategoria},
               {QStringLiteral("Data Lançamento"), dtDataI},
               {QStringLiteral("Quantidade"), edQuantidade},
               {QStringLiteral("Observação"), edObservacao},
               {QStringLiteral("Status"), dblcStatus},
               {QStringLiteral("Raça"), dblcRaca}});
}

void TfrmDevolucaoCategoria::preparaDestino() {
  Database& db = SessaoAtual().db();
  // Only categories of the origin's sex are offered, the origin's among them.
  dblcCategoria->carrega(CategoriasDoMesmoSexo(db, ValoresBoi.IDCategoria));
  dblcCategoria->defineChave(-1);
  CombosBoi{nullptr, nullptr, nullptr, dblcStatus, dblcRaca}.Carrega(db);
  dblcStatus->defineChave(ValoresBoi.IDStatus);
  dblcRaca->defineChave(ValoresBoi.IDRaca);
  dblcCategoria->setFocus();
}

void TfrmDevolucaoCategoria::leDestino(DadosTransferencia& d) const {
  d.IDCategoria = dblcCategoria->chave();
  d.IDStatus = dblcStatus->chave();
  d.IDRaca = dblcRaca->chave();
}

QWidget* TfrmDevolucaoCategoria::controle(CampoTransferencia campo) const {
  return campo == CampoTransferencia::Categoria ? dblcCategoria : TfrmTransferencia::controle(campo);
}
