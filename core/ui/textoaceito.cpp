#include "core/ui/textoaceito.h"

#include "core/dados/utils/textodigitado.h"
#include "core/mensagem.h"

bool TextoAceito(const QString& campo, const QString& texto) {
  const QString recusa = RecusaCaracteres(campo, texto);
  if (recusa.isEmpty()) return true;
  Mensagem(INF_OTHER, recusa);
  return false;
}
