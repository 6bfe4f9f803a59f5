// Pencil marks and the walk of the cursor between white cells.
#include "model/marks.h"

#include <cstring>

#include "model/errors.h"

namespace model {

void ClearMarks(Marks& m) {
  std::memset(m.Digits, 0, sizeof m.Digits);
}

bool AnyMarks(const Marks& m) {
  for (const auto& row : m.Digits) {
    for (const uint16_t digits : row) {
      if (digits != 0) return true;
    }
  }
  return false;
}

void ToggleMark(Marks& m, int row, int col, int digit) {
  if (row < 0 || row >= kGridSize || col < 0 || col >= kGridSize) {
    throw RangeError(Fault::CellOutsideGrid, {row, col});
  }
  if (digit < 1 || digit > 9) throw RangeError(Fault::DigitNotDecimal, {digit});
  m.Digits[row][col] ^= static_cast<uint16_t>(1u << digit);
}

std::vector<CellIndex> StripAlongRuns(const Board& b, Marks& m, MoveObserver& observer, int row,
                                      int col, int digit) {
  std::vector<CellIndex> stripped;
  if (digit == 0) return stripped;
  const TCell& cell = b.Cells[row][col];
  const uint16_t keep = static_cast<uint16_t>(~(1u << digit));
  for (const uint16_t k : {cell.AcrossRun, cell.DownRun}) {
    if (k == 0) continue;
    const TRun& run = b.Runs[k];
    for (int r = run.FirstRow; r <= run.LastRow; ++r) {
      for (int c = run.FirstCol; c <= run.LastCol; ++c) {
        if ((r == row && c == col) || !(m.Digits[r][c] & ~keep)) continue;
        m.Digits[r][c] &= keep;
        stripped.push_back({r, c});
        observer.CellChanged(r, c);
      }
    }
  }
  return stripped;
}

void RestoreMarks(Marks& m, MoveObserver& observer, const std::vector<CellIndex>& cells,
                  int digit) {
  for (const CellIndex& cell : cells) {
    m.Digits[cell.Row][cell.Col] |= static_cast<uint16_t>(1u << digit);
    observer.CellChanged(cell.Row, cell.Col);
  }
}

bool IsPlayCell(const Board& b, int row, int col) {
  return row >= 2 && row <= b.Rows && col >= 2 && col <= b.Cols &&
         b.Cells[row][col].Kind == ckWhite;
}

void NextWhiteCell(const Board& b, int& row, int& col, int dRow, int dCol) {
  for (int r = row + dRow, c = col + dCol; r >= 1 && r <= b.Rows && c >= 1 && c <= b.Cols;
       r += dRow, c += dCol) {
    if (IsPlayCell(b, r, c)) {
      row = r;
      col = c;
      return;
    }
  }
}

}  // namespace model
