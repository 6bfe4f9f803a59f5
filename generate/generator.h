// Composing new puzzles: a symmetric layout of black cells, a filling of
// digits and its sums, repaired until the clues have exactly one solution
// and the logic solver grades them as asked.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "model/board.h"

namespace solver {
class Solver;
class WorkShare;
}  // namespace solver
namespace logic {
class LogicSolver;
}  // namespace logic

namespace generate {

struct GeneratorOptions {
  int Rows = 13, Cols = 13;  // as in a puzzle file: the clue row and column included
  int Grade = 0;             // 1 to 5; 0 takes whatever grade comes first
  uint64_t Seed = 1;
  // Whole candidate puzzles tried for the grade before the nearest one found
  // is returned. On boards larger than 12 x 12 inside, the search also ends
  // once fewer candidates, by the area (at least one), have given a graded
  // puzzle. A budget of attempts rather than of time keeps the result the
  // same on every machine for a seed.
  int Attempts = 40;
  // Digits the exact solver may try in a solve of the whole board while
  // repairing; 0 takes a limit that grows with the board. Past it the
  // repairs go where the logic solver's techniques stop instead.
  uint64_t NodeLimit = 0;
  // Read between steps and by the exact solver, from another thread: set
  // it and Generate returns Cancelled soon after, its threads joined. Must
  // outlive Generate.
  const std::atomic<bool>* Cancel = nullptr;
  // Threads that try candidates at once (at least 1), or help grade one
  // under way. Each candidate draws from a stream of its own, seeded from
  // Seed and its number, and they are judged in their order, so the puzzle
  // is the same whatever the number.
  int Jobs = 1;
};

enum class GenerateOutcome : uint8_t {
  Done,       // unique, graded as asked (or any grade when none was asked)
  Nearest,    // unique and logically solvable, but the grade is the nearest one reached
  Cancelled,  // the board is left as InitGrid lays it out
  Failed,     // no candidate was unique and solvable within the attempts (tiny boards)
};

struct GenerateResult {
  GenerateOutcome Outcome = GenerateOutcome::Failed;
  int Grade = 0;     // the logic solver's grade of the puzzle, 0 without one
  int Attempts = 0;  // candidate puzzles laid out
};

// What one candidate puzzle gave: whether it was graded at all, and its
// puzzle nearest the asked grade, the first such of its rounds.
struct Candidate {
  bool Graded = false;
  int Distance = 1000;
  int Grade = 0;
  std::unique_ptr<model::Board> Best;
};

// Owns the exact and logic solvers' memory and a working board (a few MB)
// for each thread it has used, so that generating many puzzles allocates
// once. One Generator per calling thread: it shares nothing mutable with
// any other.
class Generator {
 public:
  Generator();
  ~Generator();
  Generator(const Generator&) = delete;
  Generator& operator=(const Generator&) = delete;

  // Lays out, fills and clues a new puzzle in b: black clue cells with
  // their sums, empty white cells, runs built and an empty move stack. The
  // same options give the same puzzle.
  // Precondition: 3 <= Rows, Cols <= 126 and 0 <= Grade <= 5, else RangeError.
  GenerateResult Generate(model::Board& b, const GeneratorOptions& options);

  // Generate's own steps, for a caller that shares out the candidates of
  // several puzzles (GenerateBatch): candidate index of the puzzle options
  // asks for, made on any thread (several at once) with a workshop of this
  // Generator's. Given up, and nothing graded, once unwanted turns true.
  // Precondition: as Generate's.
  Candidate Try(const GeneratorOptions& options, size_t index, const std::atomic<bool>& unwanted);

  // Lets the idle threads of share help the gradings of Try, which gives
  // the same candidates as without. Null, the default, shares nothing.
  // Precondition: no Try under way; share outlives the Try calls.
  void ShareWith(solver::WorkShare* share) { share_ = share; }

  // Run by a thread of Generate's own (Jobs above 1), under its lock, as it
  // begins to help a grading: where a test lands a cancel. Empty, the
  // default, runs nothing. Precondition: no Generate under way.
  void WhenHelping(std::function<void()> helping) { helping_ = std::move(helping); }
  const std::function<void()>& Helping() const { return helping_; }

 private:
  struct Workshop;
  // What generators gone leave for the next ones (see generator.cpp).
  struct Spares;
  static Spares& SpareWorkshops();
  std::unique_ptr<Workshop> TakeWorkshop();
  void GiveBack(std::unique_ptr<Workshop> w);

  std::mutex mutex_;  // over idle_, taken from the candidates' threads
  std::vector<std::unique_ptr<Workshop>> idle_;
  solver::WorkShare* share_ = nullptr;
  std::function<void()> helping_;
};

// The candidates of one puzzle judged in their order, as Generate judges
// them: the puzzle depends on which candidates were judged, never on when
// or where they were made. options and b must outlive it.
class CandidateJudge {
 public:
  // Lays b out empty as the options ask.
  // Precondition: as Generate's, else RangeError.
  CandidateJudge(model::Board& b, const GeneratorOptions& options);

  // The candidates there are at most.
  size_t Candidates() const;
  // Judges the next candidate; false once no later one is wanted, the
  // caller's cancel included.
  bool Take(Candidate& c);
  // Finishes b after the last candidate taken and tells how it went.
  GenerateResult Finish();

 private:
  model::Board& b_;
  const GeneratorOptions& options_;
  GenerateResult result_;
  int bestDistance_ = 1000;
  int enough_ = 1;
  int graded_ = 0;
  bool cancelled_ = false;
};

// Whether Generate can be expected to reach grade on a board of rows x
// cols (as in a puzzle file). The easy grades count hard steps over the
// whole board, and past these sizes a few nearly always remain, so that the
// nearest grade found is a harder one: grade 1 beyond the 30 x 30 inner
// cells its own repair takes on (met on every seed tried up to there, on
// none at 39 x 39), grade 2 beyond 43 x 43 (every seed tried at 43 x 43,
// a third at 47 x 47, none at 51 x 51). Precondition: none.
bool GradeWithinReach(int rows, int cols, int grade);

// The layout rules of a generated puzzle, checked on b's cell kinds: the
// black cells symmetric under a half turn of the inner board, every white
// cell in an across and a down run of 2 to 9 cells, the white cells
// connected. Precondition: b.Rows, b.Cols at most 126.
bool MeetsLayoutRules(const model::Board& b);

// What a layout looks like: the share of black cells inside the clue row
// and column, and the runs of 2, 3, 4, 5 and 6 or more cells.
struct LayoutStats {
  int InnerCells = 0, BlackCells = 0;
  int Runs[5] = {};  // by length 2, 3, 4, 5, 6+
  int RunCount() const { return Runs[0] + Runs[1] + Runs[2] + Runs[3] + Runs[4]; }
};

// Precondition: b.Rows, b.Cols at most 126.
LayoutStats StatsOf(const model::Board& b);

}  // namespace generate
