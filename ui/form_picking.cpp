// Turning mouse actions on the board into edits: the cell under the
// pointer, the digit chooser in play, the two-stage sum chooser in editing,
// the right click that clears sums, the hover hint, and dragging.
#include <QMouseEvent>
#include <cmath>
#include <cstdio>

#include "model/board_geometry.h"
#include "model/errors.h"
#include "model/marks.h"
#include "ui/form_main.h"
#include "ui/image_widget.h"

using namespace model;
using namespace files;
using namespace drawing;
namespace ui {

namespace {

const QColor kPink(255, 224, 224);
const QColor kGreen(224, 255, 224);

QString RunText(const char* pattern, const char* bare, const Board& b, int run) {
  if (run == 0) return QString::fromUtf8(bare);
  char text[64];
  std::snprintf(text, sizeof text, pattern, b.Runs[run].Target, b.Runs[run].Length);
  return QString::fromUtf8(text);
}

}  // namespace

void TFormMain::CellAt(int X, int Y, int& Row, int& Col) const {
  double WX, WY;
  view_.Image->ScreenToWorld(X, Y, WX, WY);
  const CellIndex cell = CellAtPoint(session_.board(), WX, WY);
  Row = cell.Row;
  Col = cell.Col;
}

QPoint TFormMain::ChooserPlace(int Row, int Col, const QWidget* chooser, int rightLimit) const {
  const Board& b = session_.board();
  int32_t SX, SY;
  // The centre of the cell to the right of the picked one, in surface
  // pixels, taken as it stands in the chooser's own parent.
  const WorldPoint right = CellCentre(b, Row, Col + 1);
  view_.Image->WorldToScreen(SX, SY, right.X, right.Y);
  int left = SX - chooser->width() / 2;
  int top = SY - chooser->height() / 2;
  if (left < 0) left = 0;
  if (left > rightLimit) left = rightLimit;
  if (top < 10) top = 10;
  if (top > view_.Image->height() - chooser->height())
    top = view_.Image->height() - chooser->height();
  return QPoint(left, top);
}

void TFormMain::ImageMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
  view_.PointerOver = true;
  view_.PointerUnknown = false;
  view_.PointerX = X;
  view_.PointerY = Y;
  if (view_.Dragging) return;
  if (Shift & Qt::ControlModifier) {
    view_.Dragging = true;
    view_.DragX = X;
    view_.DragY = Y;
    return;
  }
  const Board& b = session_.board();
  const uint8_t mode = session_.game().Mode;
  int Row, Col;
  CellAt(X, Y, Row, Col);
  if (mode == game::mdPlay) {
    if (model::IsPlayCell(b, Row, Col)) {
      selection_.SelRow = static_cast<uint8_t>(Row);
      selection_.SelCol = static_cast<uint8_t>(Col);
      session_.CellClicked(Row, Col);
      RadioGroupKazu->move(
          ChooserPlace(Row, Col, RadioGroupKazu,
                       view_.Image->x() + view_.Image->width() - RadioGroupKazu->width()));
      RadioGroupKazu->show();
      RadioGroupKazu->raise();
      RadioGroupKazu->Button(0)->setFocus();
    }
  } else if (mode == game::mdEdit && RadioGroupSum->Tag == 1 && Row >= 1 && Row <= b.Rows &&
             Col >= 1 && Col <= b.Cols) {
    if (Button == Qt::RightButton) {
      session_.EditClearSums(Row, Col);
      return;
    }
    selection_.SelRow = static_cast<uint8_t>(Row);
    selection_.SelCol = static_cast<uint8_t>(Col);
    RadioGroupSum->move(
        ChooserPlace(Row, Col, RadioGroupSum, view_.Image->width() - RadioGroupSum->width()));
    RadioGroupSum->SetCaption(QStringLiteral("下方向の和"));
    RadioGroupSum->SetBackground(kPink);
    RadioGroupSum->show();
    RadioGroupSum->raise();
    RadioGroupSum->Button(0)->setFocus();
    session_.ClueEditBegun(Row, Col);
  }
}

void TFormMain::ImageMouseMove(Qt::KeyboardModifiers, int X, int Y) {
  view_.PointerOver = true;
  view_.PointerUnknown = false;
  view_.PointerX = X;
  view_.PointerY = Y;
  if (view_.Dragging) {
    view_.Image->ShiftOrigin(X - view_.DragX, Y - view_.DragY);
    view_.DragX = X;
    view_.DragY = Y;
    UpdateScrollBars();
    RedrawBackground();  // the cells only once the button is released
    return;
  }
  const Board& b = session_.board();
  int Row, Col;
  CellAt(X, Y, Row, Col);
  const bool white = model::IsPlayCell(b, Row, Col);
  // Off the white cells the panel keeps to the cursor cell, when there is one.
  int comboRow = Row, comboCol = Col;
  if (!white && session_.cursor().Shown) {
    comboRow = session_.cursor().Row;
    comboCol = session_.cursor().Col;
  }
  // Once per cell entered: the panel follows the cell's changes by itself.
  if (comboRow != combosRow_ || comboCol != combosCol_) ShowRunCombos(comboRow, comboCol);
  FollowHighlight(true);
  if (!white) return;
  const TCell& cell = b.Cells[Row][Col];
  LabelHint->setText(RunText("縦%3d (%1dマス)", "縦", b, cell.DownRun) + QLatin1Char('\n') +
                     RunText("横%3d (%1dマス)", "横", b, cell.AcrossRun));
}

void TFormMain::ImageMouseUp() {
  if (!view_.Dragging) return;
  view_.Dragging = false;
  RedrawBoard();
}

void TFormMain::RadioGroupKazuClick() {
  const int digit = RadioGroupKazu->ItemIndex();
  RadioGroupKazu->Hide();
  // Cleared before the placement, which may fail (a full undo stack): so
  // that the same digit can be chosen next time, after an error too.
  RadioGroupKazu->SetItemIndex(-1);
  const uint16_t movesBefore = session_.board().MoveCount;
  session_.Place(selection_.SelRow, selection_.SelCol, digit);
  FlashRefused(selection_.SelRow, selection_.SelCol, digit, movesBefore);
}

void TFormMain::RadioGroupKazuExit() {
  RadioGroupKazu->hide();
}

void TFormMain::RadioGroupSumClick() {
  int Sum = RadioGroupSum->ItemIndex();
  RadioGroupSum->SetItemIndex(-1);
  // Each hide ends the chooser through its exit steps, at that point of the
  // sequence, whether or not Qt had the focus to move.
  auto hide = [this] {
    if (!RadioGroupSum->Hide()) RadioGroupSumExit();
  };
  if (Sum == 0) {
    session_.EditClearCell(selection_.SelRow, selection_.SelCol);
    hide();
    return;
  }
  if (Sum < 3) Sum = 0;  // the two blank items stand for no sum
  if (RadioGroupSum->Tag == 1) {
    session_.EditDownSum(selection_.SelRow, selection_.SelCol, Sum);
    RadioGroupSum->SetCaption(QStringLiteral("　　　　　　　　右方向の和"));
    RadioGroupSum->SetBackground(kGreen);
    RadioGroupSum->Tag = 2;
  } else {
    hide();
    session_.EditAcrossSum(selection_.SelRow, selection_.SelCol, Sum);
    RadioGroupSum->Tag = 1;
  }
}

void TFormMain::RadioGroupSumExit() {
  RadioGroupSum->Tag = 1;
  RadioGroupSum->hide();
  session_.ClueEditEnded();
  const Board& b = session_.board();
  int32_t SX, SY;
  const WorldPoint right = CellCentre(b, selection_.SelRow, selection_.SelCol + 1);
  view_.Image->WorldToScreen(SX, SY, right.X, right.Y);
  prompter_->MoveMouse(view_.Image->mapToGlobal(QPoint(SX, SY)));
}

bool TFormMain::CloseChoosers() {
  bool closed = false;
  if (RadioGroupKazu->isVisible()) {
    RadioGroupKazu->Hide();  // its exit only hides it: no digit is placed
    closed = true;
  }
  if (RadioGroupSize->isVisible()) {
    RadioGroupSize->Hide();
    closed = true;
  }
  if (RadioGroupSum->isVisible()) {
    // Escape takes back the whole pick, also a down sum already written in
    // the second stage: the cell, and whether the board counts as changed,
    // are as before the click. The exit steps are skipped, as they mark the
    // board changed and move the pointer on to the next cell.
    // A repair on view stays on view: the board is as it was.
    const int repair = repairShown_;
    pickTakenBack_ = true;
    session_.ClueEditTakenBack();
    pickTakenBack_ = false;
    if (repair >= 0) ShowRepair(repair);
    RadioGroupSum->Tag = 1;
    const std::function<void()> exit = std::move(RadioGroupSum->OnExit);
    RadioGroupSum->OnExit = nullptr;
    RadioGroupSum->Hide();
    RadioGroupSum->OnExit = exit;
    closed = true;
  }
  return closed;
}

}  // namespace ui
