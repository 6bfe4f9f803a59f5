// The easiest grade's test: the runs' combinations and the crossings carried
// to their end over a numbered layout.
#include "solver/generator_easy.h"

#include <cstddef>

#include "solver/digit_sets.h"

using namespace model;

namespace solver {

// Tests how far a filled board can be worked out again from its run sums alone. Index numbers the
// white cells and flattens their runs into shared arrays, and Shortfall reads the digits through
// those arrays, so Index must come first and again whenever the white cells change; new digits
// alone need only Shortfall. Shortfall narrows candidates run by run from a work list until
// nothing changes.
void EasyCheck::Index(const Board& b) {
  cells_.clear();
  runs_.clear();
  runCells_.clear();
  at_.assign(kGridSize * kGridSize, -1);
  for (int r = 2; r <= b.Rows; ++r) {
    for (int c = 2; c <= b.Cols; ++c) {
      if (!IsWhite(b, r, c)) continue;
      at_[r * kGridSize + c] = static_cast<int>(cells_.size());
      cells_.push_back(Cell{static_cast<uint8_t>(r), static_cast<uint8_t>(c)});
    }
  }
  // Two slots for each cell: cell 3 keeps its across run at index 6 and its down run at 7.
  cellRuns_.assign(2 * cells_.size(), -1);
  for (int across = 1; across >= 0; --across) {
    const int dr = across ? 0 : 1, dc = across ? 1 : 0;
    for (size_t i = 0; i < cells_.size(); ++i) {
      const int r = cells_[i].Row, c = cells_[i].Col;
      if (IsWhite(b, r - dr, c - dc)) continue;  // not the first cell of its run
      const int run = static_cast<int>(runs_.size());
      runs_.push_back(Line{static_cast<int>(runCells_.size()), 0});
      for (int rr = r, cc = c; IsWhite(b, rr, cc); rr += dr, cc += dc) {
        const int cell = at_[rr * kGridSize + cc];
        runCells_.push_back(cell);
        cellRuns_[2 * static_cast<size_t>(cell) + (across ? 0 : 1)] = run;
        ++runs_.back().Length;
      }
    }
  }
}

int EasyCheck::Shortfall(const Board& b) {
  const size_t cells = cells_.size(), runs = runs_.size();
  cand_.assign(cells, static_cast<uint16_t>(kAllDigits & ~1u));
  placedIn_.assign(runs, 0);
  sum_.assign(runs, 0);
  // Every run starts queued; the flag keeps a run from being in the list twice.
  queued_.assign(runs, 1);
  queue_.clear();
  for (size_t run = 0; run < runs; ++run) {
    const Line& line = runs_[run];
    int sum = 0;
    for (int k = 0; k < line.Length; ++k) {
      const Cell at = cells_[static_cast<size_t>(runCells_[static_cast<size_t>(line.First + k)])];
      sum += b.Cells[at.Row][at.Col].Digit;
    }
    sum_[run] = static_cast<uint8_t>(sum);
    queue_.push_back(static_cast<int>(run));
  }
  while (!queue_.empty()) {
    const int run = queue_.back();
    queue_.pop_back();
    // Cleared before the cells are visited, so that a digit placed below can queue this same run
    // again: placed is a copy and misses it.
    queued_[static_cast<size_t>(run)] = 0;
    const Line& line = runs_[static_cast<size_t>(run)];
    const uint16_t placed = placedIn_[static_cast<size_t>(run)];
    uint16_t allowed = 0;
    const DigitCombos combos = CombosOf(line.Length, sum_[static_cast<size_t>(run)]);
    for (const uint16_t* set = combos.begin; set != combos.end; ++set) {
      // Length 2 and sum 5 allow {1,4} and {2,3}; once 1 is placed only {1,4} fits, which leaves 4
      // for the other cell.
      if ((*set & placed) == placed) allowed |= *set;
    }
    allowed = static_cast<uint16_t>(allowed & ~placed);
    for (int k = 0; k < line.Length; ++k) {
      const size_t cell = static_cast<size_t>(runCells_[static_cast<size_t>(line.First + k)]);
      const uint16_t now = cand_[cell];
      // Without this skip a placed cell would lose its own digit, which allowed no longer holds.
      if (DigitCount(now) == 1 && (placed & now)) continue;  // placed already
      const uint16_t next = static_cast<uint16_t>(now & allowed);
      if (next == now) continue;
      cand_[cell] = next;
      if (DigitCount(next) != 1) continue;
      // Placed: both its runs now hold the digit.
      for (int side = 0; side < 2; ++side) {
        const size_t other = static_cast<size_t>(cellRuns_[2 * cell + static_cast<size_t>(side)]);
        placedIn_[other] = static_cast<uint16_t>(placedIn_[other] | next);
        if (!queued_[other]) {
          queued_[other] = 1;
          queue_.push_back(static_cast<int>(other));
        }
      }
    }
  }
  int left = 0;
  open_.clear();
  for (size_t cell = 0; cell < cells; ++cell) {
    const int n = DigitCount(cand_[cell]);
    if (n == 1) continue;
    // A cell with three candidates left adds 2, so 0 means that every cell was placed.
    left += n - 1;
    open_.push_back(cells_[cell]);
  }
  return left;
}

}  // namespace solver
