#pragma once
#include <QDialog>
#include <QString>
#include <functional>

#include "core/mensagem.h"  // DetalheErro: the error text for the detail panel

class QDateEdit;
class QDialog;
class QEvent;
class QObject;
class QWidget;

// Small helpers shared by the cattle windows.

// The shape of a cattle window: modal, named for its grid layouts; the first
// time it is shown it takes the common look and runs aoMostrar(); when it is
// freed it saves its grid layouts.
class JanelaBoi : public QDialog {
  Q_OBJECT
 public:
  JanelaBoi(QWidget* parent, const QString& nome, const QString& titulo);
  ~JanelaBoi() override;

 protected:
  void showEvent(QShowEvent* e) override;
  virtual void aoMostrar() = 0;

 private:
  bool mostrada_ = false;
};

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
