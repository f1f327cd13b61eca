#include "cattle/cattle.h"

#include "cattle/consulta/tfrmconsultaboi.h"
#include "cattle/lancamento/tfrmboilancamento.h"
#include "core/formularios.h"

namespace {
// Creates the form on first use, shows it modally and frees it when it closes.
template <typename Form>
void abreModal(Form*& instancia, QWidget* pai) {
  if (!instancia) instancia = new Form(pai);
  instancia->exec();
  delete instancia;  // its destructor clears the instance variable
}
}  // namespace

void RegistraFormulariosGado() {
  RegistraFormulario(QStringLiteral("TfrmBoiLancamento"),
                     [](QWidget* pai, const QVariant&) { abreModal(frmBoiLancamento, pai); });
  RegistraFormulario(QStringLiteral("TfrmConsultaBoi"), [](QWidget* pai, const QVariant&) { abreModal(frmConsultaBoi, pai); });
}
