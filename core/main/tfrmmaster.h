#pragma once
#include <QHash>
#include <optional>

#include "core/dados/db/database.h"
#include "core/dados/sessao.h"
#include "core/formularios.h"
#include "core/ui/janelabase.h"

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;

// The main window: maximised, with its menu bar over the picture it draws;
// opens every feature from its menu and function keys, each in a modal window
// of its own. The items and keys are those the subsystems registered with
// their forms (core/formularios.h). Closing it ends the program. Created once by the login (or the
// cash opening), which may fill the cash display before calling Exibe().
class TfrmMaster : public JanelaBase {
  Q_OBJECT
 public:
  explicit TfrmMaster(QWidget* owner = nullptr);
  ~TfrmMaster() override;

  bool Admin = false;
  int IDCaixa = 0;        // open cash register of the logged-in work, 0 without one
  int LocalEstoque = 0;   // stock location: nothing assigns it
  const int& EmpresaLogada = SessaoAtual().empresa;  // company of the logged-in work
  static constexpr int IDUsuario = Sessao::IDUsuario;  // not the logged user (Sessao)

  // Shows the window maximised and modal over the others of the program
  // (FormShow runs as it is shown). Returns when the program ends, and then
  // hides the login window that owns it, which stayed behind it for the whole run.
  void Exibe();
  // The show handler: version check against the database, company, and the
  // administrator flag of the logged user. False when the versions differ
  // (the program is then ending) or the check failed (shown by Guarda).
  bool FormShow();
  // The cash display of the login (comTroco also shows the opening change).
  void MostraCaixa(const Row& caixa, const QString& usuario, bool comTroco);

  void Sair();
  // The menu item of a registered entry, by its name ("ALanamentos1"); null when none.
  QAction* Item(const QString& nome) const;

  // The digits of the program version ("61013").
  static QString VersaoDigitos();

  QLabel* pnInferior;
  QWidget* pnCentro;
  QWidget* Image1;
  QGroupBox* gbCaixa;
  QLabel *lb1, *lb2, *lb3, *lb4;
  QLabel* lnUser;

  QMenu* N1;           // "&A - Cadastros"
  QMenu* BLanamento1;  // "&B - Lançamento"
  QAction* XSairF101;

 protected:
  void aoMostrar() override;
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  // Runs a registered entry (its menu item's or key's action): nothing for an
  // administrators' entry when the user is not one; a special permission it
  // asks is checked first.
  void Executa(const EntradaPrincipal& entrada);
  // The bar of the window's layout, above the picture.
  QMenuBar* menuBar() const { return barra_; }
  void poeNoMenu(QWidget* menu, const QList<std::pair<int, QAction*>>& itens);
  // Ctrl+Shift+S: report-design mode on (administrators only) or off.
  void alternaEstruturaRelatorio();
  void montaMenu();
  void montaCentro();
  void defineTeclas();
  void mostraItensAdmin(bool mostrar);
  QMenuBar* barra_;
  QList<EntradaPrincipal> entradas_;  // registered when the window was built
  QHash<QString, QAction*> itens_;    // their menu items, by name
};

extern TfrmMaster* frmMaster;
