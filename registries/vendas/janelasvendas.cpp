#include "registries/vendas/janelasvendas.h"

#include "core/dialogobusca/janelasbusca.h"
#include "registries/devolucao/tfrmdevolucao.h"
#include "registries/vendas/tfrmsimilares.h"

namespace {

// The variants of a product for a fiscal document: the chosen variant's
// code, none when the list is empty or the user leaves with Esc.
EscolhaVariante EscolheVarianteNF(QWidget* pai, qint64 codigo, const QString& descricao) {
  TfrmSimilares f(pai);
  f.TipoTela = trGradeConsulta;
  EscolhaVariante e;
  e.aberta = f.AbreTela(int(codigo), descricao);
  if (!e.aberta) return e;
  f.TipoTela = trNF;
  f.Destino.produto = [&e](int variante) { e.codigo = variante; };
  f.exec();
  return e;
}

}  // namespace

void RegistraJanelasVendas() {
  RegistraJanelaDevolucao([](QWidget* pai, const DocumentoDevolucao& d) {
    AbreDevolucao(pai, d.idNf, d.documento, !d.ocultaTributacao);
  });
  RegistraJanelaVariantes(EscolheVarianteNF);
}
