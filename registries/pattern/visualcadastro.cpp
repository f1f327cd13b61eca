#include "registries/pattern/visualcadastro.h"

void AplicaVisualCadastro(QWidget* janela) {
  // The common look of the application core is not available yet: the
  // registry windows build their own controls in upper case.
  Q_UNUSED(janela);
}

void SalvaGradesCadastro(QWidget* janela) { Q_UNUSED(janela); }

bool TextoLatin1(const QString& texto) {
  for (const QChar c : texto)
    if (c.unicode() > 0xFF) return false;
  return true;
}
