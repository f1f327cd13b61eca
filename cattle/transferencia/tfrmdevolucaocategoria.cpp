#include "cattle/transferencia/tfrmdevolucaocategoria.h"

#include <QDateEdit>
#include <QLineEdit>

#include "cattle/comum/combolookup.h"

TfrmDevolucaoCategoria::TfrmDevolucaoCategoria(QWidget* pai)
    : TfrmTransferencia(pai, TipoTransferencia::Categoria, QStringLiteral("frmDevolucaoCategoria"),
                        QStringLiteral("Transferência de Categoria")) {
  resize(544, 472);
  dblcCategoria = new ComboLookup(this);
  dblcCategoria->setObjectName(QStringLiteral("dblcCategoria"));
  dblcStatus = new ComboLookup(this);
  dblcStatus->setObjectName(QStringLiteral("dblcStatus"));
  dblcRaca = new ComboLookup(this);
  dblcRaca->setObjectName(QStringLiteral("dblcRaca"));
  montaCampos({{QStringLiteral("Categoria"), dblcCategoria},
               {QStringLiteral("Data Lançamento"), dtDataI},
               {QStringLiteral("Quantidade"), edQuantidade},
               {QStringLiteral("Observação"), edObservacao},
               {QStringLiteral("Status"), dblcStatus},
               {QStringLiteral("Raça"), dblcRaca}});
}

void TfrmDevolucaoCategoria::preparaDestino() {
  Database& db = Database::main();
  // Only categories of the origin's sex are offered, the origin's among them.
  const QVariant sexo = db.scalar(QStringLiteral("SELECT SEXO FROM BOI_CATEGORIA WHERE ID = :PARAM"),
                                  {{QStringLiteral("PARAM"), ValoresBoi.IDCategoria}});
  dblcCategoria->carrega(db.select(QStringLiteral("SELECT * FROM BOI_CATEGORIA WHERE SEXO = :PARAM ORDER BY DESCRICAO"),
                                   {{QStringLiteral("PARAM"), sexo.toString().trimmed()}}));
  dblcCategoria->defineChave(-1);
  CarregaLista(dblcStatus, "BOI_STATUS");
  CarregaLista(dblcRaca, "BOI_RACA");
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
