#pragma once
#include <QString>

// MD5 digest (RFC 1321) of the text taken as ASCII bytes, every character
// outside ASCII counting as "?", written as 32 upper-case hexadecimal digits.
// Stored passwords depend on this exact rule.
QString MD5Hex(const QString& texto);
