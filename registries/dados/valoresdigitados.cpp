#include "registries/dados/valoresdigitados.h"

Money ValorDigitado(const QString& texto) {
  bool ok = false;
  const Money m = Money::parseBr(QString(texto).remove(QLatin1Char('.')), &ok);
  return ok ? m : Money();
}

int CodigoDigitado(const QString& texto, int padrao) {
  bool ok = false;
  const int n = texto.trimmed().toInt(&ok);
  return ok ? n : padrao;
}
