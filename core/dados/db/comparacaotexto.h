#pragma once
#include <QHash>
#include <QString>

// Searches compare names and descriptions in the PT_BR collation of
// ISO8859_1, which ignores case and accents, naming the column right before
// it: "P.NOME COLLATE PT_BR LIKE :PARAM". A site's database may declare its
// text columns in another character set, where PT_BR does not exist (a
// database created with DEFAULT CHARACTER SET NONE has every column so).
// The text columns of the database that are not ISO8859_1 are read once per
// connection, and each such comparison on one of them is rewritten:
// - NONE or OCTETS, whose bytes the site's programs write as Latin-1: the
//   column read as ISO8859_1, "CAST(P.NOME AS VARCHAR(60) CHARACTER SET
//   ISO8859_1) COLLATE PT_BR";
// - any other character set: the column read as UTF8 under UNICODE_CI_AI,
//   which ignores case and accents too.
// A database whose text columns are all ISO8859_1 runs every statement as
// written.
//
// The column is found by its qualifier: the table, view or procedure that
// the alias names in the statement's FROM and JOIN items (every one, when
// parts of a union reuse an alias), or every one the statement names for a
// column without a qualifier. A comparison of an expression other than a
// column is left as written.
class ColunasTexto {
 public:
  // The statement that lists them: DONO (table, view or procedure), COLUNA,
  // CHARSET (RDB$CHARACTER_SETS id) and TAMANHO (characters) of every text
  // column of a table or a procedure's output, when some text column is not
  // declared ISO8859_1; no row otherwise. It reads the system tables once,
  // in a few milliseconds.
  static QString Consulta();

  void adiciona(const QString& dono, const QString& coluna, int charset, int tamanho);
  // Every text column is ISO8859_1: nothing to rewrite.
  bool vazia() const { return porColuna_.isEmpty(); }
  // The statement with its comparisons fit for the columns.
  QString adapta(const QString& sql) const;

 private:
  struct Coluna {
    int charset = 0;
    int tamanho = 0;
  };
  QHash<QString, QHash<QString, Coluna>> porColuna_;  // column -> owner -> its declaration
};
