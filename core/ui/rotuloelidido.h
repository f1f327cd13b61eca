#pragma once
#include <QLabel>

// A one-line label for a value of any length: it asks for little width, shows
// as much of its text as fits with "…" at the end, and then carries the whole
// text in its tool tip.
class RotuloElidido : public QLabel {
  Q_OBJECT
 public:
  explicit RotuloElidido(QWidget* pai = nullptr, const QString& nome = QString());
  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;
  // The text as shown (elided to the current width).
  QString textoMostrado() const;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool event(QEvent* e) override;

 private:
  void atualizaDica();
};
