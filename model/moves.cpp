// Placing, undoing and resetting digits.
#include "model/moves.h"

#include <string>

#include "model/errors.h"

namespace model {

void PlaceDigit(Board& b, MoveObserver& observer, int row, int col, int digit) {
  if (row < 0 || row >= kGridSize || col < 0 || col >= kGridSize) {
    throw RangeError(Fault::CellOutsideGrid, {row, col});
  }
  if (digit < 0 || digit > 9) throw RangeError(Fault::DigitNotDecimal, {digit});
  TCell& cell = b.Cells[row][col];
  // Run 0 stands in for a missing run: its Free is always all digits, so a
  // cell without a run in one direction is unconstrained there.
  const uint16_t allowed = b.Runs[cell.AcrossRun].Free & b.Runs[cell.DownRun].Free;
  if (!(allowed & (1u << digit))) return;
  if (b.MoveCount == kMaxMoveCount) {
    throw OverflowError(Fault::UndoStackFull);
  }
  // Check both runs before touching either, so a refused total leaves the
  // cell, the runs and the stack as they were.
  const int oldDigit = cell.Digit;
  for (uint16_t k : {cell.AcrossRun, cell.DownRun}) {
    const int t = b.Runs[k].Total - oldDigit + digit;
    if (k != 0 && (t < 0 || t > kMaxSum)) {
      throw RangeError(Fault::RunTotalOutOfRange, {k, t});
    }
  }
  ++b.MoveCount;
  b.Moves[b.MoveCount] = TMove{static_cast<uint8_t>(row), static_cast<uint8_t>(col),
                               static_cast<uint8_t>(oldDigit), static_cast<uint8_t>(digit)};
  // In the cell before the runs are updated: each update has its clue
  // redrawn, and a clue is drawn by the digits in its run.
  cell.Digit = static_cast<uint8_t>(digit);
  if (cell.AcrossRun != 0) UpdateRun(b, observer, b.Runs[cell.AcrossRun], oldDigit, digit);
  if (cell.DownRun != 0) UpdateRun(b, observer, b.Runs[cell.DownRun], oldDigit, digit);
  observer.CellChanged(row, col);
  b.Dirty = true;
  observer.Placed();
}

void UpdateRun(Board& b, MoveObserver& observer, TRun& run, int oldDigit, int newDigit) {
  const int t = run.Total - oldDigit + newDigit;
  if (t < 0 || t > kMaxSum) {
    throw RangeError(Fault::TotalOutOfRange, {t});
  }
  run.Total = static_cast<uint8_t>(t);
  if (run.Solved) {
    if (b.SolvedCount == 0) throw OverflowError(Fault::SolvedCountBelow0);
    --b.SolvedCount;
  }
  run.Solved = run.Total == run.Target;
  if (run.Solved) {
    if (b.SolvedCount == 65535) throw OverflowError(Fault::SolvedCountAbove65535);
    ++b.SolvedCount;
  }
  run.Free = static_cast<uint16_t>(((run.Free | (1u << oldDigit)) & ~(1u << newDigit)) | 1u);
  observer.CellChanged(run.ClueRow, run.ClueCol);
}

void ResetPlay(Board& b) {
  for (int r = 1; r <= b.Rows; ++r) {
    for (int c = 1; c <= b.Cols; ++c) {
      if (b.Cells[r][c].Kind == ckWhite) b.Cells[r][c].Digit = 0;
    }
  }
  for (int k = 0; k <= b.RunCount; ++k) {
    b.Runs[k].Free = kAllDigits;
    b.Runs[k].Total = 0;
    b.Runs[k].Solved = false;
  }
  b.MoveCount = 0;
  b.SolvedCount = 0;
}

void UndoMove(Board& b, MoveObserver& observer) {
  if (b.MoveCount == 0) return;
  const TMove last = b.Moves[b.MoveCount];
  // The old digit is free again in both runs (the last move returned it), so
  // the placement below is accepted and pushes one entry. Popping first lets
  // that entry take the freed slot, so undo still works on a full stack,
  // where pushing before popping would overflow.
  const uint16_t popped = static_cast<uint16_t>(b.MoveCount - 1);
  b.MoveCount = popped;
  try {
    PlaceDigit(b, observer, last.Row, last.Col, last.OldDigit);
  } catch (...) {
    b.MoveCount = static_cast<uint16_t>(popped + 1);
    throw;
  }
  b.MoveCount = popped;  // drops the placement's own entry with the undone one
}

void PlaceSolution(Board& b, MoveObserver& observer,
                   const uint8_t (&digits)[kGridSize][kGridSize]) {
  for (int r = 1; r <= b.Rows; ++r) {
    for (int c = 1; c <= b.Cols; ++c) {
      if (b.Cells[r][c].Kind == ckWhite) PlaceDigit(b, observer, r, c, digits[r][c]);
    }
  }
}

}  // namespace model
