#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <type_traits>
#include <utility>

// The one guard of every handler (slot, event filter, key): the work runs
// under a busy cursor, and an exception never leaves it but is shown through
// Mensagem as an error with the given text, the title "OPS, ALGO DEU ERRADO!"
// and the error as the detail; a failure whose cause is known (CausaConhecida:
// a lost connection, another station's lock) says the cause in place of the
// text. An ErroComMensagem is shown with its own text, title and detail instead.
inline const QString kErroPadrao = QStringLiteral("Não foi possível enviar a solicitação!");
// The text of the report handlers; shown without a title.
inline const QString kErroRelatorio = QStringLiteral("Ocorreu um erro!");

// How a guarded failure is shown: the message's text, with or without the
// title, as an error or (for refusals the user can read as information) as
// information. The handlers of the message dialog itself only write the
// failure to the daily log: showing it would open another message dialog.
struct TextoErro {
  QString texto = kErroPadrao;
  bool comTitulo = true;
  bool informacao = false;
  bool soNoLog = false;
  static TextoErro Relatorio() { return {kErroRelatorio, false}; }
  static TextoErro SoNoLog() { return {kErroPadrao, true, false, true}; }
};

// Runs the work; true when it ended without an exception.
bool Guarda(const std::function<void()>& trabalho, const TextoErro& erro = {});

// Shows a failure the way Guarda does.
void MostraFalha(const std::exception& e, const TextoErro& erro = {});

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
