#pragma once
#include <QString>
#include <QTextDocument>

// The text a user reads in a tool tip or a label of automatic format: what Qt
// renders when the text looks like HTML (a picture shows as one character,
// tags are gone), the text itself otherwise.
inline QString TextoVisto(const QString& texto) {
  if (!Qt::mightBeRichText(texto)) return texto;
  QTextDocument d;
  d.setHtml(texto);
  return d.toPlainText();
}
