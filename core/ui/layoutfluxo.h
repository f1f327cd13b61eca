#pragma once
#include <QLayout>
#include <QList>

// Lays its widgets in a row and wraps them to the next row when the width
// runs out (as words in a paragraph), so a strip of filters never makes its
// window wider than the widest of them.
class LayoutFluxo : public QLayout {
 public:
  explicit LayoutFluxo(QWidget* pai = nullptr, int espaco = 6);
  ~LayoutFluxo() override;

  void addItem(QLayoutItem* item) override;
  int count() const override;
  QLayoutItem* itemAt(int i) const override;
  QLayoutItem* takeAt(int i) override;
  Qt::Orientations expandingDirections() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int largura) const override;
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect& r) override;

 private:
  // Places the items within r (only measures when testa); returns the height used.
  int dispoe(const QRect& r, bool testa) const;
  QList<QLayoutItem*> itens_;
  int espaco_;
};
