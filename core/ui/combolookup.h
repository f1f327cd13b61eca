#pragma once
#include <QComboBox>
#include <optional>

#include "core/dados/db/database.h"

// The one lookup combo: shows one text column of a list of rows, in
// Portuguese order (as every list), and keeps each row's key and the whole row. Nothing chosen shows no text and answers
// the key -1.
class ComboLookup : public QComboBox {
  Q_OBJECT
 public:
  explicit ComboLookup(QWidget* parent = nullptr, const QString& nome = QString());

  // Replaces the rows (ordered by their text); the chosen key is kept when it is still listed.
  void carrega(const QList<Row>& linhas, const QString& colunaChave = QStringLiteral("ID"),
               const QString& colunaTexto = QStringLiteral("DESCRICAO"));
  void limpa();
  // Chooses the row that came first as read (a default by key order).
  void escolhePrimeiraLida();
  int chave() const;
  void defineChave(int chave);
  // The text shown (empty when nothing is chosen).
  QString texto() const;
  bool escolhido() const { return currentIndex() >= 0; }
  // The chosen row as it was read.
  std::optional<Row> linha() const;

 private:
  QList<Row> linhas_;
  int primeiraChave_ = -1;
};
