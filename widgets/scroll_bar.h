// A scroll bar that reports the end of each scroll action: after a click on
// an arrow or in the page area, after the thumb is released, after a wheel
// turn. The board moves only then, not while the thumb is dragged.
#pragma once

#include <QScrollBar>
#include <functional>

namespace widgets {

class TScrollBar : public QScrollBar {
 public:
  using QScrollBar::QScrollBar;

  std::function<void()> OnEndScroll;

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    QScrollBar::mouseReleaseEvent(e);
    if (OnEndScroll) OnEndScroll();
  }
  void wheelEvent(QWheelEvent* e) override {
    QScrollBar::wheelEvent(e);
    if (OnEndScroll) OnEndScroll();
  }
};

}  // namespace widgets
