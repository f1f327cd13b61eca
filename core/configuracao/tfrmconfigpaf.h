#pragma once
#include "core/dados/utils/inifile.h"
#include "core/ui/janelabase.h"

class QLineEdit;
class QRadioButton;
class QGroupBox;
class QToolButton;

// "Configuração PAF": the point-of-sale type, the fiscal printer's national
// identification code and the base series of files (section "CONFIG_PAF").
class TfrmConfigPAF : public JanelaBase {
  Q_OBJECT
 public:
  explicit TfrmConfigPAF(QWidget* parent = nullptr);
  ~TfrmConfigPAF() override;

  static void Executa(QWidget* parent);

  IniFile configini;
  QGroupBox* rgTipoPAF;
  QRadioButton* rbEcf;  // "PAF-ECF (CAIXA)", item 0
  QRadioButton* rbDav;  // "PAF-DAV (RETAGUARDA)", item 1
  QLineEdit* Edit1;     // national identification code
  QLineEdit* edSerie;
  QToolButton* imConfirma;
  QToolButton* imCancel;

  void FormShow();
  void imConfirmaClick();

 protected:
  void aoMostrar() override { Guarda([this] { FormShow(); }); }
};

extern TfrmConfigPAF* frmConfigPAF;
