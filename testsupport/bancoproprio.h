#pragma once
#include <QString>
#include <memory>

#include "core/dados/db/database.h"

// A database that a test makes with statements of its own instead of the
// project's schema, as a site's database made by its other programs is: an
// empty file opened by the embedded engine, then the script's statements in
// order, each committed. The file goes with the object.
class BancoProprio {
 public:
  explicit BancoProprio(const QString& script);
  ~BancoProprio();

  const QString& arquivo() const { return arquivo_; }
  static QString usuario() { return QStringLiteral("SYSDBA"); }
  static QString senha() { return QStringLiteral("masterkey"); }
  std::unique_ptr<Database> conecta(const QString& nome) const;

 private:
  QString arquivo_;
};

// A station's working database as a site makes it: the tables the copy
// between two databases reads and writes, with fewer columns than the
// company's, keys given by identity columns, and no INTEGRIDADE_ENVIO.
extern const char* const kTrabalhoDoSite;
