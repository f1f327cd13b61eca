#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// A configuration file with the semantics of the Windows profile functions:
// section and key names are case-insensitive and compare without surrounding
// blanks, values are trimmed (and lose one pair of surrounding quotes), a
// missing key gives the caller's default, the bytes are Latin-1, and a write
// changes one line in place, keeping every other line, its order and the
// file's line endings. Every call goes to the file, so a change written by
// another routine is seen by the next read. The file holds database
// passwords: it is written readable and writable by its owner only.
//
// What is written reads back identically: after a write that returned true,
// ReadString(secao, chave, ...) gives exactly the value written, whatever the
// file held before. A value that trimming or unquoting would change
// (surrounding blanks, surrounding quotes) is written in double quotes.
class IniFile {
 public:
  explicit IniFile(QString caminho);

  const QString& caminho() const { return caminho_; }
  bool existe() const;

  QString ReadString(const QString& secao, const QString& chave, const QString& padrao) const;
  // A value that is not a whole number (decimal or "0x" hexadecimal) reads as the default.
  int ReadInteger(const QString& secao, const QString& chave, int padrao) const;
  bool SectionExists(const QString& secao) const;
  QStringList ReadSections() const;

  // Writes one key, creating the file or section when missing; the value reads
  // back as written (above). Returns false, writing nothing, when the file
  // cannot be written or when a name or the value cannot stand on one line of
  // the file: a line break, a NUL or a character outside Latin-1 anywhere, an
  // empty name, a "]" in the section, a "=" in the key or a key that would
  // read as a section or a comment.
  bool WriteString(const QString& secao, const QString& chave, const QString& valor);
  bool WriteInteger(const QString& secao, const QString& chave, int valor);

  // Several keys written as one replacement of the file: all of them, or none
  // when the file cannot be written or one of them could not be (as above).
  struct Valor {
    QString secao, chave, valor;
  };
  bool WriteValues(const QList<Valor>& valores);

 private:
  QString caminho_;
};
