// Grid layout and run derivation.
#include "model/board.h"

#include <string>

#include "model/errors.h"

namespace model {

void InitGrid(Board& b) {
  if (b.Rows + 1 > kGridSize - 1 || b.Cols + 1 > kGridSize - 1) {
    throw RangeError(Fault::BoardTooLarge, {b.Rows, b.Cols});
  }
  const int lastRow = b.Rows + 1, lastCol = b.Cols + 1;
  for (int r = 0; r <= lastRow; ++r) {
    for (int c = 0; c <= lastCol; ++c) {
      TCell& cell = b.Cells[r][c];
      if (r == 0 || r == lastRow || c == 0 || c == lastCol) {
        // The frame is cleared like the board: a cell that was white on a
        // larger board would otherwise keep links into the new run table,
        // and a replayed move on it would change runs it is not part of.
        cell = TCell{ckOutside, 0, 0, 0, 0, 0};
      } else {
        cell = TCell{(r == 1 || c == 1) ? ckBlack : ckWhite, 0, 0, 0, 0, 0};
      }
    }
  }
  b.LayoutChanged = true;
}

bool ClueMet(const Board& b, int row, int col, bool across) {
  const TCell& clue = b.Cells[row][col];
  const int sum = across ? clue.AcrossSum : clue.DownSum;
  if (clue.Kind != ckBlack || sum == 0) return false;
  int total = 0;
  for (int r = row + !across, c = col + across;
       r < kGridSize && c < kGridSize && b.Cells[r][c].Kind == ckWhite; r += !across, c += across) {
    total += b.Cells[r][c].Digit;
  }
  return total == sum;
}

namespace {

uint16_t NextRun(uint16_t k) {
  if (k == kRunTableSize - 1) throw OverflowError(Fault::TooManyRuns);
  return static_cast<uint16_t>(k + 1);
}

void CheckLength(const TRun& run, int length) {
  if (length > kMaxRunLength) {
    RangeError e(Fault::RunTooLong, {run.ClueRow, run.ClueCol, length});
    e.SetCellRow(run.ClueRow);
    throw e;
  }
}

// One pass over the lines of the board: the rows for the across runs, the
// columns for the down runs. Along a line the first cell is always looked
// at, a clue in the last cell never is, and the cell after a run is looked
// at next because it may carry a clue of its own.
template <bool kAcross>
void BuildPass(Board& b, uint16_t& k) {
  const int lines = kAcross ? b.Rows : b.Cols;
  const int length = kAcross ? b.Cols : b.Rows;
  for (int line = 1; line <= lines; ++line) {
    auto cell = [&](int i) -> TCell& { return kAcross ? b.Cells[line][i] : b.Cells[i][line]; };
    auto row = [&](int i) { return static_cast<uint8_t>(kAcross ? line : i); };
    auto col = [&](int i) { return static_cast<uint8_t>(kAcross ? i : line); };
    int i = 1;
    do {
      const uint8_t sum = kAcross ? cell(i).AcrossSum : cell(i).DownSum;
      if (cell(i).Kind == ckBlack && sum > 0) {
        k = NextRun(k);
        TRun& run = b.Runs[k];
        const int clue = i;
        run.ClueRow = row(clue);
        run.ClueCol = col(clue);
        run.FirstRow = row(clue + 1);
        run.FirstCol = col(clue + 1);
        do {  // the clue cell first, then each white cell after it
          (kAcross ? cell(i).AcrossRun : cell(i).DownRun) = k;
          ++i;
        } while (cell(i).Kind == ckWhite);
        run.LastRow = row(i - 1);
        run.LastCol = col(i - 1);
        CheckLength(run, i - 1 - clue);
        run.Length = static_cast<uint8_t>(i - 1 - clue);
        run.Target = sum;
      } else {
        ++i;
      }
    } while (i < length);
  }
}

}  // namespace

void BuildRuns(Board& b) {
  uint16_t k = 0;
  BuildPass<true>(b, k);
  BuildPass<false>(b, k);
  b.RunCount = k;
  b.LayoutChanged = false;
}

}  // namespace model
