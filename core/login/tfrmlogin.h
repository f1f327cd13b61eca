#pragma once
#include <optional>

#include "core/dados/db/database.h"
#include "core/ui/janelabase.h"

class QComboBox;
class QLineEdit;
class ImagemClicavel;
class TfrmMaster;
struct ResultadoLogin;

// The login window, the program's first window: a borderless picture window
// with the database entries of the configuration file, the user name and the
// password, shown without waiting and drawn in a look of its own. It stays
// open, disabled behind the main window, for the whole run. The logged user
// (code and row) is the session's (SessaoAtual), which the login sets.
class TfrmLogin : public JanelaBase {
  Q_OBJECT
 public:
  explicit TfrmLogin(QWidget* parent = nullptr);

  QString Modulo;  // "RumaqAux" (this program) or "Quorvane"

  // Fills the entry list (each line carries its entry number) and the last user name.
  void CarregaBanco();
  // The login (the enter picture, or Enter in the password). These handlers
  // show their errors through Guarda.
  void imLoginClick();
  void imConfigClick();
  void imSairClick();
  // Show handler: reads the company table once, reporting an unreachable database.
  void FormShow();
  // Makes the user of the row the session's logged user and prepares the
  // main window (created when missing, with the cash display when a register
  // is given); the caller shows it with Exibe(), which returns when the
  // program ends.
  TfrmMaster* PreparaPrincipal(const Row& usuario, const std::optional<Row>& caixa, bool comTroco);

  QComboBox* cbEmpresas;
  QLineEdit* edLogin;
  QLineEdit* edPassword;
  ImagemClicavel* imLogin;
  ImagemClicavel* imSair;
  ImagemClicavel* imConfig;

 protected:
  void aoMostrar() override;
  void paintEvent(QPaintEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void entra();
  void abrePrincipal(const ResultadoLogin& r);
  void abreCaixa(const Row& usuario);
  void carregaEmpresas();
  void defineTeclas();
};

extern TfrmLogin* frmLogin;
