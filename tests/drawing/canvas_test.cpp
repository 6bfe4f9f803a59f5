// The raster canvas: which pixels lines cover, how far seed fills spread,
// text boxes, the stretching copy and the BMP file.
#include "drawing/canvas.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "files/text_file.h"
#include "model/errors.h"

using namespace model;
using namespace files;
using namespace drawing;

namespace {

using Pixels = std::set<std::pair<int, int>>;

// Visits the canvas row by row and collects the places whose colour equals the one asked for
// exactly. The result is an ordered set, so a test can compare it with a literal list whatever
// order the pixels were drawn in.
Pixels PixelsOf(const Canvas& c, TColor colour) {
  Pixels out;
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) {
      if (c.Pixel(x, y) == colour) out.insert({x, y});
    }
  }
  return out;
}

TEST(CanvasLine, ThinLineCoversItsStartAndStopsShortOfItsEnd) {
  struct Case {
    int x1, y1, x2, y2;
    Pixels want;
  };
  // Each line leaves out its end pixel, so the line from (5, 5) to itself covers nothing. In the
  // line (0, 0) to (4, 2) the exact heights at x = 1 and 3 are 0.5 and 1.5; the wanted pixels (1,
  // 1) and (3, 2) fix that these halves round up.
  const Case cases[] = {
      {2, 5, 6, 5, {{2, 5}, {3, 5}, {4, 5}, {5, 5}}},
      {6, 5, 2, 5, {{6, 5}, {5, 5}, {4, 5}, {3, 5}}},
      {1, 1, 4, 4, {{1, 1}, {2, 2}, {3, 3}}},
      {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
      {3, 0, 3, 3, {{3, 0}, {3, 1}, {3, 2}}},
      {5, 5, 5, 5, {}},
  };
  for (const Case& c : cases) {
    // A new canvas for each case keeps the pixels of earlier lines out of the comparison.
    Canvas canvas(10, 10);
    canvas.Pen.Color = clBlack;
    canvas.MoveTo(c.x1, c.y1);
    canvas.LineTo(c.x2, c.y2);
    EXPECT_EQ(PixelsOf(canvas, clBlack), c.want)
        << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    // The pen stands on the end point although that pixel was not drawn; the next LineTo starts
    // there and draws it.
    EXPECT_EQ(canvas.PenX(), c.x2);
    EXPECT_EQ(canvas.PenY(), c.y2);
  }
}

TEST(CanvasLine, ClosedOutlineJoinsWithoutGapsOrOverlaps) {
  Canvas canvas(12, 12);
  canvas.MoveTo(2, 2);
  for (const auto& [x, y] : {std::pair{2, 8}, {9, 8}, {9, 2}, {2, 2}}) canvas.LineTo(x, y);
  const Pixels drawn = PixelsOf(canvas, clBlack);
  // The sides cover 6, 7, 6 and 7 pixels, each giving its last corner to the side that follows: 26
  // in all.
  EXPECT_EQ(drawn.size(), 2u * (6 + 7));  // each corner drawn once, none missed
  for (int x = 2; x <= 9; ++x) EXPECT_TRUE(drawn.count({x, 2}) && drawn.count({x, 8})) << x;
  for (int y = 2; y <= 8; ++y) EXPECT_TRUE(drawn.count({2, y}) && drawn.count({9, y})) << y;
}

TEST(CanvasLine, LineFromFarOutsideDrawsOnlyItsVisiblePart) {
  Canvas canvas(50, 20);
  // The ends lie 2^32 - 1 apart, more than an int can hold, so a plain int difference would
  // overflow. The diagonal below spans 4000000000 each way, which does not fit either.
  canvas.MoveTo(INT_MIN, 7);
  canvas.LineTo(INT_MAX, 7);
  canvas.MoveTo(-2000000000, -2000000000);
  canvas.LineTo(2000000000, 2000000000);
  const Pixels drawn = PixelsOf(canvas, clBlack);
  for (int x = 0; x < 50; ++x) EXPECT_TRUE(drawn.count({x, 7})) << x;
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(drawn.count({i, i})) << i;
  // The row has 50 visible pixels and the diagonal 20; they share (7, 7), which the set holds
  // once.
  EXPECT_EQ(drawn.size(), 50u + 20 - 1);
}

TEST(CanvasLine, WidePenCoversItsWidthWithRoundEnds) {
  for (int width = 2; width <= 5; ++width) {
    Canvas canvas(40, 40);
    canvas.Pen.Width = width;
    canvas.MoveTo(10, 20);
    canvas.LineTo(30, 20);
    int across = 0;
    // Counted in column 20, halfway along the line and clear of both rounded ends.
    for (int y = 0; y < 40; ++y) across += canvas.Pixel(20, y) == clBlack;
    EXPECT_EQ(across, width) << width;
    // Round ends: the line reaches past its end points by about half its
    // width, without the square corners.
    EXPECT_EQ(canvas.Pixel(30 + (width - 1) / 2, 20), clBlack) << width;
    // At width 5 pixel 32 must be black and 33 white. At width 4 these are 31 and 33, and pixel 32
    // is left open.
    EXPECT_EQ(canvas.Pixel(30 + width / 2 + 1, 20), clWhite) << width;
    if (width >= 4) {
      EXPECT_EQ(canvas.Pixel(30 + width / 2, 20 - width / 2), clWhite) << width;
    }
  }
}

// A 30 x 30 picture with the outline of the square 5..20 in black.
Canvas Boxed() {
  Canvas c(30, 30);
  c.MoveTo(5, 5);
  // The last side returns to the start, as a line omits its end pixel. One gap in the outline
  // would let a border fill run out over the whole picture. The inside is 6..19 both ways.
  for (const auto& [x, y] : {std::pair{5, 20}, {20, 20}, {20, 5}, {5, 5}}) c.LineTo(x, y);
  return c;
}

TEST(CanvasFill, BorderFillStopsExactlyAtTheBorderColour) {
  Canvas c = Boxed();
  // A near-black stroke inside is not the border: the fill runs over it.
  c.SetPixel(10, 10, 0x010000);
  c.Brush.Color = clRed;
  c.FloodFill(12, 12, clBlack, fsBorder);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 30; ++x) {
      const bool inside = x > 5 && x < 20 && y > 5 && y < 20;
      const bool outline = !inside && x >= 5 && x <= 20 && y >= 5 && y <= 20;
      // Every pixel of the picture is compared, so both a leak past the outline and a missed spot
      // inside it fail the test.
      const TColor want = inside ? clRed : outline ? clBlack : clWhite;
      ASSERT_EQ(c.Pixel(x, y), want) << x << "," << y;
    }
  }
}

TEST(CanvasFill, BorderFillCrossesPixelsAlreadyInItsOwnColour) {
  // An old digit in the brush colour must not split the area it repaints.
  Canvas c = Boxed();
  c.Pen.Color = clRed;
  c.MoveTo(6, 12);
  // The stroke covers x = 6..19 and stops short of the outline at 20, cutting the inside in two.
  // The fill starts above it at y = 8 and must arrive below it at y = 16.
  c.LineTo(20, 12);
  c.Brush.Color = clRed;
  c.FloodFill(10, 8, clBlack, fsBorder);
  EXPECT_EQ(c.Pixel(10, 16), clRed);
  EXPECT_EQ(c.Pixel(2, 2), clWhite);
}

TEST(CanvasFill, SurfaceFillTakesOnlyTheConnectedExactColour) {
  Canvas c = Boxed();
  c.SetPixel(10, 10, 0xFFFFFE);  // nearly white: not part of the surface
  c.Brush.Color = clBlue;
  c.FloodFill(12, 12, clWhite, fsSurface);
  EXPECT_EQ(c.Pixel(6, 6), clBlue);
  EXPECT_EQ(c.Pixel(19, 19), clBlue);
  EXPECT_EQ(c.Pixel(10, 10), 0xFFFFFEu);
  EXPECT_EQ(c.Pixel(2, 2), clWhite);  // outside the outline
  EXPECT_EQ(c.Pixel(5, 12), clBlack);
}

// The pixels a fill must paint, found the slow and obvious way: a
// breadth-first walk over 4-neighbours.
Pixels Reachable(const Canvas& c, int x, int y, TColor colour, TFillStyle style) {
  // Places off the picture read as kNoPixel and must be ruled out by name: for a border fill they
  // differ from the border colour, and the walk would never end.
  const auto in = [&](int px, int py) {
    const TColor p = c.Pixel(px, py);
    return p != kNoPixel && (style == fsSurface ? p == colour : p != colour);
  };
  Pixels seen;
  std::vector<std::pair<int, int>> queue;
  if (in(x, y)) queue.push_back({x, y});
  // The seed counts as seen even when it cannot start; the result is taken from the queue, which
  // then stays empty.
  seen.insert({x, y});
  for (size_t i = 0; i < queue.size(); ++i) {
    // A copy, not a reference: push_back below may move the queue's storage.
    const auto [px, py] = queue[i];
    for (const auto& [nx, ny] : {std::pair{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}}) {
      // The insert reports true only the first time a place is met, so no pixel is queued twice.
      if (in(nx, ny) && seen.insert({nx, ny}).second) queue.push_back({nx, ny});
    }
  }
  return Pixels(queue.begin(), queue.end());
}

TEST(CanvasFill, FillsOfRandomMazesPaintExactlyTheReachablePixels) {
  // A fixed seed repeats the same mazes on each run with the same C library.
  std::srand(7);
  for (int round = 0; round < 40; ++round) {
    Canvas c(48, 40);
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 48; ++x) {
        const int r = std::rand() % 100;
        // About 35 in 100 pixels are black, 10 red and 55 white.
        c.SetPixel(x, y, r < 35 ? clBlack : r < 45 ? clRed : clWhite);
      }
    }
    const int x = std::rand() % 48, y = std::rand() % 40;
    const TFillStyle style = round % 2 ? fsSurface : fsBorder;
    // A surface fill takes the colour under its seed, so it can start anywhere; a border fill may
    // be seeded on black and must then paint nothing. For a red surface the empty set will do,
    // since those pixels are red before and after.
    const TColor colour = style == fsSurface ? c.Pixel(x, y) : clBlack;
    // The brush is red, a colour already found inside the area.
    const Pixels want =
        style == fsSurface && colour == clRed ? Pixels{} : Reachable(c, x, y, colour, style);
    // A deep copy, which the fill below cannot alter.
    const QImage before = c.Image().copy();
    c.Brush.Color = clRed;
    c.FloodFill(x, y, colour, style);
    for (int py = 0; py < 40; ++py) {
      for (int px = 0; px < 48; ++px) {
        const TColor was = FromPixel(before.pixel(px, py));
        ASSERT_EQ(c.Pixel(px, py), want.count({px, py}) ? clRed : was)
            << "round " << round << " pixel " << px << "," << py;
      }
    }
  }
}

TEST(CanvasFill, NothingIsPaintedForASeedThatCannotStart) {
  struct Case {
    int x, y;
    TColor colour;
    TFillStyle style;
    TBrushStyle brush;
  };
  // The picture is 30 x 30, so x = -1 and y = 30 lie just outside it.
  const Case cases[] = {
      {-1, 12, clBlack, fsBorder, bsSolid}, {12, 30, clBlack, fsBorder, bsSolid},
      {5, 12, clBlack, fsBorder, bsSolid},  // on the border
      {12, 12, clRed, fsSurface, bsSolid},  // not on the surface colour
      {12, 12, clBlack, fsBorder, bsClear},
  };
  for (const Case& k : cases) {
    Canvas c = Boxed();
    const QImage before = c.Image().copy();
    c.Brush = {clRed, k.brush};
    c.FloodFill(k.x, k.y, k.colour, k.style);
    EXPECT_TRUE(c.Image() == before) << k.x << "," << k.y;
  }
}

TEST(CanvasFill, WindingAreaOfMillionsOfPixelsFillsWithoutExhaustingTheStack) {
  // Walls every other column, open at alternate ends: one corridor of about
  // two million pixels that turns 700 times.
  const int size = 1400;
  Canvas c(size, size);
  for (int x = 1; x < size; x += 2) {
    const bool openAtTop = (x / 2) % 2;
    c.MoveTo(x, openAtTop ? 1 : 0);
    // Since the end is left out, a line to size reaches the bottom row, while one to size - 1
    // leaves that row open. The wall at x = 1 is open at the bottom, the one at x = 3 at the top.
    c.LineTo(x, openAtTop ? size : size - 1);
  }
  c.Brush.Color = clRed;
  c.FloodFill(0, 0, clBlack, fsBorder);
  // The last corridor column, reached only after passing every wall before it.
  EXPECT_EQ(c.Pixel(size - 2, size - 1), clRed);
  EXPECT_EQ(c.Pixel(size / 2, size / 2), clRed);
  EXPECT_EQ(c.Pixel(1, 5), clBlack);
}

TEST(CanvasText, BoxIsTheEmOfTheFontSize) {
  Canvas c(200, 100);
  for (const int points : {3, 9, 12, 20, 40}) {
    c.Font.Size = points;
    // At 96 pixels and 72 points to the inch, 12 points make 16 pixels and 20 points make 26.67,
    // rounded to 27.
    const int em = static_cast<int>(std::lround(points * 96.0 / 72.0));
    EXPECT_NEAR(c.TextHeight("23"), em, 1) << points;
    // The full-width digits are an em wide: the Japanese face is in use.
    EXPECT_NEAR(c.TextWidth("１"), em, 1) << points;
    EXPECT_EQ(c.TextWidth("１２"), 2 * c.TextWidth("１")) << points;
  }
}

TEST(CanvasText, TextIsDrawnOnItsBoxInTwoColoursOnly) {
  Canvas c(100, 60);
  c.Font = {20, clRed, fsBold};
  c.Brush.Color = clAqua;
  const int w = c.TextWidth("７"), h = c.TextHeight("７");
  c.TextOut(10, 7, "７");
  int glyph = 0;
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 100; ++x) {
      const bool inBox = x >= 10 && x < 10 + w && y >= 7 && y < 7 + h;
      const TColor p = c.Pixel(x, y);
      if (inBox) {
        // Smoothed glyph edges would bring in colours between the two and fail here.
        ASSERT_TRUE(p == clAqua || p == clRed) << x << "," << y;
        glyph += p == clRed;
      } else {
        ASSERT_EQ(p, clWhite) << x << "," << y;
      }
    }
  }
  // Without this a box with no glyph in it would pass.
  EXPECT_GT(glyph, 20);

  // With a clear brush only the glyph is drawn.
  Canvas clear(100, 60);
  clear.Font = c.Font;
  clear.Brush.Style = bsClear;
  clear.TextOut(10, 7, "７");
  EXPECT_EQ(PixelsOf(clear, clRed), PixelsOf(c, clRed));
  // All the rest stays white, so the box itself was not painted.
  EXPECT_EQ(PixelsOf(clear, clWhite).size(), 100u * 60 - glyph);
}

TEST(CanvasCopy, StretchesAndMirrorsCornerToCorner) {
  Canvas source(2, 2);
  source.SetPixel(0, 0, clRed);
  source.SetPixel(1, 0, clBlue);
  source.SetPixel(0, 1, clAqua);
  source.SetPixel(1, 1, clBlack);
  Canvas doubled(4, 4);
  // Right and bottom edges are excluded; each source pixel becomes a 2 x 2 block.
  doubled.CopyRect({0, 0, 4, 4}, source, {0, 0, 2, 2});
  EXPECT_EQ(doubled.Pixel(1, 1), clRed);
  EXPECT_EQ(doubled.Pixel(2, 0), clBlue);
  EXPECT_EQ(doubled.Pixel(0, 3), clAqua);
  EXPECT_EQ(doubled.Pixel(3, 3), clBlack);

  Canvas mirrored(2, 2);
  // Left and right of the source are swapped, which mirrors the copy: its left column comes from
  // source column 1.
  mirrored.CopyRect({0, 0, 2, 2}, source, {2, 0, 0, 2});
  EXPECT_EQ(mirrored.Pixel(0, 0), clBlue);
  EXPECT_EQ(mirrored.Pixel(1, 1), clAqua);

  // Beyond the source picture: white.
  Canvas beyond(3, 1);
  // Takes row 1 of the source, columns 0..2; column 2 lies past its two-pixel width.
  beyond.CopyRect({0, 0, 3, 1}, source, {0, 1, 3, 2});
  EXPECT_EQ(beyond.Pixel(1, 0), clBlack);
  EXPECT_EQ(beyond.Pixel(2, 0), clWhite);
}

TEST(CanvasBmp, SavedFileReadsBackPixelForPixel) {
  Canvas c(5, 3);  // 15-byte rows: padded to 16
  c.SetPixel(0, 0, clRed);
  c.SetPixel(4, 2, clBlue);
  // Three different bytes, so exchanged colour channels would show.
  c.SetPixel(2, 1, 0x123456);
  // mkdtemp writes the final name over the X's, so this must be a writable array.
  char dir[] = "/tmp/canvas_bmpXXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string file = std::string(dir) + "/c.bmp";
  c.SaveToBmp(file, ReplaceFile);
  QImage back(QString::fromStdString(file), "BMP");
  ASSERT_EQ(back.size(), QSize(5, 3));
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(FromPixel(back.pixel(x, y)), c.Pixel(x, y)) << x << "," << y;
  }
  // The file goes first, as rmdir removes only an empty folder.
  std::remove(file.c_str());
  rmdir(dir);
}

TEST(CanvasBmp, UnwritableFileRaisesInOutErrorNamingIt) {
  Canvas c(2, 2);
  // Caught by hand because the test also reads the path the error carries; FAIL is reached only
  // when nothing was thrown.
  try {
    c.SaveToBmp("/nonexistent-folder/x.bmp", ReplaceFile);
    FAIL() << "no error";
  } catch (const InOutError& e) {
    EXPECT_EQ(e.file(), "/nonexistent-folder/x.bmp");
  }
}

}  // namespace
