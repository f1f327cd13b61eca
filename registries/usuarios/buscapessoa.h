#pragma once
#include <QString>
#include <QWidget>

class ModeloLinhas;
class QLineEdit;
class QTableView;
class QTimer;
class QToolButton;

// The employee picker of the users registry: a panel with a search edit
// whose text the active employees' name, nickname or CPF/CNPJ must hold (the
// list follows the typing after a delay), their grid, "&Confirmar" (or a
// double click) and "&Cancelar". It only lists; the window decides what a
// choice writes.
class BuscaPessoa : public QWidget {
  Q_OBJECT
 public:
  explicit BuscaPessoa(QWidget* pai = nullptr);

  // Starts a search for the text (the delay applies to later typing only).
  void Abre(const QString& texto);
  void Pesquisa();
  // Milliseconds between the last key and the search; 0 searches at every key.
  void DefineAtraso(int ms);
  // The code and name of the selected row; empty when there is none.
  QString codigoEscolhido() const;
  QString nomeEscolhido() const;

  QLineEdit* edBuscaPessoa;
  QTableView* dbgBuscaPessoa;
  QToolButton *btnConfirmar, *btnCancelar;
  ModeloLinhas* modelo() const { return modelo_; }

 signals:
  void confirmada();
  void cancelada();

 private:
  ModeloLinhas* modelo_;
  QTimer* atraso_;
};
