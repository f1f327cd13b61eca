#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <type_traits>
#include <utility>

#include "core/mensagem.h"

// The one guard of every handler (slot, event filter, key): the work runs
// under a busy cursor, and an exception never leaves it but is shown as
// MostraFalha (core/mensagem.h) shows it, with the given text. Runs the work;
// true when it ended without an exception.
bool Guarda(const std::function<void()>& trabalho, const TextoErro& erro = {});

namespace detalhe {
// Calls the handler with the signal's arguments, or with none when it takes
// none of them. A function template of its own, so that every compiler drops
// the branch not taken (clang 14 does not inside a generic lambda).
template <class Funcao, class... Args>
void ChamaComOuSem(const Funcao& fn, const Args&... args) {
  if constexpr (std::is_invocable_v<const Funcao&, const Args&...>)
    fn(args...);
  else
    fn();
}
}  // namespace detalhe

// A guarded connect: the handler runs through Guarda with the signal's arguments.
template <class Emissor, class Sinal, class Funcao>
QMetaObject::Connection ConectaGuardado(const Emissor* emissor, Sinal sinal, const QObject* contexto, Funcao fn,
                                        TextoErro erro = {}) {
  return QObject::connect(emissor, sinal, contexto, [fn = std::move(fn), erro](const auto&... args) {
    Guarda([&] { detalhe::ChamaComOuSem(fn, args...); }, erro);
  });
}

// Busy cursor for the lifetime of the object (nested uses stack).
class CursorOcupado {
 public:
  CursorOcupado();
  ~CursorOcupado();
  CursorOcupado(const CursorOcupado&) = delete;
  CursorOcupado& operator=(const CursorOcupado&) = delete;
};
