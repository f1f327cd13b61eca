#pragma once
#include <QDialog>
#include <QHash>
#include <QKeyCombination>
#include <QString>
#include <functional>

#include "core/ui/guarda.h"

class QAbstractButton;

// The one base of every window of the system: a modal dialog named for its
// grid layouts. The first time it is shown it takes the common look (fonts,
// upper-case entry, saved grid layouts) and runs aoMostrar(); when it closes
// it saves its grid layouts. It sees every key before its controls: Enter
// moves the focus to the next control the user fills (memos keep their new
// lines, buttons are pressed), the keys the window defines run their action through the
// handler guard, and no other key is taken: Esc does nothing unless the
// window defines it. Enter never moves the focus backwards, and a button
// reached by Enter waits for another Enter to be pressed. A window that keeps
// a look of its own (the message dialog, the report windows) takes neither
// the common look nor saved grid layouts.
class JanelaBase : public QDialog {
  Q_OBJECT
 public:
  JanelaBase(QWidget* parent, const QString& nome, const QString& titulo);
  ~JanelaBase() override;

  void done(int r) override;

 protected:
  // Work of the first showing, after the common look.
  virtual void aoMostrar() {}
  // A key of the window (alone, or with Ctrl, Shift or Alt: Qt::CTRL | Qt::Key_P);
  // its action runs guarded, showing failures as erro says. A key of the
  // numeric keypad counts as the same key elsewhere.
  void DefineTecla(QKeyCombination tecla, std::function<void()> acao, TextoErro erro = {});
  // A key that presses a button while the button is shown and enabled.
  void DefineTeclaBotao(QKeyCombination tecla, QAbstractButton* botao);
  // Called in the constructor by a window that keeps the look it builds: it is
  // shown without the common look, and it neither loads nor saves grid layouts.
  void MantemAparenciaPropria();
  // Moves the focus from w forwards, as Enter does (see ProximoControle).
  void PassaAoProximo(QWidget* w);
  // Where Enter takes the focus from w; null when nothing lies ahead.
  QWidget* ProximoControle(QWidget* w) const;

  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  bool TrataTecla(QWidget* w, QKeyEvent* k);
  QHash<int, std::function<void()>> teclas_;
  bool mostrada_ = false;
  bool fechada_ = false;
  bool aparenciaPropria_ = false;
};

// What Enter stops on: a control the user fills (an edit that is not
// read-only, a combo, a spin box, a check box or a radio).
bool ControleDeEntrada(const QWidget* w);
// The combo box or spin box whose inner edit w is; w itself otherwise.
QWidget* ControleDe(QWidget* w);
// The same control, two radios that make one choice counting as one.
bool MesmaEscolha(const QWidget* a, const QWidget* b);
