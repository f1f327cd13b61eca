#pragma once
#include <QString>

// Switches one row on (1) or off (0) through its ATIVO column and commits.
// The table and key column are names given by the program; the key is bound.
// False, after the message "Erro!", when the update failed or found no row.
// A user (USUARIOS) is switched only as the users registry allows the
// logged user (AtivaUsuario); a refusal shows its own message.
bool AtivaRegistro(int ativo, int chave, const QString& tabela, const QString& colunaChave);
