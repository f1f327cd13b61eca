#include "core/ui/dicasimples.h"

#include <QTextDocument>

QString DicaSimples(const QString& texto) {
  return Qt::mightBeRichText(texto) ? Qt::convertFromPlainText(texto, Qt::WhiteSpaceNoWrap) : texto;
}
