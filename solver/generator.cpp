// The generator: a symmetric layout, a lean filling, repairs until the
// solution is unique, then tries toward the asked grade.
#include "solver/generator.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/errors.h"
#include "model/moves.h"
#include "solver/digit_sets.h"
#include "solver/generator_easy.h"
#include "solver/generator_layout.h"
#include "solver/generator_window.h"
#include "solver/logic_solver.h"
#include "solver/solver.h"

using namespace model;

namespace solver {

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
// Every other repair turns a cell black where it can, rather than changing
// digits: it cuts the runs a stubborn ambiguity lives in.
constexpr int kBlackenEvery = 2;
// A repair refills the runs through one cell of an ambiguity per this many
// of its cells: a wide one takes many repairs, and each solve of the whole
// board that shows it costs more than the refills.
constexpr size_t kCellsPerRefill = 8;
// Scans for swappable rectangles after a change: each repair may make a
// new one, and a few scans settle nearly all.
constexpr int kRectanglePasses = 8;
// Rounds toward the asked grade on one unique candidate before the next
// is laid out. The easiest grade on a full-size board is seldom there at
// the first try: easing some steps leaves or makes others, and another
// round costs less than a new layout's repairs (with 16, 13 x 13 puzzles
// of grade 1 took about twice as long on half the seeds tried).
constexpr int kGradeTweaks = 64;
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
// The largest inner area (rows times columns) the easiest grade's own
// repair takes on: at 21 x 21 it was three times quicker than the other
// way; at 31 x 31 it met the grade on every seed tried in 1 to 6 s, where
// the other way met none of seeds 100 to 103 within its candidates.
constexpr int kEasyMaxArea = 30 * 30;
// Past this inner area grade 2 is seldom reached (see GradeWithinReach).
constexpr int kSecondGradeMaxArea = 43 * 43;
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
constexpr int kStrongest = 4;  // the leanest filling
constexpr int kPatch = 5;      // cells per side of a patch leaning one way

// Which way each patch of the board leans, and how hard: a cell prefers
// small digits in a low patch and large ones in a high patch. Sums near the
// ends of their range have few digit sets, which is what makes a puzzle
// unique without guessing; a flat filling gives middling sums and many
// near solutions.
struct Lean {
  bool High[kGridSize / kPatch + 1][kGridSize / kPatch + 1] = {};
  int Strength = kStrongest;
};

// Weights of digits 1 to 9 by the strength of the lean toward small digits.
constexpr uint32_t kWeights[kStrongest + 1][10] = {
    {0, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {0, 9, 8, 7, 6, 5, 4, 3, 2, 1},
    {0, 81, 64, 49, 36, 25, 16, 9, 4, 1},
    {0, 729, 512, 343, 216, 125, 64, 27, 8, 1},
    {0, 6561, 4096, 2401, 1296, 625, 256, 81, 16, 1},
};

// The digits no other cell of the two runs through (r, c) holds.
uint16_t FreeDigits(const Board& b, int r, int c) {
  unsigned used = 1;  // bit 0 stands for an empty cell
  for (int k = c - 1; IsWhite(b, r, k); --k) used |= 1u << b.Cells[r][k].Digit;
  for (int k = c + 1; IsWhite(b, r, k); ++k) used |= 1u << b.Cells[r][k].Digit;
  for (int k = r - 1; IsWhite(b, k, c); --k) used |= 1u << b.Cells[k][c].Digit;
  for (int k = r + 1; IsWhite(b, k, c); ++k) used |= 1u << b.Cells[k][c].Digit;
  return static_cast<uint16_t>(kAllDigits & ~used);
}

int PickDigit(uint16_t digits, bool high, int strength, Random& random) {
  uint32_t total = 0;
  for (int d = 1; d <= 9; ++d) {
    if (digits & (1u << d)) total += kWeights[strength][high ? 10 - d : d];
  }
  uint32_t pick = static_cast<uint32_t>(random.Next() % total);
  for (int d = 1; d <= 9; ++d) {
    if (!(digits & (1u << d))) continue;
    const uint32_t w = kWeights[strength][high ? 10 - d : d];
    if (pick < w) return d;
    pick -= w;
  }
  return 0;  // not reached: pick < total
}

bool Cancelled(const std::atomic<bool>* cancel) {
  return cancel != nullptr && cancel->load(std::memory_order_relaxed);
}

// One generation: the options, the random stream and the buffers reused
// from candidate to candidate.
struct Run {
  Run(const GeneratorOptions& o, Solver& e, LogicSolver& l, Board& work, Board& cropped)
      : options(o), exact(e), logic(l), b(work), crop(cropped), random(o.Seed) {}

  const GeneratorOptions& options;
  Solver& exact;
  LogicSolver& logic;
  Board& b;
  Board& crop;  // a window's surroundings, see CropAround
  Random random;
  Lean lean;
  std::vector<Cell> cells, queue;
  std::vector<uint16_t> left;
  std::vector<uint8_t> saved;
  std::vector<int> label;
  std::vector<int> acrossHead, downHead;
  std::vector<uint16_t> acrossUsed, downUsed;
  std::vector<Cell> spots;  // where the next repair may go
  std::vector<CellDifference> found, part;
  std::vector<int> group, foundAt;
  std::vector<size_t> members;
  struct Loose {
    int Combos;
    size_t Index;
  };
  std::vector<Loose> order;
  EasyCheck easy;
  int leanAll = -1;  // 0 or 1: every cell Fill fills leans low or high
  std::vector<Cell> open;
  int mends = 0;
  bool cancelled = false;
  // The inner cells changed since the windows last looked, as a box; an
  // empty one has its ends the wrong way round.
  static constexpr Window kNoChange{kGridSize, 0, kGridSize, 0};
  Window changed = kNoChange;
  bool Changed() const { return changed.Row0 <= changed.Row1; }
  std::vector<Window> windows;
  std::vector<bool> dirty;

  // Only the windows holding a changed cell are looked at again. A window
  // next to one may lose its uniqueness through a run's new sum too, but
  // marking those as well cost more than the few ambiguities they hold,
  // which the solve of the whole board finds anyway.
  void Touch(int r, int c) {
    changed.Row0 = std::min(changed.Row0, r);
    changed.Row1 = std::max(changed.Row1, r);
    changed.Col0 = std::min(changed.Col0, c);
    changed.Col1 = std::max(changed.Col1, c);
  }

  bool CheckCancel() { return cancelled = cancelled || Cancelled(options.Cancel); }

  // Whether the easiest grade is asked for on a board small enough for its
  // own repair, which checks the whole board after every refill: its time
  // grows with the square of the area, so larger boards are left to the
  // windows and the easing of every hard step.
  bool SettlesEasy() const {
    return options.Grade == 1 && (options.Rows - 1) * (options.Cols - 1) <= kEasyMaxArea;
  }

  bool LayOut() {
    return LayOutBlackCells(b, options.Rows, options.Cols, AimFor(options.Grade, SettlesEasy()),
                            random, options.Cancel, label, queue);
  }

  // Fills the listed cells (row-major, empty) by depth-first search, each
  // cell trying its free digits in an order drawn by the lean. False when
  // the search runs out of steps or is cancelled.
  bool Fill(const std::vector<Cell>& todo, int strength) {
    const size_t n = todo.size();
    left.assign(n, 0);
    if (n == 0) return true;
    long steps = 64 + 16 * static_cast<long>(n);
    size_t i = 0;
    left[0] = FreeDigits(b, todo[0].Row, todo[0].Col);
    while (i < n) {
      if (--steps < 0 || ((steps & 1023) == 0 && CheckCancel())) return false;
      const Cell at = todo[i];
      if (left[i] == 0) {
        b.Cells[at.Row][at.Col].Digit = 0;
        if (i == 0) return false;
        --i;
        continue;
      }
      const bool high = leanAll >= 0 ? leanAll != 0 : lean.High[at.Row / kPatch][at.Col / kPatch];
      const int d = PickDigit(left[i], high, strength, random);
      left[i] = static_cast<uint16_t>(left[i] & ~(1u << d));
      b.Cells[at.Row][at.Col].Digit = static_cast<uint8_t>(d);
      if (++i < n) left[i] = FreeDigits(b, todo[i].Row, todo[i].Col);
    }
    return true;
  }

  void DeriveSums() {
    for (int r = 1; r <= b.Rows; ++r) {
      for (int c = 1; c <= b.Cols; ++c) {
        TCell& cell = b.Cells[r][c];
        if (cell.Kind != ckBlack) continue;
        int across = 0, down = 0;
        for (int k = c + 1; IsWhite(b, r, k); ++k) across += b.Cells[r][k].Digit;
        for (int k = r + 1; IsWhite(b, k, c); ++k) down += b.Cells[k][c].Digit;
        cell.AcrossSum = static_cast<uint8_t>(across);
        cell.DownSum = static_cast<uint8_t>(down);
      }
    }
  }

  // Empties the across or the down run through each listed cell and fills
  // them again with the given lean.
  bool Refill(const std::vector<Cell>& around, int strength) {
    cells.clear();
    saved.clear();
    for (const Cell at : around) {
      if (!IsWhite(b, at.Row, at.Col)) continue;
      const bool across = random.Below(2) == 0;
      const int dr = across ? 0 : 1, dc = across ? 1 : 0;
      int r = at.Row, c = at.Col;
      while (IsWhite(b, r - dr, c - dc)) r -= dr, c -= dc;
      for (; IsWhite(b, r, c); r += dr, c += dc) {
        if (b.Cells[r][c].Digit == 0) continue;
        saved.push_back(b.Cells[r][c].Digit);
        b.Cells[r][c].Digit = 0;
        cells.push_back(Cell{static_cast<uint8_t>(r), static_cast<uint8_t>(c)});
      }
    }
    std::vector<Cell> todo = cells;
    std::sort(todo.begin(), todo.end(),
              [](Cell x, Cell y) { return x.Row != y.Row ? x.Row < y.Row : x.Col < y.Col; });
    if (Fill(todo, strength)) {
      for (const Cell x : todo) Touch(x.Row, x.Col);
      return true;
    }
    // Boxed in by the digits around: the old ones stay.
    for (size_t k = 0; k < cells.size(); ++k) b.Cells[cells[k].Row][cells[k].Col].Digit = saved[k];
    return false;
  }

  bool FillAll() {
    cells.clear();
    for (int r = 2; r <= b.Rows; ++r) {
      for (int c = 2; c <= b.Cols; ++c) {
        if (IsWhite(b, r, c))
          cells.push_back(Cell{static_cast<uint8_t>(r), static_cast<uint8_t>(c)});
      }
    }
    const std::vector<Cell> todo = cells;
    return Fill(todo, lean.Strength);
  }

  // Turns at black with its mirror, which only shortens runs, so the
  // digits left still repeat nowhere. False when the white cells fell
  // apart in a way no blackening mends.
  bool Blacken(Cell at) {
    const Cell mirror = MirrorOf(b, at.Row, at.Col);
    Touch(at.Row, at.Col);
    Touch(mirror.Row, mirror.Col);
    SetBlack(b, at.Row, at.Col);
    while (CloseSingles(b)) {
    }
    return KeepLargestGroup(b, label, queue);
  }

  // One repair where two solutions differ. The cell whose runs' sums allow
  // the most digit sets is where the freedom lives: a run through it is
  // filled anew with the leanest digits, whose sums have the fewest sets
  // (pushing single digits about only moves the ambiguity along). Every
  // other repair a cell that can turns black instead, which cuts the runs
  // apart. False when the board lost its shape or the run was cancelled.
  bool Repair(const std::vector<CellDifference>& differences) {
    const CellDifference& pick = differences[random.Below(static_cast<int>(differences.size()))];
    if (++mends % kBlackenEvery == 0 && CanBlacken(b, pick.Row, pick.Col)) {
      return Blacken(Cell{pick.Row, pick.Col});
    }
    // A wide ambiguity has room for several: the loosest cells of it, one
    // per kCellsPerRefill of its cells.
    const size_t refills = 1 + differences.size() / kCellsPerRefill;
    order.clear();
    for (size_t i = 0; i < differences.size(); ++i) {
      order.push_back(Loose{Combos(differences[i].Row, differences[i].Col), i});
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const Loose& x, const Loose& y) { return x.Combos > y.Combos; });
    bool any = false;
    for (size_t k = 0; k < refills && k < order.size(); ++k) {
      if (CheckCancel()) return false;
      const CellDifference& d = differences[order[k].Index];
      if (!IsWhite(b, d.Row, d.Col)) continue;  // blackened by an earlier repair
      spots.assign(1, Cell{d.Row, d.Col});
      any = Refill(spots, kStrongest) || any;
    }
    return any || !cancelled;
  }

  // The digit sets the two runs through (r, c) allow together: how loosely
  // their sums pin the cell.
  int Combos(int r, int c) const {
    int across = 0, down = 0, sumA = 0, sumD = 0;
    int k = c;
    while (IsWhite(b, r, k - 1)) --k;
    for (; IsWhite(b, r, k); ++k) ++across, sumA += b.Cells[r][k].Digit;
    k = r;
    while (IsWhite(b, k - 1, c)) --k;
    for (; IsWhite(b, k, c); ++k) ++down, sumD += b.Cells[k][c].Digit;
    const DigitCombos x = CombosOf(across, sumA), y = CombosOf(down, sumD);
    return static_cast<int>((x.end - x.begin) * (y.end - y.begin));
  }

  // Sorts the cells in found (row-major) into groups that share no run:
  // group[k] is the group of found[k]. Returns how many there are.
  int GroupByRuns() {
    // Breadth-first from each ungrouped cell along the runs through it.
    const size_t n = found.size();
    foundAt.assign(kGridSize * kGridSize, -1);
    for (size_t k = 0; k < n; ++k)
      foundAt[found[k].Row * kGridSize + found[k].Col] = static_cast<int>(k);
    group.assign(n, -1);
    int groups = 0;
    for (size_t first = 0; first < n; ++first) {
      if (group[first] >= 0) continue;
      group[first] = groups;
      members.clear();
      members.push_back(first);
      for (size_t k = 0; k < members.size(); ++k) {
        const CellDifference& x = found[members[k]];
        for (int across = 0; across < 2; ++across) {
          const int dr = across ? 0 : 1, dc = across ? 1 : 0;
          int r = x.Row, c = x.Col;
          while (IsWhite(b, r - dr, c - dc)) r -= dr, c -= dc;
          for (; IsWhite(b, r, c); r += dr, c += dc) {
            const int j = foundAt[r * kGridSize + c];
            if (j < 0 || group[j] >= 0) continue;
            group[j] = groups;
            members.push_back(static_cast<size_t>(j));
          }
        }
      }
      ++groups;
    }
    return groups;
  }

  // Where the first solution found differs from the filling, the cells
  // fall into groups that share no run; each group alone turned to the
  // solution's digits is a solution too, so each is an ambiguity of its
  // own, and each is repaired from this one solve. When the first solution
  // is the filling, the second one's differences are the one group. False
  // as Repair.
  bool RepairEach(const SolveResult& result) {
    found.clear();
    for (int r = 2; r <= b.Rows; ++r) {
      for (int c = 2; c <= b.Cols; ++c) {
        const uint8_t mine = b.Cells[r][c].Digit;
        if (IsWhite(b, r, c) && result.Digits[r][c] != mine) {
          found.push_back(CellDifference{static_cast<uint8_t>(r), static_cast<uint8_t>(c), mine,
                                         result.Digits[r][c]});
        }
      }
    }
    if (found.empty()) return Repair(result.Differences);
    return RepairFound();
  }

  // Repairs each group of the cells in found that share no run with the
  // rest. False as Repair.
  bool RepairFound() {
    const int groups = GroupByRuns();
    const size_t n = found.size();
    for (int g = 0; g < groups; ++g) {
      part.clear();
      bool white = true;
      for (size_t k = 0; k < n; ++k) {
        if (group[k] != g) continue;
        part.push_back(found[k]);
        white = white && IsWhite(b, found[k].Row, found[k].Col);
      }
      // An earlier repair may have blackened a cell of this group.
      if (white && !Repair(part)) return false;
    }
    return true;
  }

  // Lists in spots the cells the techniques short of the trial leave
  // open; false when they solve the board, which makes it unique. (A board
  // the search gave up on has too many open cells for a trial to pay.)
  bool LeftOpen() {
    // The limit is put back however the solve ends: the same logic solver
    // grades every later puzzle of this Generator.
    struct TrialsOff {
      LogicSolver& logic;
      explicit TrialsOff(LogicSolver& l) : logic(l) { logic.LimitTrials(0); }
      ~TrialsOff() { logic.LimitTrials(kDefaultTrials); }
    } off(logic);
    const LogicResult result = logic.Solve(b, false);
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

  // Notes for each white cell the first cells of its runs, and for each run
  // (by its first cell) the digits it holds.
  void IndexRuns() {
    const size_t n = kGridSize * kGridSize;
    acrossHead.assign(n, -1);
    downHead.assign(n, -1);
    acrossUsed.assign(n, 0);
    downUsed.assign(n, 0);
    for (int r = 2; r <= b.Rows; ++r) {
      for (int c = 2; c <= b.Cols; ++c) {
        if (!IsWhite(b, r, c)) continue;
        const int i = r * kGridSize + c;
        acrossHead[i] = IsWhite(b, r, c - 1) ? acrossHead[i - 1] : i;
        downHead[i] = IsWhite(b, r - 1, c) ? downHead[i - kGridSize] : i;
        acrossUsed[acrossHead[i]] |= static_cast<uint16_t>(1u << b.Cells[r][c].Digit);
        downUsed[downHead[i]] |= static_cast<uint16_t>(1u << b.Cells[r][c].Digit);
      }
    }
  }

  // Whether the four corners of a rectangle, two cells of one across run
  // over two of another, each pair also sharing a down run, can trade t
  // between them (a up, b down, c down, d up) with every run keeping its
  // sum and no run repeating a digit: a second solution, and the commonest
  // one by far. Indexes as IndexRuns.
  bool Swappable(int a, int bi, int c, int d) const {
    const auto digit = [&](int i) { return b.Cells[i / kGridSize][i % kGridSize].Digit; };
    const int da = digit(a), db = digit(bi), dc = digit(c), dd = digit(d);
    const auto others = [](uint16_t used, int x, int y) {
      return static_cast<unsigned>(used & ~(1u << x) & ~(1u << y));
    };
    const unsigned top = others(acrossUsed[acrossHead[a]], da, db);
    const unsigned bottom = others(acrossUsed[acrossHead[c]], dc, dd);
    const unsigned leftSide = others(downUsed[downHead[a]], da, dc);
    const unsigned rightSide = others(downUsed[downHead[bi]], db, dd);
    const int low = std::max(std::max(1 - da, db - 9), std::max(dc - 9, 1 - dd));
    const int high = std::min(std::min(9 - da, db - 1), std::min(dc - 1, 9 - dd));
    for (int t = low; t <= high; ++t) {
      if (t == 0) continue;
      const int na = da + t, nb = db - t, nc = dc - t, nd = dd + t;
      if (na == nb || nc == nd || na == nc || nb == nd) continue;
      if (((top >> na) | (top >> nb) | (bottom >> nc) | (bottom >> nd) | (leftSide >> na) |
           (leftSide >> nc) | (rightSide >> nb) | (rightSide >> nd)) &
          1u) {
        continue;
      }
      return true;
    }
    return false;
  }

  // Gives one of the cells another digit its runs do not hold, keeping the
  // run indexes up to date. False when none of them has one.
  bool Redigit(const int (&corners)[4]) {
    const int from = random.Below(4);
    for (int k = 0; k < 4; ++k) {
      const int i = corners[(from + k) % 4];
      const int r = i / kGridSize, c = i % kGridSize;
      const int old = b.Cells[r][c].Digit;
      const uint16_t free = static_cast<uint16_t>(FreeDigits(b, r, c) & ~(1u << old));
      if (free == 0) continue;
      const bool high = lean.High[r / kPatch][c / kPatch];
      const int digit = PickDigit(free, high, kStrongest, random);
      b.Cells[r][c].Digit = static_cast<uint8_t>(digit);
      Touch(r, c);
      const uint16_t change = static_cast<uint16_t>((1u << old) | (1u << digit));
      acrossUsed[acrossHead[i]] ^= change;
      downUsed[downHead[i]] ^= change;
      return true;
    }
    return false;
  }

  // Breaks every swappable rectangle whose top left corner lies within the
  // rectangle r0..r1, c0..c1, checked without a solver, so the exact
  // solves are left the ambiguities that take more cells. A changed digit
  // may make a new rectangle nearby, so the scan is repeated a few times.
  void BreakRectangles(int r0, int r1, int c0, int c1) {
    IndexRuns();
    r0 = std::max(2, r0);
    c0 = std::max(2, c0);
    r1 = std::min<int>(b.Rows, r1);
    c1 = std::min<int>(b.Cols, c1);
    for (int pass = 0; pass < kRectanglePasses; ++pass) {
      bool redigited = false;
      for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
          if (!IsWhite(b, r, c)) continue;
          const int a = r * kGridSize + c;
          for (int c2 = c + 1; IsWhite(b, r, c2); ++c2) {
            const int bi = r * kGridSize + c2;
            for (int r2 = r + 1; IsWhite(b, r2, c); ++r2) {
              const int cc = r2 * kGridSize + c, d = r2 * kGridSize + c2;
              if (!IsWhite(b, r2, c2) || acrossHead[d] != acrossHead[cc] ||
                  downHead[d] != downHead[bi] || !Swappable(a, bi, cc, d)) {
                continue;
              }
              const int corners[4] = {a, bi, cc, d};
              redigited = Redigit(corners) || redigited;
            }
          }
        }
      }
      if (!redigited) return;
    }
  }

  // The windows of a large board: kWindow cells a side, kWindowStep apart,
  // the last ones of a row or column against the board's edge.
  void PlanWindows() {
    const auto starts = [](int last) {
      std::vector<int> at;
      for (int s = 2;; s += kWindowStep) {
        at.push_back(s);
        if (s + kWindow - 1 >= last) break;
      }
      return at;
    };
    windows.clear();
    for (const int r : starts(b.Rows)) {
      for (const int c : starts(b.Cols)) {
        windows.push_back(Window{r, std::min<int>(r + kWindow - 1, b.Rows), c,
                                 std::min<int>(c + kWindow - 1, b.Cols)});
      }
    }
    dirty.assign(windows.size(), false);
  }

  void MarkWindows(const Window& box) {
    for (size_t i = 0; i < windows.size(); ++i) {
      const Window& w = windows[i];
      if (w.Row0 <= box.Row1 && box.Row0 <= w.Row1 && w.Col0 <= box.Col1 && box.Col0 <= w.Col1)
        dirty[i] = true;
    }
  }

  // Lists in found where a window's solution differs from the filling:
  // the first solution's cells, or when that is the filling, the second's.
  void FoundInWindow(const Window& w, const CropShift& at, const SolveResult& result) {
    found.clear();
    for (int r = w.Row0; r <= w.Row1; ++r) {
      for (int c = w.Col0; c <= w.Col1; ++c) {
        const uint8_t mine = b.Cells[r][c].Digit;
        const uint8_t theirs = result.Digits[r - at.RowShift][c - at.ColShift];
        if (IsWhite(b, r, c) && theirs != mine) {
          found.push_back(
              CellDifference{static_cast<uint8_t>(r), static_cast<uint8_t>(c), mine, theirs});
        }
      }
    }
    if (!found.empty()) return;
    for (const CellDifference& d : result.Differences) {
      found.push_back(CellDifference{static_cast<uint8_t>(d.Row + at.RowShift),
                                     static_cast<uint8_t>(d.Col + at.ColShift), d.First, d.Second});
    }
  }

  // Makes each window that meets box unique with the rest of the board
  // kept, and again each window a repair reaches, until every window is.
  // A window's second solution is a second solution of the whole board,
  // found in a search over its cells alone. False when the windows have
  // not settled within their rounds, the board lost its shape or the run
  // was cancelled.
  bool SettleWindows(const Window& box) {
    if (windows.empty()) PlanWindows();
    MarkWindows(box);
    long budget = static_cast<long>(kWindowRounds * windows.size());
    for (bool again = true; again;) {
      again = false;
      for (size_t i = 0; i < windows.size(); ++i) {
        if (!dirty[i]) continue;
        again = true;
        dirty[i] = false;
        if (CheckCancel() || --budget < 0) return false;
        const Window& w = windows[i];
        const CropShift at = CropAround(b, w, crop);
        const SolveResult result = exact.SolveKeeping(crop, kWindowNodeLimit);
        if (result.Count == SolutionCount::One) continue;
        changed = kNoChange;
        if (result.Count == SolutionCount::Several) {
          FoundInWindow(w, at, result);
        } else {
          // Out of nodes: too open to search, so the whole window is
          // repaired as one ambiguity. (None is not reached: the filling
          // meets the clues.)
          found.clear();
          for (int r = w.Row0; r <= w.Row1; ++r) {
            for (int c = w.Col0; c <= w.Col1; ++c) {
              if (IsWhite(b, r, c)) {
                found.push_back(
                    CellDifference{static_cast<uint8_t>(r), static_cast<uint8_t>(c), 0, 0});
              }
            }
          }
        }
        if (found.empty() || !RepairFound()) return false;
        if (Changed()) {
          BreakRectangles(changed.Row0 - kMaxRunLength, changed.Row1, changed.Col0 - kMaxRunLength,
                          changed.Col1);
          MarkWindows(changed);
        }
        dirty[i] = true;  // until it is unique itself
      }
    }
    return true;
  }

  bool Windowed() const { return b.Rows - 1 > kWindow || b.Cols - 1 > kWindow; }

  // Refills or blackens where the cells in spots lie, group by group, and
  // makes the board unique again. False as MakeUnique.
  bool Ease() {
    found.clear();
    for (const Cell x : spots) found.push_back(CellDifference{x.Row, x.Col, 0, 0});
    changed = kNoChange;
    if (found.empty() || !RepairFound()) return false;
    if (!Changed()) return true;
    return MakeUnique(changed.Row0 - kMaxRunLength, changed.Row1, changed.Col0 - kMaxRunLength,
                      changed.Col1);
  }

  // Repairs the filling until the clues have one solution, first the
  // swappable rectangles whose top left corner lies in r0..r1, c0..c1
  // (the cells that changed since the board was last unique, or all),
  // then whatever the whole board's solves show. False when the rounds run
  // out or the board lost its shape.
  bool MakeUnique(int r0, int r1, int c0, int c1) {
    const int rounds = std::max(kUniqueRounds, kUniqueRounds * (b.Rows - 1) * (b.Cols - 1) / 144);
    // Fresh fillings of large boards leave the search more to do before
    // two solutions turn up: the limit grows with the area.
    const uint64_t scale = static_cast<uint64_t>(rounds / kUniqueRounds);
    const uint64_t nodeLimit = options.NodeLimit != 0
                                   ? options.NodeLimit
                                   : std::min<uint64_t>(kNodeLimit * scale, kMaxNodeLimit);
    BreakRectangles(r0, r1, c0, c1);
    const bool windowed = Windowed();
    if (windowed && !SettleWindows(Window{r0, r1, c0, c1})) return false;
    for (int round = 0; round < rounds; ++round) {
      if (CheckCancel()) return false;
      DeriveSums();
      const SolveResult result = exact.Solve(b, nodeLimit);
      if (result.Count == SolutionCount::One) return true;
      changed = kNoChange;
      if (result.Count == SolutionCount::Unknown) {
        // Too many near solutions for the search, and no two of them to
        // compare: the cells the techniques leave open say where they are,
        // and are repaired as an ambiguity's cells would be.
        if (!LeftOpen()) return true;
        if (spots.empty()) return false;
        found.clear();
        for (const Cell x : spots) found.push_back(CellDifference{x.Row, x.Col, 0, 0});
        // On a large board they lie in many places apart.
        if (!(windowed ? RepairFound() : Repair(found))) return false;
      } else {
        if (result.Count != SolutionCount::Several || result.Differences.empty()) return false;
        if (!RepairEach(result)) return false;
        BreakRectangles(2, b.Rows, 2, b.Cols);
      }
      if (windowed && Changed() && !SettleWindows(changed)) return false;
    }
    return false;
  }

  // For the easiest grade: refills runs through the cells the runs'
  // combinations and the crossings leave open, keeping each refill that
  // leaves no more candidates than before, until they place every digit.
  // That makes the solution unique too, without an exact solve. False when
  // the moves run out or the run was cancelled.
  bool SettleEasy() {
    easy.Index(b);
    int spare = easy.Shortfall(b);
    open = easy.Open();
    int move = 0, lastBetter = 0;
    // A larger board has more places to stall at, each settled on its own.
    const int area = std::max(144, (b.Rows - 1) * (b.Cols - 1));
    const int moves = kEasyMoves * area / 144, stall = kEasyStall * area / 144;
    int cuts = kEasyCuts * area / 144;
    for (; move < moves && spare > 0 && move - lastBetter < stall; ++move) {
      if ((move & 63) == 0 && CheckCancel()) return false;
      // Half stalled: a cell of the stubborn spot turns black instead, where
      // it can, which splits the runs its near solutions live in.
      const Cell at = open[static_cast<size_t>(random.Below(static_cast<int>(open.size())))];
      if (move - lastBetter >= stall / 2 && cuts > 0 && CanBlacken(b, at.Row, at.Col)) {
        --cuts;
        if (!Blacken(at)) return false;
        easy.Index(b);
        spare = easy.Shortfall(b);
        open = easy.Open();
        lastBetter = move;
        continue;
      }
      spots.assign(1, at);
      // The whole run leans one way: a run across two patches of either
      // lean would get a middling sum.
      leanAll = random.Below(2);
      const bool refilled = Refill(spots, kStrongest);
      leanAll = -1;
      if (!refilled) continue;
      const int next = easy.Shortfall(b);
      if (next <= spare) {
        if (next < spare) lastBetter = move;
        spare = next;
        open = easy.Open();
        continue;
      }
      // Worse: the old digits go back, and with them the open cells.
      for (size_t k = 0; k < cells.size(); ++k)
        b.Cells[cells[k].Row][cells[k].Col].Digit = saved[k];
    }
    DeriveSums();
    return spare == 0;
  }

  // The grade, 6 for a puzzle the techniques do not solve. spots lists the
  // cells left open with 6, and otherwise the cells of the steps harder
  // than the asked grade allows.
  int Grade() {
    const LogicResult result = logic.Solve(b, false);
    spots.clear();
    if (result.Outcome != LogicOutcome::Solved) {
      for (int r = 2; r <= b.Rows; ++r) {
        for (int c = 2; c <= b.Cols; ++c) {
          if (IsWhite(b, r, c) && result.Digits[r][c] == 0) {
            spots.push_back(Cell{static_cast<uint8_t>(r), static_cast<uint8_t>(c)});
          }
        }
      }
      return 6;
    }
    // The steps past it are where a puzzle too hard for the grade is eased.
    const Technique allowed = HardestFreelyUsed(options.Grade);
    for (const Step& s : result.Steps) {
      if (s.Tech > allowed) spots.push_back(Cell{s.Row, s.Col});
    }
    return result.Grade;
  }
};

int Distance(int grade, int wanted) {
  if (wanted == 0) return grade <= 5 ? 0 : 1;
  return grade > wanted ? grade - wanted : wanted - grade;
}

void CopyCells(Board& to, const Board& from) {
  to.Rows = from.Rows;
  to.Cols = from.Cols;
  for (int r = 0; r <= from.Rows + 1; ++r) {
    std::copy(from.Cells[r], from.Cells[r] + from.Cols + 2, to.Cells[r]);
  }
}

}  // namespace

Generator::Generator()
    : exact_(std::make_unique<Solver>()),
      logic_(std::make_unique<LogicSolver>()),
      work_(std::make_unique<Board>()),
      crop_(std::make_unique<Board>()) {
  // Every board the generator solves has its clues added up from a filling.
  exact_->CheckClueTotals(false);
}

Generator::~Generator() = default;

bool GradeWithinReach(int rows, int cols, int grade) {
  const int64_t area = int64_t{std::max(rows - 1, 0)} * std::max(cols - 1, 0);
  if (grade == 1) return area <= kEasyMaxArea;
  if (grade == 2) return area <= kSecondGradeMaxArea;
  return true;
}

GenerateResult Generator::Generate(Board& b, const GeneratorOptions& options) {
  if (options.Rows < 3 || options.Cols < 3 || options.Rows > kMaxBoardSize ||
      options.Cols > kMaxBoardSize || options.Grade < 0 || options.Grade > 5) {
    throw RangeError(Fault::CannotGenerate, {options.Rows, options.Cols, options.Grade});
  }
  Run run(options, *exact_, *logic_, *work_, *crop_);
  GenerateResult result;
  int bestDistance = 1000;
  b.Rows = static_cast<uint8_t>(options.Rows);
  b.Cols = static_cast<uint8_t>(options.Cols);
  InitGrid(b);
  int strength = kStrongest;
  // A candidate on a large board costs about as much more as it has cells,
  // so the candidates that give a graded puzzle shrink with the area: a
  // grade out of reach there ends with the nearest one after one or a few,
  // not forty (a candidate that gave none counts as before). Past 30 x 30
  // the rounds toward the grade after the first graded puzzle shrink too:
  // a round on 126 x 126 eases thousands of steps and takes a minute or two.
  const int area = std::max(144, (options.Rows - 1) * (options.Cols - 1));
  const int enough = std::max(1, options.Attempts * 144 / area);
  const int tweaks = std::max(2, kGradeTweaks * 900 / std::max(900, area));
  int graded = 0;
  for (int attempt = 0;
       attempt < std::max(1, options.Attempts) && graded < enough && bestDistance > 0; ++attempt) {
    if (run.CheckCancel()) break;
    ++result.Attempts;
    if (!run.LayOut()) continue;
    for (auto& row : run.lean.High) {
      for (bool& high : row) high = run.random.Below(2) == 0;
    }
    run.lean.Strength = strength;
    if (!run.FillAll()) continue;
    // The easiest grade has a repair of its own, which needs no exact solve;
    // a candidate it leaves unsettled is only made unique and graded, so
    // that a board too small to settle still has a nearest grade.
    const bool settled = run.SettlesEasy() && run.SettleEasy();
    if (!settled && !run.MakeUnique(2, b.Rows, 2, b.Cols)) continue;
    const int rounds = run.SettlesEasy() ? 0 : kGradeTweaks;
    int lastGrade = 0;
    int firstGraded = -1;  // the round of this candidate's first graded puzzle
    for (int tweak = 0; tweak <= rounds; ++tweak) {
      const int grade = run.Grade();
      lastGrade = grade;
      if (grade <= 5 && firstGraded < 0) {
        firstGraded = tweak;
        ++graded;
      }
      const int distance = Distance(grade, options.Grade);
      if (distance < bestDistance && grade <= 5) {
        bestDistance = distance;
        result.Grade = grade;
        CopyCells(b, *work_);
      }
      const bool enoughRounds = firstGraded >= 0 && tweak - firstGraded >= tweaks;
      if (distance == 0 || tweak == rounds || enoughRounds || run.CheckCancel()) break;
      if (options.Grade == 0 || grade > options.Grade) {
        // Too hard: every step past the asked grade, or every cell left
        // open, is eased at once. Easing the hardest step alone took a
        // refill, a repair and a grading per step, and on a large board
        // never reached the easy grades.
        if (!run.Ease()) break;
        continue;
      }
      // Too easy: a flatter filling somewhere at random.
      const Cell at{static_cast<uint8_t>(2 + run.random.Below(b.Rows - 1)),
                    static_cast<uint8_t>(2 + run.random.Below(b.Cols - 1))};
      const std::vector<Cell> around{at, MirrorOf(*work_, at.Row, at.Col)};
      if (!run.Refill(around, 0)) break;
      // Only the refilled runs changed: the rectangles they may be in are
      // checked.
      int r0 = b.Rows, r1 = 2, c0 = b.Cols, c1 = 2;
      for (const Cell x : run.cells) {
        r0 = std::min<int>(r0, x.Row);
        r1 = std::max<int>(r1, x.Row);
        c0 = std::min<int>(c0, x.Col);
        c1 = std::max<int>(c1, x.Col);
      }
      if (!run.MakeUnique(r0 - kMaxRunLength, r1, c0 - kMaxRunLength, c1)) {
        break;
      }
    }
    // The next candidate leans harder when this one came out too hard.
    if (options.Grade > 0 && lastGrade > options.Grade)
      strength = std::min(kStrongest, strength + 1);
    if (options.Grade > 0 && lastGrade < options.Grade) strength = std::max(1, strength - 1);
  }
  if (run.cancelled) {
    InitGrid(b);
    result.Outcome = GenerateOutcome::Cancelled;
    result.Grade = 0;
    return result;
  }
  if (bestDistance >= 1000) {
    InitGrid(b);
    result.Outcome = GenerateOutcome::Failed;
    return result;
  }
  result.Outcome = bestDistance == 0 ? GenerateOutcome::Done : GenerateOutcome::Nearest;
  for (int r = 1; r <= b.Rows; ++r) {
    for (int c = 1; c <= b.Cols; ++c) b.Cells[r][c].Digit = 0;
  }
  BuildRuns(b);
  ResetPlay(b);
  b.Dirty = false;
  return result;
}

}  // namespace solver
