#pragma once
#include <QComboBox>
#include <optional>

#include "core/db/database.h"

// A lookup combo over rows of a reference table: shows one text column and
// keeps each row's key and the whole row. Nothing chosen shows no text and
// answers the key -1.
class ComboLookup : public QComboBox {
  Q_OBJECT
 public:
  explicit ComboLookup(QWidget* parent = nullptr);

  // Replaces the rows; the chosen key is kept when it is still listed.
  void carrega(const QList<Row>& linhas, const QString& colunaChave = QStringLiteral("ID"),
               const QString& colunaTexto = QStringLiteral("DESCRICAO"));
  void limpa();
  int chave() const;
  void defineChave(int chave);
  // The text shown (empty when nothing is chosen).
  QString texto() const;
  bool escolhido() const { return currentIndex() >= 0; }
  // The chosen row as it was read.
  std::optional<Row> linha() const;

 private:
  QList<Row> linhas_;
};

// Fills a combo with a herd reference table (BOI_RETIRO, BOI_CATEGORIA...),
// ordered by description. The table name is the caller's constant.
void CarregaLista(ComboLookup* combo, const char* tabela, Database& db = Database::main());
// The invernadas of a retiro.
void CarregaInvernadas(ComboLookup* combo, int idRetiro, Database& db = Database::main());
