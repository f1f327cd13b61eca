#pragma once
#include <QString>

// True when a goes before b in Portuguese order, the order of every list and
// lookup: case and accents count only to break ties ("cao" < "CÃO" < "CASA").
bool AntesEmPortugues(const QString& a, const QString& b);
