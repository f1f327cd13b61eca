#pragma once
#include "cattle/cadastros/tfrmrelfiltrobovra.h"
#include "registries/pattern/tfrmcadastrobase.h"

// Categories: name, average weight, UA and sex, with their balances. The
// print button opens a menu of two list reports; the details report first
// asks for a retiro, an invernada and dates (TfrmRelFiltroBovra).
class TfrmBoiCategoria : public TfrmCadastroBase {
  Q_OBJECT
 public:
  explicit TfrmBoiCategoria(QWidget* parent = nullptr);
  // The filters the last details report was printed with.
  TValoresBoi ValoresBOI;

 protected:
  void ImprimeDetalhes(const QVariant& chave) override;

 private:
  // "Razao Retiro/Invernada": the categories the list shows, in its order.
  void ImprimeRazao();
};
