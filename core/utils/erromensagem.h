#pragma once
#include <QString>
#include <stdexcept>

// A failure that carries the message showing it: its text, title and detail.
// The handler guard shows it as it is, whatever text the handler names (a
// report's error says which template and where, under its own title).
class ErroComMensagem : public std::runtime_error {
 public:
  ErroComMensagem(const QString& texto, QString titulo, QString detalhe = QString())
      : std::runtime_error(texto.toStdString()), titulo_(std::move(titulo)), detalhe_(std::move(detalhe)) {}
  QString texto() const { return QString::fromStdString(what()); }
  const QString& titulo() const { return titulo_; }
  const QString& detalhe() const { return detalhe_; }

 private:
  QString titulo_;
  QString detalhe_;
};
