#pragma once
#include <QList>
#include <QString>
#include <QVariant>

// The system's functions offered to every template (category "TRELIX"),
// each computed by the utility routine of the same name.
namespace rel {

struct FuncaoTrelix {
  QString nome;         // as the template writes it (compared in upper case)
  QString declaracao;   // "function TIRAPONTO(s: String) : String"
  int argumentos;
  QVariant (*calcula)(const QVariantList& args);
};

const QList<FuncaoTrelix>& FuncoesTrelix();
// nullptr when no function has that name (case-insensitive).
const FuncaoTrelix* BuscaFuncaoTrelix(const QString& nome);

}  // namespace rel
