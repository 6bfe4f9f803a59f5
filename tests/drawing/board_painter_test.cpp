// Board painting checked on the pixels: where the board lies, the clue cells
// with their discs and colours, the digits, the size checks, and the board
// on screens with more pixels than the window.
#include "drawing/board_painter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "drawing/my_image.h"
#include "files/position.h"
#include "files/puzzle_reader.h"
#include "model/errors.h"

using namespace model;
using namespace files;
using namespace drawing;

namespace {

// 3 x 3: (2, 2) heads a down run of one cell and an across run of one cell,
// (3, 1) an across run of two; (1, 1) and the rest of the clue row and
// column carry no sums.
const Lines kSmall = {"   3   3", "000000", "00GG..", "0G....", ""};

class BoardPainterTest : public testing::Test {
 protected:
  BoardPainterTest() {
    image.ScaleAxes(1, -1);
    image.SetUnit(10);
    image.SetOrigin(100, 75);
    LoadObserver quiet;
    LoadPuzzleFromLines(game, quiet, kSmall, false);
  }

  // The pixel of world point (x, y): (100 + 10x, 75 + 10y).
  TColor At(double x, double y) {
    int32_t sx, sy;
    image.WorldToScreen(sx, sy, x, y);
    return image.canvas().Pixel(sx, sy);
  }

  // The colours found in the world square centred on (x, y) with half side r.
  std::set<TColor> ColoursAround(double x, double y, double r) {
    int32_t left, top, right, bottom;
    image.WorldToScreen(left, top, x - r, y - r);
    image.WorldToScreen(right, bottom, x + r, y + r);
    std::set<TColor> found;
    for (int32_t py = top; py <= bottom; ++py) {
      for (int32_t px = left; px <= right; ++px) found.insert(image.canvas().Pixel(px, py));
    }
    return found;
  }

  files::Position game;
  const Board& b = *game.board;
  TMyImage image{200, 150};
};

TEST_F(BoardPainterTest, BackgroundLaysTheBaseAndTheGridOfTheBoard) {
  DrawBackground(image, b);
  EXPECT_EQ(At(-4.5, 1), clMaroon);
  EXPECT_EQ(At(6.5, 1), clMaroon);
  EXPECT_EQ(At(-4, 1), clBlack);  // the base's 4-pixel border
  EXPECT_EQ(At(-3, -3), clAqua);
  EXPECT_EQ(At(5, 5), clAqua);
  // Down a column of the playing area (x = 125) and along a row (y = 85):
  // the grid lines of the boundaries Y, X = -2, 0, 2, 4 and aqua between.
  const std::set<int> lines = {55, 75, 95, 115};
  const std::set<int> columns = {80, 100, 120, 140};
  // The base spans pixels 60 .. 160 across and 35 .. 135 down, inside its
  // border.
  for (int y = 38; y <= 132; ++y) {
    EXPECT_EQ(image.canvas().Pixel(125, y), lines.count(y) ? clBlack : clAqua) << y;
  }
  for (int x = 63; x <= 157; ++x) {
    EXPECT_EQ(image.canvas().Pixel(x, 85), columns.count(x) ? clBlack : clAqua) << x;
  }
}

TEST_F(BoardPainterTest, BoardLiesOnTheCellSquaresWithItsFrameLine) {
  DrawBoard(image, b, 10);
  EXPECT_EQ(At(-3, -3), clAqua);  // frame cell (0, 0): X, Y -4 .. -2
  EXPECT_EQ(At(5, 5), clAqua);    // frame cell (4, 4): X, Y 4 .. 6
  EXPECT_EQ(At(-4.5, 0), clMaroon);
  // The 2-pixel frame line on X = 4 (pixel 140) between white cell (2, 3)
  // and frame cell (2, 4).
  Canvas& c = image.canvas();
  EXPECT_EQ(c.Pixel(138, 85), clWhite);
  EXPECT_EQ(c.Pixel(139, 85), clBlack);
  EXPECT_EQ(c.Pixel(140, 85), clBlack);
  EXPECT_EQ(c.Pixel(141, 85), clAqua);
  // Black cell (1, 1), X, Y -2 .. 0, with no sums: black, white diagonal.
  EXPECT_EQ(ColoursAround(-1, -1, 0.9), (std::set<TColor>{clBlack, clWhite}));
  EXPECT_EQ(At(-1, -1), clWhite);
  EXPECT_EQ(At(-1.5, -0.5), clBlack);
  EXPECT_EQ(At(-0.5, -1.5), clBlack);
  // Black cell (3, 1) has only an across sum: nothing under the diagonal.
  EXPECT_EQ(ColoursAround(-1.45, 3.45, 0.3), std::set<TColor>{clBlack});
  // Empty white cell (3, 3), X 2 .. 4, Y 2 .. 4, inside its outline and the
  // frame line.
  EXPECT_EQ(ColoursAround(3, 3, 0.8), std::set<TColor>{clWhite});
}

TEST_F(BoardPainterTest, ClueSumsAreBlueOnceTheDigitsShownMeetThem) {
  // (2, 2): down 9 over (3, 2), across 7 over (2, 3).
  LoadObserver quiet;
  LoadPuzzleFromLines(game, quiet, {"   3   3", "000000", "0097..", "0G....", ""}, true);
  image.SetUnit(20);
  image.SetOrigin(100, 60);
  PlaceDigit(*game.board, quiet, 2, 3, 7);
  DrawBoard(image, b, 20);
  // Cell (2, 2) is centred on (1, 1): across disc up right, down disc down left.
  const std::set<TColor> across = ColoursAround(1.45, 0.55, 0.3);
  const std::set<TColor> down = ColoursAround(0.55, 1.45, 0.3);
  EXPECT_TRUE(across.count(clBlue) && across.count(clWhite) && !across.count(clRed));
  EXPECT_TRUE(down.count(clRed) && down.count(clWhite) && !down.count(clBlue));

  // A run's flag alone, left by runs no longer shown, draws nothing solved.
  PlaceDigit(*game.board, quiet, 2, 3, 0);
  game.board->Runs[b.Cells[2][2].DownRun].Solved = true;
  DrawCell(image, b, 2, 2, 20);
  EXPECT_TRUE(ColoursAround(1.45, 0.55, 0.3).count(clRed));
  EXPECT_FALSE(ColoursAround(1.45, 0.55, 0.3).count(clBlue));
  EXPECT_FALSE(ColoursAround(0.55, 1.45, 0.3).count(clBlue));
}

TEST_F(BoardPainterTest, RedrawnWhiteCellKeepsNoTraceOfItsOldDigit) {
  image.SetUnit(20);
  image.SetOrigin(40, 40);
  Board& board = *game.board;
  board.Cells[2][3].Digit = 8;
  DrawBoard(image, b, 20);
  const QImage withEight = image.canvas().Image().copy();
  board.Cells[2][3].Digit = 1;
  DrawCell(image, b, 2, 3, 20);
  const QImage redrawn = image.canvas().Image().copy();
  DrawBoard(image, b, 20);
  const QImage fresh = image.canvas().Image().copy();
  // Cell (2, 3): X 2 .. 4, Y 0 .. 2, that is pixels 80 .. 120 and 40 .. 80;
  // the frame line of the whole board covers pixel 119 as well.
  int changed = 0;
  for (int y = 41; y < 80; ++y) {
    for (int x = 81; x < 119; ++x) {
      ASSERT_EQ(redrawn.pixel(x, y), fresh.pixel(x, y)) << x << "," << y;
      changed += withEight.pixel(x, y) != fresh.pixel(x, y);
    }
  }
  EXPECT_GT(changed, 30);
}

TEST_F(BoardPainterTest, BoardCutByThePictureEdgesShowsItsCellsWhole) {
  // At this origin cells lie wholly outside the picture, others across each
  // edge. Painting every cell one by one must give the same picture as
  // DrawBoard, which leaves out the cells that cannot show.
  image.SetUnit(30);
  image.SetOrigin(130, 40);
  DrawBoard(image, b, 30);
  const QImage board = image.canvas().Image().copy();
  DrawBackground(image, b);
  for (int r = 0; r <= 4; ++r) {
    for (int c = 0; c <= 4; ++c) DrawCell(image, b, r, c, 30);
  }
  image.SetPenColor(clBlack);
  image.SetPenWidth(2);
  image.RectangleW(-2, 4, -2, 4);
  EXPECT_TRUE(image.canvas().Image() == board);
  // Black cell (1, 1), X -2 .. 0, Y -2 .. 0, runs off the top edge: what
  // shows of it is filled.
  EXPECT_EQ(At(-0.5, -0.2), clBlack);
}

TEST_F(BoardPainterTest, FullRedrawShowsNothingOfTheOldPicture) {
  // DrawBoard leaves out the background the cells cover; whatever the
  // picture held before, the passing colours of the disc outlines included,
  // it must give the picture of the background and every cell painted in
  // turn. The whole board, and the board cut by each edge.
  game.board->Cells[2][3].Digit = 8;
  const struct {
    double scale;
    int unit, originX, originY;
  } cases[] = {{1, 10, 100, 75}, {1.25, 10, 100, 75}, {2, 10, 100, 75},
               {1, 30, 130, 40}, {1.5, 30, 30, 120},  {2, 30, 190, 140}};
  for (const auto& k : cases) {
    image.SetDeviceScale(k.scale);
    image.SetUnit(k.unit);
    image.SetOrigin(k.originX, k.originY);
    Canvas& c = image.canvas();
    const TColor junk[] = {clWhite ^ 4, clWarning ^ 4, clAqua, clBlack, clGreen};
    for (int y = 0; y < c.Height(); ++y) {
      for (int x = 0; x < c.Width(); ++x) c.SetPixel(x, y, junk[(x * 7 + y * 3) % 5]);
    }
    DrawBoard(image, b, k.unit);
    const QImage board = c.Image().copy();
    DrawBackground(image, b);
    for (int r = 0; r <= 4; ++r) {
      for (int col = 0; col <= 4; ++col) DrawCell(image, b, r, col, k.unit);
    }
    image.SetPenColor(clBlack);
    image.SetPenWidth(2);
    image.RectangleW(-2, 4, -2, 4);
    EXPECT_TRUE(c.Image() == board) << k.scale << " " << k.unit << " " << k.originX;
  }
}

// The runs of black pixels of row y between x0 and x1 (excluded), as
// (first pixel, length).
std::vector<std::pair<int, int>> BlackRuns(const QImage& picture, int y, int x0, int x1) {
  std::vector<std::pair<int, int>> runs;
  for (int x = x0; x < x1; ++x) {
    if (picture.pixel(x, y) != qRgb(0, 0, 0)) continue;
    if (!runs.empty() && runs.back().first + runs.back().second == x) {
      ++runs.back().second;
    } else {
      runs.push_back({x, 1});
    }
  }
  return runs;
}

struct Area {
  int pixels = 0;       // of the colour asked for
  int mixedBlocks = 0;  // 2 x 2 blocks at even places that are not of one colour
};

Area Examine(const QImage& picture, const QRect& r, QRgb colour) {
  Area a;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) a.pixels += picture.pixel(x, y) == colour;
  }
  for (int y = r.top() & ~1; y < r.bottom(); y += 2) {
    for (int x = r.left() & ~1; x < r.right(); x += 2) {
      const QRgb p = picture.pixel(x, y);
      a.mixedBlocks += picture.pixel(x + 1, y) != p || picture.pixel(x, y + 1) != p ||
                       picture.pixel(x + 1, y + 1) != p;
    }
  }
  return a;
}

TEST_F(BoardPainterTest, AtScaleTwoDigitsSumsAndLinesHaveTheScreensPixels) {
  image.SetUnit(20);
  image.SetOrigin(100, 60);
  game.board->Cells[2][3].Digit = 8;
  DrawBoard(image, b, 20);
  const QImage one = image.canvas().Image().copy();
  image.SetDeviceScale(2);
  DrawBoard(image, b, 20);
  const QImage two = image.canvas().Image().copy();
  ASSERT_EQ(two.size(), one.size() * 2);
  EXPECT_EQ(two.devicePixelRatio(), 2.0);

  // The digit of cell (2, 3), X 2 .. 4, Y 0 .. 2, and the across sum "1" of
  // cell (2, 2) on its disc about (1.45, 0.55): four times the ink at scale
  // 2, as a font of twice the size has, and shapes of their own, where a
  // doubled picture would be made of whole 2 x 2 blocks.
  const struct {
    const char* what;
    QRect window;  // in the window's pixels
    QRgb ink;
  } marks[] = {{"digit", QRect(162, 62, 36, 36), qRgb(0, 0, 0)},
               {"sum", QRect(121, 63, 17, 17), qRgb(255, 0, 0)}};
  for (const auto& m : marks) {
    const QRect device(m.window.topLeft() * 2, m.window.size() * 2);
    const Area small = Examine(one, m.window, m.ink), large = Examine(two, device, m.ink);
    ASSERT_GT(small.pixels, 5) << m.what;
    EXPECT_GT(large.pixels, 3 * small.pixels) << m.what;
    EXPECT_LT(large.pixels, 5 * small.pixels) << m.what;
    EXPECT_GT(large.mixedBlocks, 10) << m.what;
    EXPECT_GT(Examine(two, device, qRgb(255, 255, 255)).pixels, 0) << m.what;  // the box or disc
  }

  // Along Y = 3.5 through cells (3, 2) and (3, 3): the grid line on X = 2
  // one screen pixel wide, the frame line on X = 4 its two window pixels.
  EXPECT_EQ(BlackRuns(one, 130, 121, 185), (std::vector<std::pair<int, int>>{{140, 1}, {179, 2}}));
  EXPECT_EQ(BlackRuns(two, 260, 242, 370), (std::vector<std::pair<int, int>>{{280, 1}, {358, 4}}));
}

TEST_F(BoardPainterTest, AtEveryScaleTheFillsStopOnTheirOutlines) {
  // Outlines are drawn in passing colours that a leaking fill or a shape
  // rounded differently from its outline would leave behind.
  const std::set<TColor> palette = {clMaroon, clAqua, clBlack, clWhite, clRed};
  image.SetUnit(10);
  image.SetOrigin(100, 75);
  for (const double scale : {1.25, 1.5, 2.0}) {
    image.SetDeviceScale(scale);
    DrawBoard(image, b, 10);
    const Canvas& c = image.canvas();
    EXPECT_EQ(c.Width(), static_cast<int>(std::ceil(image.Width() * scale))) << scale;
    EXPECT_EQ(c.Height(), static_cast<int>(std::ceil(image.Height() * scale))) << scale;
    std::set<TColor> found;
    TColor last = kNoPixel;
    for (int y = 0; y < c.Height(); ++y) {
      for (int x = 0; x < c.Width(); ++x) {
        if (c.Pixel(x, y) != last) found.insert(last = c.Pixel(x, y));
      }
    }
    EXPECT_EQ(found, palette) << scale;
    const auto at = [&](double x, double y) {
      int32_t px, py;
      image.WorldToPicture(px, py, x, y);
      return c.Pixel(px, py);
    };
    EXPECT_EQ(at(3, 3), clWhite) << scale;        // white cell (3, 3)
    EXPECT_EQ(at(-1.5, -0.5), clBlack) << scale;  // black cell (1, 1)
    EXPECT_EQ(at(-3, -3), clAqua) << scale;       // frame cell (0, 0)
    EXPECT_EQ(at(-4.5, 0), clMaroon) << scale;
    // The grid line between (3, 2) and (3, 3) one screen pixel wide.
    int32_t x2, y35;
    image.WorldToPicture(x2, y35, 2, 3.5);
    int dark = 0;
    for (int x = x2 - 4; x <= x2 + 4; ++x) dark += c.Pixel(x, y35) == clBlack;
    EXPECT_EQ(dark, 1) << scale;
  }
}

TEST_F(BoardPainterTest, SumsUseHalfTheCellFontSizeRoundedDown) {
  for (const int size : {20, 21}) {
    DrawCell(image, b, 2, 2, size);
    EXPECT_EQ(image.canvas().Font.Size, 10) << size;
    DrawCell(image, b, 2, 3, size);
    EXPECT_EQ(image.canvas().Font.Size, size);
  }
}

TEST_F(BoardPainterTest, OutOfRangeIndexesAreRefused) {
  EXPECT_THROW(DrawCell(image, b, 128, 1, 10), RangeError);
  EXPECT_THROW(DrawCell(image, b, 1, -1, 10), RangeError);
  game.board->Cells[2][3].Digit = 10;
  EXPECT_THROW(DrawCell(image, b, 2, 3, 10), RangeError);

  // A size the grid cannot hold: refused after the background is painted.
  game.board->Rows = 127;
  image.Clear(clWhite);
  EXPECT_THROW(DrawBoard(image, b, 10), RangeError);
  EXPECT_EQ(image.canvas().Pixel(0, 0), clMaroon);
}

}  // namespace
