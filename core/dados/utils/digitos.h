#pragma once
#include <QString>
#include <initializer_list>

// Check-digit arithmetic shared by the document checks. The texts passed in
// hold digits only (callers check that first).
namespace digitos {

// True when the text is not empty and every character is "0" to "9".
bool SoDigitos(const QString& texto);

inline int Valor(QChar c) { return c.unicode() - '0'; }

// Sum of the digits from position inicio, each times its weight in order.
int SomaPonderada(const QString& texto, int inicio, std::initializer_list<int> pesos);

// Sum of n digits from position inicio with the weights de, de-1, ...
// (n = de - 1: down to 2).
int SomaDecrescente(const QString& texto, int inicio, int de);

// The usual modulus-11 check digit: 11 minus the remainder, 0 when the
// remainder is 0 or 1.
inline int Modulo11(int soma) {
  const int r = soma % 11;
  return r < 2 ? 0 : 11 - r;
}

}  // namespace digitos
