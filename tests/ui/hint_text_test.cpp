// The reason of a hint in Japanese: how runs, digits and the run's placed
// digits read, for the techniques whose sentences differ most.
#include "ui/hint_text.h"

#include <gtest/gtest.h>

#include <memory>

using namespace solver;
using namespace logic;

namespace {

Step StepOf(Technique t, uint8_t placed, uint16_t removed, uint16_t digits) {
  Step s;
  s.Tech = t;
  s.Row = 3;
  s.Col = 4;
  s.Placed = placed;
  s.Removed = removed;
  s.Digits = digits;
  return s;
}

uint16_t Bits(std::initializer_list<int> digits) {
  uint16_t bits = 0;
  for (int d : digits) bits |= static_cast<uint16_t>(1u << d);
  return bits;
}

TEST(HintText, NamesTheTechniqueTheRunsAndTheDigits) {
  // A run with a digit placed names it and what is left.
  Step cross = StepOf(Technique::CrossSingle, 9, 0, Bits({9}));
  cross.Runs[0] = RunRef{3, 1, true, 16, 2, 0, Bits({7, 9})};
  cross.Runs[1] = RunRef{1, 4, false, 23, 3, Bits({8}), Bits({6, 9})};
  cross.RunCount = 2;
  Step locked = StepOf(Technique::LockedSubset, 0, Bits({1, 4}), Bits({1, 2, 4}));
  locked.Runs[0] = RunRef{2, 1, true, 20, 5, 0, 0};
  locked.RunCount = 1;
  locked.CellCount = 3;
  const Step trial = StepOf(Technique::Trial, 0, Bits({5}), Bits({5}));
  // Cells sticking out of a block of columns, and a block of rows whose
  // inside leaves one cell.
  Step outside = StepOf(Technique::BlockSum, 0, Bits({8}), Bits({7}));
  outside.Block = BlockRef{false, true, 2, 2};
  outside.Total = 31;
  outside.CellCount = 3;
  Step inside = StepOf(Technique::BlockSum, 6, 0, Bits({6}));
  inside.Block = BlockRef{true, false, 3, 5};
  inside.Total = 6;
  const struct {
    Step step;
    const char* text;
  } cases[] = {
      {cross,
       "［縦横の交わり］横の16（2マス）に入る数は7と9、縦の23（3マス）は8が入っていて、残りは6と9"
       "です。両方に入るのは9だけなので、黄色のマスは9です（もう一度押すと入れます）。"},
      {locked,
       "［数字の組］横の20（5マス）の水色の3マスには1・2・4しか入らないので、ほかのマスには入りま"
       "せん。黄色のマスの候補から1と4を消せます。"},
      {outside,
       "［区画の合計］緑の枠にかかる横の和の合計から、枠の縦の和の合計を引くと、枠からはみ出した黄"
       "色と水色のマスの合計は31です。黄色のマスの候補から8を消せます。"},
      {inside,
       "［区画の合計］緑の枠の横の和の合計から、枠に収まる縦の和の合計を引くと、枠の中の黄色のマス"
       "は6です（もう一度押すと入れます）。"},
      {trial,
       "［仮定］黄色のマスに5を入れてみると、水色のマスで行き詰まります。黄色のマスの候補から5を消"
       "せます。"},
  };
  for (const auto& c : cases) {
    Hint hint;
    hint.Kind = HintKind::Step;
    hint.Next = c.step;
    EXPECT_EQ(ui::HintTextJa(hint), c.text);
  }
  Hint broken;
  broken.Kind = HintKind::Wrong;
  broken.Digit = WrongDigit{2, 2, 6, DigitFault::BreaksRule};
  EXPECT_EQ(ui::HintTextJa(broken),
            "赤いマスの6はルールに合いません（同じ数が重なるか、和が作れません）。"
            "もう一度押すと消します。");
}

// The first press tells where to look and how, never which cell: one run
// of a step (two would cross at its cell), or its block, and no cells.
TEST(HintText, TheFirstLookNamesTheTechniqueAndOneRunOrTheBlock) {
  Step cross = StepOf(Technique::CrossSingle, 9, 0, Bits({9}));
  cross.Runs[0] = RunRef{3, 1, true, 16, 2, 0, Bits({7, 9})};
  cross.Runs[1] = RunRef{1, 4, false, 23, 3, Bits({8}), Bits({6, 9})};
  cross.RunCount = 2;
  cross.Cells[0] = CellRef{3, 2};
  cross.CellCount = 1;
  Step columns = StepOf(Technique::BlockSum, 0, Bits({8}), Bits({7}));
  columns.Block = BlockRef{false, true, 2, 2};
  columns.Runs[0] = cross.Runs[1];
  columns.RunCount = 1;
  Step rows = StepOf(Technique::BlockSum, 6, 0, Bits({6}));
  rows.Block = BlockRef{true, false, 3, 5};
  const Step trial = StepOf(Technique::Trial, 0, Bits({5}), Bits({5}));
  const struct {
    Step step;
    const char* text;
    int runs;  // outlined: the first of the step's, else none
    bool block;
  } cases[] = {
      {cross, "［縦横の交わり］橙の枠の横の16（2マス）で使えます。もう一度押すとマスを示します。",
       1, false},
      {columns,
       "［区画の合計］緑の枠の区画（左から2列目）で使えます。もう一度押すとマスを示します。", 0,
       true},
      {rows,
       "［区画の合計］緑の枠の区画（上から3～5段目）で使えます。もう一度押すとマスを示します。", 0,
       true},
      {trial, "［仮定］を使います。もう一度押すとマスを示します。", 0, false},
  };
  auto board = std::make_unique<model::Board>();
  for (const auto& c : cases) {
    Hint hint;
    hint.Kind = HintKind::Step;
    hint.Next = c.step;
    EXPECT_EQ(ui::HintPlaceJa(hint), c.text);
    const ui::HintMarks marks = ui::HintPlaceMarksOf(hint, *board);
    EXPECT_TRUE(marks.Focus.empty() && marks.Support.empty()) << c.text;
    ASSERT_EQ(int(marks.Runs.size()), c.runs) << c.text;
    if (c.runs) {
      EXPECT_EQ(marks.Runs[0].ClueRow * 10 + marks.Runs[0].ClueCol, 31);
    }
    EXPECT_EQ(marks.Block.has_value(), c.block) << c.text;
  }
  // Nothing to point at is said at once.
  Hint solved;
  solved.Kind = HintKind::Solved;
  EXPECT_EQ(ui::HintPlaceJa(solved), ui::HintTextJa(solved));
}

TEST(HintText, OnlyABlockSumMarksItsBlock) {
  Hint hint;
  hint.Kind = HintKind::Step;
  hint.Next = StepOf(Technique::BlockSum, 0, Bits({8}), Bits({7}));
  hint.Next.Block = BlockRef{false, true, 2, 4};
  hint.Next.CellCount = 2;
  const ui::HintMarks marks = ui::HintMarksOf(hint);
  ASSERT_TRUE(marks.Block.has_value());
  EXPECT_FALSE(marks.Block->Rows);
  EXPECT_EQ(marks.Block->First, 2);
  EXPECT_EQ(marks.Block->Last, 4);
  EXPECT_EQ(marks.Support.size(), 2u);
  hint.Next.Tech = Technique::LockedSubset;
  EXPECT_FALSE(ui::HintMarksOf(hint).Block.has_value());
}

}  // namespace
