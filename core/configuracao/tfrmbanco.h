#pragma once
#include "core/dados/utils/inifile.h"
#include "core/ui/janelabase.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
struct TBanco;

// "Configuração Banco de Dados": the database entries of the configuration
// file and the station's second database, behind a fixed access code. Opened
// from the login without waiting; kept for the run and hidden between
// openings, each of which asks for the code again.
class TfrmBanco : public JanelaBase {
  Q_OBJECT
 public:
  explicit TfrmBanco(QWidget* owner);
  ~TfrmBanco() override;

  // Shows the form (not modal) with the access panel in front.
  void Exibe();

  IniFile configini;
  QStackedWidget* pnPrincipal;
  QWidget* pnLoginConfig;
  QWidget* pnConfig;
  QLineEdit* edPassConfigBD;
  QPushButton* btAcessarConfig;
  QPushButton* btSairConfig;
  QComboBox* cbEmpresas;  // each line carries its entry number
  QPushButton* BitBtn1;   // "Alterar Empresa"
  QPushButton* BitBtn4;   // "Nova Empresa"
  QPushButton* BitBtn3;   // "Tipo PAF"
  QPushButton* imCancela;
  QPushButton* imGravar;
  QCheckBox* cbPDV;
  QGroupBox* GroupBox2;
  QLineEdit* edBancoPDV;
  QPushButton* BitBtn2;  // "Procurar..."
  QLineEdit* edUsuarioPDV;
  QLineEdit* edSenhaPDV;

  // Every showing: the list, the second database, the access panel in front.
  void FormShow();
  // The entries in use; the one last logged into selected.
  void CarregaBanco();
  // The access code typed: the configuration panel comes to the front, or
  // the focus goes back to the code.
  void btAcessarConfigClick();
  void cbPDVClick();
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void BitBtn4Click();
  void imGravarClick();
  bool AcessoLiberado() const;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  QWidget* montaAcesso();
  QWidget* montaConfiguracao();
  QGroupBox* montaPdv(QWidget* pai);
  void conecta();
  void editaEntrada(const TBanco& banco);
};

extern TfrmBanco* frmBanco;
