#include "cattle/cattle.h"

#include "cattle/cadastros/tfrmboicategoria.h"
#include "cattle/cadastros/tfrmboiinvernada.h"
#include "cattle/cadastros/tfrmboireferencias.h"
#include "cattle/transferencia/tfrmdevolucaoboi.h"
#include "core/formularios.h"

namespace {
// Each opening builds a new window, shows it modally and frees it.
template <class Janela>
void Registra(const char* classe) {
  RegistraFormulario(QLatin1String(classe), [](QWidget* pai, const QVariant&) {
    Janela janela(pai);
    janela.exec();
  });
}
}  // namespace

void RegistraFormulariosGado() {
  Registra<TfrmBoiRetiro>("TfrmBoiRetiro");
  Registra<TfrmBoiPasto>("TfrmBoiPasto");
  Registra<TfrmBoiRaca>("TfrmBoiRaca");
  Registra<TfrmBoiInvernada>("TfrmBoiInvernada");
  Registra<TfrmBoiCategoria>("TfrmBoiCategoria");
  Registra<TfrmBoiStatus>("TfrmBoiStatus");
  Registra<TfrmBoiEra>("TfrmBoiEra");
  // Transfer pickers, opened by the invernada registry for its current invernada.
  RegistraFormulario(QStringLiteral("TfrmDevolucaoBoi"), [](QWidget* pai, const QVariant& idInvernada) {
    AbreDevolucaoBoi(pai, TipoTransferencia::Invernada, idInvernada.toInt());
  });
  RegistraFormulario(QStringLiteral("TfrmDevolucaoBoiCat"), [](QWidget* pai, const QVariant& idInvernada) {
    AbreDevolucaoBoi(pai, TipoTransferencia::Categoria, idInvernada.toInt());
  });
}
