#include "core/permissoes.h"

#include "core/dados/sessao.h"

#include <QRegularExpression>

#include "core/db/database.h"
#include "core/dmconnection.h"
#include "core/login/senha.h"
#include "core/login/tfrmlogin.h"
#include "core/main/tfrmmaster.h"
#include "core/mensagem.h"

namespace {

const QString kRecusaPadrao = QStringLiteral("Esse usuário não tem permissão para isso");
const QString kPedidoPadrao = QStringLiteral("Digite a senha com permissão:");

int idUsuarioJanela() { return frmMaster ? frmMaster->IDUsuario : 0; }

void defineLiberou(int codigo) {
  if (dmConnection) dmConnection->TrelixParametros.UserLiberou = codigo;
}

// The logged user holds the number (or 0), may pass without a password and is active.
bool passaSemSenha(Database& db, int numero) {
  if (!frmLogin || !frmLogin->fdqLogin || frmLogin->fdqLogin->toInt(QStringLiteral("PERMITESEMSENHA")) != 1) return false;
  const QVariant achou = db.scalar(
      QStringLiteral("SELECT FIRST 1 1 FROM USUARIOS_ESPECIAIS E "
                     "INNER JOIN USUARIOS U ON U.CODIGO = E.IDUSUARIOS "
                     "WHERE E.IDUSUARIOS = :PARAM1 "
                     "AND ((E.IDCONFIGESPECIAL = :PARAM2) OR (E.IDCONFIGESPECIAL = 0)) "
                     "AND E.PERMITE = 1 AND U.ATIVO = 1"),
      {{QStringLiteral("PARAM1"), SessaoAtual().usuario}, {QStringLiteral("PARAM2"), numero}});
  return achou.isValid() && !achou.isNull();
}

// The grant row of an active user found by name and password digest for one number.
std::optional<Row> concessao(Database& db, const QString& digesto, const QString& usuario, int numero) {
  return db.selectOne(QStringLiteral("SELECT FIRST 1 T.CODIGO, E.PERMITE FROM USUARIOS T "
                                     "INNER JOIN USUARIOS_ESPECIAIS E ON T.CODIGO = E.IDUSUARIOS "
                                     "WHERE T.SENHA = :PARAM AND T.USUARIO = :PARAM1 AND T.ATIVO = 1 "
                                     "AND E.IDCONFIGESPECIAL = :PARAM2"),
                      {{QStringLiteral("PARAM"), digesto},
                       {QStringLiteral("PARAM1"), usuario},
                       {QStringLiteral("PARAM2"), numero}});
}

int codigoDe(const Row& r) { return r.isNull(QStringLiteral("CODIGO")) ? idUsuarioJanela() : r.toInt(QStringLiteral("CODIGO")); }

bool recusa(const QString& detalhe) {
  Mensagem(ERR_OTHER, QStringLiteral("Não foi possível enviar a solicitação!"), QStringLiteral("OPS, ALGO DEU ERRADO!"),
           detalhe);
  return false;
}

}  // namespace

bool VerificaPermissaoEspecial(int numero, const QString& MsgRecusa, const QString& MsgPedido) {
  const QString textoRecusa = MsgRecusa.isEmpty() ? kRecusaPadrao : MsgRecusa;
  try {
    Database& db = Database::main();
    defineLiberou(idUsuarioJanela());
    if (passaSemSenha(db, numero)) return true;

    Mensagem(MSG_PASSWORD, MsgPedido.isEmpty() ? kPedidoPadrao : MsgPedido, QStringLiteral("PERMISSÃO DE USUÁRIO"));
    if (iMsgRetorno != 1) return false;  // closed or "&Fechar"

    const QString usuario = MaiusculasAscii(sMsgUsuario);
    const QString digesto = DigestoSenha(MaiusculasAscii(sMsgTexto));
    if (const auto r = concessao(db, digesto, usuario, numero)) {
      defineLiberou(codigoDe(*r));
      return r->toInt(QStringLiteral("PERMITE")) == 1 ? true : recusa(textoRecusa);
    }
    const auto todas = concessao(db, digesto, usuario, 0);
    defineLiberou(todas ? codigoDe(*todas) : idUsuarioJanela());
    if (todas && todas->toInt(QStringLiteral("PERMITE")) == 1) {
      FechaMensagem();
      return true;
    }
    return recusa(textoRecusa);
  } catch (const std::exception& e) {
    return recusa(DetalheErro(e));
  }
}

bool AtivaRegistro(int ativo, int chave, const QString& tabela, const QString& colunaChave) {
  static const QRegularExpression nome(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
  try {
    if (!nome.match(tabela).hasMatch() || !nome.match(colunaChave).hasMatch())
      throw std::invalid_argument("nome de tabela ou coluna inválido");
    int linhas = 0;
    ComTransacao(Database::main(), [&] {
      linhas = Database::main().execute(
          QStringLiteral("UPDATE %1 SET ATIVO = :PARAM WHERE %2 = :CHAVE").arg(tabela, colunaChave),
          {{QStringLiteral("PARAM"), ativo}, {QStringLiteral("CHAVE"), chave}});
    });
    if (linhas == 0) throw std::runtime_error("registro não encontrado");
    return true;
  } catch (const std::exception&) {
    Mensagem(INF_OTHER, QStringLiteral("Erro!"));
    return false;
  }
}
