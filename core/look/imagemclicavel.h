#pragma once
#include <QLabel>

// A picture that acts as a button ("im" components): clicked on a left-button
// release inside it, with a pointing-hand cursor.
class ImagemClicavel : public QLabel {
  Q_OBJECT
 public:
  explicit ImagemClicavel(QWidget* parent = nullptr);

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;
};
