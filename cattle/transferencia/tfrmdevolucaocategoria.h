#pragma once
#include "cattle/transferencia/tfrmtransferencia.h"

class ComboLookup;

// Category transfer: the head stay in their retiro and invernada and go to a
// category of the same sex, with the status and breed chosen.
class TfrmDevolucaoCategoria : public TfrmTransferencia {
  Q_OBJECT
 public:
  explicit TfrmDevolucaoCategoria(QWidget* pai = nullptr);

  ComboLookup* dblcCategoria;
  ComboLookup* dblcStatus;
  ComboLookup* dblcRaca;

 protected:
  void preparaDestino() override;
  void leDestino(DadosTransferencia& d) const override;
  QWidget* controle(CampoTransferencia campo) const override;
};
