#pragma once
#include <QStringList>

// The texts the users registry offers and stores verbatim: the special
// permissions, each at the position that is its number (0 to 78), and the
// shortcut targets, each at its position (0 to 37).
const QStringList& TextosPermissoesEspeciais();
const QStringList& TextosAtalhos();
