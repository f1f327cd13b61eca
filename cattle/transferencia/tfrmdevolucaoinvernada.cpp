#include "cattle/transferencia/tfrmdevolucaoinvernada.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

#include "cattle/transferencia/combochave.h"
#include "core/mensagem.h"

TfrmDevolucaoInvernada::TfrmDevolucaoInvernada(QWidget* pai) : TfrmTransferencia(pai, TipoTransferencia::Invernada) {
  setObjectName(QStringLiteral("frmDevolucaoInvernada"));
  setWindowTitle(QStringLiteral("Devolução de Invernada"));
  resize(477, 477);
  dblcRetiro = new QComboBox(this);
  dblcRetiro->setObjectName(QStringLiteral("dblcRetiro"));
  dblcInvernada = new QComboBox(this);
  dblcInvernada->setObjectName(QStringLiteral("dblcInvernada"));
  dblcRaca = new QComboBox(this);
  dblcRaca->setObjectName(QStringLiteral("dblcRaca"));
  dblcRaca->hide();
  montaCampos({{QStringLiteral("Retiro"), dblcRetiro},
               {QStringLiteral("Invernada"), dblcInvernada},
               {QStringLiteral("Data Lançamento"), dtDataI},
               {QStringLiteral("Quantidade"), edQuantidade},
               {QStringLiteral("Observação"), edObservacao}});
  connect(dblcRetiro, &QComboBox::activated, this, &TfrmDevolucaoInvernada::dblcRetiroClick);
}

void TfrmDevolucaoInvernada::preparaDestino() {
  Database& db = Database::main();
  PreencheCombo(dblcRetiro, db.select(QStringLiteral("SELECT * FROM BOI_RETIRO")));
  dblcInvernada->clear();
  PreencheCombo(dblcRaca, db.select(QStringLiteral("SELECT * FROM BOI_RACA")));
  DefineChaveCombo(dblcRaca, ValoresBoi.IDRaca);
  dblcRetiro->setFocus();
}

void TfrmDevolucaoInvernada::dblcRetiroClick() {
  try {
    PreencheCombo(dblcInvernada, Database::main().select(QStringLiteral("SELECT * FROM BOI_INVERNADA B\n"
                                                                        "WHERE B.IDRETIRO = :PARAM"),
                                                         {{QStringLiteral("PARAM"), ChaveCombo(dblcRetiro)}}));
  } catch (const DbError& e) {
    dblcInvernada->clear();
    Mensagem(ERR_OTHER, QStringLiteral("Não foi possível enviar a solicitação!"), QString(),
             e.mensagem() + QLatin1Char('\n') + e.textoDriver());
  }
}

void TfrmDevolucaoInvernada::leDestino(DadosTransferencia& d) const {
  d.IDRetiro = ChaveCombo(dblcRetiro);
  d.IDInvernada = ChaveCombo(dblcInvernada);
  d.IDRaca = ChaveCombo(dblcRaca);
}

QWidget* TfrmDevolucaoInvernada::controle(CampoTransferencia campo) const {
  switch (campo) {
    case CampoTransferencia::Retiro: return dblcRetiro;
    case CampoTransferencia::Invernada: return dblcInvernada;
    default: return TfrmTransferencia::controle(campo);
  }
}
