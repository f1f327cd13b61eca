#pragma once
#include <QString>

// The template company databases the tests copy: one made from the schema and
// one with the demo farm as well. A template's file name carries a hash of the
// scripts it was made from, so a changed schema never meets an old template.
QString NomeModeloBanco(bool demo);

// Makes the template in pasta under its name (through a file of its own,
// renamed into place, so that programs copying the old one at the same time
// never read half a file) and returns its path. Throws DbError.
QString CriaModeloBanco(const QString& pasta, bool demo);

// The folder where the test run left its templates (TRELIX_MODELOS_BANCO,
// set by ctest); the template's path there, or empty when it is not there.
QString ModeloBancoPronto(bool demo);
