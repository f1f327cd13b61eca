#pragma once
#include <QWidget>

class QComboBox;
class QLabel;

// The login window: the application's main form. It lists the database
// entries of the configuration file.
class TfrmLogin : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmLogin(QWidget* parent = nullptr);
  QComboBox* cbEmpresa() const { return cbEmpresa_; }
  QString Modulo;
  int User = 0;

 private:
  void PreencheEmpresas();
  QComboBox* cbEmpresa_;
  QLabel* lbStatus_;
};

extern TfrmLogin* frmLogin;
