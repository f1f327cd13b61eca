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

// A failure whose cause the program knows (the link to the database lost,
// another station's change or lock, a full disk, a database of another
// version): its message's headline says what happened in the user's words
// instead of the handler's general text, and the detail keeps the failure's
// own words (the database's). Kind and title stay the handler's.
class CausaConhecida {
 public:
  virtual ~CausaConhecida() = default;
  // The headline; empty when this failure's cause is not one the program knows.
  virtual QString manchete() const = 0;
};

// The headline a failure gives, or an empty text.
inline QString MancheteDaFalha(const std::exception& e) {
  const auto* c = dynamic_cast<const CausaConhecida*>(&e);
  return c ? c->manchete() : QString();
}

// The text of a failure's message: its headline when its cause is known,
// else the handler's general text.
inline QString TextoDaFalha(const std::exception& e, const QString& geral) {
  const QString manchete = MancheteDaFalha(e);
  return manchete.isEmpty() ? geral : manchete;
}
