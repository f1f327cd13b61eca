#include "cattle/cattle.h"

#include "cattle/cadastros/tfrmboicategoria.h"
#include "cattle/cadastros/tfrmboiinvernada.h"
#include "cattle/cadastros/tfrmboireferencias.h"
#include "cattle/consulta/tfrmconsultaboi.h"
#include "cattle/lancamento/tfrmboilancamento.h"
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

// The same for a window kept in its instance variable while it is open.
template <typename Form>
void RegistraComInstancia(const char* classe, Form*& instancia) {
  RegistraFormulario(QLatin1String(classe), [&instancia](QWidget* pai, const QVariant&) {
    if (!instancia) instancia = new Form(pai);
    instancia->exec();
    delete instancia;  // its destructor clears the instance variable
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
  RegistraComInstancia("TfrmBoiLancamento", frmBoiLancamento);
  RegistraComInstancia("TfrmConsultaBoi", frmConsultaBoi);
  // Transfer pickers, opened by the invernada registry for its current invernada.
  RegistraFormulario(QStringLiteral("TfrmDevolucaoBoi"), [](QWidget* pai, const QVariant& idInvernada) {
    AbreDevolucaoBoi(pai, TipoTransferencia::Invernada, idInvernada.toInt());
  });
  RegistraFormulario(QStringLiteral("TfrmDevolucaoBoiCat"), [](QWidget* pai, const QVariant& idInvernada) {
    AbreDevolucaoBoi(pai, TipoTransferencia::Categoria, idInvernada.toInt());
  });
}
