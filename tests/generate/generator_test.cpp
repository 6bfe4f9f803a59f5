// The generator: layout rules, one solution, the asked grade, the same
// puzzle for a seed, published-looking statistics and cancelling.
#include "generate/generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "board_rows.h"
#include "generate/batch.h"
#include "logic/logic_solver.h"
#include "model/errors.h"
#include "solver/solver.h"

using namespace model;
using namespace solver;
using namespace generate;
using namespace logic;

namespace {

GeneratorOptions Options(int rows, int cols, uint64_t seed, int grade = 0) {
  GeneratorOptions o;
  o.Rows = rows;
  o.Cols = cols;
  o.Seed = seed;
  o.Grade = grade;
  return o;
}

// The clues of a board, cell by cell: what a puzzle file keeps of it.
std::string CluesOf(const Board& x) {
  std::string text;
  for (int r = 1; r <= x.Rows; ++r) {
    for (int c = 1; c <= x.Cols; ++c) {
      const TCell& cell = x.Cells[r][c];
      text += std::to_string(cell.Kind) + "," + std::to_string(cell.AcrossSum) + "," +
              std::to_string(cell.DownSum) + ";";
    }
  }
  return text;
}

class GeneratorTest : public ::testing::Test {
 protected:
  Generator generator;
  std::unique_ptr<Board> board = std::make_unique<Board>();
  Board& b = *board;
};

TEST(LayoutRulesTest, TellsFaultyLayoutsApart) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    bool ok;
  };
  const Case cases[] = {
      {"symmetric, runs of 2 to 4", {"..##", "....", "....", "##.."}, true},
      {"not symmetric", {"..##", "....", "....", "...."}, false},
      {"a run of one cell", {".#..", "....", "....", "..#."}, false},
      {"a run of ten cells", {"..........", ".........."}, false},
      {"two groups", {"..#..", "..#..", "..#.."}, false},
      {"all black", {"##", "##"}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(generate::MeetsLayoutRules(*BoardFromRows(c.rows)), c.ok) << c.name;
  }
}

// Every size, square or not, odd or even, down to a single 2 x 2 box: the
// rules hold, the clues have one solution, the cells are empty and the
// grade reported is the logic solver's.
TEST_F(GeneratorTest, GivesUniqueWellLaidOutPuzzles) {
  const int sizes[][2] = {{3, 3}, {4, 9}, {9, 9}, {10, 10}, {9, 17}, {17, 6}};
  Solver exact;
  for (const auto& size : sizes) {
    for (uint64_t seed = 1; seed <= 2; ++seed) {
      const std::string where = std::to_string(size[0]) + " x " + std::to_string(size[1]) +
                                " seed " + std::to_string(seed);
      const GenerateResult result = generator.Generate(b, Options(size[0], size[1], seed));
      ASSERT_EQ(result.Outcome, GenerateOutcome::Done) << where;
      EXPECT_EQ(b.Rows, size[0]) << where;
      EXPECT_EQ(b.Cols, size[1]) << where;
      EXPECT_TRUE(generate::MeetsLayoutRules(b)) << where;
      EXPECT_EQ(exact.Solve(b).Count, SolutionCount::One) << where;
      EXPECT_GT(b.RunCount, 0) << where;
      EXPECT_FALSE(b.LayoutChanged) << where;
      for (int r = 1; r <= b.Rows; ++r) {
        for (int c = 1; c <= b.Cols; ++c) ASSERT_EQ(b.Cells[r][c].Digit, 0) << where;
      }
      const logic::LogicResult logic = logic::SolveLogically(b, false);
      EXPECT_EQ(logic.Outcome, logic::LogicOutcome::Solved) << where;
      EXPECT_EQ(logic.Grade, result.Grade) << where;
    }
  }
}

// Boards wider than a window are made unique window by window before the
// whole board is solved; one not square, so the windows meet its edges
// unevenly.
TEST_F(GeneratorTest, LargeBoardsComeOutUniqueToo) {
  Solver exact;
  const GenerateResult result = generator.Generate(b, Options(21, 30, 3));
  ASSERT_EQ(result.Outcome, GenerateOutcome::Done);
  EXPECT_TRUE(generate::MeetsLayoutRules(b));
  EXPECT_EQ(exact.Solve(b).Count, SolutionCount::One);
  EXPECT_EQ(logic::SolveLogically(b, false).Grade, result.Grade);
}

// With a node limit too small for any search, every repair goes where the
// techniques stop, and the exact solver must still find one solution.
TEST_F(GeneratorTest, RepairsPastTheNodeLimitStayUnique) {
  Solver exact;
  for (uint64_t seed = 1; seed <= 3; ++seed) {
    GeneratorOptions options = Options(10, 10, seed);
    options.NodeLimit = 1;
    const GenerateResult result = generator.Generate(b, options);
    ASSERT_EQ(result.Outcome, GenerateOutcome::Done) << "seed " << seed;
    EXPECT_TRUE(generate::MeetsLayoutRules(b)) << "seed " << seed;
    EXPECT_EQ(exact.Solve(b).Count, SolutionCount::One) << "seed " << seed;
    EXPECT_EQ(logic::SolveLogically(b, false).Grade, result.Grade) << "seed " << seed;
  }
}

TEST_F(GeneratorTest, SameSeedSamePuzzleOtherSeedAnother) {
  auto again = std::make_unique<Board>();
  auto other = std::make_unique<Board>();
  generator.Generate(b, Options(9, 9, 7, 3));
  // A second generator, and this one after other work, give the same.
  Generator second;
  second.Generate(*again, Options(9, 9, 7, 3));
  generator.Generate(*other, Options(13, 9, 1));
  generator.Generate(*other, Options(9, 9, 7, 3));
  EXPECT_EQ(CluesOf(*again), CluesOf(b));
  EXPECT_EQ(CluesOf(*other), CluesOf(b));
  generator.Generate(*other, Options(9, 9, 8, 3));
  EXPECT_NE(CluesOf(*other), CluesOf(b));
}

// Candidates tried on several threads, some of them ahead of the one that
// wins and thrown away: the same puzzle, attempts and grade as on one.
TEST_F(GeneratorTest, SameSeedSamePuzzleOnAnyNumberOfThreads) {
  const struct {
    int rows, cols, grade;
    uint64_t seed;
  } cases[] = {
      {9, 9, 3, 7},  // the first candidate wins
      {7, 7, 5, 3},  // the third
      {3, 3, 2, 2},  // the fourth
      {4, 4, 5, 1},  // none: the nearest of all forty
      {13, 13, 2, 1},
      // The techniques cannot finish the first candidate: its grading's
      // trials are shared with the threads left idle.
      {21, 21, 0, BatchSeed(4, 0)},
  };
  int severalCandidates = 0;
  int helped = 0;
  generator.WhenHelping([&helped] { ++helped; });
  for (const auto& c : cases) {
    GeneratorOptions options = Options(c.rows, c.cols, c.seed, c.grade);
    const GenerateResult alone = generator.Generate(b, options);
    const std::string clues = CluesOf(b);
    severalCandidates += alone.Attempts > 1;
    for (const int jobs : {2, 3, 5, 8}) {
      const std::string where = std::to_string(c.rows) + " x " + std::to_string(c.cols) +
                                " grade " + std::to_string(c.grade) + " jobs " +
                                std::to_string(jobs);
      options.Jobs = jobs;
      auto made = std::make_unique<Board>();
      const GenerateResult together = generator.Generate(*made, options);
      EXPECT_EQ(CluesOf(*made), clues) << where;
      EXPECT_EQ(together.Outcome, alone.Outcome) << where;
      EXPECT_EQ(together.Grade, alone.Grade) << where;
      EXPECT_EQ(together.Attempts, alone.Attempts) << where;
    }
  }
  // Else no candidate run ahead was ever thrown away, or no grading shared.
  EXPECT_GE(severalCandidates, 3);
  EXPECT_GT(helped, 0);
}

// Each grade on small boards: met, or when the attempts run out the outcome
// says so and the grade is the one the puzzle has.
TEST_F(GeneratorTest, MeetsTheAskedGrade) {
  int met = 0;
  for (int grade = 1; grade <= 5; ++grade) {
    for (uint64_t seed = 1; seed <= 2; ++seed) {
      const std::string where = "grade " + std::to_string(grade) + " seed " + std::to_string(seed);
      const GenerateResult result = generator.Generate(b, Options(9, 9, seed, grade));
      ASSERT_NE(result.Outcome, GenerateOutcome::Failed) << where;
      EXPECT_EQ(logic::SolveLogically(b, false).Grade, result.Grade) << where;
      if (result.Outcome == GenerateOutcome::Done) {
        EXPECT_EQ(result.Grade, grade) << where;
        ++met;
      } else {
        EXPECT_NE(result.Grade, grade) << where;
      }
    }
  }
  EXPECT_GE(met, 8);
}

// The easiest grade on a full-size board, and on one wider than a window,
// far from where a filling at random starts; the 13 x 13 ones have runs cut
// by black cells on the way, and the layout still keeps the rules.
TEST_F(GeneratorTest, ReachesTheEasiestGradeAtFullSizeAndBeyond) {
  const struct {
    int size;
    uint64_t seed;
  } cases[] = {{13, 1}, {13, 3}, {21, 1}};
  for (const auto& c : cases) {
    const std::string where = std::to_string(c.size) + " seed " + std::to_string(c.seed);
    const GenerateResult result = generator.Generate(b, Options(c.size, c.size, c.seed, 1));
    EXPECT_EQ(result.Outcome, GenerateOutcome::Done) << where;
    EXPECT_EQ(logic::SolveLogically(b, false).Grade, 1) << where;
    EXPECT_TRUE(generate::MeetsLayoutRules(b)) << where;
  }
}

// The published puzzles: interior black share 0.21 to 0.36 (median 0.27),
// runs of 2, 3, 4, 5, 6+ cells 40, 26, 16, 10, 8 per cent. Fixed seeds keep
// the batch the same from run to run.
TEST_F(GeneratorTest, LooksLikePublishedPuzzles) {
  generate::LayoutStats total;
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    ASSERT_EQ(generator.Generate(b, Options(13, 13, seed)).Outcome, GenerateOutcome::Done);
    const generate::LayoutStats s = generate::StatsOf(b);
    const double black = static_cast<double>(s.BlackCells) / s.InnerCells;
    EXPECT_GE(black, 0.18) << "seed " << seed;
    EXPECT_LE(black, 0.40) << "seed " << seed;
    total.InnerCells += s.InnerCells;
    total.BlackCells += s.BlackCells;
    for (int k = 0; k < 5; ++k) total.Runs[k] += s.Runs[k];
  }
  const double black = static_cast<double>(total.BlackCells) / total.InnerCells;
  EXPECT_GE(black, 0.21);
  EXPECT_LE(black, 0.36);
  const double published[5] = {0.40, 0.26, 0.16, 0.10, 0.08};
  for (int k = 0; k < 5; ++k) {
    const double share = static_cast<double>(total.Runs[k]) / total.RunCount();
    EXPECT_NEAR(share, published[k], 0.15) << "runs of " << k + 2;
  }
}

// A batch shares its threads among the candidates of all its puzzles, some
// tried ahead of their turn and thrown away: each puzzle must still be the
// one made alone from its seed, handed over in order, and a take that says
// no more must be the last one.
TEST_F(GeneratorTest, BatchMakesEachPuzzleAsAloneInOrder) {
  struct Case {
    int rows, cols, grade;
    uint64_t seed;
    size_t count, stopAfter;  // stopAfter: the take that says no more, count for none
  };
  const Case cases[] = {
      {9, 9, 5, 2, 6, 6},  // grade 5 is out of reach on some: several candidates each
      {13, 13, 3, 5, 5, 2},
      {4, 4, 0, 1, 2, 2},  // no candidate is unique: every one tried, then Failed
      {11, 11, 0, 7, 1, 1},
      // The first puzzle's candidate grades a board the techniques cannot
      // finish, whose trials the threads done with the second one help with.
      {21, 21, 0, 4, 2, 2},
  };
  for (const Case& c : cases) {
    std::vector<std::string> alone;
    std::vector<GenerateResult> aloneResults;
    for (size_t i = 0; i < c.count; ++i) {
      aloneResults.push_back(
          generator.Generate(b, Options(c.rows, c.cols, BatchSeed(c.seed, i), c.grade)));
      alone.push_back(CluesOf(b));
    }
    for (const int jobs : {1, 3, 8}) {
      const std::string where = std::to_string(c.rows) + " x " + std::to_string(c.cols) + " seed " +
                                std::to_string(c.seed) + " jobs " + std::to_string(jobs);
      std::vector<size_t> taken;
      GenerateBatch(Options(c.rows, c.cols, c.seed, c.grade), c.count, jobs,
                    [&](size_t i, Board& made, const GenerateResult& result) {
                      taken.push_back(i);
                      EXPECT_EQ(CluesOf(made), alone[i]) << where << " puzzle " << i;
                      EXPECT_EQ(result.Outcome, aloneResults[i].Outcome) << where << " " << i;
                      EXPECT_EQ(result.Grade, aloneResults[i].Grade) << where << " " << i;
                      EXPECT_EQ(result.Attempts, aloneResults[i].Attempts) << where << " " << i;
                      return taken.size() < c.stopAfter;
                    });
      std::vector<size_t> expected;
      for (size_t i = 0; i < std::min(c.count, c.stopAfter); ++i) expected.push_back(i);
      EXPECT_EQ(taken, expected) << where;
    }
  }
}

TEST_F(GeneratorTest, CancelStopsAndLeavesAnEmptyBoard) {
  for (const int jobs : {1, 4}) {
    const std::string where = "jobs " + std::to_string(jobs);
    std::atomic<bool> cancel{true};
    GeneratorOptions options = Options(13, 13, 1);
    options.Cancel = &cancel;
    options.Jobs = jobs;
    EXPECT_EQ(generator.Generate(b, options).Outcome, GenerateOutcome::Cancelled) << where;
    EXPECT_EQ(b.Rows, 13) << where;
    EXPECT_EQ(b.Cells[2][2].Kind, ckWhite) << where;
    EXPECT_EQ(b.Cells[1][2].AcrossSum + b.Cells[1][2].DownSum, 0) << where;

    // From another thread while a board far too large to finish is under
    // way; Generate returns with every thread of its own joined.
    cancel = false;
    options = Options(126, 126, 1, 1);
    options.Cancel = &cancel;
    options.Jobs = jobs;
    GenerateResult result;
    std::thread worker([&] { result = generator.Generate(b, options); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    cancel = true;
    worker.join();
    EXPECT_EQ(result.Outcome, GenerateOutcome::Cancelled) << where;
  }
}

// A cancel set by a thread as it begins to help the grading of the first
// candidate: Generate says so and leaves the board empty, and the generator
// makes the same puzzles afterwards, on one thread or several.
TEST_F(GeneratorTest, CancelDuringASharedGrading) {
  const GeneratorOptions plain = Options(21, 21, BatchSeed(4, 0));
  const GenerateResult alone = generator.Generate(b, plain);
  const std::string clues = CluesOf(b);
  for (const int jobs : {3, 8}) {
    const std::string where = "jobs " + std::to_string(jobs);
    std::atomic<bool> cancel{false};
    GeneratorOptions options = plain;
    options.Cancel = &cancel;
    options.Jobs = jobs;
    generator.WhenHelping([&cancel] { cancel = true; });
    EXPECT_EQ(generator.Generate(b, options).Outcome, GenerateOutcome::Cancelled) << where;
    EXPECT_TRUE(cancel) << where;
    EXPECT_EQ(b.Cells[1][2].AcrossSum + b.Cells[1][2].DownSum, 0) << where;
    EXPECT_EQ(b.Cells[2][2].Kind, ckWhite) << where;
    generator.WhenHelping({});
    for (const int again : {1, jobs}) {
      options = plain;
      options.Jobs = again;
      const GenerateResult result = generator.Generate(b, options);
      EXPECT_EQ(CluesOf(b), clues) << where << " then " << again;
      EXPECT_EQ(result.Attempts, alone.Attempts) << where << " then " << again;
    }
  }
}

TEST_F(GeneratorTest, RefusesSizesAndGradesOutOfRange) {
  const GeneratorOptions bad[] = {Options(2, 9, 1), Options(9, 127, 1), Options(9, 9, 1, 6),
                                  Options(9, 9, 1, -1)};
  for (const GeneratorOptions& o : bad) {
    EXPECT_THROW(generator.Generate(b, o), RangeError) << o.Rows << " x " << o.Cols;
  }
}

}  // namespace
