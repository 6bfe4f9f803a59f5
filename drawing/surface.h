// TMyImage2, the drawing surface: a picture on which callers draw in world
// coordinates through a movable, scalable transform; and SaveRegionBmp,
// which saves a world rectangle of it as a bitmap file. The transform and
// the unit speak the window's pixels; the picture has the screen's own
// pixels, DeviceScale() of them to a window pixel. It needs no window: the
// widget that shows it lives with the window (ui/image_widget.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "drawing/canvas.h"

namespace drawing {

class TMyImage2 {
 public:
  // A picture of Width x Height window pixels at scale 1, origin at its
  // centre, Unit 60, font size 12, identity axes. Precondition: Width,
  // Height >= 0.
  explicit TMyImage2(int Width = 0, int Height = 0);
  // Whoever shows the picture holds callbacks that point back at it.
  TMyImage2(const TMyImage2&) = delete;
  TMyImage2& operator=(const TMyImage2&) = delete;

  int32_t OriginX = 0, OriginY = 0;  // the picture pixel of world point (0, 0)
  int32_t Unit = 0;                  // pixels per world unit; positive in use
  // Row 0 gives the horizontal component of a world point, row 1 the vertical
  // one; column 2 is a translation in world units.
  double Axes[2][3] = {};

  // The drawing state; no preconditions. Colours are 0x00BBGGRR.
  void SetPenColor(TColor Color);
  void SetPenWidth(int Width);
  void SetBrushColor(TColor Color);
  void SetFontStyle(uint8_t Style);  // fsBold | fsItalic | fsUnderline | fsStrikeOut
  void SetFontSize(int Size);        // points at 96 dots per inch
  void SetFontColor(TColor Color);
  // The whole picture in Color; the brush is left as it was.
  void Clear(TColor Color);

  // The transform; no preconditions beyond those stated.
  void SetOrigin(int32_t X, int32_t Y);
  // Precondition: the new origin fits 32 bits, else OverflowError and no change.
  void ShiftOrigin(int32_t DX, int32_t DY);
  void SetUnit(int32_t Value);
  void ResetAxes();
  void ScaleAxes(double FX, double FY);  // row 0 times FX, row 1 times FY

  // The window pixel of a world point. Rounds halves to the even neighbour.
  // A pixel outside 32 bits raises RangeError and leaves SX, SY alone.
  void WorldToScreen(int32_t& SX, int32_t& SY, double X, double Y) const;
  // The picture pixel of a world point, as WorldToScreen at the picture's
  // scale and rounded once: every shape through the same world point meets the
  // same picture pixel, so outlines still close and fills still stop on them.
  void WorldToPicture(int32_t& PX, int32_t& PY, double X, double Y) const;

  // The picture's size in window pixels.
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Keeps what the old and the new picture share at the top-left; the rest
  // is white. Precondition: Width, Height >= 0.
  void SetSize(int Width, int Height);
  // Picture pixels per window pixel, 1 until set: the picture has
  // ceil(Width() * DeviceScale()) x ceil(Height() * DeviceScale()) pixels,
  // a part of a pixel the window's pixels leave over at the edge included,
  // so that nothing undrawn shows there. A new scale leaves the picture
  // blank: what was drawn at the old one would show at the wrong size.
  // Precondition: Scale > 0.
  double DeviceScale() const { return canvas_.Scale(); }
  void SetDeviceScale(double Scale);
  // The exact inverse of WorldToScreen before rounding. Raises RangeError for
  // a zero Unit or singular axes, OverflowError when a pixel difference
  // overflows.
  void ScreenToWorld(int32_t SX, int32_t SY, double& X, double& Y) const;

  // Every primitive converts its points with WorldToPicture and so raises its
  // RangeError; the pen state persists between calls.
  void MoveToW(double X, double Y);
  void LineToW(double X, double Y);
  void LineW(double X1, double Y1, double X2, double Y2);
  // Style 1 fills up to the pen colour, any other Style the area of the
  // colour found at the point; both paint with the brush, and a point outside
  // the picture paints nothing.
  void FloodFillW(int Style, double X, double Y);
  // Text anchored at the pixel of (X, Y): an align of 0 centres the text's box
  // on it, a positive one puts the box's left (bottom) edge that many window
  // pixels right of (above) it, a negative one its right (top) edge that many
  // left of (below) it. Overflow of the pixel arithmetic raises OverflowError.
  void TextOutW(int8_t HAlign, int8_t VAlign, double X, double Y, const std::string& Text);
  // An elliptic arc as a polyline of N segments from StartAngle to EndAngle
  // (radians; StartAngle moves back a turn when it is the larger), closed
  // through the centre when Pie. N below 1 draws nothing: there is no arc to
  // divide.
  void ArcW(int32_t N, bool Pie, double CX, double CY, double RX, double RY, double StartAngle,
            double EndAngle);
  void EllipseW(double CX, double CY, double RX, double RY, double StartAngle, double EndAngle);
  // The closed outline through (X1, Y1), (X1, Y2), (X2, Y2), (X2, Y1).
  void RectangleW(double X1, double X2, double Y1, double Y2);
  // The rectangle filled with the brush and outlined in the brush colour
  // (UseBrushColor) or the pen colour; the pen colour is kept.
  void FillRectangleW(bool UseBrushColor, double X1, double X2, double Y1, double Y2);
  void FillRectW(double X1, double X2, double Y1, double Y2);
  // The same for a circle of radius R world units.
  void FillCircleW(bool UseBrushColor, double CX, double CY, double R);
  void FillDiscW(double CX, double CY, double R);

  // The picture with its pen, brush and font. Whoever draws on it asks for
  // it here, and so calls OnCanvas first.
  Canvas& canvas();
  // The picture as it stands, for whoever shows or reads it, without
  // calling OnCanvas.
  const Canvas& Picture() const { return canvas_; }
  // Called by canvas() before it hands the picture out: a widget showing the
  // picture gives it its own size there (it may have changed unseen while
  // the widget was hidden) and marks itself for repainting.
  std::function<void()> OnCanvas;

 private:
  // Border fill with colour Border from the pixel (cx, cy) of a shape's
  // centre; see FillRectangleW for the seed used when that lies off the
  // picture. inShape tells whether a pixel is safely inside the shape.
  void FillShape(int32_t cx, int32_t cy, TColor Border,
                 const std::function<bool(int32_t, int32_t)>& inShape);

  struct PictureMap;

  Canvas canvas_;
  // Scratch of ArcW, kept to allocate once.
  std::vector<Canvas::Point> path_;
  std::vector<double> arcValues_;
  std::vector<int32_t> arcPixels_;
  // The pixels of the last few arcs drawn, which a later arc of the same
  // shape and transform takes over, moved whole pixels, when no point could
  // round otherwise: a redraw draws hundreds of discs that differ only in
  // their place, and converting their points costs more than drawing them.
  struct ArcStamp {
    int32_t N = 0;
    double Start = 0, Step = 0, RX = 0, RY = 0;
    double Map[10] = {};  // the PictureMap it was converted by
    double CX = 0, CY = 0;
    // The least distance of a point's unconverted pixel to a half pixel,
    // where rounding changes its mind.
    double Margin = 0;
    int64_t Points = 0;
    std::vector<Canvas::Point> Pixels;  // a point that repeats the one before is left out
  };
  // A disc's two outlines, at the few offsets from whole pixels that the
  // centres of a board's discs take.
  ArcStamp arcStamps_[8];
  size_t nextStamp_ = 0;
  // The stamp of the arc of this shape and transform centred on (CX, CY) and
  // its shift in pixels, or null when there is none or the shift is unsafe.
  const ArcStamp* FindStamp(const PictureMap& map, int32_t N, double Start, double Step, double CX,
                            double CY, double RX, double RY, Canvas::Point& shift) const;
  void KeepStamp(const PictureMap& map, int32_t N, double Start, double Step, double CX, double CY,
                 double RX, double RY);
  int width_ = 0, height_ = 0;
};

// Saves the picture pixels between the corners (X1, Y2) and (X2, Y1) as a BMP file,
// stretched corner to corner (mirrored when the corners run the other way),
// written through writeFile, then outlines the region on Surface with the
// pen. FileName gets ".bmp" when it holds no ".". Pixels beyond the picture
// are saved white. Raises InOutError naming the file when it cannot be
// written (nothing is outlined then), RangeError for a region above 2^28
// pixels.
void SaveRegionBmp(TMyImage2& Surface, const std::string& FileName, double X1, double X2, double Y1,
                   double Y2, const FileWriter& writeFile);

}  // namespace drawing
