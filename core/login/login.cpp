/*
 * Decides whether a typed user and password open the program and which way the login goes. The
 * user's row is read and the password digest compared. The route comes from the row's
 * cash-register flags, and a register is looked up where the route needs one. A refusal names the
 * edit to focus, and failures thrown inside the check are shown and turned into a refusal without
 * a focus.
 */
#include "core/login/login.h"

#include <stdexcept>

#include "core/dados/senha.h"
#include "core/dados/sessao.h"
#include "core/dados/usuarios.h"
#include "core/mensagem.h"
#include "core/ui/guarda.h"

namespace {

// A result left at its default acao is a refusal.
ResultadoLogin recusa(const QString& foco) {
  ResultadoLogin r;
  r.foco = foco;
  return r;
}

[[noreturn]] void falha(const QString& texto) { throw std::runtime_error(texto.toStdString()); }

}  // namespace

RotaCaixa RotaDoUsuario(const Row& usuario) {
  const int operador = usuario.toInt(QStringLiteral("OPERADORCAIXA"));
  const int vendaEmCaixa = usuario.toInt(QStringLiteral("VENDAEMCAIXA"));
  // Examples: operador 0 and VENDAEMCAIXA 0 goes Direta; VENDAEMCAIXA 1 goes CaixaVinculado
  // whatever operador is; operador 1 and VENDAEMCAIXA 0 goes CaixaProprio. Any other VENDAEMCAIXA
  // value also goes CaixaProprio.
  if (operador != 1 && vendaEmCaixa == 0) return RotaCaixa::Direta;
  if (vendaEmCaixa == 1) return RotaCaixa::CaixaVinculado;
  return RotaCaixa::CaixaProprio;
}

ResultadoLogin ConfereLogin(const QString& usuario, const QString& senha) {
  try {
    Database& db = SessaoAtual().db();
    const auto linha = UsuarioAtivo(db, usuario);
    if (!linha) {
      Mensagem(ERR_OTHER, QStringLiteral("Usuário inexistente!"));
      return recusa(QStringLiteral("edLogin"));
    }
    // A user without a digest (a clone not yet saved with a password) has no
    // password that opens him.
    const QString digesto = linha->str(QStringLiteral("SENHA"));
    if (digesto.trimmed().isEmpty() || digesto != DigestoSenha(senha)) {
      Mensagem(ERR_OTHER, QStringLiteral("Senha Errada!"), QString(), QStringLiteral("Digite a senha corretamente"));
      return recusa(QStringLiteral("edPassword"));
    }
    ResultadoLogin r;
    r.usuario = linha;
    r.acao = ResultadoLogin::Acao::AbrePrincipal;
    const QString nome = linha->str(QStringLiteral("USUARIO"));
    switch (RotaDoUsuario(*linha)) {
      case RotaCaixa::Direta:
        break;
      case RotaCaixa::CaixaVinculado: {
        const QList<Row> abertos = CaixasAbertos(db);
        // Both checks throw, so the catch below shows the text and refuses the login.
        if (abertos.size() > 1) falha(QStringLiteral("Você possui mais de um caixa aberto, e essa configuração não é aceita!"));
        if (abertos.isEmpty()) falha(QStringLiteral("Seu usuário necessita de um caixa aberto! Solicite a abertura de um!"));
        Mensagem(INF_OTHER, QStringLiteral("O Usuário ") + nome + QStringLiteral(" é vinculado a um caixa aberto!"));
        r.caixa = abertos.first();
        break;
      }
      case RotaCaixa::CaixaProprio: {
        // A user without a person (IDPESSOA null) finds the register opened
        // under a null operator person as well.
        const auto proprio =
            CaixaDoOperador(db, linha->toInt(QStringLiteral("CODIGO")), linha->value(QStringLiteral("IDPESSOA")));
        if (proprio) {
          Mensagem(INF_OTHER, QStringLiteral("O Usuário ") + nome + QStringLiteral(" já possui um caixa aberto!"));
          r.caixa = proprio;
          r.comTroco = true;
        } else {
          Mensagem(INF_OTHER, QStringLiteral("O Usuário ") + nome +
                                  QStringLiteral(" é operador de caixa e não possui um caixa aberto. Abra um caixa!"));
          r.acao = ResultadoLogin::Acao::AbreCaixa;
        }
        break;
      }
    }
    return r;
  } catch (const std::exception& e) {
    MostraFalha(e);
    return recusa(QString());
  }
}
