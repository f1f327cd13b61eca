#include "core/relatorios/funcoes.h"

#include <QDate>
#include <optional>

#include "core/dados/utilitarios.h"
#include "core/dados/utils/money.h"
#include "core/relatorios/valor.h"

namespace rel {
namespace {

// Argument conversions: text as the template shows it, "Double" and "TDateTime"
// as numbers and dates, "Currency" as an exact amount. Null counts as 0; any
// other value that is not a number is an error, never read as 0.
QString Texto(const QVariant& v) { return TextoPadrao(v); }
Numero Num(const QVariant& v, const char* funcao) {
  if (v.isNull()) return Numero{};
  const auto n = ComoNumero(v);
  if (!n) throw ErroRelatorio(QStringLiteral("%1 de um valor que não é número: %2").arg(QLatin1String(funcao), TextoPadrao(v)));
  return *n;
}
// Amounts ("Currency", and the "Double" of VALOREXTENSO) keep their exact form when they have one.
Money Moeda(const QVariant& v, const char* funcao) {
  const Numero n = Num(v, funcao);
  return n.real ? Money::fromDouble(n.d) : n.exato;
}
// A null date prints nothing.
std::optional<QDate> Data(const QVariant& v) {
  if (v.isNull()) return std::nullopt;
  const auto d = ComoData(v);
  if (!d) throw ErroRelatorio(QStringLiteral("data inválida: %1").arg(TextoPadrao(v)));
  return d;
}

QVariant TiraPonto(const QVariantList& a) { return ::TiraPonto(Texto(a[0])); }
QVariant ValorExtenso(const QVariantList& a) {
  const Numero n = Num(a[0], "VALOREXTENSO");
  return n.real ? ::ValorExtenso(n.d, true) : ::ValorExtenso(n.exato, true);
}
QVariant FormatarCPFCNPJ(const QVariantList& a) { return ::FormatarCPFCNPJ(Texto(a[0])); }
QVariant FormataFone(const QVariantList& a) { return ::FormataFone(Texto(a[0])); }
QVariant NomeMes(const QVariantList& a) {
  const auto d = Data(a[0]);
  return d ? ::NomeMes(d->month(), ParteInteira(Num(a[1], "NOMEMES"), QStringLiteral("NOMEMES")) != 0) : QString();
}
QVariant CalcJuros(const QVariantList& a) {
  return QVariant::fromValue(::CalcJuros(Moeda(a[0], "CALCJUROS"), Moeda(a[1], "CALCJUROS")));
}
QVariant DataExtenso(const QVariantList& a) {
  const auto d = Data(a[0]);
  return d ? ::DataExtenso(*d) : QString();
}

}  // namespace

const QList<FuncaoTrelix>& FuncoesTrelix() {
  static const QList<FuncaoTrelix> funcoes = {
      {QStringLiteral("TIRAPONTO"), QStringLiteral("function TIRAPONTO(s: String) : String"), 1, TiraPonto},
      {QStringLiteral("VALOREXTENSO"), QStringLiteral("function VALOREXTENSO(s: Double) : String"), 1, ValorExtenso},
      {QStringLiteral("FormatarCPFCNPJ"), QStringLiteral("function FormatarCPFCNPJ(s: String) : String"), 1, FormatarCPFCNPJ},
      {QStringLiteral("FormataFone"), QStringLiteral("function FormataFone(s: String) : String"), 1, FormataFone},
      {QStringLiteral("NOMEMES"), QStringLiteral("function NOMEMES(s: Double; i: Integer) : String"), 2, NomeMes},
      {QStringLiteral("CALCJUROS"), QStringLiteral("function CALCJUROS(s: Currency; i: Currency) : Currency"), 2, CalcJuros},
      {QStringLiteral("DATAEXTENSO"), QStringLiteral("function DATAEXTENSO(s: TDateTime) : String"), 1, DataExtenso},
  };
  return funcoes;
}

const FuncaoTrelix* BuscaFuncaoTrelix(const QString& nome) {
  for (const FuncaoTrelix& f : FuncoesTrelix())
    if (f.nome.compare(nome, Qt::CaseInsensitive) == 0) return &f;
  return nullptr;
}

}  // namespace rel
