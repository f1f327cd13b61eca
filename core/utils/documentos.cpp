#include "core/utils/documentos.h"

#include "core/utils/digitos.h"

using namespace digitos;

QString FormatarCPFCNPJ(const QString& d) {
  if (d.size() == 11)
    return d.mid(0, 3) + '.' + d.mid(3, 3) + '.' + d.mid(6, 3) + '-' + d.mid(9, 2);
  if (d.size() == 14)
    return d.mid(0, 2) + '.' + d.mid(2, 3) + '.' + d.mid(5, 3) + '/' + d.mid(8, 4) + '-' + d.mid(12, 2);
  return QString();
}

bool ValidaCPF(const QString& texto) {
  if (texto.size() != 11 || !SoDigitos(texto)) return false;
  if (texto.count(texto[0]) == 11) return false;
  const int d1 = Modulo11(SomaDecrescente(texto, 0, 10));
  const int d2 = Modulo11(SomaDecrescente(texto, 0, 11));
  return d1 == Valor(texto[9]) && d2 == Valor(texto[10]);
}

bool ValidaCNPJ(const QString& texto) {
  if (texto.size() != 14 || !SoDigitos(texto)) return false;
  const int d1 = Modulo11(SomaPonderada(texto, 0, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
  const int d2 = Modulo11(SomaPonderada(texto, 0, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
  return d1 == Valor(texto[12]) && d2 == Valor(texto[13]);
}
