// The generator: a symmetric layout, a lean filling, repairs until the
// solution is unique, then tries toward the asked grade.
#include "solver/generator.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/errors.h"
#include "model/moves.h"
#include "solver/generator_layout.h"
#include "solver/logic_solver.h"
#include "solver/solver.h"

using namespace model;

namespace solver {

namespace {

// The exact solver gives up after this many digits tried per 12 x 12
// cells; a board that needs more is far from unique and is better laid out
// afresh.
constexpr uint64_t kNodeLimit = 2000;
constexpr uint64_t kMaxNodeLimit = 100000;
// Each round changes a few digits and solves the whole board again; the
// repairs wander before they settle, and a candidate that has not settled
// by then is laid out afresh. A larger board has more places to settle, so
// the rounds grow with its area: this many per 12 x 12 cells.
constexpr int kUniqueRounds = 300;
// Every third round of repairs turns a cell black where it can, rather
// than changing digits: it cuts the runs a stubborn ambiguity lives in.
constexpr int kBlackenEvery = 3;
constexpr int kGradeTweaks = 8;
constexpr int kStrongest = 4;  // the leanest filling
// Refills lean less: the strongest lean would mostly put back the digits
// that were there.
constexpr int kRefillStrength = 2;
constexpr int kPatch = 5;  // cells per side of a patch leaning one way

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
  const GeneratorOptions& options;
  Solver& exact;
  LogicSolver& logic;
  Board& b;
  Random random;
  Lean lean;
  std::vector<Cell> cells, queue;
  std::vector<uint16_t> left;
  std::vector<uint8_t> saved;
  std::vector<int> label;
  bool cancelled = false;

  bool CheckCancel() { return cancelled = cancelled || Cancelled(options.Cancel); }

  bool LayOut() {
    return LayOutBlackCells(b, options.Rows, options.Cols, AimFor(options.Grade), random,
                            options.Cancel, label, queue);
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
      const bool high = lean.High[at.Row / kPatch][at.Col / kPatch];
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
    if (Fill(todo, strength)) return true;
    // Boxed in by the digits around: the old ones stay.
    for (size_t k = 0; k < cells.size(); ++k) b.Cells[cells[k].Row][cells[k].Col].Digit = saved[k];
    return false;
  }

  // Where two solutions differ, the digits usually move as one family:
  // some cells up by t, the others down by t (a closed box of 2-cell runs
  // has nothing else). The family stops only at the ends of the digit
  // range, so two cells that move the same way are put at the two ends: one
  // at its largest free digit, the other at its smallest. Then neither
  // direction fits. False when no cell could change.
  bool PushApart(const std::vector<CellDifference>& differences) {
    const int n = static_cast<int>(differences.size());
    const CellDifference& p = differences[random.Below(n)];
    const bool up = p.First > p.Second;
    const CellDifference* q = nullptr;
    for (int k = 0, from = random.Below(n); k < n && q == nullptr; ++k) {
      const CellDifference& d = differences[(from + k) % n];
      if ((d.First > d.Second) == up && d.Row != p.Row && d.Col != p.Col) q = &d;
    }
    bool any = false;
    auto moveTo = [&](const CellDifference& d, bool top) {
      const uint16_t free = FreeDigits(b, d.Row, d.Col);
      for (int k = 0; k < 9; ++k) {
        const int digit = top ? 9 - k : 1 + k;
        if (!((free >> digit) & 1)) continue;
        any = any || b.Cells[d.Row][d.Col].Digit != digit;
        b.Cells[d.Row][d.Col].Digit = static_cast<uint8_t>(digit);
        return;
      }
    };
    const bool top = random.Below(2) == 0;
    moveTo(p, top);
    if (q != nullptr) moveTo(*q, !top);
    return any;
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

  // Repairs the filling until the clues have one solution: the cells where
  // two solutions differ are pushed apart (PushApart), or, when none can
  // move, the runs through them are filled anew; every few rounds a cell
  // that can turns black with its mirror instead (which only shortens
  // runs, so the digits left still repeat nowhere). False when the rounds
  // run out or the board is too far from unique for the node limit.
  bool MakeUnique() {
    std::vector<Cell> around;
    const int rounds = std::max(kUniqueRounds, kUniqueRounds * (b.Rows - 1) * (b.Cols - 1) / 144);
    // Fresh fillings of large boards leave the search much more to do
    // before two solutions turn up: the limit grows with the area squared.
    const uint64_t scale = static_cast<uint64_t>(rounds / kUniqueRounds);
    // Capped so that a solve stays within a few tenths of a second, which
    // is also how long a cancel may wait.
    const uint64_t nodeLimit = std::min<uint64_t>(kNodeLimit * scale * scale, kMaxNodeLimit);
    for (int round = 0; round < rounds; ++round) {
      if (CheckCancel()) return false;
      DeriveSums();
      const SolveResult result = exact.Solve(b, nodeLimit);
      if (result.Count == SolutionCount::One) return true;
      if (result.Count != SolutionCount::Several || result.Differences.empty()) return false;
      around.clear();
      for (const CellDifference& d : result.Differences) around.push_back(Cell{d.Row, d.Col});
      const Cell at = around[random.Below(static_cast<int>(around.size()))];
      if (round % kBlackenEvery == kBlackenEvery - 1 && CanBlacken(b, at.Row, at.Col)) {
        SetBlack(b, at.Row, at.Col);
        while (CloseSingles(b)) {
        }
        if (!KeepLargestGroup(b, label, queue)) return false;
      } else if (!PushApart(result.Differences) && !Refill(around, kRefillStrength) && cancelled) {
        return false;
      }
    }
    return false;
  }

  // The grade, 6 for a puzzle the techniques do not solve, and a cell
  // where its hardest reasoning starts.
  int GradeOf(Cell& hardest) {
    const LogicResult result = logic.Solve(b, false);
    if (result.Outcome != LogicOutcome::Solved) {
      for (int r = 2; r <= b.Rows; ++r) {
        for (int c = 2; c <= b.Cols; ++c) {
          if (IsWhite(b, r, c) && result.Digits[r][c] == 0) {
            hardest = Cell{static_cast<uint8_t>(r), static_cast<uint8_t>(c)};
            return 6;
          }
        }
      }
      return 6;
    }
    Technique top = Technique::RunCombinations;
    for (const Step& s : result.Steps) {
      if (s.Tech > top) {
        top = s.Tech;
        hardest = Cell{s.Row, s.Col};
      }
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
      work_(std::make_unique<Board>()) {}

Generator::~Generator() = default;

GenerateResult Generator::Generate(Board& b, const GeneratorOptions& options) {
  if (options.Rows < 3 || options.Cols < 3 || options.Rows > kMaxBoardSize ||
      options.Cols > kMaxBoardSize || options.Grade < 0 || options.Grade > 5) {
    throw RangeError(Fault::CannotGenerate, {options.Rows, options.Cols, options.Grade});
  }
  Run run{options, *exact_, *logic_, *work_, Random(options.Seed), {}, {}, {}, {}, {}, {}};
  GenerateResult result;
  int bestDistance = 1000;
  b.Rows = static_cast<uint8_t>(options.Rows);
  b.Cols = static_cast<uint8_t>(options.Cols);
  InitGrid(b);
  int strength = kStrongest;
  for (int attempt = 0; attempt < std::max(1, options.Attempts) && bestDistance > 0; ++attempt) {
    if (run.CheckCancel()) break;
    ++result.Attempts;
    if (!run.LayOut()) continue;
    for (auto& row : run.lean.High) {
      for (bool& high : row) high = run.random.Below(2) == 0;
    }
    run.lean.Strength = strength;
    if (!run.FillAll() || !run.MakeUnique()) continue;
    int lastGrade = 0;
    for (int tweak = 0; tweak <= kGradeTweaks; ++tweak) {
      Cell hardest{2, 2};
      const int grade = run.GradeOf(hardest);
      lastGrade = grade;
      const int distance = Distance(grade, options.Grade);
      if (distance < bestDistance && grade <= 5) {
        bestDistance = distance;
        result.Grade = grade;
        CopyCells(b, *work_);
      }
      if (distance == 0 || tweak == kGradeTweaks || run.CheckCancel()) break;
      // Too hard: a leaner filling where the hardest step was; too easy: a
      // flatter one somewhere at random.
      const bool tooHard = options.Grade == 0 || grade > options.Grade;
      Cell at = hardest;
      if (!tooHard) {
        at = Cell{static_cast<uint8_t>(2 + run.random.Below(b.Rows - 1)),
                  static_cast<uint8_t>(2 + run.random.Below(b.Cols - 1))};
      }
      const std::vector<Cell> around{at, MirrorOf(*work_, at.Row, at.Col)};
      if (!run.Refill(around, tooHard ? kStrongest : 0) || !run.MakeUnique()) break;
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
