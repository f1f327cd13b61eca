#include "core/relatorios/fontes.h"

#include <QFontDatabase>
#include <QHash>

namespace rel {
namespace {

enum class Tipo { SemSerifa, Serifada, Monoespacada };

struct Escolha {
  Tipo tipo;
  QString familia;  // the family to print with; empty: the kind's own
};

// Template families by lower-case name. Families that are not listed print
// sans-serif.
const QHash<QString, Escolha>& Familias() {
  static const QHash<QString, Escolha> f = {
      {QStringLiteral("arial"), {Tipo::SemSerifa, {}}},
      {QStringLiteral("helvetica"), {Tipo::SemSerifa, {}}},
      {QStringLiteral("ms sans serif"), {Tipo::SemSerifa, {}}},
      {QStringLiteral("microsoft sans serif"), {Tipo::SemSerifa, {}}},
      {QStringLiteral("tahoma"), {Tipo::SemSerifa, {}}},
      {QStringLiteral("verdana"), {Tipo::SemSerifa, {}}},
      {QStringLiteral("calibri"), {Tipo::SemSerifa, {}}},
      {QStringLiteral("segoe ui"), {Tipo::SemSerifa, {}}},
      {QStringLiteral("times new roman"), {Tipo::Serifada, {}}},
      {QStringLiteral("times"), {Tipo::Serifada, {}}},
      {QStringLiteral("courier new"), {Tipo::Monoespacada, {}}},
      {QStringLiteral("courier"), {Tipo::Monoespacada, {}}},
      {QStringLiteral("dejavu sans"), {Tipo::SemSerifa, QStringLiteral("DejaVu Sans")}},
      {QStringLiteral("dejavu serif"), {Tipo::Serifada, QStringLiteral("DejaVu Serif")}},
      {QStringLiteral("dejavu sans mono"), {Tipo::Monoespacada, QStringLiteral("DejaVu Sans Mono")}},
      {QStringLiteral("liberation sans"), {Tipo::SemSerifa, {}}},
      {QStringLiteral("liberation serif"), {Tipo::Serifada, {}}},
      {QStringLiteral("liberation mono"), {Tipo::Monoespacada, {}}},
  };
  return f;
}

// Each kind's families in order of preference: the metric-compatible one
// first, then the one every machine of this system has.
QStringList Preferidas(Tipo t) {
  switch (t) {
    case Tipo::Serifada: return {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")};
    case Tipo::Monoespacada: return {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")};
    case Tipo::SemSerifa: break;
  }
  return {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
}

bool Instalada(const QString& familia) {
  static QHash<QString, bool> cache;
  auto it = cache.find(familia);
  if (it == cache.end()) it = cache.insert(familia, QFontDatabase::hasFamily(familia));
  return *it;
}

}  // namespace

QString FamiliaImpressa(const QString& familiaModelo) {
  const Escolha e = Familias().value(familiaModelo.trimmed().toLower(), Escolha{Tipo::SemSerifa, {}});
  QStringList candidatas = Preferidas(e.tipo);
  if (!e.familia.isEmpty()) candidatas.prepend(e.familia);
  for (const QString& c : candidatas)
    if (Instalada(c)) return c;
  return candidatas.first();
}

QFont FonteRelatorio(const QString& familiaModelo, double pontos) {
  QFont f(FamiliaImpressa(familiaModelo));
  f.setPointSizeF(pontos);
  // No ligatures, no kerning: the letters as typed, the widths as the metrics give them.
  f.setStyleStrategy(QFont::PreferNoShaping);
  f.setKerning(false);
  // Unhinted, so that a text measures the same on the screen, a printer and a PDF.
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

}  // namespace rel
