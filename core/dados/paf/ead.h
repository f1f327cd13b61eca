#pragma once
#include <QByteArray>
#include <QString>

// The EAD signature of the fiscal files: an RSA signature (PKCS #1 v1.5)
// of the MD5 digest of the file's content before its EAD line, written as
// upper-case hexadecimal digits (256 for a 1024-bit key).

// Signs with a PEM private key ("BEGIN RSA PRIVATE KEY" or "BEGIN PRIVATE
// KEY"). Throws std::runtime_error when the key cannot be read or used.
QString AssinaturaEAD(const QByteArray& conteudo, const QByteArray& chavePrivadaPem);

// Whether the signature is the content's, by the PEM public key's pair.
bool VerificaEAD(const QByteArray& conteudo, const QString& assinaturaHex, const QByteArray& chavePublicaPem);

// Splits a signed file into its content and the digits of its EAD line
// (its last line). False when the file does not end with an EAD line.
bool SeparaEAD(const QByteArray& arquivo, QByteArray& conteudo, QString& assinaturaHex);

// MD5 of a file's bytes: 32 upper-case hexadecimal digits. Throws
// std::runtime_error when the file cannot be read.
QString MD5Arquivo(const QString& caminho);
