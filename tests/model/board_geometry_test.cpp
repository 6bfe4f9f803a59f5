// Rounding halves to even under every rounding mode, and the board's place
// in the world: cells and points, and the fitted unit.
#include "model/board_geometry.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>
#include <memory>

#include "model/rounding.h"

using namespace model;

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbourWhateverTheRoundingMode) {
  const struct {
    double v;
    int expected;
  } cases[] = {{0.5, 0},   {1.5, 2},   {2.5, 2},         {-0.5, 0},
               {-1.5, -2}, {-2.5, -2}, {2.4999999, 2},   {2.5000001, 3},
               {-0.7, -1}, {7.0, 7},   {-3.5000001, -4}, {1e6 + 0.5, 1000000}};
  for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    ASSERT_EQ(std::fesetround(mode), 0);
    for (const auto& c : cases) {
      EXPECT_EQ(RoundHalfEven<int>(c.v), c.expected) << c.v << " in mode " << mode;
    }
  }
  std::fesetround(FE_TONEAREST);
}

TEST(RoundHalfEven, RefusesWhatDoesNotFitTheType) {
  constexpr double kMax32 = std::numeric_limits<int32_t>::max();
  constexpr double kMin32 = std::numeric_limits<int32_t>::min();
  EXPECT_EQ(RoundHalfEven<int32_t>(kMax32 + 0.49), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(RoundHalfEven<int32_t>(kMax32 + 0.5), std::nullopt);
  EXPECT_EQ(RoundHalfEven<int32_t>(kMin32 - 0.5), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(RoundHalfEven<int32_t>(kMin32 - 0.51), std::nullopt);
  EXPECT_EQ(RoundHalfEven<int64_t>(-9223372036854775808.0), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(RoundHalfEven<int64_t>(9223372036854775808.0), std::nullopt);
  EXPECT_EQ(RoundHalfEven<int64_t>(std::nan("")), std::nullopt);
  EXPECT_EQ(RoundHalfEven<int64_t>(-HUGE_VAL), std::nullopt);
}

TEST(BoardGeometry, EveryPointOfACellsSquareFindsThatCell) {
  const auto board = std::make_unique<Board>();
  Board& b = *board;
  b.Rows = 3;
  b.Cols = 4;
  for (int r = 0; r <= b.Rows + 1; ++r) {
    for (int c = 0; c <= b.Cols + 1; ++c) {
      const WorldPoint centre = CellCentre(b, r, c);
      for (const double d : {-0.99, 0.0, 0.99}) {
        const CellIndex cell = CellAtPoint(b, centre.X + d, centre.Y - d);
        EXPECT_EQ(cell.Row, r) << r << "," << c << " +" << d;
        EXPECT_EQ(cell.Col, c) << r << "," << c << " +" << d;
      }
    }
  }
  // The board's middle is the world's origin; an edge goes to the even cell.
  EXPECT_EQ(CellCentre(b, 0, 0).X, -4);
  EXPECT_EQ(CellCentre(b, 0, 0).Y, -3);
  EXPECT_EQ(CellAtPoint(b, -1, 0).Col, 2);  // between columns 1 and 2
  EXPECT_EQ(CellAtPoint(b, 1, 0).Col, 2);   // between columns 2 and 3
  EXPECT_EQ(CellAtPoint(b, 1e7, std::nan("")).Col, -1);
  EXPECT_EQ(CellAtPoint(b, 1e7, std::nan("")).Row, -1);
}

TEST(BoardGeometry, FitUnitIsTheTighterAxisWithinTheZoomRange) {
  const struct {
    int rows, cols, width, height, unit;
  } cases[] = {
      {10, 10, 1000, 500, 19},  // height binds: 500 / (2 * 10 + 6)
      {10, 30, 1000, 900, 15},  // width binds: 1000 / (2 * 30 + 6)
      {2, 2, 1200, 800, kMaxUnit}, {126, 126, 320, 240, kMinUnit}, {5, 5, 0, 0, kMinUnit},
  };
  const auto board = std::make_unique<Board>();
  Board& b = *board;
  for (const auto& c : cases) {
    b.Rows = static_cast<uint8_t>(c.rows);
    b.Cols = static_cast<uint8_t>(c.cols);
    EXPECT_EQ(FitUnit(b, c.width, c.height), c.unit) << c.rows << "x" << c.cols;
  }
}
