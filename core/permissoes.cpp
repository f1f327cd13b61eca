#include "core/permissoes.h"

#include "core/dados/db/database.h"
#include "core/dados/senha.h"
#include "core/dados/sessao.h"
#include "core/dados/usuarios.h"
#include "core/dmconnection.h"
#include "core/mensagem.h"

namespace {

const QString kRecusaPadrao = QStringLiteral("Esse usuário não tem permissão para isso");
const QString kPedidoPadrao = QStringLiteral("Digite a senha com permissão:");

int idUsuarioJanela() { return Sessao::IDUsuario; }

// The logged user holds the number (or 0), may pass without a password and is active.
bool passaSemSenha(Database& db, int numero) {
  const std::optional<Row>& usuario = SessaoAtual().linhaUsuario;
  if (!usuario || usuario->toInt(QStringLiteral("PERMITESEMSENHA")) != 1) return false;
  return TemPermissaoEspecial(db, SessaoAtual().usuario, numero);
}

int codigoDe(const Row& r) { return r.isNull(QStringLiteral("CODIGO")) ? idUsuarioJanela() : r.toInt(QStringLiteral("CODIGO")); }

bool mostraRecusa(const QString& detalhe) {
  Mensagem(ERR_OTHER, QStringLiteral("Não foi possível enviar a solicitação!"), QStringLiteral("OPS, ALGO DEU ERRADO!"),
           detalhe);
  return false;
}

}  // namespace

bool VerificaPermissaoEspecial(int numero, const QString& MsgRecusa, const QString& MsgPedido, bool* recusaMostrada) {
  const QString textoRecusa = MsgRecusa.isEmpty() ? kRecusaPadrao : MsgRecusa;
  if (recusaMostrada) *recusaMostrada = false;
  const auto recusa = [recusaMostrada](const QString& detalhe) {
    if (recusaMostrada) *recusaMostrada = true;
    return mostraRecusa(detalhe);
  };
  try {
    Database& db = SessaoAtual().db();
    DefineLiberouSessao(idUsuarioJanela());
    if (passaSemSenha(db, numero)) return true;

    const RespostaMensagem senha =
        Mensagem(MSG_PASSWORD, MsgPedido.isEmpty() ? kPedidoPadrao : MsgPedido, QStringLiteral("PERMISSÃO DE USUÁRIO"));
    if (senha.retorno != 1) return false;  // closed or "&Fechar"

    const QString usuario = MaiusculasAscii(senha.usuario);
    const QString digesto = DigestoSenha(MaiusculasAscii(senha.texto));
    if (const auto r = ConcessaoEspecial(db, digesto, usuario, numero)) {
      DefineLiberouSessao(codigoDe(*r));
      return r->toInt(QStringLiteral("PERMITE")) == 1 ? true : recusa(textoRecusa);
    }
    const auto todas = ConcessaoEspecial(db, digesto, usuario, 0);
    DefineLiberouSessao(todas ? codigoDe(*todas) : idUsuarioJanela());
    if (todas && todas->toInt(QStringLiteral("PERMITE")) == 1) {
      FechaMensagem();
      return true;
    }
    return recusa(textoRecusa);
  } catch (const std::exception& e) {
    return recusa(DetalheErro(e));
  }
}
