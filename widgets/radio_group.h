// A framed group of radio buttons in columns, filled column by column, with
// a selection that code can set or clear without it counting as a click, a
// click event for the user's choice, and an exit event when the input focus
// leaves the group -- also when the group is hidden while it has the focus.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QStringList>
#include <functional>
#include <vector>

namespace widgets {

class TRadioGroup : public QGroupBox {
 public:
  TRadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent);

  int ItemIndex() const { return itemIndex_; }
  // -1 clears the selection. Never fires OnClick.
  void SetItemIndex(int index);
  int Count() const { return static_cast<int>(buttons_.size()); }
  QRadioButton* Button(int index) const { return buttons_[index]; }
  // Hides the group; if it had the focus, the focus leaves it and OnExit runs
  // before Hide returns. True when OnExit ran.
  bool Hide();
  void SetCaption(const QString& caption) { setTitle(caption); }
  void SetBackground(const QColor& colour);

  int Tag = 0;
  std::function<void()> OnClick;
  std::function<void()> OnExit;

 protected:
  void resizeEvent(QResizeEvent*) override { Arrange(); }

 private:
  void Arrange();
  void FocusChanged(QWidget* old, QWidget* now);
  void Leave();

  std::vector<QRadioButton*> buttons_;
  QButtonGroup group_;
  int columns_;
  int itemIndex_ = -1;
  bool focused_ = false;  // the focus is on one of our buttons
};

}  // namespace widgets
