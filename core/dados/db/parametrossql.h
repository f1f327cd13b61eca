#pragma once
#include <QString>
#include <QStringList>

// A statement written with named placeholders (":PARAM") as Firebird takes
// it: each placeholder becomes a positional "?", and nomes gives the name
// (upper case) of each position, so one name used twice is bound twice.
// Text in quotes ('...', "...") and comments (-- and /* */) are left alone.
struct SqlPosicional {
  QString texto;
  QStringList nomes;
};

SqlPosicional ConvertePlaceholders(const QString& sql);

// Position just past the quoted text ('...', "...") or comment (-- and
// /* */) that starts at i, or i when nothing of the kind starts there.
qsizetype FimDoTrecho(const QString& sql, qsizetype i);
