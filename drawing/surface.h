// TMyImage2, the drawing surface: a widget owning a picture on which callers
// draw in world coordinates through a movable, scalable transform; and
// SaveRegionBmp, which saves a world rectangle of it as a bitmap file. The
// transform, the unit and the mouse speak the window's pixels; the picture
// has the screen's own pixels, DeviceScale() of them to a window pixel.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "drawing/canvas.h"

class QMouseEvent;
class QPainter;

namespace drawing {

class TMyImage2 : public QWidget {
 public:
  // A child of Owner covering Owner's whole client area, and following its
  // size while no layout of Owner manages it; origin at its centre, Unit 60,
  // font size 12, identity axes. Owner may be null (a window of its own).
  explicit TMyImage2(QWidget* Owner);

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

  // Picture pixels per window pixel: the screen's device pixel ratio, unless
  // forced. Forcing a Scale above 0 draws as on such a screen whatever the
  // screen is; 0 follows the screen again. The picture then starts blank.
  double DeviceScale() const { return forcedScale_ > 0 ? forcedScale_ : devicePixelRatio(); }
  void ForceDeviceScale(double Scale);
  // Called from the event loop once the picture has followed a new device
  // pixel ratio (the window moved to another screen): it is blank and wants
  // a full redraw.
  std::function<void()> OnRescale;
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

  // The picture with its pen, brush and font, always the widget's size in
  // the screen's pixels.
  // Whoever draws on it marks the widget for repainting by asking for it.
  Canvas& canvas();
  // Paints the widget from the picture now instead of at the next pass of
  // the event loop.
  void RepaintNow();

  // Mouse events of the surface, in picture pixels; mouse tracking is on, so
  // moves arrive without a button held.
  std::function<void(QMouseEvent*)> OnMouseDown, OnMouseMove, OnMouseUp;
  // Paints over the picture as it goes to the screen, leaving the picture
  // itself alone: what is drawn here is gone at the next paint without it.
  std::function<void(QPainter&)> OnPaintOver;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Gives the picture the widget's size at its scale, keeping what they
  // share. When askScreen, or the first time, the scale follows the screen
  // first: a new one leaves the picture blank and calls OnRescale later.
  // Asking the screen costs more than a primitive, so drawing does not.
  void FitPicture(bool askScreen);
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
  bool repaintPending_ = false;
  double forcedScale_ = 0;
  bool scaleKnown_ = false;
  QSize fittedTo_;  // the widget's size the picture was last fitted to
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
