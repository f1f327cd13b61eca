#pragma once
#include <QStringList>
#include <optional>

#include "core/ui/janelabase.h"

class ListaOrdenada;
class ModeloLinhas;
class QLineEdit;
class QTableView;
class QToolButton;

// The company registry's city picker: the cities whose name starts with the
// text typed, in any case, read again at every change; "&Confirmar", Enter
// on the list or a double click takes the selected city, "&Cancelar" or Esc
// takes none.
class TfrmBuscaCidade : public JanelaBase {
  Q_OBJECT
 public:
  TfrmBuscaCidade(QWidget* pai, const QString& texto);

  // The chosen city's code and name, once confirmed.
  const std::optional<QStringList>& escolha() const { return escolha_; }
  void Pesquisa();
  void Confirma();

  QLineEdit* edBuscaCidade;
  QTableView* dbgCidade;
  QToolButton *imConfirmar, *imCancelar;
  ModeloLinhas* modelo() const { return modelo_; }

 protected:
  void aoMostrar() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  ModeloLinhas* modelo_;
  ListaOrdenada* lista_;
  std::optional<QStringList> escolha_;
};

// Shows the picker over a window, starting from a text; the city chosen.
std::optional<QStringList> EscolheCidade(QWidget* pai, const QString& texto);
