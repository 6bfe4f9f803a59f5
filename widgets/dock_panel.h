// A panel whose children dock to its sides in the order they were docked,
// each keeping only its size across that side, and one child that fills
// what is left; hidden children take no room. Children that are not docked
// keep the place they were given.
#pragma once

#include <QWidget>
#include <functional>
#include <vector>

namespace widgets {

class DockPanel : public QWidget {
 public:
  enum Side { Top, Bottom, Left, Right, Fill };

  explicit DockPanel(QWidget* parent = nullptr) : QWidget(parent) {}

  // size: the height (Top, Bottom) or width (Left, Right); ignored for Fill.
  void Dock(QWidget* child, Side side, int size = 0);
  void Realign();
  // The height the children docked to the top and bottom take, with the
  // minimum height of the one that fills: below it they would overlap.
  // Precondition: none.
  int NeededHeight() const;

  // Runs after a docked child was shown or hidden, once
  // the children are in their new places: a parent that sizes this panel
  // to its needs hears of it here.
  std::function<void()> OnNeedsChanged;

 protected:
  void resizeEvent(QResizeEvent*) override { Realign(); }
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  struct Docked {
    QWidget* widget;
    Side side;
    int size;
  };

  std::vector<Docked> docked_;
};

}  // namespace widgets
