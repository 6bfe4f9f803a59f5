// A window cut from a filled board: the runs through it whole, the digits
// around it kept, and a second solution found inside it a second solution
// of the whole board.
#include "generate/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "files/position.h"
#include "files/puzzle_reader.h"
#include "files/text_file.h"
#include "solver/solver.h"

using namespace model;
using namespace solver;
using namespace generate;

namespace {

bool InWindow(const Window& w, int r, int c) {
  return r >= w.Row0 && r <= w.Row1 && c >= w.Col0 && c <= w.Col1;
}

std::string Name(const Window& w) {
  return std::to_string(w.Row0) + ".." + std::to_string(w.Row1) + " x " + std::to_string(w.Col0) +
         ".." + std::to_string(w.Col1);
}

// Every run through a window cell lies whole in the crop, with b's clue and
// b's digits outside the window; the window's own cells are open.
void ExpectRunsWhole(const Board& b, const Window& w, const Board& crop, const CropShift& at) {
  const auto cropCell = [&](int r, int c) -> const TCell& {
    const int cr = r - at.RowShift, cc = c - at.ColShift;
    EXPECT_TRUE(cr >= 1 && cc >= 1 && cr <= crop.Rows && cc <= crop.Cols)
        << r << "," << c << " lies outside the crop";
    return crop.Cells[std::max(cr, 0)][std::max(cc, 0)];
  };
  for (int r = w.Row0; r <= w.Row1; ++r) {
    for (int c = w.Col0; c <= w.Col1; ++c) {
      if (b.Cells[r][c].Kind != ckWhite) continue;
      for (int dir = 0; dir < 2; ++dir) {
        const int dr = dir == 0 ? 0 : 1, dc = dir == 0 ? 1 : 0;
        int hr = r, hc = c;
        while (b.Cells[hr][hc].Kind == ckWhite) hr -= dr, hc -= dc;
        const TCell& clue = cropCell(hr, hc);
        ASSERT_EQ(clue.Kind, ckBlack);
        EXPECT_EQ(dir == 0 ? clue.AcrossSum : clue.DownSum,
                  dir == 0 ? b.Cells[hr][hc].AcrossSum : b.Cells[hr][hc].DownSum)
            << "the clue at " << hr << "," << hc;
        for (int k = 1; b.Cells[hr + k * dr][hc + k * dc].Kind == ckWhite; ++k) {
          const int rr = hr + k * dr, cc = hc + k * dc;
          const TCell& cell = cropCell(rr, cc);
          ASSERT_EQ(cell.Kind, ckWhite) << rr << "," << cc;
          EXPECT_EQ(cell.Digit, InWindow(w, rr, cc) ? 0 : b.Cells[rr][cc].Digit) << rr << "," << cc;
        }
      }
    }
  }
}

int LongestRun(const Board& b) {
  int longest = 0;
  for (int k = 1; k <= b.RunCount; ++k) longest = std::max<int>(longest, b.Runs[k].Length);
  return longest;
}

// Every window of a unique puzzle with its solution filled in has that
// solution and no other.
void ExpectWindowsUnique(Board& b, const std::vector<Window>& windows) {
  Solver exact;
  const SolveResult solution = exact.Solve(b);
  ASSERT_EQ(solution.Count, SolutionCount::One);
  for (int r = 1; r <= b.Rows; ++r) {
    for (int c = 1; c <= b.Cols; ++c) b.Cells[r][c].Digit = solution.Digits[r][c];
  }
  auto crop = std::make_unique<Board>();
  for (const Window& w : windows) {
    SCOPED_TRACE(Name(w));
    const CropShift at = CropAround(b, w, *crop);
    ExpectRunsWhole(b, w, *crop, at);
    const SolveResult inside = exact.SolveKeeping(*crop);
    ASSERT_EQ(inside.Count, SolutionCount::One);
    for (int r = w.Row0; r <= w.Row1; ++r) {
      for (int c = w.Col0; c <= w.Col1; ++c) {
        if (b.Cells[r][c].Kind == ckWhite) {
          EXPECT_EQ(inside.Digits[r - at.RowShift][c - at.ColShift], b.Cells[r][c].Digit)
              << r << "," << c;
        }
      }
    }
  }
}

class CropAroundTest : public ::testing::Test {
 protected:
  files::Position g;
  Board& b = *g.board;
  files::LoadObserver host;

  void Load(const std::filesystem::path& file) {
    files::LoadPuzzleFromLines(g, host, files::ReadLines(file.string()), false);
  }
};

// A published puzzle of 30 x 30: windows at the corners, the edges,
// inside, and the whole board.
TEST_F(CropAroundTest, WindowsOfAUniquePuzzleKeepItsOneSolution) {
  Load(std::filesystem::path(TESUNA_PUZZLES) / "large" / "30x30.txt");
  const int last = b.Rows, right = b.Cols;
  ExpectWindowsUnique(b, {
                             {2, 13, 2, 13},
                             {last - 11, last, right - 11, right},
                             {2, last, 2, right},
                             {11, 22, 9, 20},
                             {2, 9, right - 11, right},
                             {last - 5, last, 3, 14},
                         });
}

// A run of 9 reaches furthest from a window: every single cell of the
// first published puzzle that has one is a window.
TEST_F(CropAroundTest, TheLongestRunsLieWholeInTheCrop) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(TESUNA_PUZZLES) / "janko")) {
    files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  bool found = false;
  for (size_t i = 0; i < files.size() && !found; ++i) {
    Load(files[i]);
    found = LongestRun(b) == kMaxRunLength && SolveBoard(b).Count == SolutionCount::One;
  }
  ASSERT_TRUE(found);
  std::vector<Window> windows;
  for (int r = 2; r <= b.Rows; ++r) {
    for (int c = 2; c <= b.Cols; ++c) windows.push_back(Window{r, r, c, c});
  }
  ExpectWindowsUnique(b, windows);
}

// Far from the corner of a large board, a block of white cells
//   1 2 4
//   2 1 3
// whose left square may also read 2 1 / 1 2. A window over that square
// finds the second solution where it lies on the board; a window over the
// right square, with the left column kept, finds none.
TEST_F(CropAroundTest, ASecondSolutionInsideTheWindowIsFoundWhereItLies) {
  b.Rows = b.Cols = 40;
  InitGrid(b);
  for (int r = 2; r <= b.Rows; ++r) {
    for (int c = 2; c <= b.Cols; ++c) b.Cells[r][c].Kind = ckBlack;
  }
  const uint8_t digits[2][3] = {{1, 2, 4}, {2, 1, 3}};
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 3; ++c) {
      b.Cells[30 + r][25 + c].Kind = ckWhite;
      b.Cells[30 + r][25 + c].Digit = digits[r][c];
    }
  }
  b.Cells[30][24].AcrossSum = 7;
  b.Cells[31][24].AcrossSum = 6;
  b.Cells[29][25].DownSum = 3;
  b.Cells[29][26].DownSum = 3;
  b.Cells[29][27].DownSum = 7;
  const struct {
    Window w;
    SolutionCount count;
  } cases[] = {
      {{30, 31, 25, 26}, SolutionCount::Several},
      {{25, 36, 20, 31}, SolutionCount::Several},
      {{30, 31, 26, 27}, SolutionCount::One},
      {{2, 13, 2, 13}, SolutionCount::One},
  };
  Solver exact;
  auto crop = std::make_unique<Board>();
  for (const auto& c : cases) {
    SCOPED_TRACE(Name(c.w));
    const CropShift at = CropAround(b, c.w, *crop);
    const SolveResult result = exact.SolveKeeping(*crop);
    ASSERT_EQ(result.Count, c.count);
    if (result.Count != SolutionCount::Several) continue;
    ASSERT_EQ(result.Differences.size(), 4u);
    for (const CellDifference& d : result.Differences) {
      const int r = d.Row + at.RowShift, col = d.Col + at.ColShift;
      EXPECT_TRUE(r >= 30 && r <= 31 && col >= 25 && col <= 26) << r << "," << col;
      EXPECT_EQ(d.First + d.Second, 3);
    }
  }
}

}  // namespace
