#include "cattle/cattle.h"

#include "cattle/transferencia/tfrmdevolucaoboi.h"
#include "core/formularios.h"

void RegistraFormulariosGado() {
  // Transfer pickers, opened by the invernada registry for its current invernada.
  RegistraFormulario(QStringLiteral("TfrmDevolucaoBoi"), [](QWidget* pai, const QVariant& idInvernada) {
    AbreDevolucaoBoi(pai, TipoTransferencia::Invernada, idInvernada.toInt());
  });
  RegistraFormulario(QStringLiteral("TfrmDevolucaoBoiCat"), [](QWidget* pai, const QVariant& idInvernada) {
    AbreDevolucaoBoi(pai, TipoTransferencia::Categoria, idInvernada.toInt());
  });
}
