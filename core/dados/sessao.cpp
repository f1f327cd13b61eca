#include "core/dados/sessao.h"

namespace {
Sessao& atual() {
  static Sessao s;
  return s;
}
}  // namespace

const Sessao& SessaoAtual() { return atual(); }
void DefineSessao(const Sessao& sessao) { atual() = sessao; }
void DefineUsuarioSessao(int usuario, std::optional<Row> linha) {
  atual().usuario = usuario;
  atual().linhaUsuario = std::move(linha);
}
