// The surface's world coordinates: the transform between world points and
// pixels, and the primitives that draw through it.
#include "drawing/surface.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "model/errors.h"
#include "model/rounding.h"

using namespace model;
namespace drawing {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int32_t kMaxTabledArc = 4096;  // longer arcs are rare enough to compute afresh

[[noreturn]] __attribute__((cold, noinline)) void PixelTooFar(double v) {
  throw RangeError(Fault::ScreenCoordinateTooFar, {v});
}

// RoundHalfEven's steps for |v| below 2^30, where its range test cannot fail
// and 32 bits hold every value on the way.
inline int32_t RoundNear(double v) {
  auto r = static_cast<int32_t>(v);
  r -= static_cast<int32_t>(static_cast<double>(r) > v);
  const double frac = v - static_cast<double>(r);
  r += static_cast<int32_t>(frac > 0.5) | (static_cast<int32_t>(frac == 0.5) & (r & 1));
  return r;
}

// RoundNear of v[0 .. n) into out, two at a time where the processor has
// the vector instructions for it; false, and out undefined, unless every
// |v| is below 2^30.
bool RoundAllNear(const double* v, int32_t* out, size_t n) {
  constexpr double kNear = 1 << 30;
  size_t i = 0;
#if defined(__SSE2__)
  const __m128d half = _mm_set1_pd(0.5), near = _mm_set1_pd(kNear);
  const __m128d magnitude = _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFF));
  const __m128i one = _mm_set1_epi32(1);
  __m128d ok = _mm_castsi128_pd(_mm_set1_epi32(-1));
  // The double lanes' masks narrowed to the two 32-bit lanes of the pixels.
  auto narrow = [](__m128d mask) {
    return _mm_shuffle_epi32(_mm_castpd_si128(mask), _MM_SHUFFLE(3, 3, 2, 0));
  };
  // The processor rounds to nearest, halves to even, unless a library has
  // set another mode: then one instruction does all the work.
  const bool toNearest = (_mm_getcsr() & 0x6000u) == 0;
  for (; toNearest && i + 2 <= n; i += 2) {
    const __m128d x = _mm_loadu_pd(v + i);
    ok = _mm_and_pd(ok, _mm_cmplt_pd(_mm_and_pd(x, magnitude), near));  // NaN fails too
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_cvtpd_epi32(x));
  }
  for (; i + 2 <= n; i += 2) {
    const __m128d x = _mm_loadu_pd(v + i);
    ok = _mm_and_pd(ok, _mm_cmplt_pd(_mm_and_pd(x, magnitude), near));
    __m128i r = _mm_cvttpd_epi32(x);
    r = _mm_add_epi32(r, narrow(_mm_cmpgt_pd(_mm_cvtepi32_pd(r), x)));  // the floor
    const __m128d frac = _mm_sub_pd(x, _mm_cvtepi32_pd(r));
    const __m128i up = _mm_or_si128(_mm_and_si128(narrow(_mm_cmpgt_pd(frac, half)), one),
                                    _mm_and_si128(narrow(_mm_cmpeq_pd(frac, half)), r));
    r = _mm_add_epi32(r, _mm_and_si128(up, one));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), r);
  }
  if (_mm_movemask_pd(ok) != 3) return false;
#endif
  for (; i < n; ++i) {
    if (!(std::fabs(v[i]) < kNear)) return false;
    out[i] = RoundNear(v[i]);
  }
  return true;
}

// Kept small, the throw out of line, so that it inlines into the loops over
// the hundreds of points of an outline.
inline int32_t RoundPixel(double v) {
  const std::optional<int32_t> pixel = RoundHalfEven<int32_t>(v);
  if (!pixel) PixelTooFar(v);
  return *pixel;
}

// The unit-circle points of the angles StartAngle + i * step, i = 0 .. N, of
// the last few arcs: a redraw fills hundreds of discs, each with the same
// two outlines of 361 points. The cosines and sines alternate.
const std::vector<double>& ArcPoints(int32_t n, double start, double step) {
  struct Entry {
    int32_t n = 0;
    double start = 0, step = 0;
    std::vector<double> points;
  };
  static Entry entries[4];
  static int next = 0;
  for (const Entry& e : entries) {
    if (!e.points.empty() && e.n == n && e.start == start && e.step == step) return e.points;
  }
  Entry& e = entries[next];
  next = (next + 1) % 4;
  e.n = n;
  e.start = start;
  e.step = step;
  e.points.clear();
  for (int64_t i = 0; i <= n; ++i) {
    const double a = start + static_cast<double>(i) * step;
    e.points.push_back(std::cos(a));
    e.points.push_back(std::sin(a));
  }
  return e.points;
}

int32_t Add(int32_t a, int32_t b) {
  int32_t sum;
  if (__builtin_add_overflow(a, b, &sum)) {
    throw OverflowError(Fault::SumOverflows, {a, b});
  }
  return sum;
}

int32_t Sub(int32_t a, int32_t b) {
  int32_t diff;
  if (__builtin_sub_overflow(a, b, &diff)) {
    throw OverflowError(Fault::DifferenceOverflows, {a, b});
  }
  return diff;
}

// Puts the pen colour back however the shape's drawing ends, so that an
// error half-way leaves no temporary colour behind.
class PenColorKeeper {
 public:
  explicit PenColorKeeper(Canvas& c) : canvas_(c), color_(c.Pen.Color) {}
  ~PenColorKeeper() { canvas_.Pen.Color = color_; }
  TColor color() const { return color_; }

 private:
  Canvas& canvas_;
  TColor color_;
};

// The picture pixels of a length of window pixels at a scale.
int PicturePixels(int length, double scale) {
  return static_cast<int>(std::ceil(length * scale));
}

}  // namespace

TMyImage2::TMyImage2(int Width, int Height) : width_(Width), height_(Height) {
  canvas_.SetSize(Width, Height);
  SetOrigin(Width / 2, Height / 2);
  SetUnit(60);
  SetFontSize(12);
  ResetAxes();
}

void TMyImage2::SetSize(int Width, int Height) {
  if (Width == width_ && Height == height_) return;
  width_ = Width;
  height_ = Height;
  canvas_.SetSize(PicturePixels(Width, canvas_.Scale()), PicturePixels(Height, canvas_.Scale()));
}

void TMyImage2::SetDeviceScale(double Scale) {
  if (Scale == canvas_.Scale()) return;
  canvas_.SetSize(0, 0);
  canvas_.SetScale(Scale);
  canvas_.SetSize(PicturePixels(width_, Scale), PicturePixels(height_, Scale));
}

Canvas& TMyImage2::canvas() {
  if (OnCanvas) OnCanvas();
  return canvas_;
}

void TMyImage2::SetPenColor(TColor Color) {
  canvas().Pen.Color = Color;
}
void TMyImage2::SetPenWidth(int Width) {
  canvas().Pen.Width = Width;
}
void TMyImage2::SetBrushColor(TColor Color) {
  canvas().Brush.Color = Color;
}
void TMyImage2::SetFontStyle(uint8_t Style) {
  canvas().Font.Style = Style;
}
void TMyImage2::SetFontSize(int Size) {
  canvas().Font.Size = Size;
}
void TMyImage2::SetFontColor(TColor Color) {
  canvas().Font.Color = Color;
}

void TMyImage2::Clear(TColor Color) {
  Canvas& c = canvas();
  const TBrush kept = c.Brush;
  c.Brush = {Color, bsSolid};
  c.FillRect(c.ClipRect());
  c.Brush = kept;
}

void TMyImage2::SetOrigin(int32_t X, int32_t Y) {
  OriginX = X;
  OriginY = Y;
}

void TMyImage2::ShiftOrigin(int32_t DX, int32_t DY) {
  const int32_t x = Add(OriginX, DX), y = Add(OriginY, DY);
  OriginX = x;
  OriginY = y;
}

void TMyImage2::SetUnit(int32_t Value) {
  Unit = Value;
}

void TMyImage2::ResetAxes() {
  const double identity[2][3] = {{1, 0, 0}, {0, 1, 0}};
  std::copy(&identity[0][0], &identity[0][0] + 6, &Axes[0][0]);
}

void TMyImage2::ScaleAxes(double FX, double FY) {
  for (double& a : Axes[0]) a *= FX;
  for (double& a : Axes[1]) a *= FY;
}

void TMyImage2::WorldToScreen(int32_t& SX, int32_t& SY, double X, double Y) const {
  const double tx = Axes[0][0] * X + Axes[0][1] * Y + Axes[0][2];
  const double ty = Axes[1][0] * X + Axes[1][1] * Y + Axes[1][2];
  const int32_t x = RoundPixel(Unit * tx + OriginX);
  const int32_t y = RoundPixel(OriginY - Unit * ty);
  SX = x;
  SY = y;
}

// The world-to-picture map of a surface, taken once for the many points of
// an outline; the arithmetic is WorldToPicture's, step for step, so that
// both give the same pixels.
struct TMyImage2::PictureMap {
  explicit PictureMap(const TMyImage2& s)
      : a00(s.Axes[0][0]),
        a01(s.Axes[0][1]),
        a02(s.Axes[0][2]),
        a10(s.Axes[1][0]),
        a11(s.Axes[1][1]),
        a12(s.Axes[1][2]),
        unit(s.Unit),
        ox(s.OriginX),
        oy(s.OriginY),
        scale(s.canvas_.Scale()) {}
  __attribute__((always_inline)) Canvas::Point operator()(double X, double Y) const {
    const double tx = a00 * X + a01 * Y + a02;
    const double ty = a10 * X + a11 * Y + a12;
    const int32_t x = RoundPixel(scale * (unit * tx + ox));
    const int32_t y = RoundPixel(scale * (oy - unit * ty));
    return {x, y};
  }
  // The pixels of the points (CX + RX cos, CY + RY sin) of an arc's table,
  // as operator() gives them, into out; false, with out empty, when one
  // lies too far for the quick rounding, and they must go one by one. In
  // plain loops over arrays, which the compiler turns into vector code: a
  // redraw converts some 200000 points.
  bool Arc(const std::vector<double>& table, double CX, double CY, double RX, double RY,
           std::vector<double>& scratch, std::vector<int32_t>& pixels,
           std::vector<Canvas::Point>& out) const {
    const size_t n = table.size();
    scratch.resize(n);
    pixels.resize(n);
    double* v = scratch.data();
    const double* cs = table.data();
    for (size_t i = 0; i < n; i += 2) {
      const double X = CX + RX * cs[i], Y = CY + RY * cs[i + 1];
      v[i] = scale * (unit * (a00 * X + a01 * Y + a02) + ox);
      v[i + 1] = scale * (oy - unit * (a10 * X + a11 * Y + a12));
    }
    if (!RoundAllNear(v, pixels.data(), n)) {
      out.clear();
      return false;
    }
    out.resize(n / 2);
    std::memcpy(out.data(), pixels.data(), n * sizeof(int32_t));
    return true;
  }
  void Values(double (&out)[10]) const {
    const double v[10] = {a00, a01, a02, a10, a11, a12, unit, ox, oy, scale};
    std::copy(v, v + 10, out);
  }
  double a00, a01, a02, a10, a11, a12, unit, ox, oy, scale;
};

// The pixels are an affine map of the centre: moving the centre moves every
// unrounded pixel of the arc by the same amount S. When S is within d of a
// whole number k, and every point of the stamp lies further than d from a
// half pixel, each point rounds to its stamp pixel plus k. The arithmetic
// errs by less than 2^-47 of the largest value it passes through (some 30
// roundings, each of at most one last bit, in the two arcs' points and in
// S), which d takes in eight times over. Below 2^28 the shifted pixels
// keep far from the ends of 32 bits, as every fresh pixel of an arc does.
const TMyImage2::ArcStamp* TMyImage2::FindStamp(const PictureMap& map, int32_t N, double Start,
                                                double Step, double CX, double CY, double RX,
                                                double RY, Canvas::Point& shift) const {
  constexpr double kStampReach = 1 << 28, kStampSlack = 1.0 / (int64_t{1} << 44);
  double values[10];
  map.Values(values);
  for (const ArcStamp& s : arcStamps_) {
    if (s.Pixels.empty() || s.N != N || s.Start != Start || s.Step != Step || s.RX != RX ||
        s.RY != RY || !std::equal(values, values + 10, s.Map)) {
      continue;
    }
    // A bound of every value, in pixels, that either arc's points pass through.
    const double reach =
        std::fabs(map.scale) *
        (std::fabs(map.unit) *
             ((std::fabs(map.a00) + std::fabs(map.a01) + std::fabs(map.a10) + std::fabs(map.a11)) *
                  (std::max(std::fabs(CX), std::fabs(s.CX)) +
                   std::max(std::fabs(CY), std::fabs(s.CY)) + std::fabs(RX) + std::fabs(RY)) +
              std::fabs(map.a02) + std::fabs(map.a12)) +
         std::fabs(map.ox) + std::fabs(map.oy));
    if (!(reach < kStampReach)) continue;
    const double dx = CX - s.CX, dy = CY - s.CY;
    const double sx = map.scale * (map.unit * (map.a00 * dx + map.a01 * dy));
    const double sy = -map.scale * (map.unit * (map.a10 * dx + map.a11 * dy));
    const double kx = std::round(sx), ky = std::round(sy), slack = reach * kStampSlack;
    if (!(std::fabs(sx - kx) + slack < s.Margin && std::fabs(sy - ky) + slack < s.Margin)) {
      continue;  // another stamp may lie a whole shift away
    }
    shift = {static_cast<int32_t>(kx), static_cast<int32_t>(ky)};
    return &s;
  }
  return nullptr;
}

void TMyImage2::WorldToPicture(int32_t& PX, int32_t& PY, double X, double Y) const {
  const Canvas::Point p = PictureMap(*this)(X, Y);
  PX = p.X;
  PY = p.Y;
}

void TMyImage2::ScreenToWorld(int32_t SX, int32_t SY, double& X, double& Y) const {
  if (Unit == 0) throw RangeError(Fault::UnitIsZero);
  const double u = static_cast<double>(Sub(SX, OriginX)) / Unit - Axes[0][2];
  const double v = static_cast<double>(Sub(OriginY, SY)) / Unit - Axes[1][2];
  const double d = Axes[0][0] * Axes[1][1] - Axes[0][1] * Axes[1][0];
  if (d == 0) throw RangeError(Fault::AxesSingular);
  X = (Axes[1][1] * u - Axes[0][1] * v) / d;
  Y = (Axes[0][0] * v - Axes[1][0] * u) / d;
}

void TMyImage2::MoveToW(double X, double Y) {
  int32_t sx, sy;
  Canvas& c = canvas();  // first: it follows the screen's scale
  WorldToPicture(sx, sy, X, Y);
  c.MoveTo(sx, sy);
}

void TMyImage2::LineToW(double X, double Y) {
  int32_t sx, sy;
  Canvas& c = canvas();
  WorldToPicture(sx, sy, X, Y);
  c.LineTo(sx, sy);
}

void TMyImage2::LineW(double X1, double Y1, double X2, double Y2) {
  MoveToW(X1, Y1);
  LineToW(X2, Y2);
}

void TMyImage2::FloodFillW(int Style, double X, double Y) {
  int32_t sx, sy;
  Canvas& c = canvas();
  WorldToPicture(sx, sy, X, Y);
  if (Style == 1) {
    c.FloodFill(sx, sy, c.Pen.Color, fsBorder);
  } else {
    c.FloodFill(sx, sy, c.Pixel(sx, sy), fsSurface);
  }
}

void TMyImage2::TextOutW(int8_t HAlign, int8_t VAlign, double X, double Y,
                         const std::string& Text) {
  int32_t px, py;
  Canvas& c = canvas();
  WorldToPicture(px, py, X, Y);
  const int32_t h = c.TextHeight(Text), w = c.TextWidth(Text);
  // The offsets are window pixels; at scale 1 they stay as given.
  const auto hOffset = static_cast<int32_t>(std::lround(HAlign * c.Scale()));
  const auto vOffset = static_cast<int32_t>(std::lround(VAlign * c.Scale()));
  if (HAlign == 0) {
    px = Sub(px, w / 2);
  } else if (HAlign > 0) {
    px = Add(px, hOffset);
  } else {
    px = Add(Sub(px, w), hOffset);
  }
  if (VAlign == 0) {
    py = Sub(py, h / 2);
  } else if (VAlign > 0) {
    py = Sub(Sub(py, h), vOffset);
  } else {
    py = Sub(py, vOffset);
  }
  c.TextOut(px, py, Text);
}

// Keeps path_, the pixels of arcValues_ just converted, as the stamp of
// this arc, in place of the oldest.
void TMyImage2::KeepStamp(const PictureMap& map, int32_t N, double Start, double Step, double CX,
                          double CY, double RX, double RY) {
  ArcStamp& s = arcStamps_[nextStamp_];
  nextStamp_ = (nextStamp_ + 1) % std::size(arcStamps_);
  s.N = N;
  s.Start = Start;
  s.Step = Step;
  s.RX = RX;
  s.RY = RY;
  map.Values(s.Map);
  s.CX = CX;
  s.CY = CY;
  double margin = 0.5;
  for (const double v : arcValues_) {
    // Exact: below 2^30 both terms are multiples of v's last bit.
    margin = std::min(margin, std::fabs(v - (std::floor(v) + 0.5)));
  }
  s.Margin = margin;
  s.Points = static_cast<int64_t>(path_.size());
  s.Pixels.clear();
  for (const Canvas::Point& p : path_) {
    if (s.Pixels.empty() || p.X != s.Pixels.back().X || p.Y != s.Pixels.back().Y) {
      s.Pixels.push_back(p);
    }
  }
}

void TMyImage2::ArcW(int32_t N, bool Pie, double CX, double CY, double RX, double RY,
                     double StartAngle, double EndAngle) {
  if (N < 1) return;
  if (StartAngle > EndAngle) StartAngle -= kTwoPi;
  const double step = (EndAngle - StartAngle) / N;
  if (Pie) {
    MoveToW(CX, CY);
  } else {
    MoveToW(CX + RX * std::cos(StartAngle), CY + RY * std::sin(StartAngle));
  }
  // The points are converted first and drawn in one go; a point beyond the
  // pixels' range still gets the segments before it drawn, as LineToW would.
  Canvas& canvas = this->canvas();
  path_.clear();
  const PictureMap map(*this);
  auto add = [&](double x, double y) { path_.push_back(map(x, y)); };
  int64_t repeats = 0;  // points left out of path_ that would draw nothing
  try {
    Canvas::Point shift;
    if (N > kMaxTabledArc) {
      for (int64_t i = 0; i <= N; ++i) {
        const double a = StartAngle + static_cast<double>(i) * step;
        add(CX + RX * std::cos(a), CY + RY * std::sin(a));
      }
    } else if (const ArcStamp* stamp = FindStamp(map, N, StartAngle, step, CX, CY, RX, RY, shift)) {
      path_.resize(stamp->Pixels.size());
      for (size_t i = 0; i < path_.size(); ++i) {
        path_[i] = {stamp->Pixels[i].X + shift.X, stamp->Pixels[i].Y + shift.Y};
      }
      repeats = stamp->Points - static_cast<int64_t>(path_.size());
    } else {
      const auto& table = ArcPoints(N, StartAngle, step);
      if (map.Arc(table, CX, CY, RX, RY, arcValues_, arcPixels_, path_)) {
        KeepStamp(map, N, StartAngle, step, CX, CY, RX, RY);
      } else {
        for (size_t i = 0; i < table.size(); i += 2) {
          add(CX + RX * table[i], CY + RY * table[i + 1]);
        }
      }
    }
    if (Pie) add(CX, CY);
  } catch (...) {
    canvas.PolylineTo(path_);
    throw;
  }
  canvas.PolylineTo(path_);
  canvas.Counts.Lines += repeats;
}

void TMyImage2::EllipseW(double CX, double CY, double RX, double RY, double StartAngle,
                         double EndAngle) {
  ArcW(360, false, CX, CY, RX, RY, StartAngle, EndAngle);
}

void TMyImage2::RectangleW(double X1, double X2, double Y1, double Y2) {
  MoveToW(X1, Y1);
  LineToW(X1, Y2);
  LineToW(X2, Y2);
  LineToW(X2, Y1);
  LineToW(X1, Y1);
}

void TMyImage2::FillShape(int32_t cx, int32_t cy, TColor Border,
                          const std::function<bool(int32_t, int32_t)>& inShape) {
  Canvas& c = canvas();
  if (cx < 0 || cy < 0 || cx >= c.Width() || cy >= c.Height()) {
    // The picture pixel nearest the centre: the part of a convex shape inside
    // the picture holds it whenever it holds any pixel that inShape accepts.
    if (c.Width() == 0 || c.Height() == 0) return;
    cx = std::clamp(cx, 0, c.Width() - 1);
    cy = std::clamp(cy, 0, c.Height() - 1);
    if (!inShape(cx, cy)) return;
  }
  c.FloodFill(cx, cy, Border, fsBorder);
}

// The outline of an upright rectangle bounds a rectangle of pixels: a pen
// of w pixels covers ceil(w / 2) of them on the inner side of the lower edge
// (the one on its line included) and floor(w / 2) inside the upper one. So
// the inside is painted straight away, cut to the picture, and then the
// outline: a full redraw fills a thousand cells, and on a screen of scale 2
// searching them out would cost more than a frame. A rectangle the axes
// skew (only by writing them directly) is outlined in a colour T that no
// neighbour uses (the final colour with its two low red bits flipped),
// filled up to T from its centre, and outlined again in its final colour.
void TMyImage2::FillRectangleW(bool UseBrushColor, double X1, double X2, double Y1, double Y2) {
  Canvas& c = canvas();
  const PenColorKeeper keep(c);
  const TColor final = UseBrushColor ? c.Brush.Color : keep.color();
  const bool upright = Axes[0][1] == 0 && Axes[1][0] == 0;
  int32_t ax, ay, bx, by;
  WorldToPicture(ax, ay, X1, Y1);
  WorldToPicture(bx, by, X2, Y2);
  if (upright) {
    const int w = c.PenPixels();
    auto inside = [w](int32_t a, int32_t b, int32_t size) {
      const int64_t lo = std::clamp<int64_t>(int64_t{std::min(a, b)} + (w + 1) / 2, 0, size);
      const int64_t hi = std::clamp<int64_t>(int64_t{std::max(a, b)} - w / 2, lo, size);
      return std::pair{static_cast<int32_t>(lo), static_cast<int32_t>(hi)};
    };
    const auto [left, right] = inside(ax, bx, c.Width());
    const auto [top, bottom] = inside(ay, by, c.Height());
    c.FillRect({left, top, right, bottom});
    c.Pen.Color = final;
    RectangleW(X1, X2, Y1, Y2);
    return;
  }
  const TColor temporary = final ^ 3;
  c.Pen.Color = temporary;
  RectangleW(X1, X2, Y1, Y2);
  // Skewed on screen: no pixel is known to be inside but the centre.
  int32_t cx, cy;
  WorldToPicture(cx, cy, (X1 + X2) / 2, (Y1 + Y2) / 2);
  FillShape(cx, cy, temporary, [](int32_t, int32_t) { return false; });
  c.Pen.Color = final;
  RectangleW(X1, X2, Y1, Y2);
}

void TMyImage2::FillRectW(double X1, double X2, double Y1, double Y2) {
  FillRectangleW(false, X1, X2, Y1, Y2);
}

// Outlined in a colour T that no neighbour uses (the final colour with its
// third red bit flipped), filled up to T from inside, and outlined again in
// its final colour. The temporary outline runs a little past a full turn so
// that it overlaps its own start and leaves no gap to leak. A circle whose
// centre lies off the picture is filled from the nearest visible pixel well
// inside it instead, so that a disc cut by the picture's edge is not left
// half drawn.
void TMyImage2::FillCircleW(bool UseBrushColor, double CX, double CY, double R) {
  Canvas& c = canvas();
  const PenColorKeeper keep(c);
  const TColor temporary = (UseBrushColor ? c.Brush.Color : keep.color()) ^ 4;
  c.Pen.Color = temporary;
  EllipseW(CX, CY, R, R, 0, 6.29);
  int32_t cx, cy;
  WorldToPicture(cx, cy, CX, CY);
  const bool round =
      Axes[0][1] == 0 && Axes[1][0] == 0 && std::fabs(Axes[0][0]) == std::fabs(Axes[1][1]);
  // Inside by the outline's half width and a pixel for its rounded corners.
  const double reach = std::fabs(Unit * R * Axes[0][0] * c.Scale()) - c.PenPixels() / 2 - 2;
  FillShape(cx, cy, temporary, [&](int32_t x, int32_t y) {
    const double dx = static_cast<double>(x) - cx, dy = static_cast<double>(y) - cy;
    return round && reach > 0 && dx * dx + dy * dy <= reach * reach;
  });
  c.Pen.Color = temporary ^ 4;
  EllipseW(CX, CY, R, R, 0, kTwoPi);
}

void TMyImage2::FillDiscW(double CX, double CY, double R) {
  FillCircleW(false, CX, CY, R);
}

void SaveRegionBmp(TMyImage2& Surface, const std::string& FileName, double X1, double X2, double Y1,
                   double Y2, const FileWriter& writeFile) {
  int32_t ax, ay, bx, by;
  Surface.canvas();
  Surface.WorldToPicture(ax, ay, X1, Y2);
  Surface.WorldToPicture(bx, by, X2, Y1);
  const int64_t w = std::llabs(int64_t{bx} - ax), h = std::llabs(int64_t{by} - ay);
  constexpr int64_t kMaxPixels = int64_t{1} << 28;  // 1 GiB of picture
  if (w > kMaxPixels || h > kMaxPixels || w * h > kMaxPixels) {
    throw RangeError(Fault::RegionTooLarge, {w, h});
  }
  Canvas picture(static_cast<int>(w), static_cast<int>(h));
  if (picture.Width() != w || picture.Height() != h) {
    throw RangeError(Fault::NoMemoryForPicture, {w, h});
  }
  picture.CopyRect({0, 0, static_cast<int32_t>(w), static_cast<int32_t>(h)}, Surface.canvas(),
                   {ax, ay, bx, by});
  std::string name = FileName;
  if (name.find('.') == std::string::npos) name += ".bmp";
  picture.SaveToBmp(name, writeFile);
  Surface.RectangleW(X1, X2, Y1, Y2);
}

}  // namespace drawing
