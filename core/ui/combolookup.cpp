#include "core/ui/combolookup.h"

ComboLookup::ComboLookup(QWidget* parent, const QString& nome) : QComboBox(parent) {
  setObjectName(nome);
  setEditable(false);
  setMinimumContentsLength(12);
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

void ComboLookup::carrega(const QList<Row>& linhas, const QString& colunaChave, const QString& colunaTexto) {
  const int anterior = chave();
  blockSignals(true);
  clear();
  linhas_ = linhas;
  for (const Row& r : linhas_) addItem(r.str(colunaTexto), r.toInt(colunaChave));
  setCurrentIndex(anterior < 0 ? -1 : findData(anterior));
  blockSignals(false);
}

void ComboLookup::limpa() { carrega({}); }

int ComboLookup::chave() const { return currentIndex() < 0 ? -1 : currentData().toInt(); }

void ComboLookup::defineChave(int chave) { setCurrentIndex(chave < 0 ? -1 : findData(chave)); }

QString ComboLookup::texto() const { return currentIndex() < 0 ? QString() : currentText(); }

std::optional<Row> ComboLookup::linha() const {
  const int i = currentIndex();
  if (i < 0 || i >= linhas_.size()) return std::nullopt;
  return linhas_.at(i);
}
