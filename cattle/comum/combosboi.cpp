#include "cattle/comum/combosboi.h"

#include "cattle/dados/listas.h"
#include "core/dados/sessao.h"
#include "core/ui/combolookup.h"
#include "core/ui/guarda.h"

void CombosBoi::Carrega(Database& db) const {
  const std::pair<ComboLookup*, ListaBoi> listas[] = {
      {retiro, ListaBoi::Retiro}, {categoria, ListaBoi::Categoria}, {status, ListaBoi::Status}, {raca, ListaBoi::Raca}};
  for (const auto& [combo, lista] : listas)
    if (combo) combo->carrega(ListaReferencia(db, lista));
}

void CombosBoi::Limpa() const {
  for (ComboLookup* c : {retiro, invernada, categoria, status, raca})
    if (c) c->defineChave(-1);
}

void CombosBoi::ListaInvernadas(Database& db, bool limpa) const {
  invernada->carrega(InvernadasDoRetiro(db, retiro->chave()));
  if (limpa) invernada->defineChave(-1);
}

void CombosBoi::LigaRetiro(QObject* contexto) const {
  const CombosBoi combos = *this;
  ConectaGuardado(retiro, &ComboLookup::activated, contexto, [combos] { combos.ListaInvernadas(SessaoAtual().db(), true); });
}

int CombosBoi::chave(const ComboLookup* c) { return c ? c->chave() : -1; }
