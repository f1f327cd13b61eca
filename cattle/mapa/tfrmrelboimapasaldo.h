#pragma once

#include "core/ui/janelabase.h"
#include "cattle/comum/combosboi.h"
#include "cattle/dados/mapasaldo.h"

class ComboLookup;
class CampoData;
class QLabel;
class QPushButton;

// Balance report dialog: balances up to "Saldo Até", optionally for one
// retiro, invernada, category, status and breed, printed as "boisaldo".
class TfrmRelBoiMapaSaldo : public JanelaBase {
  Q_OBJECT
 public:
  explicit TfrmRelBoiMapaSaldo(QWidget* parent = nullptr);
  ~TfrmRelBoiMapaSaldo() override;

  void AbreTela();
  FiltroMapaSaldo filtro() const;
  void Pesquisar();

  ComboLookup* dblcRetiro;
  ComboLookup* dblcInvernada;
  ComboLookup* dblcCategoria;
  ComboLookup* dblcStatus;
  ComboLookup* dblcRaca;
  CampoData* dtDataI;  // hidden: the period always starts on 01/01/1899
  CampoData* dtDataF;  // "Saldo Até"
  QPushButton* btnLimpar;
  QPushButton* btnPesquisar;

 protected:
  void aoMostrar() override;

 private:
  CombosBoi combos() const;
};

extern TfrmRelBoiMapaSaldo* frmRelBoiMapaSaldo;
