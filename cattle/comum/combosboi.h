#pragma once
#include "core/dados/db/database.h"

class ComboLookup;
class QObject;

// The herd's lookup combos that a header or a filter shows: retiro,
// invernada (of the chosen retiro), category, status and breed. A window
// names the ones it has; the others stay null.
struct CombosBoi {
  ComboLookup* retiro = nullptr;
  ComboLookup* invernada = nullptr;
  ComboLookup* categoria = nullptr;
  ComboLookup* status = nullptr;
  ComboLookup* raca = nullptr;

  // Reads the lists again (a choice still listed stays chosen).
  void Carrega(Database& db) const;
  // Nothing chosen in any of them.
  void Limpa() const;
  // The invernadas of the chosen retiro; with limpa, none of them chosen.
  void ListaInvernadas(Database& db, bool limpa) const;
  // Choosing a retiro (a user's pick) lists its invernadas, none chosen.
  void LigaRetiro(QObject* contexto) const;

  // The keys chosen (-1: none) into a filter with those five members.
  template <class Filtro>
  void Chaves(Filtro& f) const {
    f.retiro = chave(retiro);
    f.invernada = chave(invernada);
    f.categoria = chave(categoria);
    f.status = chave(status);
    f.raca = chave(raca);
  }

 private:
  static int chave(const ComboLookup* c);
};
