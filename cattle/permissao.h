#pragma once

// Asks a special permission for the cattle forms (74 adjustment, 75
// mortality, 76 entries and transfers, 78 deleting a movement): true when the
// action may go on. Refusals are shown by the check itself.
bool PermissaoGado(int numero);

// The logged user's code (0 before login).
int UsuarioLogadoGado();
