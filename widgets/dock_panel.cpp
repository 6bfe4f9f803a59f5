// Docking layout for panels.
#include "widgets/dock_panel.h"

#include <QEvent>

namespace widgets {

// Lays out the docked children by cutting a strip for each, in docking order, from the rectangle
// still free, so earlier ones span more. The panel filters its docked children's events: showing
// or hiding one runs Realign, then OnNeedsChanged.
void DockPanel::Dock(QWidget* child, Side side, int size) {
  docked_.push_back({child, side, size});
  child->installEventFilter(this);
  Realign();
}

bool DockPanel::eventFilter(QObject*, QEvent* e) {
  // A docked child shown or hidden changes what its neighbours get.
  if (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent) {
    Realign();
    if (OnNeedsChanged) OnNeedsChanged();
  }
  // False passes the event on to the child.
  return false;
}

int DockPanel::NeededHeight() const {
  int needed = 0;
  for (const Docked& d : docked_) {
    if (d.widget->isHidden()) continue;
    if (d.side == Top || d.side == Bottom) needed += d.size;
    if (d.side == Fill) needed += d.widget->minimumHeight();
  }
  return needed;
}

void DockPanel::Realign() {
  QRect free = rect();
  QWidget* fill = nullptr;
  for (const Docked& d : docked_) {
    if (d.widget->isHidden()) continue;
    QRect r;
    switch (d.side) {
      case Top:
        r = QRect(free.left(), free.top(), free.width(), d.size);
        free.setTop(free.top() + d.size);
        break;
      case Bottom:
        // QRect's bottom is the last row inside, hence the + 1: with rows 0 to 99, a size of 20
        // starts at 80 and leaves 79 as bottom.
        r = QRect(free.left(), free.bottom() + 1 - d.size, free.width(), d.size);
        free.setBottom(free.bottom() - d.size);
        break;
      case Left:
        r = QRect(free.left(), free.top(), d.size, free.height());
        free.setLeft(free.left() + d.size);
        break;
      case Right:
        r = QRect(free.right() + 1 - d.size, free.top(), d.size, free.height());
        free.setRight(free.right() - d.size);
        break;
      case Fill:
        // Placed after the loop, so that strips docked later still come off its room.
        fill = d.widget;
        continue;
    }
    d.widget->setGeometry(r);
  }
  if (fill) fill->setGeometry(free);
}

}  // namespace widgets
