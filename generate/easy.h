// The easiest grade's test on a filling: how far the runs' combinations and
// the crossings alone get with its sums as clues, quick enough to ask after
// every change of a few digits; and the repair that settles a filling by it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "generate/fill.h"
#include "generate/layout.h"
#include "model/board.h"
#include "solver/digit_sets.h"

namespace generate {

// The white cells and runs of one layout, numbered once, so that each check
// of a new filling only reads digits.
class EasyCheck {
 public:
  // Numbers b's white cells and runs.
  // Precondition: b.Rows, b.Cols at most 126 and every white cell is in an
  // across and a down run.
  void Index(const model::Board& b);

  // Takes the digits in b's white cells as the solution (each run's sum the
  // sum of its digits) and narrows every cell to the digits its two runs'
  // combinations allow, placing a cell left with one digit, until nothing
  // changes: the logic solver's two simplest techniques. Returns the
  // candidates left beyond one per cell: 0 when every digit is placed, which
  // makes the sums' solution unique and their grade the easiest.
  // Precondition: Index was called on b's layout and every white cell holds
  // a digit 1 to 9 that its runs do not repeat.
  int Shortfall(const model::Board& b);

  // The cells the last Shortfall left open, row by row.
  const std::vector<Cell>& Open() const { return open_; }

 private:
  // Marks the cell's one candidate as placed in both its runs, and queues
  // them to be looked at again.
  void Place(size_t cell);

  struct Line {
    int First;  // into runCells_
    int Length;
  };
  std::vector<Cell> cells_;
  std::vector<int> cellRuns_;  // across and down run of each cell
  std::vector<Line> runs_;
  std::vector<int> runCells_;
  std::vector<int> at_;  // cell number by row * kGridSize + column
  // Working state of Shortfall, kept between calls to save allocations.
  std::vector<uint16_t> cand_, placedIn_;
  std::vector<uint8_t> digit_, placed_, queued_;
  std::vector<solver::DigitCombos> combos_;
  std::vector<int> queue_;
  std::vector<Cell> open_;
};

// The easiest grade's own repair: refills runs through the cells the runs'
// combinations and the crossings leave open, keeping each refill that
// leaves no more candidates than before, until they place every digit.
// That makes the solution unique too, without an exact solve; the sums are
// derived at the end. False when the moves run out or the run was
// cancelled. easy, label and queue are working memory.
// Precondition: b's white cells hold digits that repeat in no run.
bool SettleEasy(model::Board& b, EasyCheck& easy, Stream& s, std::vector<int>& label,
                std::vector<Cell>& queue);

}  // namespace generate
