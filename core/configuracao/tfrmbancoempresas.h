#pragma once
#include "core/dados/utils/inifile.h"
#include "core/ui/janelabase.h"

class QLineEdit;
class QPushButton;

// Which entry the form edits: Empresa "S" changes entry Numero; anything else
// adds an entry at the first one not in use.
struct TBanco {
  int Numero = 0;
  QString Empresa;
};

// The entry form of the database configuration: company name, server
// address (empty: a file on this computer, opened by the embedded engine),
// database path, user and password of one entry of the configuration file.
class TfrmBancoEmpresas : public JanelaBase {
  Q_OBJECT
 public:
  explicit TfrmBancoEmpresas(QWidget* parent, TBanco banco = {});
  ~TfrmBancoEmpresas() override;

  // Shows the form modally; the entry number written, or -1 when nothing was.
  static int Executa(QWidget* parent, const TBanco& banco);

  TBanco BancoDados;
  IniFile configini;
  QLineEdit* edNome;
  QLineEdit* edIPServer;
  QLineEdit* edPath;
  QLineEdit* edUserBD;
  QLineEdit* edPasswordBD;
  QPushButton* BitBtn1;  // "Procurar..."
  QPushButton* imGravar;
  QPushButton* imCancela;

  void FormShow();
  void BitBtn1Click();
  void imGravarClick();
  int EntradaGravada() const { return gravada_; }

 protected:
  void aoMostrar() override { Guarda([this] { FormShow(); }); }

 private:
  int gravada_ = -1;
};

extern TfrmBancoEmpresas* frmBancoEmpresas;
