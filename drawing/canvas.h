// The picture and its drawing state: a small raster canvas over a QImage with
// pen, brush, font and pen position, drawing without antialiasing, so that
// outlines join exactly and seed fills stop at exact colours. Coordinates are
// the picture's own pixels; on a screen of more pixels than the window's
// (Scale above 1) pen widths and fonts grow with the scale, so that a line
// or a digit keeps its size in the window while it gains detail.
#pragma once

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "drawing/colors.h"

namespace drawing {

// Makes the file path stands for by calling write on it, and raises
// InOutError naming path when it cannot or write returns false. Drawing
// knows no files of its own: the caller passes one in, such as the file
// layer's ReplaceFile, which keeps the old file until the new one is whole.
using FileWriter =
    std::function<void(const std::string& path, const std::function<bool(std::FILE*)>& write)>;

// Left and Top are inside, Right and Bottom just outside.
struct TRect {
  int32_t Left, Top, Right, Bottom;
};

enum TBrushStyle : uint8_t { bsSolid, bsClear };

// How FloodFill finds its area: the pixels of the given colour around the
// seed, or everything up to a border of the given colour.
enum TFillStyle : uint8_t { fsSurface = 0, fsBorder = 1 };

// Font style bits.
enum : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// A run of a seed fill waiting to be searched beside: pixels Left..Right of
// row Y - Dy are painted, row Y is next.
struct FillSegment {
  int32_t Y, Left, Right, Dy;
};

// What Pixel answers for a point outside the picture; no real colour has a
// top byte.
constexpr TColor kNoPixel = 0xFFFFFFFF;

struct TPen {
  TColor Color = clBlack;
  // In the window's pixels; 1 and below draw the thin line, one picture pixel
  // wide at every scale.
  int Width = 1;
};

struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = bsSolid;
};

struct TFont {
  int Size = 10;  // points at 96 dots per inch of the window, drawn at Scale times that
  TColor Color = clBlack;
  uint8_t Style = 0;  // fsBold | fsItalic | fsUnderline | fsStrikeOut
};

class Canvas {
 public:
  // The drawing state persists between calls; every operation uses what the
  // last setter left.
  TPen Pen;
  TBrush Brush;
  TFont Font;

  // Path operations issued so far: a seam for checking how a shape is built.
  struct PathCounts {
    int64_t Moves = 0;
    int64_t Lines = 0;
  } Counts;

  Canvas() = default;
  // Precondition: Width, Height >= 0. The picture starts white.
  Canvas(int Width, int Height);

  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  const QImage& Image() const { return image_; }
  // The picture for a painter of its own, as the smooth themes paint with
  // the toolkit's anti-aliasing; the next operation here sees what it drew.
  QImage& Paintable() { return image_; }

  // Keeps what the old and new sizes share at the top-left; the rest is white.
  // Precondition: Width, Height >= 0.
  void SetSize(int Width, int Height);

  // Picture pixels per window pixel: the device pixel ratio the image carries
  // and the factor of pen widths and font sizes. Precondition: Scale > 0.
  double Scale() const { return scale_; }
  void SetScale(double Scale);
  // The pen's width in picture pixels.
  int PenPixels() const;

  int32_t PenX() const { return penX_; }
  int32_t PenY() const { return penY_; }
  void MoveTo(int32_t X, int32_t Y);
  // Draws with the pen from the pen position to (X, Y) and moves the pen
  // there. A thin line covers its start pixel and stops short of its end, so
  // that the next segment of a path draws that pixel once; a wide pen paints
  // every pixel whose centre lies within Width / 2 of the segment.
  void LineTo(int32_t X, int32_t Y);
  // LineTo through each point in turn. An outline of hundreds of short
  // segments, as a disc's is, costs a call per segment less this way.
  struct Point {
    int32_t X, Y;
  };
  static_assert(sizeof(Point) == 2 * sizeof(int32_t), "points are copied from pairs of pixels");
  void PolylineTo(const std::vector<Point>& Points);

  // Paints R, cut to the picture, with the brush (nothing for a clear brush).
  void FillRect(const TRect& R);
  // FillRect for an area that nothing reads back while drawing, such as the
  // margins of a large picture: written past the cache, each line of it
  // saves the trip that would first read it in.
  void FillRectPast(const TRect& R);
  TRect ClipRect() const { return {0, 0, Width(), Height()}; }

  // Asks the processor to bring the pixels of R, cut to the picture, into
  // its cache ahead of drawing on them; changes nothing.
  void Prefetch(const TRect& R) const;

  // kNoPixel outside the picture.
  TColor Pixel(int32_t X, int32_t Y) const;
  // Nothing outside the picture.
  void SetPixel(int32_t X, int32_t Y, TColor Color);

  // Paints with the brush the 4-connected area around (X, Y): with fsSurface
  // the pixels of exactly Color, with fsBorder every pixel up to pixels of
  // exactly Color. Nothing for a seed outside the picture, on the border
  // colour (fsBorder) or off the surface colour (fsSurface), or a clear brush.
  void FloodFill(int32_t X, int32_t Y, TColor Color, TFillStyle Style);

  // The typographic ascent plus descent (the em box), and the advance width,
  // of Text (UTF-8) in the font, in picture pixels.
  int TextHeight(const std::string& Text);
  int TextWidth(const std::string& Text);
  // Text with the top-left of its box at (X, Y): the box in the brush colour
  // when the brush is solid, then the glyphs in the font colour.
  void TextOut(int32_t X, int32_t Y, const std::string& Text);

  // Stretches the Source pixels of SourceRect onto Dest of this picture,
  // corner to corner, mirroring where one rectangle runs the other way round
  // (Right < Left or Bottom < Top). Source pixels beyond Source read white.
  void CopyRect(const TRect& Dest, const Canvas& Source, const TRect& SourceRect);

  // Writes the picture as a 24-bit BMP file through writeFile. Raises
  // InOutError naming the file on failure.
  void SaveToBmp(const std::string& FileName, const FileWriter& writeFile) const;

 private:
  // Makes the pixels writable once per operation: detaching from copies taken
  // through Image() per pixel, as scanLine does, would cost more than the
  // drawing. Every operation that writes calls it before using Row.
  void Touch() { bits_ = reinterpret_cast<uint32_t*>(image_.bits()); }
  uint32_t* Row(int32_t y) { return bits_ + static_cast<std::ptrdiff_t>(y) * stride_; }
  const uint32_t* Row(int32_t y) const {
    return reinterpret_cast<const uint32_t*>(image_.constBits()) +
           static_cast<std::ptrdiff_t>(y) * stride_;
  }
  void ThinLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  void WideLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  void PaintSpan(int32_t y, int32_t x0, int32_t x1, uint32_t pixel);  // x0..x1 inclusive
  void FillSurface(int32_t x, int32_t y, uint32_t surface, uint32_t paint);
  void FillToBorder(int32_t x, int32_t y, uint32_t border, uint32_t paint);

  QImage image_;
  uint32_t* bits_ = nullptr;
  std::ptrdiff_t stride_ = 0;  // pixels from one row to the next
  int32_t penX_ = 0, penY_ = 0;
  double scale_ = 1;
  // Scratch of the seed fills, kept between calls so that a redraw of many
  // cells allocates nothing: the pending segments, and the spans a fill to a
  // border has painted.
  std::vector<FillSegment> segments_;
  std::vector<TRect> spans_;
};

}  // namespace drawing
