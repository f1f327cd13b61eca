#include "core/formularios.h"

#include <QHash>

namespace {
QHash<QString, AbreFormularioFn>& registro() {
  static QHash<QString, AbreFormularioFn> r;
  return r;
}
}  // namespace

void RegistraFormulario(const QString& classe, AbreFormularioFn abre) { registro().insert(classe, std::move(abre)); }

bool FormularioDisponivel(const QString& classe) { return registro().contains(classe); }

QStringList FormulariosRegistrados() {
  QStringList nomes = registro().keys();
  nomes.sort();
  return nomes;
}

bool AbreFormulario(const QString& classe, QWidget* pai, const QVariant& argumento) {
  const auto it = registro().constFind(classe);
  if (it == registro().constEnd()) return false;
  it.value()(pai, argumento);
  return true;
}
