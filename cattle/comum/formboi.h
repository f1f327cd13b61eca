#pragma once
#include <QString>
#include <functional>

class QDateEdit;
class QDialog;
class QEvent;
class QObject;
class QWidget;

// Small helpers shared by the cattle windows.

// A date edit with a calendar, dd/MM/yyyy.
QDateEdit* NovaData(QWidget* parent);

// Runs a handler's work; any exception is shown through Mensagem as
// "Não foi possível enviar a solicitação!" with the error as the detail.
void Protegido(const std::function<void()>& trabalho);

// Runs a report; any exception is shown as "Ocorreu um erro!" with the
// error as the detail.
void ProtegidoRelatorio(const std::function<void()>& trabalho);

// Key preview: Enter in any control of the form (but a button) moves the
// focus to the next control. PreviaEnter installs the form as the filter of
// its controls; the form's eventFilter calls EnterPassaAoProximo first.
void PreviaEnter(QWidget* form);
bool EnterPassaAoProximo(QWidget* form, QObject* o, QEvent* e);

// The error text of a database error for the detail panel.
class DbError;
QString DetalheErro(const DbError& e);
