#pragma once
#include <QKeyCombination>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QWidget;

// Forms of the registries and of the cattle management are registered here by
// their class name when the program starts, so that the main window (in the
// application core) opens them without depending on their libraries.
// The opener gets the parent window and an optional argument (for example the
// invernada whose groups a transfer picker lists).
using AbreFormularioFn = std::function<void(QWidget* pai, const QVariant& argumento)>;

// The menus of the main window an entry may stand in. The window owns the
// two submenus and its exit item; everything else is registered.
enum class MenuPrincipal {
  Nenhum,      // a key only
  Cadastros,   // "&A - Cadastros"
  Lancamento,  // "&B - Lançamento"
  Barra,       // the menu bar itself: the submenus stand at 100 and 200, the exit item at 900
};

// A way into a registered form from the main window: a menu item, a key, or both.
struct EntradaPrincipal {
  QString nome{};  // object name of the menu item ("GRetiros1"), unique in the window
  QString texto{};  // caption, "&" before the access key; unused without a menu
  MenuPrincipal menu = MenuPrincipal::Nenhum;
  // Order within its menu; a separator stands between neighbours whose
  // hundreds differ.
  int posicao = 0;
  QKeyCombination tecla{};    // a key of the main window that does the same (none by default)
  QVariant argumento{};       // given to the opener
  bool argumentoAdmin = false;  // the opener gets whether the logged user is an administrator instead
  bool soAdministrador = false;  // hidden, and its key does nothing, for other users
  int permissaoEspecial = 0;     // asked first (VerificaPermissaoEspecial); 0: none
  QString formulario{};          // set by RegistraFormulario: the form it opens
};

// Registers (or replaces) the opener of a form and the main window's ways
// into it. A main window reads the entries when it is built.
void RegistraFormulario(const QString& classe, AbreFormularioFn abre, QList<EntradaPrincipal> entradas = {});
bool FormularioDisponivel(const QString& classe);
// The class names registered, in alphabetical order.
QStringList FormulariosRegistrados();
// Creates and shows the form modally; false when it is not registered.
bool AbreFormulario(const QString& classe, QWidget* pai, const QVariant& argumento = QVariant());
// Every entry registered, by menu and position.
QList<EntradaPrincipal> EntradasPrincipais();
