#pragma once
#include <QString>

// A tool tip that shows a text from data as it is. Qt renders a tip that
// looks like HTML as rich text: a name "<IMG WIDTH=16000 HEIGHT=16000 SRC=X>"
// would become a picture of that size. Such a text comes back as HTML that
// shows its characters; any other text comes back unchanged.
QString DicaSimples(const QString& texto);
