#include "core/reports/funcoes.h"

#include <QDate>

#include "core/money.h"
#include "core/reports/valor.h"
#include "core/utils/utilitarios.h"

namespace rel {
namespace {

// Argument conversions: text as the template shows it, "Double" and "TDateTime"
// as numbers and dates, "Currency" as an exact amount.
QString Texto(const QVariant& v) { return TextoPadrao(v); }
double Real(const QVariant& v) { return ComoNumero(v).value_or(Numero{}).toDouble(); }
// Amounts ("Currency", and the "Double" of VALOREXTENSO) keep their exact form when they have one.
Money Moeda(const QVariant& v) {
  const Numero n = ComoNumero(v).value_or(Numero{});
  return n.real ? Money::parse(QString::number(n.d, 'f', 4)) : n.exato;
}
QDate Data(const QVariant& v) {
  const auto d = ComoData(v);
  if (!d || !d->isValid()) throw ErroRelatorio(QStringLiteral("data inválida: %1").arg(TextoPadrao(v)));
  return *d;
}

QVariant TiraPonto(const QVariantList& a) { return ::TiraPonto(Texto(a[0])); }
QVariant ValorExtenso(const QVariantList& a) { return ::ValorExtenso(Moeda(a[0]), true); }
QVariant FormatarCPFCNPJ(const QVariantList& a) { return ::FormatarCPFCNPJ(Texto(a[0])); }
QVariant FormataFone(const QVariantList& a) { return ::FormataFone(Texto(a[0])); }
QVariant NomeMes(const QVariantList& a) { return ::NomeMes(Data(a[0]).month(), int(Real(a[1]))); }
QVariant CalcJuros(const QVariantList& a) { return QVariant::fromValue(::CalcJuros(Moeda(a[0]), Moeda(a[1]))); }
QVariant DataExtenso(const QVariantList& a) { return ::DataExtenso(Data(a[0])); }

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
