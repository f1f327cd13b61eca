#pragma once
#include <QWidget>
#include <optional>

#include "core/db/database.h"

class QComboBox;
class QLineEdit;
class ImagemClicavel;
class TfrmMaster;
struct ResultadoLogin;

// The login window, the program's first window: a borderless picture window
// with the database entries of the configuration file, the user name and the
// password. It stays open, disabled behind the main window, for the whole run;
// User and fdqLogin are the identity of the logged-in work.
class TfrmLogin : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmLogin(QWidget* parent = nullptr);

  int User = 0;                // CODIGO of the logged user; 0 before the login
  QString Modulo;              // "RumaqAux" (this program) or "Quorvane"
  std::optional<Row> fdqLogin;  // the logged user's row

  // Fills the entry list (each line carries its entry number) and the last user name.
  void CarregaBanco();
  // The login (the enter picture, or Enter in the password).
  void imLoginClick();
  void imConfigClick();
  void imSairClick();
  // Show handler: reads the company table once, reporting an unreachable database.
  void FormShow();
  // Makes the user of the row the logged user and prepares the main window
  // (created when missing, with the cash display when a register is given);
  // the caller shows it with Exibe().
  TfrmMaster* PreparaPrincipal(const Row& usuario, const std::optional<Row>& caixa, bool comTroco);

  QComboBox* cbEmpresas;
  QLineEdit* edLogin;
  QLineEdit* edPassword;
  ImagemClicavel* imLogin;
  ImagemClicavel* imSair;
  ImagemClicavel* imConfig;

 protected:
  bool eventFilter(QObject* alvo, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void abrePrincipal(const ResultadoLogin& r);
  void abreCaixa();
  void carregaEmpresas();
  bool mostrado_ = false;
};

extern TfrmLogin* frmLogin;
