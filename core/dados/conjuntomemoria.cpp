#include "core/dados/conjuntomemoria.h"

#include <QSharedPointer>

bool Registro::isNull(const QString& campo) const {
  const QVariant v = value(campo);
  return !v.isValid() || v.isNull();
}

int Registro::toInt(const QString& campo) const {
  const QVariant v = value(campo);
  if (!v.isValid() || v.isNull()) return 0;
  if (v.userType() == qMetaTypeId<Money>()) return int(v.value<Money>().toInt());
  return v.toInt();
}

QString Registro::str(const QString& campo) const {
  const QVariant v = value(campo);
  if (!v.isValid() || v.isNull()) return QString();
  if (v.userType() == qMetaTypeId<Money>()) return v.value<Money>().toSql();
  return v.toString();
}

Row Registro::linha(const QStringList& campos) const {
  auto colunas = QSharedPointer<QHash<QString, int>>::create();
  auto decimais = QSharedPointer<QSet<QString>>::create();
  QList<QVariant> valores;
  for (const QString& c : campos) {
    const QString nome = c.toUpper();
    colunas->insert(nome, int(valores.size()));
    const QVariant v = value(nome);
    if (v.userType() == qMetaTypeId<Money>()) {
      decimais->insert(nome);
      valores << v.value<Money>().toSql();
    } else {
      valores << v;
    }
  }
  return Row(colunas, valores, decimais);
}

Registro& ConjuntoMemoria::Append() {
  linhas_.append(Registro());
  atual_ = int(linhas_.size()) - 1;
  estado_ = Estado::Insercao;
  return linhas_.last();
}

void ConjuntoMemoria::Edit() {
  if (atual_ >= 0) estado_ = Estado::Edicao;
}

void ConjuntoMemoria::EmptyDataSet() {
  linhas_.clear();
  atual_ = -1;
  estado_ = Estado::Navegacao;
}

Registro* ConjuntoMemoria::Atual() { return atual_ >= 0 && atual_ < linhas_.size() ? &linhas_[atual_] : nullptr; }
const Registro* ConjuntoMemoria::Atual() const {
  return atual_ >= 0 && atual_ < linhas_.size() ? &linhas_.at(atual_) : nullptr;
}

void ConjuntoMemoria::DefineRecNo(int i) {
  // Moving to another row posts the one being edited, as a dataset does.
  estado_ = Estado::Navegacao;
  atual_ = i >= 0 && i < linhas_.size() ? i : (linhas_.isEmpty() ? -1 : atual_);
}

Money ConjuntoMemoria::Soma(const QString& campo) const {
  Money s;
  for (const Registro& r : linhas_) s += r.money(campo);
  return s;
}

QList<Row> ConjuntoMemoria::Linhas(const QStringList& campos) const {
  QList<Row> r;
  for (const Registro& l : linhas_) r << l.linha(campos);
  return r;
}
