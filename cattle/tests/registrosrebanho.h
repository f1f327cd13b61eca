// The herd registries, one row each, as the tests that go over all of them
// read them: tst_cadastrosgado (registration, the search without accents, the
// balances) and tst_direitosrebanho (the buttons of rights number 11). A new
// herd registry is one more row here.
#pragma once
#include <QList>
#include <QString>
#include <cstdlib>
#include <functional>
#include <memory>

#include "cattle/cadastros/tfrmboicategoria.h"
#include "cattle/cadastros/tfrmboiinvernada.h"
#include "cattle/cadastros/tfrmboireferencias.h"
#include "testsupport/fazenda.h"

struct RegistroRebanho {
  const char* tipo;    // the tests' name for it, which names their data rows
  const char* classe;  // the class name it is registered under
  std::unique_ptr<TfrmCadastroBase> (*abre)();
  // Inserts one row with the description given and returns its key.
  std::function<int(FazendaTeste&, const QString&)> cria;
  // The position of its key among CalculaSaldo's ids (retiro, invernada,
  // categoria, raca, pasto, status); -1 when its list shows no balances.
  int saldo;
};

template <class Janela>
std::unique_ptr<TfrmCadastroBase> AbreRegistroRebanho() {
  return std::make_unique<Janela>();
}

// In the order of the main window's registries menu, the era (no menu item) last.
inline const QList<RegistroRebanho>& RegistrosRebanho() {
  static const QList<RegistroRebanho> r = {
      {"retiro", "TfrmBoiRetiro", AbreRegistroRebanho<TfrmBoiRetiro>,
       [](FazendaTeste& f, const QString& d) { return f.retiro(d); }, 0},
      {"pasto", "TfrmBoiPasto", AbreRegistroRebanho<TfrmBoiPasto>,
       [](FazendaTeste& f, const QString& d) { return f.pasto(d); }, 4},
      {"raca", "TfrmBoiRaca", AbreRegistroRebanho<TfrmBoiRaca>, [](FazendaTeste& f, const QString& d) { return f.raca(d); },
       3},
      {"invernada", "TfrmBoiInvernada", AbreRegistroRebanho<TfrmBoiInvernada>,
       [](FazendaTeste& f, const QString& d) { return f.invernada(d, f.retiro("R " + d), f.pasto("P " + d)); }, 1},
      {"categoria", "TfrmBoiCategoria", AbreRegistroRebanho<TfrmBoiCategoria>,
       [](FazendaTeste& f, const QString& d) { return f.categoria(d); }, 2},
      {"status", "TfrmBoiStatus", AbreRegistroRebanho<TfrmBoiStatus>,
       [](FazendaTeste& f, const QString& d) { return f.status(d); }, 5},
      {"era", "TfrmBoiEra", AbreRegistroRebanho<TfrmBoiEra>, [](FazendaTeste& f, const QString& d) { return f.era(d); },
       -1},
  };
  return r;
}

// The row of a registry by the tests' name for it.
inline const RegistroRebanho& RegistroRebanhoDo(const QString& tipo) {
  for (const RegistroRebanho& r : RegistrosRebanho())
    if (tipo == QLatin1String(r.tipo)) return r;
  qFatal("no herd registry named %s", qPrintable(tipo));
  std::abort();
}
