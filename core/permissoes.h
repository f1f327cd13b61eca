#pragma once
#include <QString>

// Special permissions by number (73 people on/off, 74 adjustment, 75
// mortality, 76 entries and transfers, 78 deleting a movement, 34/35 documents
// outside the period). True means the action may go on.
//
// The logged user passes at once when he holds the number (or number 0, every
// permission) with PERMITE = 1, may pass without a password (PERMITESEMSENHA)
// and is still active. Otherwise the user-and-password prompt asks for any
// active user who holds the permission. A refusal shows "Não foi possível
// enviar a solicitação!" with the refusal text as detail; closing the prompt
// answers false silently. The authorising user is left in the session
// (usuarioLiberou). recusaMostrada, when given, tells whether a false came
// with that message (a caller then adds none of its own).
bool VerificaPermissaoEspecial(int numero, const QString& MsgRecusa = QString(), const QString& MsgPedido = QString(),
                               bool* recusaMostrada = nullptr);
