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
void Registra(const char* classe, QList<EntradaPrincipal> entradas = {}) {
  RegistraFormulario(
      QLatin1String(classe),
      [](QWidget* pai, const QVariant&) {
        Janela janela(pai);
        janela.exec();
      },
      std::move(entradas));
}

// An item of the main window's registries menu, after the people and users.
EntradaPrincipal Cadastro(const char* nome, const char* texto, int posicao) {
  return {.nome = QLatin1String(nome), .texto = QString::fromUtf8(texto), .menu = MenuPrincipal::Cadastros, .posicao = posicao};
}

// The same for a window kept in its instance variable while it is open.
template <typename Form>
void RegistraComInstancia(const char* classe, Form*& instancia, EntradaPrincipal entrada) {
  RegistraFormulario(
      QLatin1String(classe),
      [&instancia](QWidget* pai, const QVariant&) {
        if (!instancia) instancia = new Form(pai);
        instancia->exec();
        delete instancia;  // its destructor clears the instance variable
      },
      {std::move(entrada)});
}
}  // namespace

void RegistraFormulariosGado() {
  Registra<TfrmBoiRetiro>("TfrmBoiRetiro", {Cadastro("GRetiros1", "&A - Retiros", 110)});
  Registra<TfrmBoiPasto>("TfrmBoiPasto", {Cadastro("EPasto1", "&B - Pastos", 120)});
  Registra<TfrmBoiRaca>("TfrmBoiRaca", {Cadastro("FRaas1", "&C - Raças", 130)});
  Registra<TfrmBoiInvernada>("TfrmBoiInvernada", {Cadastro("DInvernadas1", "&D - Invernadas", 140)});
  Registra<TfrmBoiCategoria>("TfrmBoiCategoria", {Cadastro("CCategorias1", "&E - Categorias", 150)});
  Registra<TfrmBoiStatus>("TfrmBoiStatus", {Cadastro("HStatus1", "&F - Status", 160)});
  Registra<TfrmBoiEra>("TfrmBoiEra");  // nothing of the main window leads to it
  RegistraComInstancia("TfrmBoiLancamento", frmBoiLancamento,
                       {.nome = QStringLiteral("ALanamentos1"), .texto = QStringLiteral("&A - Lançamentos"),
                        .menu = MenuPrincipal::Lancamento, .posicao = 10, .permissaoEspecial = 76});
  RegistraComInstancia("TfrmConsultaBoi", frmConsultaBoi,
                       {.nome = QStringLiteral("BConsultaLanamentos1"), .texto = QStringLiteral("&B - Consulta Lançamentos"),
                        .menu = MenuPrincipal::Lancamento, .posicao = 20});
  // Transfer pickers, opened by the invernada registry for its current invernada.
  RegistraFormulario(QStringLiteral("TfrmDevolucaoBoi"), [](QWidget* pai, const QVariant& idInvernada) {
    AbreDevolucaoBoi(pai, TipoTransferencia::Invernada, idInvernada.toInt());
  });
  RegistraFormulario(QStringLiteral("TfrmDevolucaoBoiCat"), [](QWidget* pai, const QVariant& idInvernada) {
    AbreDevolucaoBoi(pai, TipoTransferencia::Categoria, idInvernada.toInt());
  });
}
