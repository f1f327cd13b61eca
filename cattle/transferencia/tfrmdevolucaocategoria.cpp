#include "cattle/transferencia/tfrmdevolucaocategoria.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

#include "cattle/transferencia/combochave.h"

TfrmDevolucaoCategoria::TfrmDevolucaoCategoria(QWidget* pai) : TfrmTransferencia(pai, TipoTransferencia::Categoria) {
  setObjectName(QStringLiteral("frmDevolucaoCategoria"));
  setWindowTitle(QStringLiteral("Transferência de Categoria"));
  resize(544, 472);
  dblcCategoria = new QComboBox(this);
  dblcCategoria->setObjectName(QStringLiteral("dblcCategoria"));
  dblcStatus = new QComboBox(this);
  dblcStatus->setObjectName(QStringLiteral("dblcStatus"));
  dblcRaca = new QComboBox(this);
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
  PreencheCombo(dblcCategoria, db.select(QStringLiteral("SELECT * FROM BOI_CATEGORIA\n"
                                                        "WHERE SEXO = :PARAM"),
                                         {{QStringLiteral("PARAM"), sexo.toString().trimmed()}}));
  PreencheCombo(dblcStatus, db.select(QStringLiteral("SELECT * FROM BOI_STATUS")));
  PreencheCombo(dblcRaca, db.select(QStringLiteral("SELECT * FROM BOI_RACA")));
  DefineChaveCombo(dblcStatus, ValoresBoi.IDStatus);
  DefineChaveCombo(dblcRaca, ValoresBoi.IDRaca);
  dblcCategoria->setFocus();
}

void TfrmDevolucaoCategoria::leDestino(DadosTransferencia& d) const {
  d.IDCategoria = ChaveCombo(dblcCategoria);
  d.IDStatus = ChaveCombo(dblcStatus);
  d.IDRaca = ChaveCombo(dblcRaca);
}

QWidget* TfrmDevolucaoCategoria::controle(CampoTransferencia campo) const {
  return campo == CampoTransferencia::Categoria ? dblcCategoria : TfrmTransferencia::controle(campo);
}
