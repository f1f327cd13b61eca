#pragma once
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include "testsupport/requisitos.h"

// The text of a PDF as pdftotext reads it (poppler-utils), in reading order;
// empty when the tool is missing or fails.
inline QString TextoPdf(const QString& pdf, const QString& modo = QStringLiteral("-layout")) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {modo, pdf, QStringLiteral("-")});
  if (!p.waitForFinished(60000)) return QString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

inline bool TemPdfToText() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }
