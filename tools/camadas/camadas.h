#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// Checks of the source tree that the compiler does not make: statements only
// in the data layer, each library including only its own layer and the ones
// below it, every source built by one library and every test registered.
namespace camadas {

// A library and the folders or files of the tree that make it; the order of
// the list is the order of the layers, the lowest first. A path belongs to the
// library of the longest prefix that names it.
struct Camada {
  QString nome;
  QStringList caminhos;
};

// A rule broken, at a line of a source.
struct Violacao {
  QString arquivo;  // relative to the root
  int linha = 0;
  QString texto;
};

// Every string literal of a C++ source with the line where it starts; the
// literals the code joins come as one text: adjacent, or by "+" or "%"
// (QStringLiteral(...) and the like around them), appended to the variable
// they were given ("s = ..." then "s += ..."), or items of a braced list
// joined with ".join(...)". Escapes read, comments left out.
struct Literal {
  int linha = 0;
  QString texto;
};
QList<Literal> Literais(const QString& fonte);

// True when the text holds the start of a statement, in any case:
// SELECT ... FROM, INSERT INTO (UPDATE OR INSERT INTO too), UPDATE <table>
// [[AS] <alias>] SET, DELETE FROM, MERGE INTO, EXECUTE PROCEDURE, EXECUTE
// BLOCK, EXECUTE STATEMENT, and CREATE, RECREATE, ALTER or DROP of a table,
// view, index, procedure, trigger, sequence, generator, domain or exception.
bool PareceSql(const QString& texto);

// Statements in the sources under pastas (relative to raiz) outside the data
// paths; tests/ folders are left out.
QList<Violacao> SqlForaDosDados(const QString& raiz, const QStringList& pastas, const QStringList& dados);

// Includes of each library's sources (tests/ left out) that name a header of
// a higher layer or of no library, and includes of Qt Widgets, Gui or
// PrintSupport from the first layer (the data layer). A quoted name is looked
// up as the compiler does: beside the including file ("../x.h" too), then
// from the root. Each is reported at the line it is on.
QList<Violacao> IncludesForaDaOrdem(const QString& raiz, const QList<Camada>& camadas);

// Includes among the sources under the folders (tests/ left out) that run
// back up: from a folder to one that includes it, straight or through
// others. Folders are compared at every depth, so that core/ and registries/
// include each other in one direction only, and so do core/ui and core/look
// (the files that stand in a folder count as that folder at the depths below
// it). Each is reported at the line it is on.
QList<Violacao> PastasEmCiclo(const QString& raiz, const QStringList& pastas);

// Sources (.cpp, .h; tests/ left out) under the folders that no library, or
// more than one, builds; each library is given with its sources. The library
// named "dados" is the data layer: it builds every source of a folder named
// dados/ (or of a folder under one) and no other source, and a source that
// breaks that is reported too.
QList<Violacao> FontesForaDasBibliotecas(const QString& raiz, const QStringList& pastas, const QList<Camada>& bibliotecas);

// Test programs (tests/tst_*.cpp, tests/xcb_*.cpp) under the folders that are
// not among the tests registered.
QList<Violacao> TestesNaoRegistrados(const QString& raiz, const QStringList& pastas, const QStringList& registrados);

}  // namespace camadas
