#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>

// The text of a PDF as pdftotext lays it out (empty when it cannot be read).
inline QString TextoPdf(const QString& pdf, const QString& modo = QStringLiteral("-layout")) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {modo, pdf, QStringLiteral("-")});
  if (!p.waitForFinished(20000)) return QString();
  return QString::fromUtf8(p.readAllStandardOutput());
}
