#pragma once
#include <QList>
#include <QPointer>

#include "core/dados/busca/pedidobusca.h"
#include "core/ui/janelabase.h"

class CampoData;
class DelegadoBusca;
class ListaOrdenada;
class ModeloBusca;
class QAction;
class QLabel;
class QLineEdit;
class QMenuBar;
class QTableView;
class QTimer;
class QToolButton;

// The generic search dialog: lists what its kind says (TipoBusca) as the user
// types, and hands the chosen row to the receiver its caller gave, for the
// target (TipoRetorno) the caller set. Each request opens a dialog of its own,
// so a search opened from a window that this dialog opened (the people
// registry of "ABRIR CADASTROS") never changes this one's kind or target.
class TfrmBuscas : public JanelaBase {
  Q_OBJECT
 public:
  TfrmBuscas(QWidget* pai, const PedidoBusca& pedido, ReceptorBusca* receptor);
  ~TfrmBuscas() override;
  // Closing saves the grid's layout under this dialog's caption; the dialog
  // below, if any, names the layouts again. A dialog is never shown twice.
  void done(int r) override;

  int ID = 0;  // the operation whose accounts tContaGerencialEsp lists
  TTipoBusca TipoBusca;
  TTipoRetorno TipoRetorno;

  // Opening: the company's search delay, the date edits of the kinds that
  // have them, and the first search.
  void AbreTela();
  // Lists the kind for the typed text (and the dates).
  void Pesquisa();
  // Hands the current row to the caller, as the target says, and closes;
  // nothing while the list is empty or the target takes nothing from the kind.
  void Seleciona();
  // "ABRIR CADASTROS": the people registry, then the list again.
  void AbreCadastros();

  // The rows in the order shown, and the current one (-1: none).
  QList<Row> linhasMostradas() const;
  int linhaAtual() const;
  int atrasoPesquisa() const;

  QMenuBar* MainMenu1;
  QAction* ABRIRCADASTROS1;
  QLineEdit* edPesquisa;
  QLabel* lbDataI;
  QLabel* lbDataF;
  CampoData* dtDataI;
  CampoData* dtDataF;
  QToolButton* imSelecionar;
  QTableView* dbgConsulta;
  QTimer* tmPesquisa;

 signals:
  // A search has listed its rows.
  void pesquisou(int linhas);

 protected:
  void showEvent(QShowEvent* e) override;
  void aoMostrar() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void liga();
  void digitou();
  void selecionaGuardado();
  ContextoBusca contexto() const;
  // The selections that look something up or open a window before the row goes back.
  void selecionaDevolucao(const Row& linha);
  bool selecionaProduto(const Row& linha, EscolhaFeita& escolha);

  ReceptorBusca* receptor_;
  ModeloBusca* modelo_;
  ListaOrdenada* lista_;
  QPointer<TfrmBuscas> anterior_;  // the dialog open below this one
  bool restaurado_ = false;
};

// The innermost search dialog open (nullptr while none): its caption names
// the grid layout files of every window open above it.
extern TfrmBuscas* frmBuscas;

// Opens a search dialog for one request and waits for it; true when a row
// was chosen (handed to the receiver, or to the window its target opens),
// false after Esc.
bool AbreBusca(QWidget* pai, const PedidoBusca& pedido, ReceptorBusca& receptor);
