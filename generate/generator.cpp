// The generator: a symmetric layout, a lean filling, repairs until the
// solution is unique, then tries toward the asked grade. Each stage is a
// file of its own; this one runs them candidate by candidate.
#include "generate/generator.h"

#include <algorithm>
#include <string>
#include <vector>

#include "generate/easy.h"
#include "generate/fill.h"
#include "generate/grading.h"
#include "generate/layout.h"
#include "generate/unique.h"
#include "logic/logic_solver.h"
#include "model/errors.h"
#include "model/moves.h"
#include "solver/solver.h"

using namespace model;
using namespace solver;
using namespace logic;

namespace generate {

namespace {

// Rounds toward the asked grade on one unique candidate before the next
// is laid out. The easiest grade on a full-size board is seldom there at
// the first try: easing some steps leaves or makes others, and another
// round costs less than a new layout's repairs (with 16, 13 x 13 puzzles
// of grade 1 took about twice as long on half the seeds tried).
constexpr int kGradeTweaks = 64;
// The largest inner area (rows times columns) the easiest grade's own
// repair takes on: at 21 x 21 it was three times quicker than the other
// way; at 31 x 31 it met the grade on every seed tried in 1 to 6 s, where
// the other way met none of seeds 100 to 103 within its candidates.
constexpr int kEasyMaxArea = 30 * 30;
// Past this inner area grade 2 is seldom reached (see GradeWithinReach).
constexpr int kSecondGradeMaxArea = 43 * 43;

// Whether the easiest grade is asked for on a board small enough for its
// own repair, which checks the whole board after every refill: its time
// grows with the square of the area, so larger boards are left to the
// windows and the easing of every hard step.
bool SettlesEasy(const GeneratorOptions& options) {
  return options.Grade == 1 && (options.Rows - 1) * (options.Cols - 1) <= kEasyMaxArea;
}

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
  // The same seed must give the same puzzle on every machine: a SAT thread
  // that settles a solve sooner or later on another one would not.
  exact_->SetSearchMode(solver::SearchMode::Own);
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
  Board& work = *work_;
  Stream s(options.Seed, options.Cancel);
  exact_->SetCancel(options.Cancel);
  UniqueMaker unique(*exact_, *logic_, *crop_, options.NodeLimit);
  EasyCheck easy;
  std::vector<int> label;
  std::vector<Cell> queue;
  Refilled refilled;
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
    if (s.Cancel()) break;
    ++result.Attempts;
    if (!LayOutBlackCells(work, options.Rows, options.Cols,
                          AimFor(options.Grade, SettlesEasy(options)), s.Rand, options.Cancel,
                          label, queue)) {
      continue;
    }
    for (auto& row : s.Leaning.High) {
      for (bool& high : row) high = s.Rand.Below(2) == 0;
    }
    s.Leaning.Strength = strength;
    if (!FillAll(work, s)) continue;
    // The easiest grade has a repair of its own, which needs no exact solve;
    // a candidate it leaves unsettled is only made unique and graded, so
    // that a board too small to settle still has a nearest grade.
    const bool settled = SettlesEasy(options) && SettleEasy(work, easy, s, label, queue);
    if (!settled && !unique.MakeUnique(work, 2, b.Rows, 2, b.Cols, s)) continue;
    const int rounds = SettlesEasy(options) ? 0 : kGradeTweaks;
    int lastGrade = 0;
    int firstGraded = -1;  // the round of this candidate's first graded puzzle
    for (int tweak = 0; tweak <= rounds; ++tweak) {
      const Graded candidate = GradeCandidate(*logic_, work, options.Grade);
      const int grade = candidate.Grade;
      lastGrade = grade;
      if (grade <= 5 && firstGraded < 0) {
        firstGraded = tweak;
        ++graded;
      }
      const int distance = Distance(grade, options.Grade);
      if (distance < bestDistance && grade <= 5) {
        bestDistance = distance;
        result.Grade = grade;
        CopyCells(b, work);
      }
      const bool enoughRounds = firstGraded >= 0 && tweak - firstGraded >= tweaks;
      if (distance == 0 || tweak == rounds || enoughRounds || s.Cancel()) break;
      if (options.Grade == 0 || grade > options.Grade) {
        // Too hard: every step past the asked grade, or every cell left
        // open, is eased at once. Easing the hardest step alone took a
        // refill, a repair and a grading per step, and on a large board
        // never reached the easy grades.
        if (!unique.Ease(work, candidate.Spots, s)) break;
        continue;
      }
      // Too easy: a flatter filling somewhere at random.
      const Cell at{static_cast<uint8_t>(2 + s.Rand.Below(b.Rows - 1)),
                    static_cast<uint8_t>(2 + s.Rand.Below(b.Cols - 1))};
      const std::vector<Cell> around{at, MirrorOf(work, at.Row, at.Col)};
      if (!Refill(work, around, 0, s, refilled)) break;
      // Only the refilled runs changed: the rectangles they may be in are
      // checked.
      int r0 = b.Rows, r1 = 2, c0 = b.Cols, c1 = 2;
      for (const Cell x : refilled.Cells) {
        r0 = std::min<int>(r0, x.Row);
        r1 = std::max<int>(r1, x.Row);
        c0 = std::min<int>(c0, x.Col);
        c1 = std::max<int>(c1, x.Col);
      }
      if (!unique.MakeUnique(work, r0 - kMaxRunLength, r1, c0 - kMaxRunLength, c1, s)) {
        break;
      }
    }
    // The next candidate leans harder when this one came out too hard.
    if (options.Grade > 0 && lastGrade > options.Grade)
      strength = std::min(kStrongest, strength + 1);
    if (options.Grade > 0 && lastGrade < options.Grade) strength = std::max(1, strength - 1);
  }
  if (s.Cancel.Seen()) {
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

}  // namespace generate
