// Fuzz target: the exact solver and the logic solver on small boards laid
// out from the input. A plain backtracking search, which knows nothing of
// region or block sums, is the reference: where it finishes, the exact
// solver must count the same solutions (so a board refused by its sums has
// none), and so must its SAT member alone and a search that learns nogoods
// from its first restart, and no logic step may place a digit other than a
// solution's or remove one that a solution uses. Kept digits of a solution
// narrow the exact solver's count to the solutions that share them.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "logic/logic_solver.h"
#include "model/board.h"
#include "solver/solver.h"

using namespace model;
using namespace solver;
using namespace logic;

namespace {

// Up to 7 x 7 inside: the reference search settles nearly all of them, and
// the logic solver's trials stay quick. An open board of long runs with
// many solutions costs the exact solver over 100 microseconds a node under
// the sanitizers, hence its small limit.
constexpr int kMaxInside = 7;
constexpr uint64_t kExactNodes = 3000;
constexpr uint64_t kReferenceNodes = 50000;
constexpr int kTrials = 20;

struct RefRun {
  int sum;
  std::vector<int> cells;
};

// The white cells in row-major order and the runs over them, as the clues
// lie on board (every clue cell heads the white cells after it).
struct RefBoard {
  std::vector<int> row, col;
  std::vector<int> run[2];  // per cell, across and down; -1 for none
  std::vector<RefRun> runs;
};

RefBoard Reference(const Board& b) {
  RefBoard ref;
  int at[kGridSize][kGridSize];
  for (int r = 0; r <= b.Rows + 1; ++r) {
    for (int c = 0; c <= b.Cols + 1; ++c) {
      const bool white =
          r >= 1 && r <= b.Rows && c >= 1 && c <= b.Cols && b.Cells[r][c].Kind == ckWhite;
      at[r][c] = white ? static_cast<int>(ref.row.size()) : -1;
      if (white) ref.row.push_back(r), ref.col.push_back(c);
    }
  }
  for (int d = 0; d < 2; ++d) ref.run[d].assign(ref.row.size(), -1);
  for (int r = 1; r <= b.Rows; ++r) {
    for (int c = 1; c <= b.Cols; ++c) {
      const TCell& cell = b.Cells[r][c];
      if (cell.Kind != ckBlack) continue;
      for (int d = 0; d < 2; ++d) {
        const int sum = d == 0 ? cell.AcrossSum : cell.DownSum;
        if (sum == 0) continue;
        RefRun run{sum, {}};
        for (int rr = r + d, cc = c + 1 - d; at[rr][cc] >= 0; rr += d, cc += 1 - d) {
          run.cells.push_back(at[rr][cc]);
          ref.run[d][static_cast<size_t>(at[rr][cc])] = static_cast<int>(ref.runs.size());
        }
        ref.runs.push_back(run);
      }
    }
  }
  return ref;
}

// Counts solutions up to two by trying digits cell by cell; false when the
// node limit ran out first. Runs are checked for repeats, for the least and
// most their open cells can still add, and for their sum once full.
class ReferenceSearch {
 public:
  explicit ReferenceSearch(const RefBoard& ref) : ref_(ref), digit_(ref.row.size(), 0) {}

  bool Count() {
    found_ = 0;
    nodes_ = 0;
    return Place(0);
  }
  int found() const { return found_; }
  const std::vector<int>& first() const { return first_; }
  const std::vector<int>& second() const { return second_; }

 private:
  bool Fits(const RefRun& run) const {
    int total = 0, open = 0;
    uint16_t used = 0;
    for (int cell : run.cells) {
      const int d = digit_[static_cast<size_t>(cell)];
      if (d == 0) {
        ++open;
        continue;
      }
      if (used & (1u << d)) return false;
      used = static_cast<uint16_t>(used | (1u << d));
      total += d;
    }
    // The open cells take distinct digits: at least 1 + 2 + ..., at most 9 + 8 + ...
    const int low = open * (open + 1) / 2, high = open * (19 - open) / 2;
    return total + low <= run.sum && total + high >= run.sum;
  }

  bool Place(size_t cell) {
    if (found_ >= 2) return true;
    if (cell == digit_.size()) {
      (found_++ == 0 ? first_ : second_) = digit_;
      return true;
    }
    for (int d = 1; d <= 9; ++d) {
      if (++nodes_ > kReferenceNodes) return false;
      digit_[cell] = d;
      bool ok = true;
      for (int dir = 0; dir < 2 && ok; ++dir) {
        const int run = ref_.run[dir][cell];
        if (run >= 0) ok = Fits(ref_.runs[static_cast<size_t>(run)]);
      }
      if (ok && !Place(cell + 1)) return false;
      if (found_ >= 2) break;
    }
    digit_[cell] = 0;
    return true;
  }

  const RefBoard& ref_;
  std::vector<int> digit_, first_, second_;
  int found_ = 0;
  uint64_t nodes_ = 0;
};

// Lays out the board: two bytes for the size inside, one byte per inside
// cell (a quarter black; a white cell's byte gives it a digit), clues that
// add up the digits of their runs, then pairs of bytes that change the sum
// of one clue (typos, sums off by one, clues beyond any solution).
void LayOut(const uint8_t* data, size_t size, Board& b) {
  for (int r = 0; r < kMaxInside + 3; ++r) std::memset(b.Cells[r], 0, sizeof b.Cells[r]);
  b.Rows = static_cast<uint8_t>(2 + data[0] % kMaxInside);
  b.Cols = static_cast<uint8_t>(2 + data[1] % kMaxInside);
  size_t at = 2;
  uint8_t digit[kMaxInside + 3][kMaxInside + 3] = {};
  for (int r = 1; r <= b.Rows; ++r) {
    for (int c = 1; c <= b.Cols; ++c) {
      b.Cells[r][c].Kind = ckBlack;
      if (r == 1 || c == 1) continue;
      const uint8_t v = at < size ? data[at++] : 0xFF;
      if (v < 64) continue;
      b.Cells[r][c].Kind = ckWhite;
      digit[r][c] = static_cast<uint8_t>(1 + v % 9);
    }
  }
  std::vector<uint8_t*> clues;
  for (int r = 1; r <= b.Rows; ++r) {
    for (int c = 1; c <= b.Cols; ++c) {
      TCell& cell = b.Cells[r][c];
      if (cell.Kind != ckBlack) continue;
      for (int d = 0; d < 2; ++d) {
        int sum = 0;
        for (int rr = r + d, cc = c + 1 - d;
             rr <= b.Rows && cc <= b.Cols && b.Cells[rr][cc].Kind == ckWhite;
             rr += d, cc += 1 - d) {
          sum += digit[rr][cc];
        }
        if (sum == 0) continue;
        uint8_t& clue = d == 0 ? cell.AcrossSum : cell.DownSum;
        clue = static_cast<uint8_t>(std::min(sum, kMaxSum));
        clues.push_back(&clue);
      }
    }
  }
  for (; at + 1 < size && !clues.empty(); at += 2) {
    uint8_t& clue = *clues[data[at] % clues.size()];
    // -4 to +3 mostly, now and then any sum from 1 to 45.
    const int delta = (data[at + 1] & 7) - 4;
    const int sum = data[at + 1] >= 0xF0 ? 1 + data[at + 1] % kMaxSum : clue + delta;
    clue = static_cast<uint8_t>(std::clamp(sum, 1, kMaxSum));
  }
}

bool RefusedBySums(const SolveResult& r) {
  for (const Finding& f : r.Findings) {
    if (f.Kind == FindingKind::SumTotalsDiffer || f.Kind == FindingKind::BlockSumsDiffer) {
      return true;
    }
  }
  return false;
}

// Every solution listed keeps each step's placed digit and none of its
// removed ones.
void CheckSteps(const LogicResult& logic, const RefBoard& ref,
                const std::vector<const std::vector<int>*>& solutions) {
  for (const Step& s : logic.Steps) {
    size_t cell = 0;
    while (cell < ref.row.size() && (ref.row[cell] != s.Row || ref.col[cell] != s.Col)) ++cell;
    FUZZ_CHECK(cell < ref.row.size(), "a step names a cell that is not white");
    for (const std::vector<int>* solution : solutions) {
      const int d = (*solution)[cell];
      if (s.Placed != 0 && s.Placed != d) {
        std::fprintf(stderr, "%s places %d at %d,%d; a solution has %d\n", EnglishName(s.Tech),
                     s.Placed, s.Row, s.Col, d);
      }
      FUZZ_CHECK(s.Placed == 0 || s.Placed == d, "a logic step places another digit");
      if (s.Removed & (1u << d)) {
        std::fprintf(stderr, "%s removes %d at %d,%d\n", EnglishName(s.Tech), d, s.Row, s.Col);
      }
      FUZZ_CHECK(!(s.Removed & (1u << d)), "a logic step removes a solution's digit");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static const std::unique_ptr<Board> board = std::make_unique<Board>();
  static Solver exact;
  static Solver sat;
  // Learns from its first restart and asks cell by cell early, which the
  // default solver does only on large boards.
  static Solver learner;
  static LogicSolver logic;
  sat.SetSearchMode(SearchMode::SatOnly);
  learner.LearnNogoodsAfter(0);
  learner.AskCellwiseAfter(200);
  // Boards with many solutions would spend nearly all the run in trials.
  logic.LimitTrials(kTrials);
  Board& b = *board;
  LayOut(data, size, b);

  const SolveResult got = exact.Solve(b, kExactNodes);
  const LogicResult steps = logic.Solve(b, false);
  if (RefusedBySums(got)) {
    FUZZ_CHECK(got.Count == SolutionCount::None && got.Nodes == 0,
               "a board refused by its sums was searched");
  }

  const RefBoard ref = Reference(b);
  ReferenceSearch search(ref);
  if (!search.Count()) return 0;  // beyond the reference: nothing to compare with
  const int found = search.found();
  const SolveResult bySat = sat.Solve(b);
  FUZZ_CHECK(static_cast<int>(bySat.Count) == std::min(found, 2),
             "the SAT member counts other solutions than the reference");
  if (found == 1) {
    for (size_t cell = 0; cell < ref.row.size(); ++cell) {
      FUZZ_CHECK(bySat.Digits[ref.row[cell]][ref.col[cell]] == search.first()[cell],
                 "the SAT member's solution differs from the reference's");
    }
  }
  const SolveResult learnt = learner.Solve(b, kExactNodes);
  if (learnt.Count != SolutionCount::Unknown) {
    FUZZ_CHECK(static_cast<int>(learnt.Count) == std::min(found, 2),
               "the search that learns nogoods counts other solutions than the reference");
  }
  if (found == 1 && learnt.Count == SolutionCount::One) {
    for (size_t cell = 0; cell < ref.row.size(); ++cell) {
      FUZZ_CHECK(learnt.Digits[ref.row[cell]][ref.col[cell]] == search.first()[cell],
                 "the search that learns nogoods finds another solution than the reference");
    }
  }
  if (found == 0) {
    FUZZ_CHECK(got.Count == SolutionCount::None || got.Count == SolutionCount::Unknown,
               "the exact solver finds a solution where there is none");
    FUZZ_CHECK(steps.Outcome != LogicOutcome::Solved,
               "the logic solver solves a board without solution");
    return 0;
  }
  FUZZ_CHECK(!RefusedBySums(got), "the sums refuse a board that has a solution");
  FUZZ_CHECK(got.Count != SolutionCount::None,
             "the exact solver finds no solution where there is one");
  FUZZ_CHECK(steps.Outcome != LogicOutcome::Contradiction && steps.Outcome != LogicOutcome::Faulty,
             "the logic solver refuses a board that has a solution");
  if (got.Count == SolutionCount::One) {
    FUZZ_CHECK(found == 1, "the exact solver finds one solution of several");
    for (size_t cell = 0; cell < ref.row.size(); ++cell) {
      FUZZ_CHECK(got.Digits[ref.row[cell]][ref.col[cell]] == search.first()[cell],
                 "the exact solver's solution differs from the reference's");
    }
  } else if (got.Count == SolutionCount::Several) {
    FUZZ_CHECK(found == 2, "the exact solver finds two solutions where there is one");
    FUZZ_CHECK(!got.Differences.empty(), "two solutions without a difference");
  }
  std::vector<const std::vector<int>*> solutions{&search.first()};
  if (found == 2) {
    solutions.push_back(&search.second());
    FUZZ_CHECK(steps.Outcome != LogicOutcome::Solved,
               "the logic solver solves a board with two solutions");
  }
  CheckSteps(steps, ref, solutions);
  if (steps.Outcome == LogicOutcome::Solved) {
    for (size_t cell = 0; cell < ref.row.size(); ++cell) {
      FUZZ_CHECK(steps.Digits[ref.row[cell]][ref.col[cell]] == search.first()[cell],
                 "the logic solver's digits differ from the solution");
    }
  }

  // Half the cells, a checkerboard, kept at the first solution's digits:
  // that solution still fits, and when the rest has one answer it is that
  // solution, so a second one must differ in a kept cell.
  bool secondKept = found == 2;
  for (size_t cell = 0; cell < ref.row.size(); ++cell) {
    const bool keep = (ref.row[cell] + ref.col[cell]) % 2 == 0;
    const int digit = search.first()[cell];
    b.Cells[ref.row[cell]][ref.col[cell]].Digit = static_cast<uint8_t>(keep ? digit : 0);
    if (keep && found == 2 && search.second()[cell] != digit) secondKept = false;
  }
  const SolveResult kept = exact.SolveKeeping(b, kExactNodes);
  if (kept.Count != SolutionCount::Unknown) {
    FUZZ_CHECK(sat.SolveKeeping(b).Count == kept.Count,
               "the SAT member counts the solutions that keep the digits otherwise");
  }
  FUZZ_CHECK(kept.Count != SolutionCount::None, "keeping a solution's digits leaves none");
  if (kept.Count == SolutionCount::One) {
    FUZZ_CHECK(!secondKept, "keeping digits two solutions share leaves one");
    for (size_t cell = 0; cell < ref.row.size(); ++cell) {
      FUZZ_CHECK(kept.Digits[ref.row[cell]][ref.col[cell]] == search.first()[cell],
                 "the one solution that keeps the digits is another");
    }
  }
  return 0;
}
