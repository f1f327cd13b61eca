#include "cattle/permissao.h"

#include "core/db/database.h"
#include "core/login/senha.h"
#include "core/login/tfrmlogin.h"
#include "core/mensagem.h"

int UsuarioLogadoGado() { return frmLogin ? frmLogin->User : 0; }

// Stand-in for the application core's special-permission check until it is
// available here: the logged user passes silently with a permission row and
// PERMITESEMSENHA = 1; otherwise any holder's name and password are asked.
bool PermissaoGado(int numero) {
  const QString recusa = QStringLiteral("Esse usuário não tem permissão para isso");
  try {
    Database& db = Database::main();
    const auto semSenha = db.selectOne(
        QStringLiteral("SELECT U.PERMITESEMSENHA FROM USUARIOS U WHERE U.CODIGO = :U AND EXISTS "
                       "(SELECT 1 FROM USUARIOS_ESPECIAIS E WHERE E.IDUSUARIOS = U.CODIGO "
                       "AND ((E.IDCONFIGESPECIAL = :N) OR (E.IDCONFIGESPECIAL = 0)))"),
        {{QStringLiteral("U"), UsuarioLogadoGado()}, {QStringLiteral("N"), numero}});
    if (semSenha && semSenha->toInt(QStringLiteral("PERMITESEMSENHA")) == 1) return true;
    Mensagem(MSG_PASSWORD, QStringLiteral("Digite a senha com permissão:"), QStringLiteral("PERMISSÃO DE USUÁRIO"));
    if (iMsgRetorno == 0 || iMsgRetorno == 2 || iMsgRetorno == 3) return false;
    const QString digest = DigestoSenha(MaiusculasAscii(sMsgTexto));
    const auto permite = db.selectOne(
        QStringLiteral("SELECT E.PERMITE FROM USUARIOS T INNER JOIN USUARIOS_ESPECIAIS E ON T.CODIGO = E.IDUSUARIOS "
                       "WHERE T.SENHA = :S AND T.USUARIO = :U AND ((E.IDCONFIGESPECIAL = :N) OR (E.IDCONFIGESPECIAL = 0)) "
                       "ORDER BY E.IDCONFIGESPECIAL DESC"),
        {{QStringLiteral("S"), digest}, {QStringLiteral("U"), MaiusculasAscii(sMsgUsuario)}, {QStringLiteral("N"), numero}});
    if (permite && permite->toInt(QStringLiteral("PERMITE")) == 1) return true;
  } catch (const DbError& e) {
    Mensagem(ERR_OTHER, QStringLiteral("Não foi possível enviar a solicitação!"), QStringLiteral("OPS, ALGO DEU ERRADO!"),
             e.mensagem());
    return false;
  }
  Mensagem(ERR_OTHER, QStringLiteral("Não foi possível enviar a solicitação!"), QStringLiteral("OPS, ALGO DEU ERRADO!"), recusa);
  return false;
}
