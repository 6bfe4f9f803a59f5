// Highlighting, "強調表示": the cell under the pointer or the cursor with its
// runs and its digit's twins, the clues' needs, and the flash of the cell
// that refused a digit. The window keeps the state; the board painter draws it.
#include "model/board_geometry.h"
#include "model/marks.h"
#include "ui/form_main.h"
#include "ui/image_widget.h"

using namespace model;
using namespace drawing;
namespace ui {

namespace {

// Long enough to find the cell, short enough not to stand in the way of
// the next move.
constexpr int kFlashMilliseconds = 600;

}  // namespace

const HighlightView* TFormMain::Highlight() const {
  if (!ButtonKyocho->isChecked() || session_.game().Mode != game::mdPlay ||
      session_.board().LayoutChanged) {
    return nullptr;
  }
  return &highlight_;
}

void TFormMain::ButtonKyochoClick() {
  highlight_.FlashRow = highlight_.FlashCol = -1;
  FlashTimer->stop();
  FollowHighlight(false);
  RedrawBoard();
}

void TFormMain::FollowHighlight(bool redraw) {
  const Board& b = session_.board();
  int row = -1, col = -1;
  if (view_.PointerOver && !view_.PointerUnknown) CellAt(view_.PointerX, view_.PointerY, row, col);
  if (!IsPlayCell(b, row, col)) {
    row = col = -1;
    if (session_.cursor().Shown && IsPlayCell(b, session_.cursor().Row, session_.cursor().Col)) {
      row = session_.cursor().Row;
      col = session_.cursor().Col;
    }
  }
  if (row == highlight_.Row && col == highlight_.Col) return;
  highlight_.Row = row;
  highlight_.Col = col;
  // The old cell's runs and twins lose their fill, the new one's gain it.
  if (redraw && Highlight()) RedrawBoard();
}

void TFormMain::FlashRefused(int row, int col, int digit, uint16_t movesBefore) {
  const Board& b = session_.board();
  if (!Highlight() || digit == 0 || b.MoveCount != movesBefore || !IsPlayCell(b, row, col)) return;
  const TCell& cell = b.Cells[row][col];
  for (const uint16_t k : {cell.AcrossRun, cell.DownRun}) {
    if (k == 0) continue;
    const TRun& run = b.Runs[k];
    const bool across = run.FirstRow == run.LastRow;
    for (int i = 0; i < run.Length; ++i) {
      const int r = run.FirstRow + (across ? 0 : i), c = run.FirstCol + (across ? i : 0);
      if ((r == row && c == col) || b.Cells[r][c].Digit != digit) continue;
      EndFlash();
      highlight_.FlashRow = r;
      highlight_.FlashCol = c;
      if (view_.Image) DrawCell(*view_.Image, b, r, c, view_.CellFontSize, Aids(false));
      FlashTimer->start(kFlashMilliseconds);
      return;
    }
  }
}

void TFormMain::EndFlash() {
  FlashTimer->stop();
  const int row = highlight_.FlashRow, col = highlight_.FlashCol;
  if (row < 0) return;
  highlight_.FlashRow = highlight_.FlashCol = -1;
  const Board& b = session_.board();
  if (view_.Image && IsPlayCell(b, row, col)) {
    DrawCell(*view_.Image, b, row, col, view_.CellFontSize, Aids(false));
  }
}

}  // namespace ui
