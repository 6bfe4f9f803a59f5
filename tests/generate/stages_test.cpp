// The generator's stages one at a time: a filling and its refills, the
// rectangles broken without a solver, the repairs to one solution and the
// grading, on boards small enough to show the fault.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board_rows.h"
#include "generate/fill.h"
#include "generate/generator.h"
#include "generate/grading.h"
#include "generate/layout.h"
#include "generate/rectangles.h"
#include "generate/unique.h"
#include "logic/logic_solver.h"
#include "solver/solver.h"

using namespace model;
using namespace solver;
using namespace generate;

namespace {

// Every white cell of b holds a digit and no run repeats one.
void ExpectFilled(const Board& b) {
  for (int r = 2; r <= b.Rows; ++r) {
    for (int c = 2; c <= b.Cols; ++c) {
      if (!IsWhite(b, r, c)) continue;
      const int d = b.Cells[r][c].Digit;
      ASSERT_TRUE(d >= 1 && d <= 9) << r << "," << c;
      for (int k = c + 1; IsWhite(b, r, k); ++k)
        EXPECT_NE(b.Cells[r][k].Digit, d) << "across from " << r << "," << c;
      for (int k = r + 1; IsWhite(b, k, c); ++k)
        EXPECT_NE(b.Cells[k][c].Digit, d) << "down from " << r << "," << c;
    }
  }
}

std::vector<std::string> DigitRows(const Board& b) {
  std::vector<std::string> rows;
  for (int r = 2; r <= b.Rows; ++r) {
    std::string row;
    for (int c = 2; c <= b.Cols; ++c)
      row += IsWhite(b, r, c) ? static_cast<char>('0' + b.Cells[r][c].Digit) : '#';
    rows.push_back(row);
  }
  return rows;
}

SolutionCount CountOf(Board& b) {
  DeriveSums(b);
  Solver exact;
  exact.CheckClueTotals(false);
  return exact.Solve(b).Count;
}

class FillTest : public ::testing::TestWithParam<uint64_t> {};

// A filling meets the rules, its sums have it as a solution, and a refill
// changes only the run it empties and can be taken back.
TEST_P(FillTest, FillsRefillsAndUndoes) {
  auto board = std::make_unique<Board>();
  Board& b = *board;
  Stream s(GetParam(), nullptr);
  std::vector<int> label;
  std::vector<Cell> queue;
  ASSERT_TRUE(LayOutBlackCells(b, 13, 13, LayoutAim{}, s.Rand, nullptr, label, queue));
  for (auto& row : s.Leaning.High) {
    for (bool& high : row) high = s.Rand.Below(2) == 0;
  }
  ASSERT_TRUE(FillAll(b, s));
  ExpectFilled(b);
  ASSERT_NE(CountOf(b), SolutionCount::None);

  const std::vector<std::string> before = DigitRows(b);
  Cell at{7, 7};
  while (!IsWhite(b, at.Row, at.Col)) ++at.Col;
  Refilled refilled;
  ASSERT_TRUE(Refill(b, {at}, kStrongest, s, refilled));
  ExpectFilled(b);
  ASSERT_FALSE(refilled.Cells.empty());
  const bool across = refilled.Cells.size() == 1 || refilled.Cells[0].Row == refilled.Cells[1].Row;
  const std::vector<std::string> after = DigitRows(b);
  for (int r = 2; r <= b.Rows; ++r) {
    for (int c = 2; c <= b.Cols; ++c) {
      const bool inRun = across ? r == at.Row : c == at.Col;
      if (after[r - 2][c - 2] != before[r - 2][c - 2]) {
        EXPECT_TRUE(inRun) << "changed " << r << "," << c << " outside the run through " << +at.Row
                           << "," << +at.Col;
      }
    }
  }
  refilled.Undo(b);
  EXPECT_EQ(DigitRows(b), before);
}

INSTANTIATE_TEST_SUITE_P(Seeds, FillTest, ::testing::Values(1, 2, 3, 40));

// Two digits trading places around a rectangle are a second solution the
// breaker mends without a solver; a rectangle that cannot trade is left.
TEST(Rectangles, BreaksOnlyWhatCanTrade) {
  const struct {
    std::vector<std::string> rows;
    bool trades;
  } cases[] = {
      {{"12", "21"}, true},
      {{"12", "34"}, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.rows[0] + "/" + k.rows[1]);
    auto b = BoardFromRows(k.rows);
    Stream s(7, nullptr);
    Changes changes;
    RectangleBreaker breaker;
    breaker.Break(*b, 2, b->Rows, 2, b->Cols, s, changes);
    ExpectFilled(*b);
    EXPECT_EQ(changes.Any(), k.trades);
    if (k.trades) {
      EXPECT_NE(DigitRows(*b), k.rows);
    } else {
      EXPECT_EQ(DigitRows(*b), k.rows);
    }
  }
}

TEST(Rectangles, BrokenSquareIsUnique) {
  auto b = BoardFromRows({"12", "21"});
  ASSERT_EQ(CountOf(*b), SolutionCount::Several);
  Stream s(7, nullptr);
  Changes changes;
  RectangleBreaker().Break(*b, 2, 3, 2, 3, s, changes);
  EXPECT_EQ(CountOf(*b), SolutionCount::One);
}

// A fresh filling has many solutions; made unique, it keeps to the rules.
// A candidate may also give up (the generator then lays out another), but
// not every one.
TEST(MakeUnique, LeavesOneSolution) {
  int unique = 0;
  for (const uint64_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    auto b = std::make_unique<Board>();
    auto crop = std::make_unique<Board>();
    Stream s(seed, nullptr);
    std::vector<int> label;
    std::vector<Cell> queue;
    ASSERT_TRUE(LayOutBlackCells(*b, 13, 13, LayoutAim{}, s.Rand, nullptr, label, queue));
    ASSERT_TRUE(FillAll(*b, s));
    Solver exact;
    exact.CheckClueTotals(false);
    logic::LogicSolver logic;
    UniqueMaker maker(exact, logic, *crop, 0);
    if (!maker.MakeUnique(*b, 2, b->Rows, 2, b->Cols, s)) continue;
    ++unique;
    ExpectFilled(*b);
    EXPECT_TRUE(MeetsLayoutRules(*b));
    EXPECT_EQ(CountOf(*b), SolutionCount::One);
  }
  EXPECT_GT(unique, 0);
}

// Cancelled before it starts, no stage spends a solve.
TEST(MakeUnique, StopsWhenCancelled) {
  auto b = BoardFromRows({"123", "231", "312"});
  auto crop = std::make_unique<Board>();
  Solver exact;
  exact.CheckClueTotals(false);
  logic::LogicSolver logic;
  UniqueMaker unique(exact, logic, *crop, 0);
  const std::atomic<bool> cancel{true};
  Stream s(1, &cancel);
  EXPECT_FALSE(unique.MakeUnique(*b, 2, b->Rows, 2, b->Cols, s));
  EXPECT_TRUE(s.Cancel.Seen());
}

// The grade, and where a candidate is eased: every open cell of a board
// the techniques do not solve, none of one they solve as freely as asked.
TEST(Grading, GradesAndPointsAtTheHardPart) {
  logic::LogicSolver logic;
  auto ambiguous = BoardFromRows({"12", "21"});
  DeriveSums(*ambiguous);
  const Graded open = GradeCandidate(logic, *ambiguous, 3);
  EXPECT_EQ(open.Grade, 6);
  EXPECT_EQ(open.Spots.size(), 4u);

  auto unique = BoardFromRows({"12", "34"});
  DeriveSums(*unique);
  const Graded solved = GradeCandidate(logic, *unique, 0);
  EXPECT_GE(solved.Grade, 1);
  EXPECT_LE(solved.Grade, 5);
  EXPECT_TRUE(solved.Spots.empty());
}

}  // namespace
