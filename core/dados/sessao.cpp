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
void DefineEmpresaSessao(int empresa) { atual().empresa = empresa; }
void DefineConfigSessao(int empresa, std::optional<Row> linha) {
  atual().empresaConfig = empresa;
  atual().config = std::move(linha);
}
void DefineLiberouSessao(int usuario) { atual().usuarioLiberou = usuario; }
