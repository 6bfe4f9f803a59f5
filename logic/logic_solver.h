// Solving a board the way people do: candidates narrowed by named
// techniques, simplest first, every step recorded; the grade that follows
// from the techniques a puzzle needs; the next step from a position.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "logic/step.h"
#include "model/board.h"

namespace solver {
struct SolverScratch;
class Solver;
class WorkShare;
}  // namespace solver

namespace logic {

struct Layout;
struct State;

enum class LogicOutcome : uint8_t {
  Solved,         // every cell that takes a digit (model::IsPlayCell) placed
  Stuck,          // no technique finds a step
  Contradiction,  // the clues (with the givens) allow no solution
  Faulty,         // a structural fault of the clues (see Solver::Solve's findings)
};

enum class DigitFault : uint8_t {
  BreaksRule,      // repeats a digit of its run, or no combination of the run holds it
  NotTheSolution,  // fits the rules but differs from the unique solution
};

// A digit of a position that the solver does not reason from.
struct WrongDigit {
  uint8_t Row, Col, Digit;
  DigitFault Fault;
};

struct LogicResult {
  LogicOutcome Outcome = LogicOutcome::Stuck;
  // 1 to 5 when solved from the problem, 0 otherwise (a position is not
  // graded: its givens skip the puzzle's hardest part or not).
  int Grade = 0;
  // The explanation: every step in the order taken.
  std::vector<Step> Steps;
  int Counts[kTechniqueCount] = {};  // steps per technique
  // Row-major; only when solving from a position.
  std::vector<WrongDigit> Wrong;
  // Given up on the caller's cancel (see LogicSolver::SetCancel), Outcome
  // then Stuck.
  bool Cancelled = false;
  // The digits placed at the end, givens included; 0 where none.
  uint8_t Digits[model::kGridSize][model::kGridSize] = {};
};

enum class HintKind : uint8_t {
  Step,    // the next step
  Wrong,   // a placed digit is wrong (the first one, row-major)
  Solved,  // every cell that takes a digit holds one and none is wrong
  None,    // no technique finds a step, or the clues are faulty
};

struct Hint {
  HintKind Kind = HintKind::None;
  Step Next;           // with Step
  WrongDigit Digit{};  // with Wrong
};

// Grade 1 (the easiest) to 5 (the hardest) from the steps per technique a solve took.
// Precondition: counts come from a solve that ended Solved.
int GradeOf(const int (&counts)[kTechniqueCount]);

// The hardest technique a puzzle of grade uses freely: a few uses of the
// next one still count as the grade, more do not. Grade 0 (any) allows all.
// Precondition: 0 <= grade <= 5.
Technique HardestFreelyUsed(int grade);

// The janko puzzles need at most 32 assumptions; a large board with several
// solutions would otherwise try thousands after every step.
constexpr int kDefaultTrials = 2000;

// Owns the layout and exact-solver memory (a few MB), so that many boards
// are solved with one allocation.
class LogicSolver {
 public:
  LogicSolver();
  ~LogicSolver();
  LogicSolver(const LogicSolver&) = delete;
  LogicSolver& operator=(const LogicSolver&) = delete;

  // Solves board's clues as laid out, from empty cells or, with
  // fromPosition, from the digits in its cells. A position's digits are
  // checked first (against the rules, and against the exact solver's
  // solution when it is unique); wrong ones are reported and left out.
  // Reads Rows, Cols and each cell's Kind, DownSum, AcrossSum and Digit.
  // Only the cells that take a digit in play (model::IsPlayCell) are
  // solved: a white cell of the clue row or column is none, so a clue
  // before it leaves the board Faulty, as play could never meet it.
  // Precondition: board.Rows and board.Cols are at most 126, else RangeError.
  LogicResult Solve(const model::Board& board, bool fromPosition);

  // The next step from the position in board's cells. Crossing out what a
  // run's combinations exclude is taken as read (a player sees it without
  // writing it down), so the hint is the first step of another technique.
  // Precondition: as Solve.
  Hint NextHint(const model::Board& board);

  // Caps the assumptions a trial may try in one Solve or NextHint (2000
  // unless set): a caller that solves thousands of small boards with many
  // solutions would otherwise spend nearly all its time there.
  // Precondition: assumptions >= 0.
  void LimitTrials(int assumptions) { trialLimit_ = assumptions; }

  // Read between steps and before each assumption of a trial, from another
  // thread: once set, Solve and NextHint give up soon after (a result then
  // Cancelled, a hint None). Null, the default, reads nothing.
  // Precondition: cancel outlives the solves.
  void SetCancel(const std::atomic<bool>* cancel) { cancel_ = cancel; }

  // Lets the idle threads of share try a trial's assumptions beside this
  // one; the steps and the grade are the same as without. Null, the
  // default, tries them on the solving thread alone.
  // Precondition: share outlives the solves.
  void ShareWith(solver::WorkShare* share) { share_ = share; }

 private:
  // A fresh state with this solver's limit, cancel and share.
  State Start(const std::shared_ptr<const Layout>& l) const;

  std::unique_ptr<solver::SolverScratch> scratch_;
  std::unique_ptr<solver::Solver> exact_;
  int trialLimit_ = kDefaultTrials;
  const std::atomic<bool>* cancel_ = nullptr;
  solver::WorkShare* share_ = nullptr;
};

// Solve and NextHint with memory of their own, for a single board.
// Precondition: as LogicSolver::Solve.
LogicResult SolveLogically(const model::Board& board, bool fromPosition);
Hint HintFor(const model::Board& board);

}  // namespace logic
