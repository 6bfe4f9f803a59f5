// The repairs to one solution: a budget of rounds of whole-board solves,
// and on a large board the windows that settle most ambiguities first.
#include "generate/unique.h"

#include <algorithm>

#include "logic/logic_solver.h"
#include "solver/solver.h"

using namespace model;
using namespace solver;
using namespace logic;

namespace generate {

namespace {

// The exact solver gives up after this many digits tried per 12 x 12
// cells, at most kMaxNodeLimit; a board that needs more is far from unique,
// and a repair where the techniques stop costs less than a longer search.
constexpr uint64_t kNodeLimit = 2000;
constexpr uint64_t kMaxNodeLimit = 10000;
// Each round changes a few digits and solves the whole board again; the
// repairs wander before they settle, and a candidate that has not settled
// by then is laid out afresh. A larger board has more places to settle, so
// the rounds grow with its area: this many per 12 x 12 cells.
constexpr int kUniqueRounds = 300;
// A board wider or taller than one window is first made unique window by
// window: each window's cells open and the rest kept, which the exact
// solver settles in a small search, while a solve of a whole large board
// either runs out of nodes or shows one ambiguity among dozens. (Windows
// of 8 on 13 x 13 boards made the puzzles of grade 3 four times slower.)
constexpr int kWindow = 12;     // inner cells per side of a window
constexpr int kWindowStep = 6;  // windows overlap by half, so an ambiguity
                                // up to this wide lies whole in one of them
constexpr uint64_t kWindowNodeLimit = 20000;
// Solves per window before the board is laid out afresh.
constexpr int kWindowRounds = 40;

}  // namespace

UniqueMaker::UniqueMaker(Solver& exact, LogicSolver& logic, Board& crop, uint64_t nodeLimit)
    : exact_(exact), logic_(logic), crop_(crop), nodeLimit_(nodeLimit) {}

bool UniqueMaker::Windowed(const Board& b) const {
  return b.Rows - 1 > kWindow || b.Cols - 1 > kWindow;
}

// The windows of a large board: kWindow cells a side, kWindowStep apart,
// the last ones of a row or column against the board's edge.
void UniqueMaker::PlanWindows(const Board& b) {
  const auto starts = [](int last) {
    std::vector<int> at;
    for (int s = 2;; s += kWindowStep) {
      at.push_back(s);
      if (s + kWindow - 1 >= last) break;
    }
    return at;
  };
  windows_.clear();
  for (const int r : starts(b.Rows)) {
    for (const int c : starts(b.Cols)) {
      windows_.push_back(Window{r, std::min<int>(r + kWindow - 1, b.Rows), c,
                                std::min<int>(c + kWindow - 1, b.Cols)});
    }
  }
  dirty_.assign(windows_.size(), false);
}

// Only the windows holding a changed cell are looked at again. A window
// next to one may lose its uniqueness through a run's new sum too, but
// marking those as well cost more than the few ambiguities they hold,
// which the solve of the whole board finds anyway.
void UniqueMaker::MarkWindows(const Window& box) {
  for (size_t i = 0; i < windows_.size(); ++i) {
    const Window& w = windows_[i];
    if (w.Row0 <= box.Row1 && box.Row0 <= w.Row1 && w.Col0 <= box.Col1 && box.Col0 <= w.Col1)
      dirty_[i] = true;
  }
}

// Lists in found_ where a window's solution differs from the filling:
// the first solution's cells, or when that is the filling, the second's.
void UniqueMaker::FoundInWindow(const Board& b, const Window& w, const CropShift& at,
                                const SolveResult& result) {
  found_.clear();
  for (int r = w.Row0; r <= w.Row1; ++r) {
    for (int c = w.Col0; c <= w.Col1; ++c) {
      const uint8_t mine = b.Cells[r][c].Digit;
      const uint8_t theirs = result.Digits[r - at.RowShift][c - at.ColShift];
      if (IsWhite(b, r, c) && theirs != mine) {
        found_.push_back(
            CellDifference{static_cast<uint8_t>(r), static_cast<uint8_t>(c), mine, theirs});
      }
    }
  }
  if (!found_.empty()) return;
  for (const CellDifference& d : result.Differences) {
    found_.push_back(CellDifference{static_cast<uint8_t>(d.Row + at.RowShift),
                                    static_cast<uint8_t>(d.Col + at.ColShift), d.First, d.Second});
  }
}

// Makes each window that meets box unique with the rest of the board
// kept, and again each window a repair reaches, until every window is.
// A window's second solution is a second solution of the whole board,
// found in a search over its cells alone. False when the windows have
// not settled within their rounds, the board lost its shape or the run
// was cancelled.
bool UniqueMaker::SettleWindows(Board& b, Window box, Stream& s) {
  if (windows_.empty()) PlanWindows(b);
  MarkWindows(box);
  long budget = static_cast<long>(kWindowRounds * windows_.size());
  for (bool again = true; again;) {
    again = false;
    for (size_t i = 0; i < windows_.size(); ++i) {
      if (!dirty_[i]) continue;
      again = true;
      dirty_[i] = false;
      if (s.Cancel() || --budget < 0) return false;
      const Window& w = windows_[i];
      const CropShift at = CropAround(b, w, crop_);
      const SolveResult result = exact_.SolveKeeping(crop_, kWindowNodeLimit);
      if (result.Count == SolutionCount::One) continue;
      Changes changes;
      if (result.Count == SolutionCount::Several) {
        FoundInWindow(b, w, at, result);
      } else {
        // Out of nodes: too open to search, so the whole window is
        // repaired as one ambiguity. (None is not reached: the filling
        // meets the clues.)
        found_.clear();
        for (int r = w.Row0; r <= w.Row1; ++r) {
          for (int c = w.Col0; c <= w.Col1; ++c) {
            if (IsWhite(b, r, c)) {
              found_.push_back(
                  CellDifference{static_cast<uint8_t>(r), static_cast<uint8_t>(c), 0, 0});
            }
          }
        }
      }
      if (found_.empty() || !repairer_.RepairGroups(b, found_, s, changes)) return false;
      if (changes.Any()) {
        // The rectangles' new digits widen the box before the windows in
        // it are marked.
        const Window& c = changes.Box;
        rectangles_.Break(b, c.Row0 - kMaxRunLength, c.Row1, c.Col0 - kMaxRunLength, c.Col1, s,
                          changes);
        MarkWindows(changes.Box);
      }
      dirty_[i] = true;  // until it is unique itself
    }
  }
  return true;
}

// Lists in spots the cells the techniques short of the trial leave open;
// false when they solve the board, which makes it unique. (A board the
// search gave up on has too many open cells for a trial to pay.)
bool UniqueMaker::LeftOpen(const Board& b, std::vector<Cell>& spots) {
  // The limit is put back however the solve ends: the same logic solver
  // grades every later puzzle of this Generator.
  struct TrialsOff {
    LogicSolver& logic;
    explicit TrialsOff(LogicSolver& l) : logic(l) { logic.LimitTrials(0); }
    ~TrialsOff() { logic.LimitTrials(kDefaultTrials); }
  } off(logic_);
  const LogicResult result = logic_.Solve(b, false);
  spots.clear();
  if (result.Outcome == LogicOutcome::Solved) return false;
  for (int r = 2; r <= b.Rows; ++r) {
    for (int c = 2; c <= b.Cols; ++c) {
      if (IsWhite(b, r, c) && result.Digits[r][c] == 0) {
        spots.push_back(Cell{static_cast<uint8_t>(r), static_cast<uint8_t>(c)});
      }
    }
  }
  return true;
}

bool UniqueMaker::MakeUnique(Board& b, int r0, int r1, int c0, int c1, Stream& s) {
  const int rounds = std::max(kUniqueRounds, kUniqueRounds * (b.Rows - 1) * (b.Cols - 1) / 144);
  // Fresh fillings of large boards leave the search more to do before
  // two solutions turn up: the limit grows with the area.
  const uint64_t scale = static_cast<uint64_t>(rounds / kUniqueRounds);
  const uint64_t nodeLimit =
      nodeLimit_ != 0 ? nodeLimit_ : std::min<uint64_t>(kNodeLimit * scale, kMaxNodeLimit);
  // What these rectangles change is checked by the windows' box and the
  // solves that follow.
  Changes unused;
  rectangles_.Break(b, r0, r1, c0, c1, s, unused);
  const bool windowed = Windowed(b);
  if (windowed && !SettleWindows(b, Window{r0, r1, c0, c1}, s)) return false;
  for (int round = 0; round < rounds; ++round) {
    if (s.Cancel()) return false;
    DeriveSums(b);
    const SolveResult result = exact_.Solve(b, nodeLimit);
    if (result.Count == SolutionCount::One) return true;
    Changes changes;
    if (result.Count == SolutionCount::Unknown) {
      // Too many near solutions for the search, and no two of them to
      // compare: the cells the techniques leave open say where they are,
      // and are repaired as an ambiguity's cells would be.
      if (!LeftOpen(b, open_)) return true;
      if (open_.empty()) return false;
      found_.clear();
      for (const Cell x : open_) found_.push_back(CellDifference{x.Row, x.Col, 0, 0});
      // On a large board they lie in many places apart.
      if (!(windowed ? repairer_.RepairGroups(b, found_, s, changes)
                     : repairer_.Repair(b, found_, s, changes))) {
        return false;
      }
    } else {
      if (result.Count != SolutionCount::Several || result.Differences.empty()) return false;
      if (!repairer_.RepairEach(b, result, s, changes)) return false;
      rectangles_.Break(b, 2, b.Rows, 2, b.Cols, s, changes);
    }
    if (windowed && changes.Any() && !SettleWindows(b, changes.Box, s)) return false;
  }
  return false;
}

bool UniqueMaker::Ease(Board& b, const std::vector<Cell>& spots, Stream& s) {
  std::vector<CellDifference> found;
  for (const Cell x : spots) found.push_back(CellDifference{x.Row, x.Col, 0, 0});
  Changes changes;
  if (found.empty() || !repairer_.RepairGroups(b, found, s, changes)) return false;
  if (!changes.Any()) return true;
  const Window& c = changes.Box;
  return MakeUnique(b, c.Row0 - kMaxRunLength, c.Row1, c.Col0 - kMaxRunLength, c.Col1, s);
}

}  // namespace generate
