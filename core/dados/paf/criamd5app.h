#pragma once
#include <QString>
#include <optional>

#include "core/dados/db/database.h"
#include "core/dados/paf/registron.h"

// The fiscal register file of a program named "Velmora": PAF_N.txt in the
// folder PAF_ECF of the program's folder, listing the program's files with
// fixed digests and signed with the program's key.

// Fills the developer's block from the DESENVOLVEDORA row: the state, the
// CNPJ and both registrations as digits, the company name. No row leaves
// the block empty.
void PreencherHeader(RegistroN1& N1, const std::optional<Row>& desenvolvedora);

struct RegistroPAF {
  QString caminho;  // the file written
  QString md5;      // MD5 of the whole file, upper-case hexadecimal
};

// Reads DESENVOLVEDORA, creates the folder when missing and writes (or
// replaces) the file; arquivoPrograma is the program's own file name, the
// first file listed. Throws DbError or std::runtime_error (folder or file
// that cannot be written).
RegistroPAF CriaMD5app(Database& db, const QString& pastaPrograma, const QString& arquivoPrograma);
