#pragma once
#include <QString>
#include <QVariant>

// A value as text in the system's fixed Brazilian formats, the same on every
// machine whatever its locale: dates "dd/MM/yyyy", times "hh:mm:ss", a
// timestamp as date and time (the date alone at midnight), numbers with a
// comma and no thousands separator in their shortest exact form ("1234,5",
// "100000", "-0,0005"), "True"/"False", binary values as their Latin-1 bytes.
// A null value is an empty text. decimal marks an exact decimal that arrives
// as text ("1234.50", or "1e+05" as Qt's Firebird driver writes some values).
QString TextoValor(const QVariant& valor, bool decimal = false);

// An exact decimal written in C form, with or without an exponent ("1234.50",
// "-5e-04", "1E+13"), in its shortest Brazilian form ("1234,5", "-0,0005",
// "10000000000000"). A text that is not such a number, or longer than 64
// characters, or whose power of ten passes 40, comes back unchanged.
QString TextoNumeroBr(const QString& decimal);
