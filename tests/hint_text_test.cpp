// The reason of a hint in Japanese: how runs, digits and the run's placed
// digits read, for the techniques whose sentences differ most.
#include "ui/hint_text.h"

#include <gtest/gtest.h>

using namespace solver;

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

}  // namespace
