#include "core/ui/combolookup.h"

#include <algorithm>

#include "core/ui/dicasimples.h"
#include "core/ui/modelolinhas.h"

ComboLookup::ComboLookup(QWidget* parent, const QString& nome) : QComboBox(parent) {
  setObjectName(nome);
  setEditable(false);
  setMinimumContentsLength(12);
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // A name longer than the combo is read whole in its tip.
  connect(this, &QComboBox::currentTextChanged, this, [this](const QString& t) { setToolTip(DicaSimples(t)); });
}

void ComboLookup::carrega(const QList<Row>& linhas, const QString& colunaChave, const QString& colunaTexto) {
  const int anterior = chave();
  blockSignals(true);
  clear();
  linhas_ = linhas;
  primeiraChave_ = linhas.isEmpty() ? -1 : linhas.first().toInt(colunaChave);
  // The order of every list of the system (Portuguese), whatever the statement's.
  std::stable_sort(linhas_.begin(), linhas_.end(), [&colunaTexto](const Row& a, const Row& b) {
    return AntesEmPortugues(a.str(colunaTexto), b.str(colunaTexto));
  });
  for (const Row& r : linhas_) addItem(r.str(colunaTexto), r.toInt(colunaChave));
  setCurrentIndex(anterior < 0 ? -1 : findData(anterior));
  blockSignals(false);
  setToolTip(DicaSimples(texto()));
}

void ComboLookup::limpa() { carrega({}); }

void ComboLookup::escolhePrimeiraLida() { defineChave(primeiraChave_); }

int ComboLookup::chave() const { return currentIndex() < 0 ? -1 : currentData().toInt(); }

void ComboLookup::defineChave(int chave) { setCurrentIndex(chave < 0 ? -1 : findData(chave)); }

QString ComboLookup::texto() const { return currentIndex() < 0 ? QString() : currentText(); }

std::optional<Row> ComboLookup::linha() const {
  const int i = currentIndex();
  if (i < 0 || i >= linhas_.size()) return std::nullopt;
  return linhas_.at(i);
}
