#include "registries/pattern/visualcadastro.h"

#include "core/look/ajustaformulario.h"

void AplicaVisualCadastro(QWidget* janela) { AjustaFormulario(janela); }

void SalvaGradesCadastro(QWidget* janela) { SalvaGrades(janela); }

bool TextoLatin1(const QString& texto) {
  for (const QChar c : texto)
    if (c.unicode() > 0xFF) return false;
  return true;
}
