#pragma once
#include <optional>

#include "core/dados/db/database.h"
#include "core/dados/sessao.h"
#include "core/ui/janelabase.h"

class QLabel;
class QLineEdit;
class QToolButton;

// "Abertura de Caixa": a cash operator without an open register types the
// opening change and opens one; the form prints the opening receipt and hands
// over to the main window, which shows the register. Closing it before
// opening returns to the login with nothing written.
class TfrmAbreCaixa : public JanelaBase {
  Q_OBJECT
 public:
  // usuario: the row of the operator the login found.
  TfrmAbreCaixa(QWidget* parent, Row usuario, Database& db = SessaoAtual().db());
  ~TfrmAbreCaixa() override;

  // The login's cash route: shows the form modally and frees it.
  static void Executa(QWidget* parent, const Row& usuario);

  QLabel* lbTroco;
  QLineEdit* edTroco;
  QToolButton* sbAbreCaixa;
  QToolButton* sbSair;
  QLabel* Image1;

  // Leaving the change: an amount is rewritten as "1.234,50"; other text stays as typed.
  void edTrocoExit();
  // Opens the register (also Enter in the change), prints the receipt and
  // opens the main window.
  void sbAbreCaixaClick();
  void sbSairClick();

 protected:
  void aoMostrar() override;

 private:
  void conecta();
  bool abreRegistro();
  void entraNoSistema();
  void imprimeRecibo();

  Row usuario_;
  Database& db_;
  std::optional<Row> aberto_;  // the register this form opened
  bool abrindo_ = false;
};

extern TfrmAbreCaixa* frmAbreCaixa;

// Registers the form under "TfrmAbreCaixa" for the login's cash route; the
// opener's argument is the operator's row.
void RegistraAberturaCaixa();
