#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// The fiscal register N file: the program's developer (N1), the program (N2),
// its executable files with their MD5 digests (N3), the closing totals (N9)
// and, last, the EAD signature line. Fixed-width lines: alphanumeric fields
// left-aligned and filled with blanks, numeric fields right-aligned and
// filled with zeros, longer values cut at the field's width; CR LF after
// every line; Latin-1 text.

// The developer's identification block.
struct RegistroN1 {
  QString UF;
  QString CNPJ, IE, IM;  // digits only
  QString RAZAOSOCIAL;
};

// The program.
struct RegistroN2 {
  QString LAUDO, NOME, VERSAO;
};

// One executable file and its digest.
struct RegistroN3 {
  QString NOME_ARQUIVO, MD5;
};

struct ArquivoRegistroN {
  RegistroN1 N1;
  RegistroN2 N2;
  QList<RegistroN3> N3;
};

// The lines N1, N2, N3... and N9, without the signature.
QByteArray TextoRegistroN(const ArquivoRegistroN& arquivo);

// Writes the file with its EAD line, signed with the PEM private key. The
// file is replaced only once the new one is complete. Throws
// std::runtime_error with a Portuguese text when it cannot be written or
// signed.
void GravaRegistroN(const QString& caminho, const ArquivoRegistroN& arquivo, const QByteArray& chavePrivadaPem);
