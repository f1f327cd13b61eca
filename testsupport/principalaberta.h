#pragma once
#include <QObject>
#include <QPointer>
#include <functional>

class TfrmMaster;

// The main window runs modally for the whole program, so a test that logs in
// works it from inside its loop. While this object lives, every time the main
// window is shown the check given runs in the window's own loop, and then the
// loop returns (the window is rejected, which ends nothing else) as it would
// when the program ends.
class PrincipalAberta : public QObject {
 public:
  explicit PrincipalAberta(std::function<void()> verifica = {});
  ~PrincipalAberta() override;

  // How many times the main window was shown and checked.
  int vezes() const { return vezes_; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void confere(QPointer<TfrmMaster> janela, int nivel);
  std::function<void()> verifica_;
  int vezes_ = 0;
};
