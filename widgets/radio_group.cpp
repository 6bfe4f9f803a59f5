// Radio groups with the selection, click and exit behaviour the choosers need.
#include "widgets/radio_group.h"

#include <QApplication>

namespace widgets {

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, int columns,
                         QWidget* parent)
    : QGroupBox(caption, parent), columns_(columns) {
  group_.setExclusive(false);  // lets SetItemIndex(-1) clear every button
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], this);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setAutoExclusive(false);  // else Qt refuses to clear the checked one
    group_.addButton(button, i);
    buttons_.push_back(button);
  }
  connect(&group_, &QButtonGroup::idClicked, this, [this](int id) {
    // A click on the checked item keeps it checked and is no new choice.
    const bool changed = id != itemIndex_;
    SetItemIndex(id);
    if (changed && OnClick) OnClick();
  });
  connect(qApp, &QApplication::focusChanged, this, &TRadioGroup::FocusChanged);
  Arrange();
}

void TRadioGroup::SetItemIndex(int index) {
  itemIndex_ = index;
  for (int i = 0; i < Count(); ++i) buttons_[i]->setChecked(i == index);
}

void TRadioGroup::SetBackground(const QColor& colour) {
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, colour);
  setPalette(p);
}

void TRadioGroup::Arrange() {
  if (buttons_.empty()) return;
  const int perColumn = (Count() + columns_ - 1) / columns_;
  const QRect area = contentsRect().adjusted(4, fontMetrics().height() / 2 + 2, -2, -2);
  const int w = area.width() / columns_;
  const int h = area.height() / perColumn;
  for (int i = 0; i < Count(); ++i) {
    buttons_[i]->setGeometry(area.left() + (i / perColumn) * w, area.top() + (i % perColumn) * h, w,
                             h);
  }
}

void TRadioGroup::FocusChanged(QWidget* old, QWidget* now) {
  const bool wasInside = old && isAncestorOf(old);
  const bool isInside = now && isAncestorOf(now);
  if (isInside) {
    focused_ = true;
  } else if (wasInside && now && now->window() == window()) {
    // Only a move to another control of this window counts: switching to
    // another application or to a message box leaves the focus with us.
    Leave();
  }
}

void TRadioGroup::Leave() {
  if (!focused_) return;
  focused_ = false;
  if (OnExit) OnExit();
}

bool TRadioGroup::Hide() {
  const bool hadFocus = focused_;
  QWidget* focus = QApplication::focusWidget();
  if (focus && isAncestorOf(focus)) focus->clearFocus();
  hide();
  // Qt may already have moved the focus (and so run OnExit) above; if it
  // had nowhere to put it, the group still has to be left here.
  if (hadFocus) Leave();
  return hadFocus;
}

}  // namespace widgets
