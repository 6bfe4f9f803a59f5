// Typing on the board in play: digits and erasing, pencil marks with Shift,
// the cursor cell with Ctrl+arrows, Ctrl+Z for "一手戻る" and Ctrl+Shift+Z or
// Ctrl+Y for "一手進む". Each key turns into one call on the session, which
// keeps the rules.
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <algorithm>

#include "model/board_geometry.h"
#include "model/marks.h"
#include "ui/form_main.h"
#include "ui/image_widget.h"

using namespace model;
using namespace files;
using namespace drawing;
namespace ui {

namespace {

// The digit a key stands for, 0 for the keys that erase; -1 for any other
// key. With Shift held most layouts report the symbol over the digit, and
// which symbol depends on the layout: the key's place on the keyboard then
// tells the digit, where the platform gives it.
int TypedDigit(int Key, Qt::KeyboardModifiers Shift, quint32 ScanCode) {
  if (Key >= Qt::Key_0 && Key <= Qt::Key_9) return Key - Qt::Key_0;
  if (Key == Qt::Key_Space || Key == Qt::Key_Delete || Key == Qt::Key_Backspace) return 0;
  if (!(Shift & Qt::ShiftModifier) || ScanCode == 0) return -1;
  const QString platform = QGuiApplication::platformName();
  int first = 0;  // the code of the 1 key of the top row
  if (platform == QLatin1String("xcb")) {
    first = 10;
  } else if (platform == QLatin1String("windows")) {
    first = 2;
  } else {
    return -1;
  }
  const int offset = static_cast<int>(ScanCode) - first;
  if (offset >= 0 && offset < 9) return offset + 1;
  return -1;
}

}  // namespace

PlayAids TFormMain::Aids(bool request) {
  PlayAids aids;
  aids.Mistakes = Mistakes(request);
  aids.Highlight = Highlight();
  aids.Marks = &session_.marks();
  aids.Colors = &colors_;
  aids.TrialBase = trial_.Base();
  if (session_.cursor().Shown) {
    aids.CursorRow = session_.cursor().Row;
    aids.CursorCol = session_.cursor().Col;
  }
  return aids;
}

bool TFormMain::TargetCell(int& Row, int& Col) const {
  const Board& b = session_.board();
  bool over = view_.PointerOver;
  QPoint at(view_.PointerX, view_.PointerY);
  if (view_.PointerUnknown) {
    // The toolkit tells the board that the pointer is back, but not where:
    // ask where it is now, and whether the board is what lies under it.
    const QPoint global = QCursor::pos();
    over = QApplication::widgetAt(global) == view_.Image;
    at = view_.Image->mapFromGlobal(global);
  }
  if (over) {
    CellAt(at.x(), at.y(), Row, Col);
    if (model::IsPlayCell(b, Row, Col)) return true;
  }
  Row = session_.cursor().Row;
  Col = session_.cursor().Col;
  return model::IsPlayCell(b, Row, Col);
}

bool TFormMain::PlayKeyDown(int Key, Qt::KeyboardModifiers Shift, quint32 ScanCode) {
  if (!view_.Image || session_.game().Mode != game::mdPlay) return false;
  if (Shift & Qt::ControlModifier) {
    if ((Key == Qt::Key_Z && (Shift & Qt::ShiftModifier)) || Key == Qt::Key_Y) {
      if (!ButtonRedo->isEnabled()) return false;
      ButtonRedoClick();
      return true;
    }
    if (Key == Qt::Key_Z) {
      if (!Buttons[kButtonUndo]->isEnabled()) return false;
      ButtonUndoClick();
      return true;
    }
    int dRow = 0, dCol = 0;
    switch (Key) {
      case Qt::Key_Left:
        dCol = -1;
        break;
      case Qt::Key_Right:
        dCol = 1;
        break;
      case Qt::Key_Up:
        dRow = -1;
        break;
      case Qt::Key_Down:
        dRow = 1;
        break;
      default:
        return false;
    }
    if (session_.MoveCursor(dRow, dCol)) {
      ShowCell(session_.cursor().Row, session_.cursor().Col);
      ShowRunCombos(session_.cursor().Row, session_.cursor().Col);
      FollowHighlight(true);
    }
    return true;
  }
  if (Shift & (Qt::AltModifier | Qt::MetaModifier)) return false;
  const int digit = TypedDigit(Key, Shift, ScanCode);
  int Row, Col;
  if (digit < 0 || !TargetCell(Row, Col)) return false;
  if (digit > 0 && (Shift & Qt::ShiftModifier)) return session_.ToggleMark(Row, Col, digit);
  // The chooser was open for a cell; the typed digit has taken its place.
  if (RadioGroupKazu->isVisible()) RadioGroupKazu->Hide();
  const uint16_t movesBefore = session_.board().MoveCount;
  const bool typed = session_.Type(Row, Col, digit);
  FollowHighlight(true);  // the cursor may have come to the cell
  FlashRefused(Row, Col, digit, movesBefore);
  return typed;
}

void TFormMain::ShowCell(int Row, int Col) {
  const Board& b = session_.board();
  const WorldPoint centre = CellCentre(b, Row, Col);
  int32_t left, top, right, bottom;
  view_.Image->WorldToScreen(left, top, centre.X - 1, centre.Y - 1);
  view_.Image->WorldToScreen(right, bottom, centre.X + 1, centre.Y + 1);
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  // Half a cell to spare, so that the frame is not flush with the edge.
  const int32_t margin = view_.Image->Unit;
  int32_t dx = 0, dy = 0;
  if (left < margin) {
    dx = margin - left;
  } else if (right > view_.Image->width() - margin) {
    dx = view_.Image->width() - margin - right;
  }
  if (top < margin) {
    dy = margin - top;
  } else if (bottom > view_.Image->height() - margin) {
    dy = view_.Image->height() - margin - bottom;
  }
  if (dx == 0 && dy == 0) return;
  view_.Image->ShiftOrigin(dx, dy);
  UpdateScrollBars();
  RedrawBoard();
}

void TFormMain::ButtonKouhoClick() {
  session_.FillCandidates();
}

void TFormMain::ButtonKouhoClearClick() {
  session_.ClearMarks();
}

}  // namespace ui
