#pragma once
#include <QString>
#include <QStringList>

#include "core/dados/db/database.h"

// The row digest that the copy between two databases stores in the MD5
// columns and compares: the row's values joined without separators, in the
// order of its columns, each as text in the fixed Brazilian formats and with
// its outer blanks removed. Left out are null values, the digest itself and
// the columns that differ between two copies of one row (keys, update stamp,
// status and cancellation flags). The same row gives the same digest on every
// station, whatever its locale.

// The text that the digest is taken of. With colunas, only those columns, in
// that order (the columns two databases have in common); otherwise every
// column of the row.
QString TextoRegistro(const Row& linha, const QStringList& colunas = {});

// MD5Hex of TextoRegistro: 32 upper-case hexadecimal digits.
QString MD5Registro(const Row& linha, const QStringList& colunas = {});

// Whether a column takes part in the digest.
bool EntraNoMD5(const QString& coluna);
