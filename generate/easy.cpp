// The easiest grade's test: the runs' combinations and the crossings carried
// to their end over a numbered layout.
#include "generate/easy.h"

#include <algorithm>
#include <cstddef>

#include "generate/repair.h"
#include "solver/digit_sets.h"

using namespace model;
using namespace solver;

namespace generate {

namespace {

// Refills tried toward the easiest grade on one candidate, and how many in
// a row may leave as many candidates as before, per 12 x 12 cells: most
// 13 x 13 candidates settle within 1000 refills, and one that stalls for
// 250 seldom settles at all (a fresh layout costs less than waiting; 500
// took a fifth more refills).
constexpr int kEasyMoves = 4000;
constexpr int kEasyStall = 250;
// Stubborn spots cut by a black cell while settling, per 12 x 12 cells: with
// 2, four in five candidates settle rather than two in five, and the layout
// aims a little lighter to make up for the black cells.
constexpr int kEasyCuts = 2;

}  // namespace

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
  digit_.resize(cells);
  for (size_t cell = 0; cell < cells; ++cell)
    digit_[cell] = b.Cells[cells_[cell].Row][cells_[cell].Col].Digit;
  combos_.resize(runs);
  placedIn_.assign(runs, 0);
  queued_.assign(runs, 0);
  placed_.assign(cells, 0);
  cand_.assign(cells, static_cast<uint16_t>(kAllDigits & ~1u));
  queue_.clear();
  // First each cell takes what its runs' sums allow on their own; every
  // cell that leaves with one digit is placed, and its runs are looked at
  // again with the digit in them.
  for (size_t run = 0; run < runs; ++run) {
    const Line& line = runs_[run];
    int sum = 0;
    for (int k = 0; k < line.Length; ++k)
      sum += digit_[static_cast<size_t>(runCells_[static_cast<size_t>(line.First + k)])];
    combos_[run] = CombosOf(line.Length, sum);
    uint16_t usable = 0;
    for (const uint16_t* set = combos_[run].begin; set != combos_[run].end; ++set) usable |= *set;
    for (int k = 0; k < line.Length; ++k) {
      const size_t cell = static_cast<size_t>(runCells_[static_cast<size_t>(line.First + k)]);
      cand_[cell] = static_cast<uint16_t>(cand_[cell] & usable);
    }
  }
  for (size_t cell = 0; cell < cells; ++cell) {
    if (DigitCount(cand_[cell]) == 1) Place(cell);
  }
  while (!queue_.empty()) {
    const size_t run = static_cast<size_t>(queue_.back());
    queue_.pop_back();
    queued_[run] = 0;
    const Line& line = runs_[run];
    const uint16_t placed = placedIn_[run];
    uint16_t allowed = 0;
    for (const uint16_t* set = combos_[run].begin; set != combos_[run].end; ++set) {
      if ((*set & placed) == placed) allowed |= *set;
    }
    allowed = static_cast<uint16_t>(allowed & ~placed);
    for (int k = 0; k < line.Length; ++k) {
      const size_t cell = static_cast<size_t>(runCells_[static_cast<size_t>(line.First + k)]);
      if (placed_[cell]) continue;
      const uint16_t now = cand_[cell];
      const uint16_t next = static_cast<uint16_t>(now & allowed);
      if (next == now) continue;
      cand_[cell] = next;
      if (DigitCount(next) == 1) Place(cell);
    }
  }
  int left = 0;
  open_.clear();
  for (size_t cell = 0; cell < cells; ++cell) {
    const int n = DigitCount(cand_[cell]);
    if (n == 1) continue;
    left += n - 1;
    open_.push_back(cells_[cell]);
  }
  return left;
}

void EasyCheck::Place(size_t cell) {
  const uint16_t digit = cand_[cell];
  placed_[cell] = 1;
  for (int side = 0; side < 2; ++side) {
    const size_t run = static_cast<size_t>(cellRuns_[2 * cell + static_cast<size_t>(side)]);
    placedIn_[run] = static_cast<uint16_t>(placedIn_[run] | digit);
    if (!queued_[run]) {
      queued_[run] = 1;
      queue_.push_back(static_cast<int>(run));
    }
  }
}

bool SettleEasy(Board& b, EasyCheck& easy, Stream& s, std::vector<int>& label,
                std::vector<Cell>& queue) {
  easy.Index(b);
  int spare = easy.Shortfall(b);
  std::vector<Cell> open = easy.Open();
  int move = 0, lastBetter = 0;
  // A larger board has more places to stall at, each settled on its own.
  const int area = std::max(144, (b.Rows - 1) * (b.Cols - 1));
  const int moves = kEasyMoves * area / 144, stall = kEasyStall * area / 144;
  int cuts = kEasyCuts * area / 144;
  std::vector<Cell> spot;
  Refilled refilled;
  Changes unused;  // nothing reads which cells changed: Shortfall checks all
  for (; move < moves && spare > 0 && move - lastBetter < stall; ++move) {
    if ((move & 63) == 0 && s.Cancel()) return false;
    // Half stalled: a cell of the stubborn spot turns black instead, where
    // it can, which splits the runs its near solutions live in.
    const Cell at = open[static_cast<size_t>(s.Rand.Below(static_cast<int>(open.size())))];
    if (move - lastBetter >= stall / 2 && cuts > 0 && CanBlacken(b, at.Row, at.Col)) {
      --cuts;
      if (!Blacken(b, at, unused, label, queue)) return false;
      easy.Index(b);
      spare = easy.Shortfall(b);
      open = easy.Open();
      lastBetter = move;
      continue;
    }
    spot.assign(1, at);
    // The whole run leans one way: a run across two patches of either
    // lean would get a middling sum.
    s.Leaning.All = s.Rand.Below(2);
    const bool done = Refill(b, spot, kStrongest, s, refilled);
    s.Leaning.All = -1;
    if (!done) continue;
    const int next = easy.Shortfall(b);
    if (next <= spare) {
      if (next < spare) lastBetter = move;
      spare = next;
      open = easy.Open();
      continue;
    }
    // Worse: the old digits go back, and with them the open cells.
    refilled.Undo(b);
  }
  DeriveSums(b);
  return spare == 0;
}

}  // namespace generate
