// Grid layout and run derivation, on the built-in puzzle and small boards.
#include "model/board.h"

#include <gtest/gtest.h>

#include <string>

#include "files/builtin.h"
#include "files/position.h"
#include "model/errors.h"

using namespace model;
using namespace files;

// The frame outside, the clue row and column black, the rest white; with
// no rows the clue row is a second frame row.
TEST(InitGrid, LaysOutFrameClueRowAndWhiteCellsAtEachSize) {
  files::Position g;
  Board& b = *g.board;
  const struct { int rows, cols; } sizes[] = {{22, 32}, {126, 126}, {0, 3}};
  for (const auto& s : sizes) {
    SCOPED_TRACE(std::to_string(s.rows) + " x " + std::to_string(s.cols));
    // Leave traces that InitGrid must clear.
    for (auto& row : b.Cells)
      for (auto& cell : row) cell = TCell{ckWhite, 7, 8, 9, 10, 3};
    b.Rows = static_cast<uint8_t>(s.rows);
    b.Cols = static_cast<uint8_t>(s.cols);
    InitGrid(b);
    const int lastRow = s.rows + 1, lastCol = s.cols + 1;
    for (int r = 0; r <= lastRow; ++r) {
      for (int c = 0; c <= lastCol; ++c) {
        const TCell& cell = b.Cells[r][c];
        const int want = (r == 0 || r == lastRow || c == 0 || c == lastCol) ? ckOutside
                         : (r == 1 || c == 1)                               ? ckBlack
                                                                            : ckWhite;
        ASSERT_EQ(cell.Kind, want) << r << "," << c;
        ASSERT_TRUE(cell.DownRun == 0 && cell.AcrossRun == 0 && cell.DownSum == 0 &&
                    cell.AcrossSum == 0 && cell.Digit == 0)
            << r << "," << c;
      }
    }
    // Beyond the frame nothing is touched.
    if (lastRow + 1 < kGridSize) {
      EXPECT_EQ(b.Cells[lastRow + 1][1].DownRun, 7);
    }
    if (lastCol + 1 < kGridSize) {
      EXPECT_EQ(b.Cells[1][lastCol + 1].Digit, 3);
    }
  }
}

TEST(InitGrid, Refuses127WithoutChange) {
  files::Position g;
  Board& b = *g.board;
  b.Rows = b.Cols = 10;
  InitGrid(b);
  b.Cells[5][5].Digit = 4;
  b.Rows = 127;
  EXPECT_THROW(InitGrid(b), RangeError);
  EXPECT_EQ(b.Cells[5][5].Digit, 4);
  b.Rows = 10;
  b.Cols = 127;
  EXPECT_THROW(InitGrid(b), RangeError);
  EXPECT_EQ(b.Cells[5][5].Digit, 4);
}

TEST(BuildRuns, BuiltinPuzzleHas248RunsCoveringEveryWhiteCellTwice) {
  files::Position g;
  LoadObserver host;
  LoadPuzzleFromLines(g, host, BuiltinPuzzleLines(), false);
  const Board& b = *g.board;
  ASSERT_EQ(b.RunCount, 248);

  int across = 0;
  for (int k = 1; k <= b.RunCount; ++k) {
    const TRun& run = b.Runs[k];
    const bool isAcross = run.FirstRow == run.ClueRow;
    // Across runs come first, then down runs.
    if (k <= 123) {
      ASSERT_TRUE(isAcross) << k;
    } else {
      ASSERT_FALSE(isAcross) << k;
    }
    across += isAcross;
    // The clue cell and every cell of the run link back to it.
    const int dr = isAcross ? 0 : 1, dc = isAcross ? 1 : 0;
    ASSERT_EQ(isAcross ? b.Cells[run.ClueRow][run.ClueCol].AcrossRun
                       : b.Cells[run.ClueRow][run.ClueCol].DownRun,
              k);
    for (int i = 1; i <= run.Length; ++i) {
      const TCell& cell = b.Cells[run.ClueRow + dr * i][run.ClueCol + dc * i];
      ASSERT_EQ(cell.Kind, ckWhite);
      ASSERT_EQ(isAcross ? cell.AcrossRun : cell.DownRun, k);
    }
    ASSERT_EQ(run.LastRow, run.ClueRow + dr * run.Length);
    ASSERT_EQ(run.LastCol, run.ClueCol + dc * run.Length);
  }
  EXPECT_EQ(across, 123);

  int white = 0;
  for (int r = 1; r <= b.Rows; ++r) {
    for (int c = 1; c <= b.Cols; ++c) {
      if (b.Cells[r][c].Kind != ckWhite) continue;
      ++white;
      EXPECT_NE(b.Cells[r][c].AcrossRun, 0) << r << "," << c;
      EXPECT_NE(b.Cells[r][c].DownRun, 0) << r << "," << c;
    }
  }
  EXPECT_EQ(white, 509);

  const TRun& run1 = b.Runs[1];
  EXPECT_EQ(run1.ClueRow, 2);
  EXPECT_EQ(run1.ClueCol, 1);
  EXPECT_EQ(run1.FirstCol, 2);
  EXPECT_EQ(run1.LastCol, 3);
  EXPECT_EQ(run1.Length, 2);
  EXPECT_EQ(run1.Target, 3);
  const TRun& run124 = b.Runs[124];
  EXPECT_EQ(run124.ClueRow, 1);
  EXPECT_EQ(run124.ClueCol, 2);
  EXPECT_EQ(run124.FirstRow, 2);
  EXPECT_EQ(run124.LastRow, 3);
  EXPECT_EQ(run124.Length, 2);
  EXPECT_EQ(run124.Target, 4);
  EXPECT_EQ(b.Cells[2][2].AcrossRun, 1);
  EXPECT_EQ(b.Cells[2][2].DownRun, 124);
  EXPECT_EQ(b.Cells[2][1].AcrossRun, 1);
  EXPECT_EQ(b.Cells[1][2].DownRun, 124);
}

// Small boards laid out by hand: rows of cells where '.' is white and a
// digit pair "dA" gives a black cell its down and across sums (as numbers).
class SmallBoard : public ::testing::Test {
 protected:
  files::Position g;
  Board& b = *g.board;

  void Size(int rows, int cols) {
    b.Rows = static_cast<uint8_t>(rows);
    b.Cols = static_cast<uint8_t>(cols);
    InitGrid(b);
  }
  void Black(int r, int c, int down, int across) {
    b.Cells[r][c] =
        TCell{ckBlack, 0, 0, static_cast<uint8_t>(down), static_cast<uint8_t>(across), 0};
  }
};

TEST_F(SmallBoard, RunOfNineIsBuiltAndTenIsRefusedKeepingRunCount) {
  Size(2, 10);  // clue column + 9 white cells
  Black(2, 1, 0, 45);
  BuildRuns(b);
  ASSERT_EQ(b.RunCount, 1);
  EXPECT_EQ(b.Runs[1].Length, 9);
  EXPECT_EQ(b.Runs[1].LastCol, 10);

  b.RunCount = 5;  // what an earlier load left
  Size(2, 11);
  Black(2, 1, 0, 45);
  EXPECT_THROW(BuildRuns(b), RangeError);
  EXPECT_EQ(b.RunCount, 5);
}

TEST_F(SmallBoard, ClueFacingBlackMakesEmptyRunAndLastColumnClueMakesNone) {
  Size(3, 5);
  Black(2, 1, 0, 6);  // directly followed by a black cell
  Black(2, 2, 0, 0);
  Black(3, 5, 0, 9);  // last column: never examined
  Black(3, 1, 0, 0);
  BuildRuns(b);
  ASSERT_EQ(b.RunCount, 1);
  EXPECT_EQ(b.Runs[1].Length, 0);
  EXPECT_EQ(b.Runs[1].FirstCol, b.Runs[1].LastCol + 1);
  EXPECT_EQ(b.Cells[3][5].AcrossRun, 0);
}

TEST_F(SmallBoard, SecondRunStartsAtTheBlackCellBetween) {
  Size(2, 6);
  Black(2, 1, 0, 3);  // cells 2, 3
  Black(2, 4, 0, 4);  // cells 5, 6
  BuildRuns(b);
  ASSERT_EQ(b.RunCount, 2);
  EXPECT_EQ(b.Runs[1].LastCol, 3);
  EXPECT_EQ(b.Runs[2].ClueCol, 4);
  EXPECT_EQ(b.Runs[2].FirstCol, 5);
  EXPECT_EQ(b.Runs[2].Length, 2);
  EXPECT_EQ(b.Cells[2][4].AcrossRun, 2);
}

TEST_F(SmallBoard, BlackCellWithBothSumsHoldsItsOwnRuns) {
  Size(4, 4);
  Black(1, 3, 7, 0);
  Black(2, 2, 4, 3);  // across: (2,3) (2,4); down: (3,2) (4,2)
  Black(2, 1, 0, 0);
  BuildRuns(b);
  const TCell& clue = b.Cells[2][2];
  ASSERT_NE(clue.AcrossRun, 0);
  ASSERT_NE(clue.DownRun, 0);
  EXPECT_EQ(b.Runs[clue.AcrossRun].ClueRow, 2);
  EXPECT_EQ(b.Runs[clue.AcrossRun].FirstCol, 3);
  EXPECT_EQ(b.Runs[clue.DownRun].ClueCol, 2);
  EXPECT_EQ(b.Runs[clue.DownRun].FirstRow, 3);
  EXPECT_EQ(b.Runs[clue.DownRun].Target, 4);
  // A sum on a cell that is not black forms no run.
  Size(3, 3);
  b.Cells[2][2].AcrossSum = 5;
  BuildRuns(b);
  EXPECT_EQ(b.RunCount, 0);
}
