// modelosbanco PASTA: makes the tests' template databases in PASTA once for a
// whole test run (ctest runs it before every test program) and removes the
// templates of older scripts found there.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include "core/dados/db/database.h"
#include "testsupport/modelobanco.h"

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QTextStream err(stderr);
  if (app.arguments().size() != 2) {
    err << "uso: modelosbanco PASTA\n";
    return 2;
  }
  const QString pasta = app.arguments().at(1);
  QStringList atuais;
  try {
    for (const bool demo : {false, true}) atuais << QFileInfo(CriaModeloBanco(pasta, demo)).fileName();
  } catch (const DbError& e) {
    err << e.mensagem() << "\n" << e.textoDriver() << "\n" << e.sql().left(400) << "\n";
    return 1;
  }
  for (const QString& f : QDir(pasta).entryList({QStringLiteral("modelo-*.fdb")}, QDir::Files))
    if (!atuais.contains(f)) QFile::remove(QDir(pasta).filePath(f));
  return 0;
}
