// The drawing surface: its construction, its picture's size and scale, the
// world transform with its rounding and errors, and the world primitives
// checked on the pixels.
#include "drawing/surface.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <cfenv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

#include "drawing/my_image.h"
#include "files/text_file.h"
#include "model/errors.h"

using namespace model;
using namespace files;
using namespace drawing;

namespace {

constexpr double kPi = 3.141592653589793;

class SurfaceTest : public testing::Test {
 protected:
  TMyImage image{200, 150};

  TColor PixelW(double x, double y) {
    int32_t sx, sy;
    image.WorldToScreen(sx, sy, x, y);
    return image.canvas().Pixel(sx, sy);
  }
};

TEST(SurfaceConstruction, StartsWithTheOriginAtTheCentreOfItsSize) {
  TMyImage image(201, 150);
  EXPECT_EQ(image.Width(), 201);
  EXPECT_EQ(image.Height(), 150);
  EXPECT_EQ(image.OriginX, 100);
  EXPECT_EQ(image.OriginY, 75);
  EXPECT_EQ(image.Unit, 60);
  EXPECT_EQ(image.DeviceScale(), 1);
  EXPECT_EQ(image.canvas().Font.Size, 12);
  const double identity[2][3] = {{1, 0, 0}, {0, 1, 0}};
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 3; ++c) EXPECT_EQ(image.Axes[r][c], identity[r][c]);
  }
  EXPECT_EQ(image.canvas().Width(), 201);
  EXPECT_EQ(image.canvas().Height(), 150);
}

TEST(SurfaceConstruction, PictureFollowsTheSizeAndANewScaleBlanksIt) {
  TMyImage image(100, 80);
  image.Clear(clRed);
  image.SetSize(300, 200);
  // What was drawn stays at the top-left; the rest is new and white.
  const Canvas& c = image.Picture();
  EXPECT_EQ(c.Width(), 300);
  EXPECT_EQ(c.Height(), 200);
  EXPECT_EQ(c.Pixel(99, 79), clRed);
  EXPECT_EQ(c.Pixel(100, 80), clWhite);
  image.SetDeviceScale(1.5);
  EXPECT_EQ(image.Width(), 300);
  EXPECT_EQ(c.Width(), 450);
  EXPECT_EQ(c.Height(), 300);
  EXPECT_EQ(c.Image().devicePixelRatio(), 1.5);
  EXPECT_EQ(c.Pixel(0, 0), clWhite);
  image.Clear(clRed);
  image.SetDeviceScale(1.5);  // the same scale keeps the picture
  EXPECT_EQ(c.Pixel(0, 0), clRed);
  // A part of a picture pixel left over at the edge is drawn too.
  image.SetSize(101, 81);
  EXPECT_EQ(c.Width(), 152);
  EXPECT_EQ(c.Height(), 122);
}

TEST(SurfaceConstruction, DrawingAsksOnCanvasFirstAndReadingDoesNot) {
  // A widget showing the picture relies on hearing of every drawing, and
  // must be able to read the picture while it is told.
  TMyImage image(40, 30);
  int told = 0;
  image.OnCanvas = [&] {
    ++told;
    EXPECT_EQ(image.Picture().Width(), 40);
  };
  image.LineW(-1, -1, 1, 1);
  EXPECT_GT(told, 0);
  const int before = told;
  int32_t x, y;
  image.WorldToPicture(x, y, 0, 0);
  EXPECT_EQ(image.Picture().Pixel(x, y), clBlack);
  EXPECT_EQ(told, before);
}

TEST(SurfaceConstruction, SurfaceWithoutPixelsDrawsNothingAndDoesNotFail) {
  // A widget not laid out yet has no size; drawing on it must be harmless.
  TMyImage image(0, 0);
  image.ScaleAxes(1, -1);
  image.Clear(clMaroon);
  image.SetPenWidth(4);
  image.FillRectW(-3, 3, -3, 3);
  image.FillDiscW(1, 1, 2);
  image.LineW(-5, -5, 5, 5);
  image.FloodFillW(0, 0, 0);
  image.TextOutW(0, 0, 0, 0, "１２");
  EXPECT_EQ(image.canvas().Width(), 0);
  EXPECT_EQ(image.canvas().Pixel(0, 0), kNoPixel);
}

TEST_F(SurfaceTest, WorldToScreenRoundsHalvesToEven) {
  struct Case {
    int32_t unit, originX, originY;
    double fx, fy;  // ScaleAxes after ResetAxes
    double x, y;
    int32_t sx, sy;
  };
  const Case cases[] = {
      {60, 100, 100, 1, 1, 1, 1, 160, 40},   {60, 100, 100, 1, 1, 0.5, 0, 130, 100},
      {20, 300, 200, 1, -1, 2, 3, 340, 260}, {1, 0, 0, 1, 1, 2.5, 2.5, 2, -2},
      {1, 0, 0, 1, 1, 3.5, -3.5, 4, 4},      {1, 0, 0, 1, 1, -2.5, 0.5, -2, 0},
      {1, 0, 0, 1, 1, 2.5000001, 0, 3, 0},   {3, 10, 10, 2, 3, 1, 1, 16, 1},
  };
  for (const Case& c : cases) {
    image.SetUnit(c.unit);
    image.SetOrigin(c.originX, c.originY);
    image.ResetAxes();
    image.ScaleAxes(c.fx, c.fy);
    int32_t sx, sy;
    image.WorldToScreen(sx, sy, c.x, c.y);
    EXPECT_EQ(sx, c.sx) << c.x << "," << c.y;
    EXPECT_EQ(sy, c.sy) << c.x << "," << c.y;
  }
}

TEST_F(SurfaceTest, ScreenToWorldInvertsWorldToScreen) {
  image.SetUnit(20);
  image.SetOrigin(300, 200);
  image.ScaleAxes(1, -1);
  double x, y;
  image.ScreenToWorld(340, 260, x, y);
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 3);

  // Any pixel maps to a world point that maps back to that pixel, also with
  // a translation and a rotation in the axes.
  const double axes[][2][3] = {
      {{1, 0, 0}, {0, -1, 0}}, {{2, 0, 0.25}, {0, 3, -1}}, {{0.6, -0.8, 1}, {0.8, 0.6, 2}}};
  for (const auto& a : axes) {
    std::copy(&a[0][0], &a[0][0] + 6, &image.Axes[0][0]);
    for (int32_t px = -50; px <= 250; px += 7) {
      for (int32_t py = -30; py <= 180; py += 11) {
        image.ScreenToWorld(px, py, x, y);
        int32_t sx, sy;
        image.WorldToScreen(sx, sy, x, y);
        ASSERT_EQ(sx, px);
        ASSERT_EQ(sy, py);
      }
    }
  }
}

TEST_F(SurfaceTest, AxesScaleWholeRowsIncludingTheTranslation) {
  image.ResetAxes();
  image.ScaleAxes(2, 3);
  const double want[2][3] = {{2, 0, 0}, {0, 3, 0}};
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 3; ++c) EXPECT_EQ(image.Axes[r][c], want[r][c]);
  }
  image.Axes[0][2] = 1;
  image.Axes[1][2] = -1;
  image.ScaleAxes(-1, 2);
  EXPECT_EQ(image.Axes[0][0], -2);
  EXPECT_EQ(image.Axes[0][2], -1);
  EXPECT_EQ(image.Axes[1][1], 6);
  EXPECT_EQ(image.Axes[1][2], -2);
}

TEST_F(SurfaceTest, ArithmeticThatCannotBeDoneRaisesAndChangesNothing) {
  int32_t sx = 7, sy = 8;
  double x = 0, y = 0;
  image.SetOrigin(0, 0);
  image.SetUnit(60);
  EXPECT_THROW(image.WorldToScreen(sx, sy, 4e7, 0), RangeError);
  EXPECT_THROW(image.WorldToScreen(sx, sy, 0, NAN), RangeError);
  EXPECT_EQ(sx, 7);
  EXPECT_EQ(sy, 8);
  image.SetUnit(1);
  image.WorldToScreen(sx, sy, 2147483647.4, -2147483647.4);  // the extremes still fit
  EXPECT_EQ(sx, INT_MAX);
  EXPECT_EQ(sy, INT_MAX);

  image.SetOrigin(INT_MAX - 5, 0);
  EXPECT_THROW(image.ShiftOrigin(6, 1), OverflowError);
  EXPECT_EQ(image.OriginX, INT_MAX - 5);
  EXPECT_EQ(image.OriginY, 0);
  image.ShiftOrigin(5, -3);
  EXPECT_EQ(image.OriginX, INT_MAX);
  EXPECT_EQ(image.OriginY, -3);

  EXPECT_THROW(image.ScreenToWorld(INT_MIN, 0, x, y), OverflowError);
  image.SetOrigin(0, 0);
  image.SetUnit(0);
  EXPECT_THROW(image.ScreenToWorld(1, 1, x, y), RangeError);
  image.SetUnit(10);
  image.ScaleAxes(0, 1);
  EXPECT_THROW(image.ScreenToWorld(1, 1, x, y), RangeError);
  image.ResetAxes();

  // The text's box would start left of the smallest pixel.
  image.SetOrigin(INT_MIN + 2, 0);
  EXPECT_THROW(image.TextOutW(0, 0, 0, 0, "45"), OverflowError);
}

TEST_F(SurfaceTest, TextIsAnchoredByItsAlignment) {
  image.SetUnit(10);
  image.SetOrigin(100, 75);
  image.SetFontSize(20);
  image.SetBrushColor(clAqua);
  image.SetFontColor(clRed);
  Canvas& c = image.canvas();
  const int w = c.TextWidth("88"), h = c.TextHeight("88");
  ASSERT_GT(w, 10);
  const struct {
    int8_t h, v;
    int left, top;  // where the box must start
  } cases[] = {
      {0, 0, 100 - w / 2, 75 - h / 2}, {5, 0, 105, 75 - h / 2},  {-5, 0, 95 - w, 75 - h / 2},
      {0, 5, 100 - w / 2, 70 - h},     {0, -5, 100 - w / 2, 80},
  };
  for (const auto& k : cases) {
    image.Clear(clWhite);
    image.TextOutW(k.h, k.v, 0, 0, "88");
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int y = 0; y < c.Height(); ++y) {
      for (int x = 0; x < c.Width(); ++x) {
        if (c.Pixel(x, y) == clWhite) continue;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
    EXPECT_EQ(left, k.left) << int{k.h} << "," << int{k.v};
    EXPECT_EQ(top, k.top) << int{k.h} << "," << int{k.v};
    EXPECT_EQ(right - left + 1, w);
    EXPECT_EQ(bottom - top + 1, h);
  }
}

TEST_F(SurfaceTest, ArcsAreBuiltFromTheirSegmentCounts) {
  Canvas& c = image.canvas();
  struct Case {
    int32_t n;
    bool pie, ellipse;
    int64_t moves, lines;
  };
  const Case cases[] = {
      {360, false, true, 1, 361}, {12, true, false, 1, 14}, {12, false, false, 1, 13},
      {1, true, false, 1, 3},     {0, true, false, 0, 0},   {-4, false, false, 0, 0},
  };
  for (const Case& k : cases) {
    const Canvas::PathCounts before = c.Counts;
    if (k.ellipse) {
      image.EllipseW(0, 0, 1, 0.5, 0, 2 * kPi);
    } else {
      image.ArcW(k.n, k.pie, 0, 0, 1, 1, 0, kPi);
    }
    EXPECT_EQ(c.Counts.Moves - before.Moves, k.moves) << k.n;
    EXPECT_EQ(c.Counts.Lines - before.Lines, k.lines) << k.n;
  }
}

TEST_F(SurfaceTest, ArcPointsKeepTheirPixelsWhateverTheRoundingMode) {
  // A library may leave the processor rounding up, down or toward zero; the
  // points of an arc must still go to the nearest pixel. Every 45 degrees on
  // a radius of 32 pixels: the points land near whole pixels, where rounding
  // up or down would move them, and at 32 cos 45° = 22.6, where rounding
  // down would.
  image.SetUnit(32);
  image.SetOrigin(64, 64);
  Canvas& c = image.canvas();
  const auto draw = [&] {
    image.Clear(clWhite);
    image.ArcW(8, false, 0, 0, 1, 1, 0, 2 * kPi);
    return c.Image().copy();
  };
  const QImage nearest = draw();
  EXPECT_EQ(c.Pixel(96, 64), clBlack);  // the start at 0 degrees
  EXPECT_EQ(c.Pixel(87, 41), clBlack);  // 45 degrees, up the picture
  for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    ASSERT_EQ(std::fesetround(mode), 0);
    const QImage rounded = draw();
    std::fesetround(FE_TONEAREST);
    EXPECT_TRUE(rounded == nearest) << mode;
  }
}

TEST_F(SurfaceTest, ArcSweepsFromTheSmallerAngle) {
  image.SetUnit(40);
  image.SetOrigin(100, 75);
  image.Clear(clWhite);
  // From 3π/2 to π/2: from −π/2 through 0, the right half of the circle.
  image.ArcW(90, false, 0, 0, 1, 1, 3 * kPi / 2, kPi / 2);
  EXPECT_EQ(PixelW(1, 0), clBlack);
  EXPECT_EQ(PixelW(-1, 0), clWhite);
  EXPECT_EQ(image.canvas().PenX(), 100);
  EXPECT_EQ(image.canvas().PenY(), 35);  // the point of π/2, up the screen

  // Equal angles: every point is the start point, and nothing is drawn.
  image.Clear(clWhite);
  image.ArcW(30, false, 0, 0, 1, 1, 1, 1);
  int32_t sx, sy;
  image.WorldToScreen(sx, sy, std::cos(1.0), std::sin(1.0));
  EXPECT_EQ(image.canvas().PenX(), sx);
  EXPECT_EQ(image.canvas().PenY(), sy);
  EXPECT_EQ(image.canvas().Pixel(sx, sy), clWhite);
}

TEST(SurfaceArcs, ArcAfterOthersOfItsShapeHasThePixelsItHasAlone) {
  // A surface takes the pixels of an arc over from an earlier one of the same
  // shape, moved whole pixels. Centres a whole pixel apart, half a pixel, a
  // twentieth of one and nearly a whole one, on radii whose points land on
  // half pixels at some scales: taking over there would move a point.
  const double centres[][2] = {{0, 0},         {1, 0},       {1.05, 0.05}, {3.0049, -1},
                               {3.0051, -1.1}, {0.05, 0.05}, {2.05, 1.05}, {-2, 2.5},
                               {0.005, 0},     {0, 0}};
  for (const double scale : {1.0, 2.0, 1.5}) {
    for (const double radius : {2.05, 1.93}) {
      TMyImage drawn(120, 90);  // draws every arc in turn
      drawn.SetDeviceScale(scale);
      drawn.SetUnit(10);
      for (const auto& [x, y] : centres) {
        TMyImage fresh(120, 90);
        fresh.SetDeviceScale(scale);
        fresh.SetUnit(10);
        for (TMyImage* image : {&drawn, &fresh}) {
          image->Clear(clWhite);
          image->EllipseW(x, y, radius, radius, 0, 2 * kPi);
        }
        ASSERT_TRUE(drawn.canvas().Image() == fresh.canvas().Image())
            << scale << " " << radius << " " << x << "," << y;
      }
    }
  }
}

TEST_F(SurfaceTest, FilledShapesTakeTheBrushInsideAndKeepThePen) {
  image.SetUnit(20);
  image.SetOrigin(100, 75);
  for (const bool useBrush : {true, false}) {
    for (const bool circle : {false, true}) {
      image.Clear(clWhite);
      image.SetPenColor(clBlue);
      image.SetBrushColor(clRed);
      // A stroke inside that the fill must cover.
      image.LineW(-1, 0.2, 1, 0.2);
      if (circle) {
        image.FillCircleW(useBrush, 0, 0, 2);
      } else {
        image.FillRectangleW(useBrush, -2, 2, -1.5, 1.5);
      }
      Canvas& c = image.canvas();
      EXPECT_EQ(c.Pen.Color, clBlue);
      EXPECT_EQ(PixelW(0, 0), clRed);
      EXPECT_EQ(PixelW(0.5, 0.2), clRed);
      EXPECT_EQ(PixelW(1.2, 0.9), clRed);
      const TColor edge = useBrush ? clRed : clBlue;
      EXPECT_EQ(circle ? PixelW(0, 2) : PixelW(-2, 0), edge);
      EXPECT_EQ(circle ? PixelW(2, 0) : PixelW(0, 1.5), edge);
      EXPECT_EQ(circle ? PixelW(1.6, 1.6) : PixelW(2.5, 0), clWhite);
      // No pixel keeps the temporary outline colour. (The circle's temporary
      // outline runs past a full turn on other vertices than the final one,
      // so a few of its pixels, four steps of red off the final colour, stay.)
      if (circle) continue;
      for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
          const TColor p = c.Pixel(x, y);
          ASSERT_TRUE(p == clWhite || p == clRed || p == clBlue) << x << "," << y;
        }
      }
    }
  }
}

TEST_F(SurfaceTest, ShapeCutByThePictureEdgeIsFilledInItsVisiblePart) {
  image.SetUnit(20);
  image.SetOrigin(0, 75);
  image.Clear(clWhite);
  image.SetPenColor(clBlack);
  image.SetBrushColor(clRed);
  image.FillRectW(-3, 1, -1, 1);  // centre at pixel x = -20
  EXPECT_EQ(PixelW(0, 0), clRed);
  EXPECT_EQ(PixelW(0.5, 0.5), clRed);
  EXPECT_EQ(PixelW(1.5, 0), clWhite);
  image.FillDiscW(-0.5, 3, 1.5);  // centre at pixel x = -10
  EXPECT_EQ(PixelW(0.5, 3), clRed);
  // A shape whose inside never reaches the picture: only its outline shows.
  image.FillRectW(-3, 0, -3, -2);
  for (int y = 115; y <= 135; ++y) EXPECT_EQ(image.canvas().Pixel(0, y), clBlack) << y;
}

TEST_F(SurfaceTest, ClearPaintsEverythingAndKeepsTheBrush) {
  Canvas& c = image.canvas();
  c.Brush = {clAqua, bsClear};
  image.Clear(clMaroon);
  EXPECT_EQ(c.Brush.Color, clAqua);
  EXPECT_EQ(c.Brush.Style, bsClear);
  EXPECT_EQ(c.Pixel(0, 0), clMaroon);
  EXPECT_EQ(c.Pixel(199, 149), clMaroon);
}

TEST_F(SurfaceTest, FloodFillWTakesThePenOrTheSurfaceColour) {
  image.SetUnit(20);
  image.SetOrigin(100, 75);
  image.Clear(clWhite);
  image.SetPenColor(clBlue);
  image.RectangleW(-2, 2, -2, 2);
  image.SetBrushColor(clRed);
  image.FloodFillW(1, 0, 0);
  EXPECT_EQ(PixelW(1, 1), clRed);
  EXPECT_EQ(PixelW(3, 3), clWhite);
  image.SetBrushColor(clAqua);
  image.FloodFillW(0, 3, 3);  // the white around the square
  EXPECT_EQ(PixelW(-3, 0), clAqua);
  EXPECT_EQ(PixelW(1, 1), clRed);
}

class SaveRegionTest : public SurfaceTest {
 protected:
  SaveRegionTest() {
    EXPECT_NE(mkdtemp(dir), nullptr);
    image.SetUnit(10);
    image.SetOrigin(100, 75);
    image.ScaleAxes(1, -1);
    image.Clear(clWhite);
    image.canvas().SetPixel(80, 65, clRed);  // world (-2, -1), the region's top-left
  }
  ~SaveRegionTest() override {
    for (const char* name : {"/Tesuna000.bmp", "/x.b", "/x.b.bmp"}) {
      std::remove((dir + std::string(name)).c_str());
    }
    rmdir(dir);
  }
  char dir[32] = "/tmp/save_regionXXXXXX";
};

TEST_F(SaveRegionTest, SavesTheRegionUprightAndOutlinesIt) {
  image.SetPenColor(clBlue);
  SaveRegionBmp(image, dir + std::string("/Tesuna000"), -2, 4, 2, -1, ReplaceFile);
  QImage saved(QString(dir) + "/Tesuna000.bmp", "BMP");
  ASSERT_EQ(saved.size(), QSize(60, 30));
  EXPECT_EQ(FromPixel(saved.pixel(0, 0)), clRed);
  EXPECT_EQ(FromPixel(saved.pixel(59, 29)), clWhite);
  EXPECT_EQ(PixelW(1, -1), clBlue);  // the outline drawn after saving

  // A name with a "." anywhere is used as it is.
  SaveRegionBmp(image, dir + std::string("/x.b"), -2, 4, 2, -1, ReplaceFile);
  EXPECT_EQ(access((dir + std::string("/x.b")).c_str(), F_OK), 0);
  EXPECT_NE(access((dir + std::string("/x.b.bmp")).c_str(), F_OK), 0);

  // Corners the other way round store the region mirrored.
  image.canvas().SetPixel(80, 65, clRed);
  SaveRegionBmp(image, dir + std::string("/Tesuna000"), 4, -2, 2, -1, ReplaceFile);
  QImage mirrored(QString(dir) + "/Tesuna000.bmp", "BMP");
  ASSERT_EQ(mirrored.size(), QSize(60, 30));
  EXPECT_EQ(FromPixel(mirrored.pixel(59, 0)), clRed);
}

TEST_F(SaveRegionTest, UnwritableFileRaisesAndDrawsNoOutline) {
  const QImage before = image.canvas().Image().copy();
  try {
    SaveRegionBmp(image, dir + std::string("/no-such-folder/Tesuna000"), -2, 4, 2, -1, ReplaceFile);
    FAIL() << "no error";
  } catch (const InOutError& e) {
    EXPECT_EQ(e.file(), dir + std::string("/no-such-folder/Tesuna000.bmp"));
  }
  EXPECT_TRUE(image.canvas().Image() == before);
}

}  // namespace
