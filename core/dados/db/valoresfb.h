#pragma once
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <stdexcept>

// Values as the database layer hands them over: Latin-1 text, exact decimal
// text, and what counts as NULL.
namespace fb {

// A text that the database's character set (ISO8859_1) cannot hold.
class TextoForaLatin1 : public std::runtime_error {
 public:
  explicit TextoForaLatin1(QString caracteres);
  // The characters refused, each once, in order of appearance.
  const QString& caracteres() const { return caracteres_; }

 private:
  QString caracteres_;
};

// Latin-1 bytes of a text; throws TextoForaLatin1.
QByteArray ParaLatin1(const QString& texto);

// Exact text of a scaled integer ("-1234.5" for -12345 at scale -1): no
// exponent, no trailing zeros in the fraction.
QString TextoDecimal(qint64 valor, int escala);

// A bound value that stands for NULL (invalid, null, or a null text, date
// or time).
bool ValorNulo(const QVariant& v);

}  // namespace fb
