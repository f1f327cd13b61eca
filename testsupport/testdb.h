#pragma once
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "core/dados/db/database.h"
#include "testsupport/requisitos.h"

// A fresh company database for one test case, made from the project's schema.
// The schema runs once per test run into a template file (testsupport/
// modelobanco.h); each TestDb copies it to a file of its own, so a case starts from exactly the seed rows in a few
// milliseconds. The file is opened by the embedded engine, or, in server mode,
// through the Firebird server that .ci/run starts (two stations on one file):
// on 127.0.0.1 at the port in TRELIX_FB_PORTA (3050 when it is not set), with
// the SYSDBA password in TRELIX_FB_PASSWORD.
class TestDb {
 public:
  enum class Modo { Embutido, Servidor };
  explicit TestDb(Modo modo = Modo::Embutido, bool demo = false);
  ~TestDb();

  // The file's local path.
  const QString& arquivo() const { return arquivo_; }
  // The database name a connection uses: the path, or "127.0.0.1[/port]:path".
  QString nomeBanco() const;
  QString usuario() const;
  QString senha() const;

  // A connection of this test's own (a station).
  std::unique_ptr<Database> conecta(const QString& nome) const;
  // Points the program's main connection at this database.
  void defineComoPrincipal() const;

  // The server is up and its SYSDBA password is known (TRELIX_FB_PASSWORD).
  static bool servidorDisponivel();
  // A folder for the test's program files (configuration, logs, layouts).
  static QString pastaTemporaria();

 private:
  Modo modo_;
  QString arquivo_;
};

// Runs a script of Latin-1 bytes with isql-fb in ISO8859_1, on the given
// database (embedded, as SYSDBA) or on none (a script that creates one);
// returns what it printed. A site's own database is made so: "CREATE
// DATABASE ... DEFAULT CHARACTER SET NONE", which the program's client never
// issues.
QByteArray Isql(const QByteArray& script, const QString& banco = QString());

// Skips the current test when the Firebird server is not available (fails it under CI).
#define TRELIX_REQUER_SERVIDOR() \
  TRELIX_REQUER(TestDb::servidorDisponivel(), "Firebird server not available (TRELIX_FB_PASSWORD, TRELIX_FB_PORTA)")
