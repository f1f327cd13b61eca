#include "cattle/transferencia/combochave.h"

#include <QComboBox>

void PreencheCombo(QComboBox* combo, const QList<Row>& linhas) {
  combo->clear();
  for (const Row& r : linhas) combo->addItem(r.str(QStringLiteral("DESCRICAO")), r.toInt(QStringLiteral("ID")));
  combo->setCurrentIndex(-1);
}

int ChaveCombo(const QComboBox* combo) {
  return combo->currentIndex() < 0 ? -1 : combo->currentData().toInt();
}

void DefineChaveCombo(QComboBox* combo, int chave) { combo->setCurrentIndex(combo->findData(chave)); }
