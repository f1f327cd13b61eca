#include "registries/pattern/visualcadastro.h"

#include <QLineEdit>

void AplicaVisualCadastro(QWidget* janela) {
  // The common look of the application core is not available yet: the
  // registry windows build their own controls in upper case.
  Q_UNUSED(janela);
}

void SalvaGradesCadastro(QWidget* janela) { Q_UNUSED(janela); }

namespace {
QString MaiusculasLatin1(const QString& texto) {
  QString r;
  r.reserve(texto.size());
  for (const QChar c : texto) {
    const QChar m = c.toUpper();
    r += (c.unicode() <= 0xFF && m.unicode() > 0xFF) ? c : m;
  }
  return r;
}
}  // namespace

void EntradaMaiuscula(QLineEdit* edit) {
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& t) {
    const QString m = MaiusculasLatin1(t);
    if (m == t) return;
    const int pos = edit->cursorPosition();
    edit->setText(m);
    edit->setCursorPosition(pos);
  });
}

bool TextoLatin1(const QString& texto) {
  for (const QChar c : texto)
    if (c.unicode() > 0xFF) return false;
  return true;
}
