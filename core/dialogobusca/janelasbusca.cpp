#include "core/dialogobusca/janelasbusca.h"

namespace {
AbreDevolucaoFn& devolucao() {
  static AbreDevolucaoFn f;
  return f;
}
EscolheVarianteFn& variantes() {
  static EscolheVarianteFn f;
  return f;
}
}  // namespace

void RegistraJanelaDevolucao(AbreDevolucaoFn abre) { devolucao() = std::move(abre); }
bool JanelaDevolucaoDisponivel() { return bool(devolucao()); }
void AbreJanelaDevolucao(QWidget* pai, const DocumentoDevolucao& documento) {
  if (devolucao()) devolucao()(pai, documento);
}

void RegistraJanelaVariantes(EscolheVarianteFn escolhe) { variantes() = std::move(escolhe); }
bool JanelaVariantesDisponivel() { return bool(variantes()); }
EscolhaVariante EscolheVariante(QWidget* pai, qint64 codigo, const QString& descricao) {
  return variantes() ? variantes()(pai, codigo, descricao) : EscolhaVariante{};
}
