// The generator's layouts: the rules at every size, the same layout for a
// seed, and run lengths and black shares like the published puzzles'.
#include "generate/layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "generate/generator.h"

using namespace model;
using namespace solver;
using namespace generate;

namespace {

std::string KindsOf(const Board& b) {
  std::string text;
  for (int r = 2; r <= b.Rows; ++r) {
    for (int c = 2; c <= b.Cols; ++c) text += IsWhite(b, r, c) ? '.' : '#';
    text += '\n';
  }
  return text;
}

struct Layouts {
  std::unique_ptr<Board> board = std::make_unique<Board>();
  std::vector<int> label;
  std::vector<Cell> queue;

  bool LayOut(int rows, int cols, uint64_t seed, const LayoutAim& aim = LayoutAim{}) {
    Random random(seed);
    return LayOutBlackCells(*board, rows, cols, aim, random, nullptr, label, queue);
  }
};

// Tiny, thin both ways, odd and even, oblong and the largest: a layout
// that is not refused (two mirrored halves) meets the rules, and some seed
// always gives one. The same seed lays out the same board again (checked
// below the largest sizes, which take long under the sanitizers).
TEST(LayoutTest, MeetsTheRulesAtEverySize) {
  const int sizes[][2] = {{3, 3},  {3, 10}, {10, 3},  {4, 12},  {5, 5},    {13, 13},
                          {12, 9}, {9, 17}, {21, 21}, {31, 46}, {126, 126}};
  Layouts layouts;
  Board& b = *layouts.board;
  for (const auto& size : sizes) {
    int laid = 0;
    const bool large = size[0] * size[1] > 2000;
    const uint64_t seeds = large ? 1 : 6;
    for (uint64_t seed = 1; seed <= seeds; ++seed) {
      const std::string where = std::to_string(size[0]) + " x " + std::to_string(size[1]) +
                                " seed " + std::to_string(seed);
      if (!layouts.LayOut(size[0], size[1], seed)) continue;
      ++laid;
      EXPECT_EQ(b.Rows, size[0]) << where;
      EXPECT_EQ(b.Cols, size[1]) << where;
      ASSERT_TRUE(MeetsLayoutRules(b)) << where << "\n" << KindsOf(b);
      if (large) continue;
      const std::string first = KindsOf(b);
      ASSERT_TRUE(layouts.LayOut(size[0], size[1], seed)) << where;
      EXPECT_EQ(KindsOf(b), first) << where;
    }
    EXPECT_GT(laid, 0) << size[0] << " x " << size[1];
  }
}

// Over many seeds, the layouts' black shares spread as the published ones
// (0.21 to 0.36 from the tenth to the ninetieth percentile, median 0.27)
// and the runs of 2, 3, 4, 5 and 6+ cells come near the published 40, 26,
// 16, 10 and 8 per cent.
TEST(LayoutTest, LooksLikePublishedPuzzles) {
  const double published[5] = {0.40, 0.26, 0.16, 0.10, 0.08};
  struct Batch {
    int size;
    uint64_t seeds;
  };
  Layouts layouts;
  for (const Batch batch : {Batch{13, 60}, Batch{31, 12}}) {
    LayoutStats total;
    std::vector<int> permilles;
    for (uint64_t seed = 1; seed <= batch.seeds; ++seed) {
      if (!layouts.LayOut(batch.size, batch.size, seed)) continue;
      const LayoutStats s = StatsOf(*layouts.board);
      permilles.push_back(1000 * s.BlackCells / s.InnerCells);
      total.InnerCells += s.InnerCells;
      total.BlackCells += s.BlackCells;
      for (int k = 0; k < 5; ++k) total.Runs[k] += s.Runs[k];
    }
    const std::string where = "size " + std::to_string(batch.size);
    ASSERT_GT(total.RunCount(), 0) << where;
    std::sort(permilles.begin(), permilles.end());
    const size_t n = permilles.size();
    EXPECT_GE(permilles[n / 10], 210) << where;
    EXPECT_LE(permilles[n - 1 - n / 10], 360) << where;
    EXPECT_NEAR(permilles[n / 2], 270, 25) << where;
    for (int k = 0; k < 5; ++k) {
      const double share = static_cast<double>(total.Runs[k]) / total.RunCount();
      EXPECT_NEAR(share, published[k], 0.03) << where << ", runs of " << k + 2;
    }
  }
}

// Each grade's aim steers the layouts to it: the second grade's many runs
// of 2 and blacker boards, the first's lighter ones, the others' published
// shape.
TEST(LayoutTest, FollowsEachGradesAim) {
  Layouts layouts;
  for (int grade = 0; grade <= 2; ++grade) {
    const LayoutAim aim = AimFor(grade);
    LayoutStats total;
    for (uint64_t seed = 1; seed <= 16; ++seed) {
      if (!layouts.LayOut(21, 21, seed, aim)) continue;
      const LayoutStats s = StatsOf(*layouts.board);
      total.InnerCells += s.InnerCells;
      total.BlackCells += s.BlackCells;
      for (int k = 0; k < 5; ++k) total.Runs[k] += s.Runs[k];
    }
    const std::string where = "grade " + std::to_string(grade);
    ASSERT_GT(total.RunCount(), 0) << where;
    EXPECT_NEAR(1000.0 * total.BlackCells / total.InnerCells, aim.BlackPermille, 30) << where;
    for (int k = 0; k < 5; ++k) {
      EXPECT_NEAR(100.0 * total.Runs[k] / total.RunCount(), aim.RunPercent[k], 3)
          << where << ", runs of " << k + 2;
    }
  }
  EXPECT_GT(AimFor(2).RunPercent[0], AimFor(0).RunPercent[0]);
}

}  // namespace
