#pragma once
#include <QColor>
#include <QFont>
#include <QString>

class QApplication;

// The program's look: dark cyan chrome (menus, buttons, headers, tabs) around
// white working panels and edits, in the spirit of a "dusk" cyan theme. One
// style sheet for the whole application, set at start-up.
QString FolhaEstilo();
void AplicaEstiloAplicacao(QApplication& app);

// The system font ("Segoe UI" where installed, else a close substitute) at a size in points.
QFont FonteSistema(int pontos = 9);

// Colours of the look, for windows that paint their own artwork.
namespace Cores {
inline const QColor Fundo(0x1d, 0x3a, 0x44);     // dark cyan background
inline const QColor FundoEscuro(0x12, 0x28, 0x30);
inline const QColor Destaque(0x1f, 0xa3, 0xb5);  // cyan accent
inline const QColor Texto(0xe6, 0xf6, 0xf8);     // light text on the dark background
}  // namespace Cores
