// Keeping the board where the user wants it: fitting, zooming around the
// middle, the scroll bars, the arrow keys and dragging with Ctrl held.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "model/board_geometry.h"
#include "model/errors.h"
#include "model/rounding.h"
#include "ui/form_main.h"
#include "ui/image_widget.h"

using namespace model;
using namespace files;
using namespace drawing;
namespace ui {

namespace {

int Round(double v) {
  const std::optional<int> r = RoundHalfEven<int>(v);
  if (!r) throw RangeError(Fault::ViewCoordinateTooFar);
  return *r;
}

int32_t Checked(int64_t v) {
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
    throw OverflowError(Fault::ViewPositionTooFar);
  }
  return static_cast<int32_t>(v);
}

// The bar's range shows the scroll extent. When the view is larger than the
// extent the two limits cross: every centre between them shows the whole
// extent. The bar then spans those centres and the view's own, so that it
// scrolls from where the view is back over the board and no click on it
// can pull the view elsewhere.
void SetBar(QScrollBar* bar, int maximum, int minimum, int position) {
  if (minimum > maximum) {
    std::swap(minimum, maximum);
    minimum = std::min(minimum, position);
    maximum = std::max(maximum, position);
  }
  bar->setRange(minimum, maximum);
  bar->setValue(position);
}

}  // namespace

void TFormMain::UpdateScrollBars() {
  const Board& b = session_.board();
  view_.Image->ScreenToWorld(0, 0, view_.ViewLeft, view_.ViewTop);
  view_.Image->ScreenToWorld(view_.Image->width(), view_.Image->height(), view_.ViewRight,
                             view_.ViewBottom);
  view_.ViewCentreX = (view_.ViewLeft + view_.ViewRight) / 2;
  view_.ViewCentreY = (view_.ViewTop + view_.ViewBottom) / 2;
  const bool tate = b.Rows + 1 >= view_.ViewBottom || -b.Rows - 1 <= view_.ViewTop;
  ScrollBarTate->setVisible(tate);
  const int tateMax = b.Rows + 4 - Round(view_.ViewBottom - view_.ViewCentreY);
  const int tateMin = Round(view_.ViewCentreY - view_.ViewTop) - b.Rows - 2;
  // A hidden bar keeps its last range and position; but while the view is
  // larger than the extent, a hidden bar's stale position would move the
  // board along its axis when the other bar scrolls, so it follows the view.
  if (tate || tateMin > tateMax) SetBar(ScrollBarTate, tateMax, tateMin, Round(view_.ViewCentreY));
  const bool yoko = b.Cols + 1 >= view_.ViewRight || -b.Cols - 1 <= view_.ViewLeft;
  ScrollBarYoko->setVisible(yoko);
  // The horizontal position follows the view even while the bar is hidden.
  ScrollBarYoko->setValue(Round(view_.ViewCentreX));
  const int yokoMax = b.Cols + 4 - Round(view_.ViewRight - view_.ViewCentreX);
  const int yokoMin = Round(view_.ViewCentreX - view_.ViewLeft) - b.Cols - 2;
  if (yoko || yokoMin > yokoMax) SetBar(ScrollBarYoko, yokoMax, yokoMin, Round(view_.ViewCentreX));
}

void TFormMain::ButtonZentaiClick() {
  if (!view_.Image) return;
  const QSize before = view_.Image->size();
  FitBoard();
  // A view scrolled away shows the scroll bars, which the fit hides: the
  // surface has grown since, and the board is fitted to its size as shown.
  if (view_.Image->size() != before) FitBoard();
}

void TFormMain::FitBoard() {
  const int unit = FitUnit(session_.board(), view_.Image->width(), view_.Image->height());
  view_.ViewCentreX = 0;
  view_.ViewCentreY = 0;
  ScrollBarTate->setValue(0);
  ScrollBarYoko->setValue(0);
  const int before = TrackBarUnit->value();
  TrackBarUnit->setValue(unit);
  // Setting an unchanged position notifies nothing; every fit still has to
  // set the unit, the font size and the centring anew.
  if (TrackBarUnit->value() == before) TrackBarUnitChange();
}

void TFormMain::TrackBarUnitChange() {
  if (!view_.Image) return;
  RedrawBackground();
  view_.Image->RepaintNow();  // the cells vanish at once, before the new scale is drawn
  view_.Image->SetUnit(TrackBarUnit->value());
  view_.CellFontSize = static_cast<uint8_t>(view_.Image->Unit);
  int32_t SX, SY;
  view_.Image->WorldToScreen(SX, SY, view_.ViewCentreX, view_.ViewCentreY);
  view_.Image->ShiftOrigin(Checked(int64_t{view_.Image->width() / 2} - SX),
                           Checked(int64_t{view_.Image->height() / 2} - SY));
  UpdateScrollBars();
  RedrawBoard();
}

void TFormMain::ScrollBarTateScroll() {
  const int64_t unit = view_.Image->Unit;
  view_.Image->SetOrigin(Checked(view_.Image->width() / 2 - ScrollBarYoko->value() * unit),
                         Checked(view_.Image->height() / 2 - ScrollBarTate->value() * unit));
  UpdateScrollBars();
  RedrawBoard();
}

bool TFormMain::FormKeyDown(int Key, Qt::KeyboardModifiers Shift) {
  if (!view_.Image) return false;
  const int64_t step = 2 * int64_t{view_.Image->Unit};
  int64_t dx = 0, dy = 0;
  switch (Key) {
    case Qt::Key_Left:
      dx = step;
      break;
    case Qt::Key_Up:
      dy = step;
      break;
    case Qt::Key_Right:
      dx = -step;
      break;
    case Qt::Key_Down:
      dy = -step;
      break;
    default:
      break;
  }
  if (Shift & Qt::ShiftModifier) {
    dx *= 5;
    dy *= 5;
  }
  if (dx + dy == 0) return false;
  view_.Image->ShiftOrigin(Checked(dx), Checked(dy));
  UpdateScrollBars();
  RedrawBoard();
  return true;
}

void TFormMain::ImageMouseWheel(Qt::KeyboardModifiers Shift, QPoint Delta) {
  if (!view_.Image) return;
  // A notch is 120; fine-grained wheels send parts of one, which add up.
  // Shift turns the wheel sideways (some systems already send that as a
  // horizontal delta, as a tilting wheel does).
  const int along = Delta.y() != 0 ? Delta.y() : Delta.x();
  int axis = 0;
  if (Shift & Qt::ControlModifier) {
    axis = 2;
  } else if ((Shift & Qt::ShiftModifier) || Delta.y() == 0) {
    axis = 1;
  }
  for (int other = 0; other < 3; ++other) {
    if (other != axis) wheelRest_[other] = 0;
  }
  wheelRest_[axis] += along;
  const int notches = wheelRest_[axis] / 120;
  wheelRest_[axis] -= notches * 120;
  if (notches == 0) return;
  if (axis == 2) {
    // Through the track bar, so that it follows and the zoom keeps the middle.
    TrackBarUnit->setValue(TrackBarUnit->value() + notches);
    return;
  }
  // Turning the wheel away from the user brings the upper (left) part of the
  // board into view, as the up (left) arrow does, one cell per notch.
  int key = axis == 0 ? Qt::Key_Up : Qt::Key_Left;
  if (notches < 0) key = axis == 0 ? Qt::Key_Down : Qt::Key_Right;
  for (int n = std::abs(notches); n > 0; --n) FormKeyDown(key, Qt::NoModifier);
}

}  // namespace ui
