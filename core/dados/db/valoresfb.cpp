#include "core/dados/db/valoresfb.h"

#include <QDateTime>

namespace fb {

TextoForaLatin1::TextoForaLatin1(QString caracteres)
    : std::runtime_error("text outside ISO8859_1"), caracteres_(std::move(caracteres)) {}

QByteArray ParaLatin1(const QString& texto) {
  QString fora;
  for (const QChar c : texto)
    if (c.unicode() > 0xFF && !fora.contains(c)) fora += c;
  if (!fora.isEmpty()) throw TextoForaLatin1(fora);
  return texto.toLatin1();
}

QString TextoDecimal(qint64 valor, int escala) {
  if (escala >= 0) {
    QString s = QString::number(valor);
    if (valor != 0) s += QString(escala, QLatin1Char('0'));
    return s;
  }
  const bool negativo = valor < 0;
  // The magnitude as unsigned, so that the smallest BIGINT has one too.
  const quint64 m = negativo ? quint64(0) - quint64(valor) : quint64(valor);
  quint64 divisor = 1;
  for (int i = 0; i < -escala; ++i) divisor *= 10;
  QString fracao = QString::number(m % divisor).rightJustified(-escala, QLatin1Char('0'));
  while (fracao.endsWith(QLatin1Char('0'))) fracao.chop(1);
  QString s = QString::number(m / divisor);
  if (!fracao.isEmpty()) s += QLatin1Char('.') + fracao;
  return negativo && (m != 0) ? QLatin1Char('-') + s : s;
}

bool ValorNulo(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return true;
  switch (v.typeId()) {
    case QMetaType::QString:
      return v.toString().isNull();
    case QMetaType::QByteArray:
      return v.toByteArray().isNull();
    case QMetaType::QDate:
      return !v.toDate().isValid();
    case QMetaType::QTime:
      return !v.toTime().isValid();
    case QMetaType::QDateTime:
      return !v.toDateTime().isValid();
    default:
      return false;
  }
}

}  // namespace fb
