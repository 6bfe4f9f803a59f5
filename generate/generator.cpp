// The generator: a symmetric layout, a lean filling, repairs until the
// solution is unique, then tries toward the asked grade. Each stage is a
// file of its own; this one runs them candidate by candidate.
#include "generate/generator.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "generate/batch.h"
#include "generate/easy.h"
#include "generate/fill.h"
#include "generate/grading.h"
#include "generate/layout.h"
#include "generate/unique.h"
#include "logic/logic_solver.h"
#include "model/errors.h"
#include "model/moves.h"
#include "solver/in_order.h"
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

// What one thread needs to try a candidate: the solvers' memory, the
// board being worked on and a window of it with its surroundings.
struct Generator::Workshop {
  Workshop()
      : exact(std::make_unique<Solver>()),
        logic(std::make_unique<LogicSolver>()),
        work(std::make_unique<Board>()),
        crop(std::make_unique<Board>()) {
    // Every board the generator solves has its clues added up from a filling.
    exact->CheckClueTotals(false);
    // The same seed must give the same puzzle on every machine: a SAT thread
    // that settles a solve sooner or later on another one would not.
    exact->SetSearchMode(solver::SearchMode::Own);
  }
  std::unique_ptr<Solver> exact;
  std::unique_ptr<LogicSolver> logic;
  std::unique_ptr<Board> work;
  std::unique_ptr<Board> crop;
};

// The workshops of generators gone, for the next ones to take: one is
// several MB, written as far as its boards reached. Made afresh, a batch's
// eight were 0.3 ms each; remade for every batch they came from the
// allocator's heaps, which zeroes them, and a batch on 8 threads then
// spent 11 to 17 ms on every thread at once writing zeros before its
// first candidate, and more giving them back. As many as the machine has
// cores are kept, what a batch uses at most.
struct Generator::Spares {
  std::mutex mutex;
  std::vector<std::unique_ptr<Workshop>> kept;
};

Generator::Spares& Generator::SpareWorkshops() {
  static Spares spares;
  return spares;
}

Generator::Generator() {
  idle_.push_back(TakeWorkshop());
}

Generator::~Generator() {
  Spares& spares = SpareWorkshops();
  std::lock_guard<std::mutex> lock(spares.mutex);
  const size_t keep = static_cast<size_t>(std::max(solver::MachineCores(), 1));
  for (std::unique_ptr<Workshop>& w : idle_) {
    if (spares.kept.size() >= keep) break;
    // The flags and the share they read go with this generator.
    w->exact->SetCancel(nullptr);
    w->logic->SetCancel(nullptr);
    w->logic->ShareWith(nullptr);
    spares.kept.push_back(std::move(w));
  }
}

std::unique_ptr<Generator::Workshop> Generator::TakeWorkshop() {
  std::unique_ptr<Workshop> w;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!idle_.empty()) {
      w = std::move(idle_.back());
      idle_.pop_back();
    }
  }
  if (!w) {
    Spares& spares = SpareWorkshops();
    std::lock_guard<std::mutex> lock(spares.mutex);
    if (!spares.kept.empty()) {
      w = std::move(spares.kept.back());
      spares.kept.pop_back();
    }
  }
  if (!w) w = std::make_unique<Workshop>();
  w->logic->ShareWith(share_);
  return w;
}

void Generator::GiveBack(std::unique_ptr<Workshop> w) {
  std::lock_guard<std::mutex> lock(mutex_);
  idle_.push_back(std::move(w));
}

bool GradeWithinReach(int rows, int cols, int grade) {
  const int64_t area = int64_t{std::max(rows - 1, 0)} * std::max(cols - 1, 0);
  if (grade == 1) return area <= kEasyMaxArea;
  if (grade == 2) return area <= kSecondGradeMaxArea;
  return true;
}

namespace {

// Each candidate's stream: its own, so that it can be tried on any thread
// in any order and still draw what it draws alone.
uint64_t CandidateSeed(uint64_t seed, size_t index) {
  Random mix(seed ^ (0xD1B54A32D192ED03ull * (static_cast<uint64_t>(index) + 1)));
  return mix.Next();
}

// How lean a candidate's filling is. Leaner fillings make easier puzzles:
// the hard grades go through flatter ones in turn, the easy ones stay
// leanest (grade 2 now and then a step flatter, for boards so small that
// the leanest come out easiest). This used to follow the grade of the
// candidate before, which tied each candidate to the one before it.
int StrengthOf(int grade, size_t index) {
  if (grade == 0 || grade == 1) return kStrongest;
  if (grade == 2) return kStrongest - static_cast<int>(index % 2);
  return kStrongest - static_cast<int>(index % kStrongest);
}

// Lays out, fills, repairs and grades one candidate, then goes a few rounds
// toward the asked grade. Gives nothing graded when the layout, the filling
// or the repairs fail, or when it is cancelled or no longer wanted.
Candidate TryCandidate(Solver& exact, LogicSolver& logic, Board& work, Board& crop,
                       const GeneratorOptions& options, uint64_t seed, int strength,
                       const std::atomic<bool>& unwanted) {
  Candidate best;
  Stream s(seed, options.Cancel, &unwanted);
  // The user's cancel also stops the exact solve under way. So does being
  // no longer wanted when there is no such cancel (the solver reads one
  // flag): a bounded solve of a whole board can outlast the rest of a
  // batch, whose threads are joined at its end, and a candidate no longer
  // wanted is never judged, so where it stops cannot show.
  exact.SetCancel(options.Cancel != nullptr ? options.Cancel : &unwanted);
  // The grading too: on a hard candidate its trials take longer than the
  // repairs.
  logic.SetCancel(options.Cancel != nullptr ? options.Cancel : &unwanted);
  UniqueMaker unique(exact, logic, crop, options.NodeLimit);
  EasyCheck easy;
  std::vector<int> label;
  std::vector<Cell> queue;
  Refilled refilled;
  const int rows = options.Rows, cols = options.Cols;
  // Past 30 x 30 the rounds toward the grade after the first graded puzzle
  // shrink: a round on 126 x 126 eases thousands of steps and takes a
  // minute or two.
  const int area = std::max(144, (rows - 1) * (cols - 1));
  const int tweaks = std::max(2, kGradeTweaks * 900 / std::max(900, area));
  if (s.Cancel()) return best;
  if (!LayOutBlackCells(work, rows, cols, AimFor(options.Grade, SettlesEasy(options)), s.Rand,
                        options.Cancel, label, queue)) {
    return best;
  }
  for (auto& row : s.Leaning.High) {
    for (bool& high : row) high = s.Rand.Below(2) == 0;
  }
  s.Leaning.Strength = strength;
  if (!FillAll(work, s)) return best;
  // The easiest grade has a repair of its own, which needs no exact solve;
  // a candidate it leaves unsettled is only made unique and graded, so
  // that a board too small to settle still has a nearest grade.
  const bool settled = SettlesEasy(options) && SettleEasy(work, easy, s, label, queue);
  if (!settled && !unique.MakeUnique(work, 2, rows, 2, cols, s)) return best;
  const int rounds = SettlesEasy(options) ? 0 : kGradeTweaks;
  int firstGraded = -1;  // the round of this candidate's first graded puzzle
  for (int tweak = 0; tweak <= rounds; ++tweak) {
    const Graded candidate = GradeCandidate(logic, work, options.Grade);
    if (candidate.Cancelled) return Candidate{};
    const int grade = candidate.Grade;
    if (grade <= 5 && firstGraded < 0) {
      firstGraded = tweak;
      best.Graded = true;
    }
    const int distance = Distance(grade, options.Grade);
    if (distance < best.Distance && grade <= 5) {
      best.Distance = distance;
      best.Grade = grade;
      if (!best.Best) best.Best = std::make_unique<Board>();
      CopyCells(*best.Best, work);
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
    const Cell at{static_cast<uint8_t>(2 + s.Rand.Below(rows - 1)),
                  static_cast<uint8_t>(2 + s.Rand.Below(cols - 1))};
    const std::vector<Cell> around{at, MirrorOf(work, at.Row, at.Col)};
    if (!Refill(work, around, 0, s, refilled)) break;
    // Only the refilled runs changed: the rectangles they may be in are
    // checked.
    int r0 = rows, r1 = 2, c0 = cols, c1 = 2;
    for (const Cell x : refilled.Cells) {
      r0 = std::min<int>(r0, x.Row);
      r1 = std::max<int>(r1, x.Row);
      c0 = std::min<int>(c0, x.Col);
      c1 = std::max<int>(c1, x.Col);
    }
    if (!unique.MakeUnique(work, r0 - kMaxRunLength, r1, c0 - kMaxRunLength, c1, s)) break;
  }
  // A candidate cut short by a cancel or by no longer being wanted is not
  // judged: its puzzle so far need not be what it would have become.
  if (s.Cancel.Seen()) return Candidate{};
  return best;
}

void CheckOptions(const GeneratorOptions& options) {
  if (options.Rows < 3 || options.Cols < 3 || options.Rows > kMaxBoardSize ||
      options.Cols > kMaxBoardSize || options.Grade < 0 || options.Grade > 5) {
    throw RangeError(Fault::CannotGenerate, {options.Rows, options.Cols, options.Grade});
  }
}

bool CancelAsked(const GeneratorOptions& options) {
  return options.Cancel != nullptr && options.Cancel->load(std::memory_order_relaxed);
}

}  // namespace

CandidateJudge::CandidateJudge(Board& b, const GeneratorOptions& options)
    : b_(b), options_(options) {
  CheckOptions(options);
  b.Rows = static_cast<uint8_t>(options.Rows);
  b.Cols = static_cast<uint8_t>(options.Cols);
  InitGrid(b);
  // A candidate on a large board costs about as much more as it has cells,
  // so the candidates that give a graded puzzle shrink with the area: a
  // grade out of reach there ends with the nearest one after one or a few,
  // not forty (a candidate that gave none counts as before).
  const int area = std::max(144, (options.Rows - 1) * (options.Cols - 1));
  enough_ = std::max(1, options.Attempts * 144 / area);
}

size_t CandidateJudge::Candidates() const {
  return static_cast<size_t>(std::max(1, options_.Attempts));
}

bool CandidateJudge::Take(Candidate& c) {
  if (CancelAsked(options_)) {
    cancelled_ = true;
    return false;
  }
  ++result_.Attempts;
  graded_ += c.Graded;
  if (c.Distance < bestDistance_) {
    bestDistance_ = c.Distance;
    result_.Grade = c.Grade;
    CopyCells(b_, *c.Best);
  }
  return graded_ < enough_ && bestDistance_ > 0;
}

GenerateResult CandidateJudge::Finish() {
  GenerateResult result = result_;
  if (cancelled_ || CancelAsked(options_)) {
    InitGrid(b_);
    result.Outcome = GenerateOutcome::Cancelled;
    result.Grade = 0;
    return result;
  }
  if (bestDistance_ >= 1000) {
    InitGrid(b_);
    result.Outcome = GenerateOutcome::Failed;
    return result;
  }
  result.Outcome = bestDistance_ == 0 ? GenerateOutcome::Done : GenerateOutcome::Nearest;
  for (int r = 1; r <= b_.Rows; ++r) {
    for (int c = 1; c <= b_.Cols; ++c) b_.Cells[r][c].Digit = 0;
  }
  BuildRuns(b_);
  ResetPlay(b_);
  b_.Dirty = false;
  return result;
}

Candidate Generator::Try(const GeneratorOptions& options, size_t index,
                         const std::atomic<bool>& unwanted) {
  std::unique_ptr<Workshop> w = TakeWorkshop();
  Candidate c;
  try {
    c = TryCandidate(*w->exact, *w->logic, *w->work, *w->crop, options,
                     CandidateSeed(options.Seed, index), StrengthOf(options.Grade, index),
                     unwanted);
  } catch (...) {
    GiveBack(std::move(w));
    throw;
  }
  GiveBack(std::move(w));
  return c;
}

GenerateResult Generator::Generate(Board& b, const GeneratorOptions& options) {
  if (options.Jobs > 1) {
    // With any grade the first graded candidate settles the puzzle, so the
    // others' threads would only make candidates thrown away while its
    // grading's trials, most of a hard candidate's time, ran on one core:
    // the batch's pool lets them help there first.
    GenerateResult result;
    MakeInTurn(
        *this, options, 1, options.Jobs, [&options](size_t) { return options.Seed; }, &b,
        [&result](size_t, Board&, const GenerateResult& r) {
          result = r;
          return true;
        });
    return result;
  }
  CandidateJudge judge(b, options);
  // One thread tries only the candidates that are judged.
  const std::atomic<bool> unwanted{false};
  for (size_t index = 0; index < judge.Candidates(); ++index) {
    Candidate c = Try(options, index, unwanted);
    if (!judge.Take(c)) break;
  }
  return judge.Finish();
}

}  // namespace generate
