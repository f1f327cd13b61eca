#pragma once
#include "cattle/transferencia/tfrmtransferencia.h"

class ComboLookup;

// Invernada transfer: the head go to another retiro and invernada and keep
// their category, breed and status.
class TfrmDevolucaoInvernada : public TfrmTransferencia {
  Q_OBJECT
 public:
  explicit TfrmDevolucaoInvernada(QWidget* pai = nullptr);

  ComboLookup* dblcRetiro;
  ComboLookup* dblcInvernada;
  ComboLookup* dblcRaca;  // hidden: the origin's breed

  // Lists the invernadas of the chosen retiro, none of them chosen.
  void dblcRetiroClick();

 protected:
  void preparaDestino() override;
  void leDestino(DadosTransferencia& d) const override;
  QWidget* controle(CampoTransferencia campo) const override;
};
