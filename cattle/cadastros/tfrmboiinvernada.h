#pragma once
#include "registries/pattern/tfrmcadastrobase.h"

// Invernadas: name, area, the retiro they belong to and the pasture they
// carry, with their balances. Two buttons open the transfer pickers for the
// selected invernada; they are not governed by the rights (the pickers ask
// for their own permission) and are enabled while the pickers are installed.
class TfrmBoiInvernada : public TfrmCadastroBase {
  Q_OBJECT
 public:
  explicit TfrmBoiInvernada(QWidget* parent = nullptr);
  QToolButton* btnTransferenciaInvernada;
  QToolButton* btnTransferenciaCategoria;

  // Opens a transfer picker for the selected invernada (0 on an empty list),
  // then reloads the list for the new balances.
  void Transfere(const QString& classePicker);
};
