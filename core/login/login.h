#pragma once
#include <QString>
#include <optional>

#include "core/dados/db/database.h"

// The route of the login by the user's cash-register flags (NULL counts as 0):
// straight to the main window; through the one open register of the shop
// (VENDAEMCAIXA 1); or through the user's own register (cash operators).
enum class RotaCaixa { Direta, CaixaVinculado, CaixaProprio };
RotaCaixa RotaDoUsuario(const Row& usuario);

struct ResultadoLogin {
  enum class Acao { Recusado, AbrePrincipal, AbreCaixa };
  Acao acao = Acao::Recusado;
  QString foco;                // the edit to focus after a refusal: "edLogin" or "edPassword"
  std::optional<Row> usuario;  // the user's row, the session's once the main window opens
  std::optional<Row> caixa;    // the open register shown on the main window
  bool comTroco = false;       // the user's own register: the opening change is shown too
};

// Checks the typed user (already upper case) and password against the
// configured database and decides where the login goes, showing the login's
// messages. Any error ends in "Não foi possível enviar a solicitação!" with the
// error as detail, and the login is refused.
ResultadoLogin ConfereLogin(const QString& usuario, const QString& senha);
