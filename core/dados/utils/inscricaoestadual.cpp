// State registrations (inscrição estadual): length, prefix and check digits
// of each unit of the federation, as its tax authority defines them.
#include <QHash>
#include <functional>

#include "core/dados/utils/abortosilencioso.h"
#include "core/dados/utils/digitos.h"
#include "core/dados/utils/documentos.h"
#include "core/dados/utils/formatos.h"
#include "core/dados/utils/sistema.h"

using namespace digitos;

namespace {

bool Comeca(const QString& d, std::initializer_list<const char*> prefixos) {
  for (const char* p : prefixos)
    if (d.startsWith(QLatin1String(p))) return true;
  return false;
}

bool Confere(const QString& d, int posicao, int digito) { return Valor(d[posicao]) == digito; }

// 13 digits, two modulus-11 digits over weights 4,3,2,9..2 and 5,4,3,2,9..2.
bool TrezeDigitosDuplo(const QString& d) {
  if (d.size() != 13) return false;
  const int d1 = Modulo11(SomaPonderada(d, 0, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
  if (!Confere(d, 11, d1)) return false;
  return Confere(d, 12, Modulo11(SomaPonderada(d, 0, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})));
}

// 9 digits, one modulus-11 digit over weights 9..2 (CE, ES, MA, MS, PA, PB,
// PI, SC, SE and the 9-digit TO).
bool NoveDigitos(const QString& d) {
  return d.size() == 9 && Confere(d, 8, Modulo11(SomaDecrescente(d, 0, 9)));
}

// Digit = (sum × 10) mod 11, 10 becoming 0 (AL, RN).
int Dezena11(int soma) {
  const int r = (soma * 10) % 11;
  return r == 10 ? 0 : r;
}

// Digit = 11 - remainder, 10 and 11 becoming 0 and 1 (RO, PE's old format).
int Modulo11Menos10(int soma) {
  const int d = 11 - soma % 11;
  return d >= 10 ? d - 10 : d;
}

bool AC(const QString& d) { return Comeca(d, {"01"}) && TrezeDigitosDuplo(d); }
// DF: "07", and "08" for the registrations issued since 2020.
bool DF(const QString& d) { return Comeca(d, {"07", "08"}) && TrezeDigitosDuplo(d); }

bool AL(const QString& d) {
  return d.size() == 9 && Comeca(d, {"24"}) && Confere(d, 8, Dezena11(SomaDecrescente(d, 0, 9)));
}

bool AP(const QString& d) {
  if (d.size() != 9 || !Comeca(d, {"03"})) return false;
  const int numero = d.left(8).toInt();
  int p = 0, dig = 0;
  if (numero <= 3017000) {
    p = 5;
  } else if (numero <= 3019022) {
    p = 9;
    dig = 1;
  }
  int dv = 11 - (p + SomaDecrescente(d, 0, 9)) % 11;
  if (dv == 10) dv = 0;
  else if (dv == 11) dv = dig;
  return Confere(d, 8, dv);
}

bool AM(const QString& d) {
  if (d.size() != 9) return false;
  const int soma = SomaDecrescente(d, 0, 9);
  return Confere(d, 8, soma < 11 ? 11 - soma : Modulo11(soma));
}

// BA: 8 or 9 digits; the second check digit is computed first. The first
// digit (8 digits) or the second (9 digits) chooses modulus 10 (0-5, 8) or 11.
bool BA(const QString& d) {
  if (d.size() != 8 && d.size() != 9) return false;
  const int n = d.size() - 2;  // digits before the check digits
  const QChar seletor = d[d.size() == 8 ? 0 : 1];
  const bool mod10 = QStringLiteral("0123458").contains(seletor);
  auto digito = [&](int soma) {
    if (!mod10) return Modulo11(soma);
    const int r = soma % 10;
    return r == 0 ? 0 : 10 - r;
  };
  const int d2 = digito(SomaDecrescente(d, 0, n + 1));
  if (!Confere(d, n + 1, d2)) return false;
  const QString comD2 = d.left(n) + d[n + 1];
  return Confere(d, n, digito(SomaDecrescente(comD2, 0, n + 2)));
}

bool GO(const QString& d) {
  if (d.size() != 9 || !Comeca(d, {"10", "11", "15", "20", "21", "22", "23", "24", "25", "26", "27", "28", "29"}))
    return false;
  const int numero = d.left(8).toInt();
  if (numero == 11094402) return d[8] == QLatin1Char('0') || d[8] == QLatin1Char('1');
  const int r = SomaDecrescente(d, 0, 9) % 11;
  int dv = 11 - r;
  if (r == 0) dv = 0;
  else if (r == 1) dv = (numero >= 10103105 && numero <= 10119997) ? 1 : 0;
  return Confere(d, 8, dv);
}

bool MA(const QString& d) { return Comeca(d, {"12"}) && NoveDigitos(d); }
bool MS(const QString& d) { return Comeca(d, {"28", "50"}) && NoveDigitos(d); }
// PA: "15", and "75" for the registrations issued since October 2024.
bool PA(const QString& d) { return Comeca(d, {"15", "75"}) && NoveDigitos(d); }

// MG: 13 digits (municipality 3, order 6, establishment 2, check 2). The
// first check digit: a "0" after the municipality, weights 1,2,1,2...,
// the digits of the products added, up to the next multiple of ten.
bool MG(const QString& d) {
  if (d.size() != 13) return false;
  const QString base = d.left(3) + QLatin1Char('0') + d.mid(3, 8);
  int soma = 0;
  for (int i = 0; i < base.size(); ++i) {
    const int p = Valor(base[i]) * (i % 2 == 0 ? 1 : 2);
    soma += p / 10 + p % 10;
  }
  const int d1 = (10 - soma % 10) % 10;
  if (!Confere(d, 11, d1)) return false;
  return Confere(d, 12, Modulo11(SomaPonderada(d, 0, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2})));
}

// MT: 10 digits and a check digit; shorter forms are the same number
// without its leading zeros.
bool MT(const QString& texto) {
  if (texto.size() < 9 || texto.size() > 11) return false;
  const QString d = texto.rightJustified(11, QLatin1Char('0'));
  return Confere(d, 10, Modulo11(SomaPonderada(d, 0, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2})));
}

bool PR(const QString& d) {
  if (d.size() != 10) return false;
  if (!Confere(d, 8, Modulo11(SomaPonderada(d, 0, {3, 2, 7, 6, 5, 4, 3, 2})))) return false;
  return Confere(d, 9, Modulo11(SomaPonderada(d, 0, {4, 3, 2, 7, 6, 5, 4, 3, 2})));
}

// PE: 9 digits (7 and two check digits); the old 14-digit registrations
// still appear in stored records.
bool PE(const QString& d) {
  if (d.size() == 14)
    return Confere(d, 13, Modulo11Menos10(SomaPonderada(d, 0, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2})));
  if (d.size() != 9) return false;
  return Confere(d, 7, Modulo11(SomaDecrescente(d, 0, 8))) && Confere(d, 8, Modulo11(SomaDecrescente(d, 0, 9)));
}

bool RJ(const QString& d) {
  return d.size() == 8 && Confere(d, 7, Modulo11(SomaPonderada(d, 0, {2, 7, 6, 5, 4, 3, 2})));
}

bool RN(const QString& d) {
  if ((d.size() != 9 && d.size() != 10) || !Comeca(d, {"20"})) return false;
  return Confere(d, d.size() - 1, Dezena11(SomaDecrescente(d, 0, d.size())));
}

bool RS(const QString& d) {
  return d.size() == 10 && Confere(d, 9, Modulo11(SomaPonderada(d, 0, {2, 9, 8, 7, 6, 5, 4, 3, 2})));
}

// RO: 14 digits since 2000; the older 9-digit form (municipality 3, number 5,
// check 1) checks only the number.
bool RO(const QString& d) {
  if (d.size() == 14)
    return Confere(d, 13, Modulo11Menos10(SomaPonderada(d, 0, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})));
  return d.size() == 9 && Confere(d, 8, Modulo11Menos10(SomaPonderada(d, 3, {6, 5, 4, 3, 2})));
}

bool RR(const QString& d) {
  return d.size() == 9 && Comeca(d, {"24"}) && Confere(d, 8, SomaPonderada(d, 0, {1, 2, 3, 4, 5, 6, 7, 8}) % 9);
}

// SP: 12 digits, check digits at the 9th and 12th places, each the last digit
// of the remainder by 11.
bool SP(const QString& d) {
  if (d.size() != 12) return false;
  if (!Confere(d, 8, SomaPonderada(d, 0, {1, 3, 4, 5, 6, 7, 8, 10}) % 11 % 10)) return false;
  return Confere(d, 11, SomaPonderada(d, 0, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}) % 11 % 10);
}

// SP rural producer: "P", 8 digits, a check digit, 3 digits.
bool SPRural(const QString& d) {
  return d.size() == 12 && Confere(d, 8, SomaPonderada(d, 0, {1, 3, 4, 5, 6, 7, 8, 10}) % 11 % 10);
}

// TO: 9 digits, or the older 11 digits whose 3rd and 4th (the kind: 01, 02,
// 03 or 99) are left out of the check.
bool TO(const QString& d) {
  if (d.size() == 9) return NoveDigitos(d);
  if (d.size() != 11) return false;
  const QString tipo = d.mid(2, 2);
  if (tipo != QLatin1String("01") && tipo != QLatin1String("02") && tipo != QLatin1String("03") &&
      tipo != QLatin1String("99"))
    return false;
  return NoveDigitos(d.left(2) + d.mid(4));
}

using Regra = bool (*)(const QString&);

const QHash<QString, Regra>& Regras() {
  static const QHash<QString, Regra> regras = {
      {"AC", AC},          {"AL", AL},          {"AP", AP},          {"AM", AM},          {"BA", BA},
      {"CE", NoveDigitos}, {"DF", DF},          {"ES", NoveDigitos}, {"GO", GO},          {"MA", MA},
      {"MT", MT},          {"MS", MS},          {"MG", MG},          {"PA", PA},          {"PB", NoveDigitos},
      {"PR", PR},          {"PE", PE},          {"PI", NoveDigitos}, {"RJ", RJ},          {"RN", RN},
      {"RS", RS},          {"RO", RO},          {"RR", RR},          {"SC", NoveDigitos}, {"SP", SP},
      {"SE", NoveDigitos}, {"TO", TO},
  };
  return regras;
}

}  // namespace

bool InscricaoEstadualValida(const QString& inscricao, const QString& uf) {
  const QString texto = inscricao.trimmed().toUpper();
  if (texto == QLatin1String("ISENTO")) return true;
  const QString sigla = uf.trimmed().toUpper();
  const QString d = SoNumeros(texto);
  if (!SoDigitos(d)) return false;
  if (sigla == QLatin1String("SP") && texto.startsWith(QLatin1Char('P'))) return SPRural(d);
  const Regra regra = Regras().value(sigla, nullptr);
  return regra && regra(d);
}

bool ValidaInscricaoEstadual(const QString& inscricao, const QString& uf) {
  if (InscricaoEstadualValida(inscricao, uf)) return true;
  DesbloqueiaEntrada();
  throw AbortoSilencioso(QStringLiteral("Inscrição estadual inválida!"));
}
