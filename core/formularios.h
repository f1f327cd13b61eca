#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QWidget;

// Forms of the registries and of the cattle management are registered here by
// their class name when the program starts, so that the main window (in the
// application core) opens them without depending on their libraries. A menu
// item whose form is not registered stays disabled.
// The opener gets the parent window and an optional argument (for example the
// invernada whose groups a transfer picker lists).
using AbreFormularioFn = std::function<void(QWidget* pai, const QVariant& argumento)>;

void RegistraFormulario(const QString& classe, AbreFormularioFn abre);
bool FormularioDisponivel(const QString& classe);
// The class names registered, in alphabetical order.
QStringList FormulariosRegistrados();
// Creates and shows the form modally; false when it is not registered.
bool AbreFormulario(const QString& classe, QWidget* pai, const QVariant& argumento = QVariant());
