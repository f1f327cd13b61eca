#pragma once
#include <QString>
#include <stdexcept>

// The silent abort: stops the current operation without showing anything by
// itself; the caller that catches it decides whether to show texto() (the
// people registry shows the state-registration message, for instance).
class AbortoSilencioso : public std::runtime_error {
 public:
  explicit AbortoSilencioso(const QString& texto = QString())
      : std::runtime_error(texto.toStdString()), texto_(texto) {}
  const QString& texto() const { return texto_; }

 private:
  QString texto_;
};
