#pragma once
#include <QList>
#include <QString>

#include "core/db/database.h"

class QComboBox;

// A lookup combo box: lists the DESCRICAO of rows and keeps their ID; with
// nothing chosen its key is -1.
void PreencheCombo(QComboBox* combo, const QList<Row>& linhas);
int ChaveCombo(const QComboBox* combo);
// Chooses the row of the key; a key that matches no row leaves nothing chosen.
void DefineChaveCombo(QComboBox* combo, int chave);
