// The logic solver: each technique on a small board, every step checked
// against the exact solver, positions with wrong digits, hints and grades.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "files/position.h"
#include "files/puzzle_reader.h"
#include "files/text_file.h"
#include "logic/background_hint.h"
#include "logic/logic_solver.h"
#include "share_helpers.h"
#include "solver/solver.h"
#include "solver/work_share.h"

using namespace model;
using namespace files;
using namespace solver;
using namespace logic;

namespace fs = std::filesystem;

namespace {

constexpr uint16_t Bit(int d) {
  return static_cast<uint16_t>(1u << d);
}

std::string Where(const Step& s) {
  return std::string(logic::EnglishName(s.Tech)) + " at " + std::to_string(s.Row) + "," +
         std::to_string(s.Col);
}

class LogicTest : public ::testing::Test {
 protected:
  files::Position g;
  Board& b = *g.board;
  LoadObserver host;
  Solver exact;
  logic::LogicSolver logic;

  void Load(const Lines& lines, bool withProgress = false) {
    LoadPuzzleFromLines(g, host, lines, withProgress);
  }

  // Solves from the problem and checks every step against the exact
  // solver's first solution: a sound step never places another digit nor
  // removes one that any solution uses.
  LogicResult SolveChecked() {
    const SolveResult want = exact.Solve(b);
    LogicResult got = logic.Solve(b, false);
    if (want.Count != SolutionCount::One && want.Count != SolutionCount::Several) return got;
    for (const Step& s : got.Steps) {
      const uint8_t d = want.Digits[s.Row][s.Col];
      EXPECT_TRUE(s.Placed == 0 || s.Placed == d) << Where(s) << " places " << int(s.Placed);
      EXPECT_FALSE(s.Removed & Bit(d)) << Where(s) << " removes the solution's " << int(d);
    }
    return got;
  }
};

const Step* FirstOf(const LogicResult& r, Technique t) {
  for (const Step& s : r.Steps) {
    if (s.Tech == t) return &s;
  }
  return nullptr;
}

struct TechniqueCase {
  const char* name;
  Lines lines;
  Technique tech;
  // The first step of tech: the cell, and what it places or removes.
  uint8_t row, col, placed;
  uint16_t removed;
  uint16_t digits;
};

TEST_F(LogicTest, EachTechniqueOnASmallBoard) {
  const TechniqueCase cases[] = {
      // Down 4 in two cells: 1 and 3 only.
      {"run combinations",
       {"   3   3", "004030", "04....", "03...."},
       Technique::RunCombinations,
       2,
       2,
       0,
       0x3FE & ~(Bit(1) | Bit(3)),
       Bit(1) | Bit(3)},
      // (2, 3) is 1 or 3 across (4) and 1 or 2 down (3).
      {"cross single",
       {"   3   3", "004030", "04....", "03...."},
       Technique::CrossSingle,
       2,
       3,
       1,
       0,
       Bit(1)},
      // Across 6 in three cells needs 3; the down runs of 3 in two cells
      // keep it out of (2, 2) and (2, 3).
      {"hidden single",
       {"   3   4", "003030A0", "06......", "00......"},
       Technique::HiddenSingle,
       2,
       4,
       3,
       0,
       Bit(3)},
      // Across 10 in two: (2, 3) is 7 or 9 (down 16), so 2 + 8 cannot be.
      {"combination exclusion",
       {"   4   3", "0060G0", "0A....", "00....", "00..00"},
       Technique::CombinationExclusion,
       2,
       2,
       0,
       Bit(2),
       Bit(1) | Bit(3) | Bit(7) | Bit(9)},
      // (2, 2) and (2, 3) hold 1 and 3 (down 4 each): not (2, 4).
      {"locked pair",
       {"   3   4", "004040A0", "0C......", "00......"},
       Technique::LockedSubset,
       2,
       4,
       0,
       Bit(1) | Bit(3),
       Bit(1) | Bit(3)},
      // Down 9 in three with (3, 2) 1 or 3: 3 at (2, 2) leaves 1 + 5 for
      // the others, but (4, 2) cannot be 5 (across 5), and 2 + 3 + 4 has no
      // place for it either.
      {"combination placement",
       {"   4   3", "009080", "08....", "04....", "05...."},
       Technique::CombinationPlacement,
       2,
       2,
       0,
       Bit(3),
       Bit(2) | Bit(5) | Bit(6)},
      // Column 2 holds down 9 whole, and across 30 and across 10 stick out
      // of it by (3, 3), (3, 4), (3, 5) and (4, 3): those add up to
      // 30 + 10 - 9 = 31. When the run techniques stall, two of them are
      // placed and the pairs left for (3, 3) and the other open cell leave
      // it 7.
      {"block sum",
       {"   6   6", "0000K0H00000", "0099....K000", "0U........90", "0A....HH....", "000F........",
        "00000B....00"},
       Technique::BlockSum,
       3,
       3,
       0,
       Bit(8),
       Bit(7)},
      // Every technique before it stalls, block sums included; 2 at (2, 3)
      // (across 3) then leads the run techniques to a contradiction.
      {"trial",
       {"   6   6", "0000J0500000", "0003....Q030", "00HM........", "0G....3A....", "0E........00",
        "000008....00"},
       Technique::Trial,
       2,
       3,
       0,
       Bit(2),
       Bit(2)},
  };
  for (const TechniqueCase& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.lines);
    const LogicResult r = SolveChecked();
    const Step* s = FirstOf(r, c.tech);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Row, c.row);
    EXPECT_EQ(s->Col, c.col);
    EXPECT_EQ(s->Placed, c.placed);
    EXPECT_EQ(s->Removed, c.removed);
    EXPECT_EQ(s->Digits, c.digits);
    // Nothing harder than the technique shown was needed before it.
    for (const Step* t = r.Steps.data(); t != s; ++t) EXPECT_LE(t->Tech, c.tech) << Where(*t);
  }
}

TEST_F(LogicTest, StepsNameTheirRuns) {
  Load({"   3   3", "004030", "04....", "03...."});
  const LogicResult r = SolveChecked();
  EXPECT_EQ(r.Outcome, LogicOutcome::Solved);
  EXPECT_EQ(r.Grade, 1);
  ASSERT_FALSE(r.Steps.empty());
  const Step& first = r.Steps[0];
  ASSERT_EQ(first.RunCount, 1);
  EXPECT_EQ(first.Runs[0].ClueRow, 1);
  EXPECT_EQ(first.Runs[0].ClueCol, 2);
  EXPECT_FALSE(first.Runs[0].Across);
  EXPECT_EQ(first.Runs[0].Sum, 4);
  EXPECT_EQ(first.Runs[0].Length, 2);
  // A cross single is justified by both of its runs: across 4 allows 1 and
  // 3, down 3 allows 1 and 2.
  const Step* single = FirstOf(r, Technique::CrossSingle);
  ASSERT_NE(single, nullptr);
  ASSERT_EQ(single->RunCount, 2);
  EXPECT_TRUE(single->Runs[0].Across);
  EXPECT_EQ(single->Runs[0].Allowed, Bit(1) | Bit(3));
  EXPECT_FALSE(single->Runs[1].Across);
  EXPECT_EQ(single->Runs[1].Allowed, Bit(1) | Bit(2));
  // Once (2, 3) holds 1, down 3 leaves (3, 3) only 2.
  const Step& after = *(single + 1);
  EXPECT_EQ(after.Tech, Technique::RunCombinations);
  EXPECT_EQ(after.Runs[0].Placed, Bit(1));
  EXPECT_EQ(after.Runs[0].Allowed, Bit(2));
  EXPECT_EQ(r.Digits[2][2], 3);
  EXPECT_EQ(r.Digits[3][3], 2);
}

TEST_F(LogicTest, BlockSumNamesItsBlockAndCells) {
  // The block-sum board of EachTechniqueOnASmallBoard: column 2, and what
  // across 30 and across 10 put outside it.
  Load({"   6   6", "0000K0H00000", "0099....K000", "0U........90", "0A....HH....", "000F........",
        "00000B....00"});
  const LogicResult r = SolveChecked();
  EXPECT_EQ(r.Outcome, LogicOutcome::Solved);
  EXPECT_EQ(r.Grade, 4);
  const Step* s = FirstOf(r, Technique::BlockSum);
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->Block.Rows);
  EXPECT_TRUE(s->Block.Outside);
  EXPECT_EQ(s->Block.First, 2);
  EXPECT_EQ(s->Block.Last, 2);
  EXPECT_EQ(s->Total, 31);
  std::vector<std::pair<int, int>> cells;
  for (int i = 0; i < s->CellCount; ++i) cells.emplace_back(s->Cells[i].Row, s->Cells[i].Col);
  EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{{3, 4}, {3, 5}, {4, 3}}));
  // The crossing runs of the two open cells: across 30 and across 10.
  ASSERT_EQ(s->RunCount, 2);
  EXPECT_EQ(s->Runs[0].Sum, 30);
  EXPECT_EQ(s->Runs[1].Sum, 10);
  EXPECT_TRUE(s->Runs[0].Across && s->Runs[1].Across);
}

TEST_F(LogicTest, OutcomesBesideSolved) {
  struct Case {
    const char* name;
    Lines lines;
    LogicOutcome outcome;
  };
  const Case cases[] = {
      // The across clues add up to 6, the down clues to 7.
      {"no solution", {"   3   3", "003040", "03....", "03...."}, LogicOutcome::Contradiction},
      // 1 2 / 2 1 and 2 1 / 1 2: nothing can be decided.
      {"two solutions", {"   3   3", "003030", "03....", "03...."}, LogicOutcome::Stuck},
      {"impossible sum", {"   3   3", "003040", "02....", "00...."}, LogicOutcome::Faulty},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.lines);
    const LogicResult r = SolveChecked();
    EXPECT_EQ(r.Outcome, c.outcome);
    EXPECT_EQ(r.Grade, 0);
  }
}

fs::path Janko() {
  const fs::path dir = fs::path(TESUNA_PUZZLES) / "janko";
  if (!fs::is_directory(dir)) ADD_FAILURE() << "the published puzzles are not at " << dir;
  return dir;
}

TEST_F(LogicTest, PublishedSampleAgreesWithTheExactSolver) {
  const fs::path dir = Janko();
  std::vector<fs::path> files;
  if (fs::is_directory(dir)) {
    for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  ASSERT_EQ(files.size(), 999u);
  for (size_t i = 0; i < files.size(); i += 37) {
    SCOPED_TRACE(files[i].filename().string());
    Load(ReadLines(files[i].string()));
    const LogicResult r = SolveChecked();
    EXPECT_EQ(r.Outcome, LogicOutcome::Solved);
    EXPECT_GE(r.Grade, 1);
  }
}

// The technique each grade uses freely agrees with the grading: often
// used, it keeps the grade; the next technique often used raises it.
TEST(GradeTest, EachGradesHardestFreeTechniqueKeepsTheGrade) {
  for (int grade = 1; grade <= 5; ++grade) {
    SCOPED_TRACE("grade " + std::to_string(grade));
    const int hardest = static_cast<int>(logic::HardestFreelyUsed(grade));
    int counts[logic::kTechniqueCount] = {};
    counts[hardest] = 5;
    EXPECT_LE(logic::GradeOf(counts), grade);
    if (grade == 5) continue;
    counts[hardest + 1] = 5;
    EXPECT_GT(logic::GradeOf(counts), grade);
  }
}

TEST_F(LogicTest, GradesOfPublishedPuzzles) {
  const fs::path dir = Janko();
  const std::pair<const char*, int> cases[] = {
      {"001_10x12.txt", 1}, {"010_10x12.txt", 2}, {"032_10x12.txt", 3},
      {"040_10x12.txt", 4}, {"960_31x46.txt", 4}, {"134_12x16.txt", 5},
  };
  for (const auto& [name, grade] : cases) {
    SCOPED_TRACE(name);
    Load(ReadLines((dir / name).string()));
    EXPECT_EQ(SolveChecked().Grade, grade);
  }
}

// Every step of a solve as text: technique, cell, digits and the cells it
// names (for a trial, where the contradiction was met).
std::string Trace(const LogicResult& r) {
  std::string t;
  for (const Step& s : r.Steps) {
    t += Where(s) + " " + std::to_string(s.Placed) + "/" + std::to_string(s.Removed) + "/" +
         std::to_string(s.Digits);
    for (int i = 0; i < s.CellCount; ++i) {
      t += " " + std::to_string(s.Cells[i].Row) + "," + std::to_string(s.Cells[i].Col);
    }
    t += "\n";
  }
  return t;
}

// A trial's assumptions tried on several threads: the same steps, grade
// and end as on one, on a puzzle whose trials find contradictions early
// and late, and on one with several solutions where they use up the
// solve's trials and find none at the end.
TEST_F(LogicTest, TrialsSharedWithIdleThreadsTakeTheSameSteps) {
  const std::pair<fs::path, LogicOutcome> cases[] = {
      {Janko() / "134_12x16.txt", LogicOutcome::Solved},
      {fs::path(TESUNA_PUZZLES) / "large" / "big.txt", LogicOutcome::Stuck},
  };
  for (const auto& [file, outcome] : cases) {
    SCOPED_TRACE(file.filename().string());
    Load(ReadLines(file.string()));
    const LogicResult alone = logic.Solve(b, false);
    ASSERT_EQ(alone.Outcome, outcome);
    ASSERT_NE(FirstOf(alone, Technique::Trial), nullptr);
    for (const int helpers : {1, 3, 7}) {
      ShareHelpers h(helpers);
      logic::LogicSolver shared;
      shared.ShareWith(&h.share);
      const LogicResult together = shared.Solve(b, false);
      EXPECT_EQ(together.Outcome, alone.Outcome) << helpers;
      EXPECT_EQ(together.Grade, alone.Grade) << helpers;
      EXPECT_EQ(Trace(together), Trace(alone)) << helpers;
      EXPECT_FALSE(together.Cancelled);
    }
  }
}

// A cancel before the solve, and one set in the middle of a trial (by a
// helper that sees its assumptions posted): the solve gives up, its steps
// so far those of the whole solve, and says it was cancelled.
TEST_F(LogicTest, CancelStopsTheSolveBetweenStepsAndInATrial) {
  Load(ReadLines((fs::path(TESUNA_PUZZLES) / "large" / "big.txt").string()));
  const LogicResult whole = logic.Solve(b, false);
  EXPECT_FALSE(whole.Cancelled);
  {
    std::atomic<bool> cancel{true};
    logic::LogicSolver cancelled;
    cancelled.SetCancel(&cancel);
    const LogicResult r = cancelled.Solve(b, false);
    EXPECT_TRUE(r.Cancelled);
    EXPECT_EQ(r.Outcome, LogicOutcome::Stuck);
    EXPECT_TRUE(r.Steps.empty());
    EXPECT_EQ(cancelled.NextHint(b).Kind, HintKind::None);
  }
  std::atomic<bool> cancel{false};
  ShareHelpers h(1, &cancel);
  logic::LogicSolver cancelled;
  cancelled.ShareWith(&h.share);
  cancelled.SetCancel(&cancel);
  const LogicResult r = cancelled.Solve(b, false);
  EXPECT_TRUE(r.Cancelled);
  EXPECT_EQ(r.Outcome, LogicOutcome::Stuck);
  EXPECT_EQ(r.Grade, 0);
  ASSERT_LT(r.Steps.size(), whole.Steps.size());
  const std::string before = Trace(r);
  EXPECT_EQ(Trace(whole).compare(0, before.size(), before), 0);
}

// A janko puzzle with the first half of its white cells (row by row) filled
// from its solution, and the solution itself.
struct HalfFilled {
  std::unique_ptr<Board> board = std::make_unique<Board>();
  SolveResult solution;
};

HalfFilled HalfFill(const Board& problem, Solver& exact) {
  HalfFilled h;
  *h.board = problem;
  h.solution = exact.Solve(problem);
  Board& b = *h.board;
  int white = 0, filled = 0;
  for (int r = 1; r <= b.Rows; ++r) {
    for (int c = 1; c <= b.Cols; ++c) white += b.Cells[r][c].Kind == ckWhite;
  }
  for (int r = 1; r <= b.Rows; ++r) {
    for (int c = 1; c <= b.Cols && filled < white / 2; ++c) {
      if (b.Cells[r][c].Kind != ckWhite) continue;
      b.Cells[r][c].Digit = h.solution.Digits[r][c];
      ++filled;
    }
  }
  return h;
}

TEST_F(LogicTest, HintFromAPositionIsTheSolutionsStep) {
  for (const char* name : {"960_31x46.txt", "040_10x12.txt"}) {
    SCOPED_TRACE(name);
    Load(ReadLines((Janko() / name).string()));
    const HalfFilled h = HalfFill(b, exact);
    ASSERT_EQ(h.solution.Count, SolutionCount::One);
    const logic::Hint hint = logic.NextHint(*h.board);
    ASSERT_EQ(hint.Kind, HintKind::Step);
    const Step& s = hint.Next;
    EXPECT_NE(s.Tech, Technique::RunCombinations);
    EXPECT_EQ(h.board->Cells[s.Row][s.Col].Digit, 0);
    const uint8_t d = h.solution.Digits[s.Row][s.Col];
    EXPECT_TRUE(s.Placed == 0 || s.Placed == d);
    EXPECT_FALSE(s.Removed & Bit(d));
    // Solving on from there agrees too, and ends where the solution does.
    const LogicResult r = logic.Solve(*h.board, true);
    EXPECT_TRUE(r.Wrong.empty());
    ASSERT_EQ(r.Outcome, LogicOutcome::Solved);
    for (int row = 1; row <= h.board->Rows; ++row) {
      for (int col = 1; col <= h.board->Cols; ++col) {
        ASSERT_EQ(r.Digits[row][col], h.solution.Digits[row][col]) << row << "," << col;
      }
    }
  }
}

// The worker answers for the position as it was asked: the board may
// change, or go, the moment the request is made.
TEST_F(LogicTest, ABackgroundHintIsForACopyOfThePosition) {
  Load(ReadLines((Janko() / "040_10x12.txt").string()));
  HalfFilled h = HalfFill(b, exact);
  const logic::Hint want = logic.NextHint(*h.board);
  ASSERT_EQ(want.Kind, HintKind::Step);
  std::promise<logic::Hint> answer;
  {
    logic::BackgroundHint worker;
    worker.Request(*h.board, [&answer](const logic::Hint& hint, std::exception_ptr error) {
      EXPECT_FALSE(error);
      answer.set_value(hint);
    });
    h.board->Cells[want.Next.Row][want.Next.Col].Digit = 9;  // under the worker's feet
    h.board.reset();
  }  // waits for the search
  const logic::Hint got = answer.get_future().get();
  ASSERT_EQ(got.Kind, HintKind::Step);
  EXPECT_EQ(got.Next.Tech, want.Next.Tech);
  EXPECT_EQ(got.Next.Row * 1000 + got.Next.Col, want.Next.Row * 1000 + want.Next.Col);
  EXPECT_EQ(got.Next.Placed, want.Next.Placed);
  EXPECT_EQ(got.Next.Removed, want.Next.Removed);
}

TEST_F(LogicTest, WrongDigitsAreReportedNotReasonedFrom) {
  struct Case {
    const char* name;
    Lines lines;
    uint8_t row, col;  // the wrong digit
    DigitFault fault;
    HintKind hint;
  };
  // The first board has one solution: 3 1 over 1 2.
  const Case cases[] = {
      // 1 at (2, 2) fits across 4 and down 4, but the solution has 3.
      {"not the solution",
       {"   3   3", "004030", "04....", "03....", "   1 0", "   2   2   1"},
       2,
       2,
       DigitFault::NotTheSolution,
       HintKind::Wrong},
      // 9 fits no combination of down 4 in two cells.
      {"breaks a rule",
       {"   3   3", "004030", "04....", "03....", "   2 0", "   2   2   3", "   3   2   9"},
       3,
       2,
       DigitFault::BreaksRule,
       HintKind::Wrong},
      // Two solutions, and digits of one of them: nothing is wrong, and the
      // hint goes on from them.
      {"right without a unique solution",
       {"   3   3", "003030", "03....", "03....", "   2 0", "   2   2   1", "   3   3   1"},
       0,
       0,
       DigitFault::BreaksRule,
       HintKind::Step},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.lines, true);
    const LogicResult r = logic.Solve(b, true);
    const logic::Hint hint = logic.NextHint(b);
    EXPECT_EQ(hint.Kind, c.hint);
    if (c.row == 0) {
      EXPECT_TRUE(r.Wrong.empty());
      continue;
    }
    ASSERT_EQ(r.Wrong.size(), 1u);
    EXPECT_EQ(r.Wrong[0].Row, c.row);
    EXPECT_EQ(r.Wrong[0].Col, c.col);
    EXPECT_EQ(r.Wrong[0].Fault, c.fault);
    EXPECT_EQ(hint.Digit.Row, c.row);
    EXPECT_EQ(hint.Digit.Col, c.col);
    // The rest is solved as if the cell were empty.
    EXPECT_EQ(r.Outcome, LogicOutcome::Solved);
  }
}

TEST_F(LogicTest, RuleBreakWithoutUniqueSolutionBlamesTheRun) {
  // Two solutions, and a full across run adding up to 4 instead of 3.
  Load({"   3   3", "003030", "03....", "03...."});
  b.Cells[2][2].Digit = 1;
  b.Cells[2][3].Digit = 3;
  const LogicResult r = logic.Solve(b, true);
  ASSERT_EQ(r.Wrong.size(), 2u);
  EXPECT_EQ(r.Wrong[0].Fault, DigitFault::BreaksRule);
  EXPECT_EQ(r.Wrong[1].Col, 3);
  const logic::Hint hint = logic.NextHint(b);
  ASSERT_EQ(hint.Kind, HintKind::Wrong);
  EXPECT_EQ(hint.Digit.Col, 2);
}

TEST_F(LogicTest, HintOnASolvedPosition) {
  Load({"   3   3", "004030", "04....", "03....", "   4 0", "   2   2   3", "   2   3   1",
        "   3   2   1", "   3   3   2"},
       true);
  EXPECT_EQ(logic.NextHint(b).Kind, HintKind::Solved);
  Load({"   3   3", "003030", "03....", "03...."});
  EXPECT_EQ(logic.NextHint(b).Kind, HintKind::None);
}

// A white cell of the clue row or column takes no digit in play: the solver
// must neither place one there nor call a board solved or solvable through it.
TEST_F(LogicTest, CellsOfTheClueRowAndColumnAreNoCells) {
  // 2 1 / 1 3 inside, with white cells at (1, 4) and (4, 1) that no run
  // holds: solved without them.
  Load({"   4   4", "003040..", "03....00", "04....00", "..000000"});
  const LogicResult solved = SolveChecked();
  ASSERT_EQ(solved.Outcome, LogicOutcome::Solved);
  EXPECT_GE(solved.Grade, 1);
  for (const Step& s : solved.Steps) EXPECT_TRUE(IsPlayCell(b, s.Row, s.Col)) << Where(s);
  EXPECT_EQ(solved.Digits[1][4], 0);
  EXPECT_EQ(solved.Digits[4][1], 0);
  // Both boards' play cells hold 2 1 over 1 3.
  const auto fillInside = [this] {
    const uint8_t answer[2][2] = {{2, 1}, {1, 3}};
    for (int r = 0; r < 2; ++r) {
      for (int c = 0; c < 2; ++c) b.Cells[r + 2][c + 2].Digit = answer[r][c];
    }
  };
  fillInside();
  EXPECT_EQ(logic.NextHint(b).Kind, HintKind::Solved);

  // Across 3 at (1, 4) runs into the white (1, 5), which play never fills:
  // no hint may ask for a 3 there.
  Load({"   3   5", "00304003..", "03....0000", "04....0000"});
  EXPECT_EQ(logic.Solve(b, false).Outcome, LogicOutcome::Faulty);
  EXPECT_EQ(logic.NextHint(b).Kind, HintKind::None);
  fillInside();
  EXPECT_EQ(logic.NextHint(b).Kind, HintKind::None);
}

}  // namespace
