// The canvas's pixels: lines, rectangles, single pixels, seed fills and the
// stretching copy.
#include "drawing/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace drawing {

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

// Interval [lo, hi] grown to take [a, b]; empty intervals have lo > hi.
void Take(double& lo, double& hi, double a, double b) {
  if (a > b) return;
  lo = std::min(lo, a);
  hi = std::max(hi, b);
}

// The scanline fill shared by both fill styles (Heckbert's seed fill): each
// stacked segment says that pixels Left..Right of row Y - Dy are painted and
// row Y is to be searched beside them. in(p) tells whether a pixel value
// belongs to the area and must be false for the value paint; the runs
// painted are added to spans when it is given. The stack lives on the heap,
// so a large or winding area cannot exhaust the call stack.
template <typename In>
void ScanlineFill(std::vector<FillSegment>& stack, uint32_t* bits, std::ptrdiff_t stride, int32_t w,
                  int32_t h, int32_t x, int32_t y, In in, uint32_t paint,
                  std::vector<TRect>* spans) {
  auto push = [&](int32_t row, int32_t left, int32_t right, int32_t dy) {
    if (row + dy >= 0 && row + dy < h) stack.push_back({row, left, right, dy});
  };
  stack.clear();
  push(y, x, x, 1);
  push(y + 1, x, x, -1);
  while (!stack.empty()) {
    const FillSegment seg = stack.back();
    stack.pop_back();
    const int32_t row = seg.Y + seg.Dy, x1 = seg.Left, x2 = seg.Right, dy = seg.Dy;
    uint32_t* line = bits + static_cast<std::ptrdiff_t>(row) * stride;
    int32_t px = x1, left;
    while (px >= 0 && in(line[px])) line[px--] = paint;
    // A run through the segment's left end continues to its right even when
    // the segment is a single pixel; otherwise look for the next run.
    bool inRun = px < x1;
    if (inRun) {
      left = px + 1;
      if (left < x1) push(row, left, x1 - 1, -dy);  // the area reaches back past the segment
      px = x1 + 1;
    } else {
      for (++px; px <= x2 && !in(line[px]); ++px) {
      }
      left = px;
    }
    while (inRun || px <= x2) {
      inRun = false;
      while (px < w && in(line[px])) line[px++] = paint;
      if (spans) spans->push_back({left, row, px, row + 1});
      push(row, left, px - 1, dy);
      if (px > x2 + 1) push(row, x2 + 1, px - 1, -dy);
      for (++px; px <= x2 && !in(line[px]); ++px) {
      }
      left = px;
    }
  }
}

}  // namespace

Canvas::Canvas(int Width, int Height) {
  SetSize(Width, Height);
}

void Canvas::SetSize(int Width, int Height) {
  if (Width == this->Width() && Height == this->Height() && !image_.isNull()) return;
  QImage fresh(Width, Height, QImage::Format_RGB32);
  fresh.fill(ToPixel(clWhite));
  const int w = std::min(Width, this->Width()), h = std::min(Height, this->Height());
  for (int y = 0; y < h; ++y) std::memcpy(fresh.scanLine(y), image_.constScanLine(y), w * 4u);
  fresh.setDevicePixelRatio(scale_);
  image_ = std::move(fresh);
  stride_ = image_.bytesPerLine() / 4;
}

void Canvas::SetScale(double Scale) {
  scale_ = Scale;
  image_.setDevicePixelRatio(Scale);
}

int Canvas::PenPixels() const {
  if (Pen.Width <= 1) return 1;
  return std::max(1, static_cast<int>(std::lround(Pen.Width * scale_)));
}

void Canvas::MoveTo(int32_t X, int32_t Y) {
  ++Counts.Moves;
  penX_ = X;
  penY_ = Y;
}

void Canvas::LineTo(int32_t X, int32_t Y) {
  ++Counts.Lines;
  Touch();
  if (Pen.Width <= 1) {
    ThinLine(penX_, penY_, X, Y);
  } else {
    WideLine(penX_, penY_, X, Y);
  }
  penX_ = X;
  penY_ = Y;
}

void Canvas::PolylineTo(const std::vector<Point>& Points) {
  if (Points.empty()) return;
  Counts.Lines += static_cast<int64_t>(Points.size());
  Touch();
  const bool thin = Pen.Width <= 1;
  const uint32_t pixel = ToPixel(Pen.Color);
  const int32_t w = Width(), h = Height();
  for (const Point& p : Points) {
    if (thin) {
      // The points of a disc's outline lie mostly a pixel or none apart: such
      // a segment is its start pixel, or nothing.
      const int32_t dx = p.X - penX_, dy = p.Y - penY_;
      if (dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1) {
        if ((dx | dy) != 0 && penX_ >= 0 && penY_ >= 0 && penX_ < w && penY_ < h) {
          Row(penY_)[penX_] = pixel;
        }
      } else {
        ThinLine(penX_, penY_, p.X, p.Y);
      }
    } else {
      WideLine(penX_, penY_, p.X, p.Y);
    }
    penX_ = p.X;
    penY_ = p.Y;
  }
}

void Canvas::PaintSpan(int32_t y, int32_t x0, int32_t x1, uint32_t pixel) {
  std::fill(Row(y) + x0, Row(y) + x1 + 1, pixel);
}

void Canvas::ThinLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const int64_t dx = int64_t{x2} - x1, dy = int64_t{y2} - y1;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const int64_t n = xMajor ? std::llabs(dx) : std::llabs(dy);  // pixels drawn: 0 .. n - 1
  if (n == 0) return;
  const int64_t minor = xMajor ? std::llabs(dy) : std::llabs(dx);
  const int64_t a0 = xMajor ? x1 : y1, b0 = xMajor ? y1 : x1;
  const int sa = (xMajor ? dx : dy) < 0 ? -1 : 1, sb = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const int64_t aLimit = xMajor ? Width() : Height(), bLimit = xMajor ? Height() : Width();
  // Only the steps whose major coordinate lies in the picture are walked, so
  // a line from far outside costs no more than one across the picture.
  int64_t kLo = sa > 0 ? -a0 : a0 - (aLimit - 1);
  int64_t kHi = sa > 0 ? aLimit - 1 - a0 : a0;
  kLo = std::max<int64_t>(kLo, 0);
  kHi = std::min<int64_t>(kHi, n - 1);
  if (kLo > kHi) return;
  const uint32_t pixel = ToPixel(Pen.Color);
  if (minor == 0) {
    // Level and upright lines, the outlines of every cell: the pixels
    // a0 + sa k of the one row or column b0.
    if (b0 < 0 || b0 >= bLimit) return;
    const int64_t first = sa > 0 ? a0 + kLo : a0 - kHi, last = sa > 0 ? a0 + kHi : a0 - kLo;
    if (xMajor) {
      PaintSpan(static_cast<int32_t>(b0), static_cast<int32_t>(first), static_cast<int32_t>(last),
                pixel);
    } else {
      for (int64_t y = first; y <= last; ++y) Row(static_cast<int32_t>(y))[b0] = pixel;
    }
    return;
  }
  // Bresenham's walk started at step kLo: the minor offset of step k is
  // k * minor / n rounded half up, that is floor((2 k minor + n) / 2n), kept
  // as a quotient m and a remainder err. The start takes 128 bits, since
  // k * minor reaches 2^65; each step after it needs only 64.
  // Most lines start inside the picture, at step 0, where the quotient is 0
  // and the remainder n, and a division of 128 bits would cost more than
  // the short segments of an outline take to draw.
  int64_t m = 0, err = n;
  if (kLo > 0) {
    const __int128 start = __int128{2} * kLo * minor + n;
    m = static_cast<int64_t>(start / (2 * n));
    err = static_cast<int64_t>(start % (2 * n));
  }
  for (int64_t k = kLo; k <= kHi; ++k) {
    const int64_t a = a0 + sa * k, b = b0 + sb * m;
    if (b >= 0 && b < bLimit) {
      if (xMajor) {
        Row(static_cast<int32_t>(b))[a] = pixel;
      } else {
        Row(static_cast<int32_t>(a))[b] = pixel;
      }
    }
    err += 2 * minor;
    if (err >= 2 * n) {
      err -= 2 * n;
      ++m;
    }
  }
}

void Canvas::WideLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const int32_t w = Width(), h = Height();
  if (w == 0 || h == 0) return;
  // Pixel centres sit at +0.5; an odd width runs the segment through them and
  // an even one along their corners, so that a level line of width n covers
  // exactly n rows.
  const int width = PenPixels();
  const double shift = width % 2 ? 0.5 : 0.0;
  const double ax = x1 + shift, ay = y1 + shift, bx = x2 + shift, by = y2 + shift;
  const double r = width / 2.0;
  const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy, rl = r * std::sqrt(len2);
  const double top = std::max(0.0, std::floor(std::min(ay, by) - r));
  const double bottom = std::min(h - 1.0, std::ceil(std::max(ay, by) + r));
  const uint32_t pixel = ToPixel(Pen.Color);
  for (auto y = static_cast<int32_t>(top); y <= bottom; ++y) {
    const double yc = y + 0.5;
    double lo = HUGE_VAL, hi = -HUGE_VAL;
    // The pixels of this row within r of the segment: the two end discs and
    // the band between them, whose union is convex, hence one run.
    for (const auto& [cx, cy] : {std::pair{ax, ay}, std::pair{bx, by}}) {
      const double e = r * r - (yc - cy) * (yc - cy);
      if (e >= 0) Take(lo, hi, cx - std::sqrt(e), cx + std::sqrt(e));
    }
    if (len2 > 0) {
      // Offsets px from ax with 0 <= dx*px + dy*py <= len2 and
      // |dx*py - dy*px| <= r*len.
      const double py = yc - ay;
      double plo = -HUGE_VAL, phi = HUGE_VAL;
      bool empty = false;
      auto clamp = [&](double k, double low, double high) {  // low <= k*px <= high
        if (k == 0) {
          empty = empty || low > 0 || high < 0;
          return;
        }
        double a = low / k, b = high / k;
        if (k < 0) std::swap(a, b);
        plo = std::max(plo, a);
        phi = std::min(phi, b);
      };
      clamp(dx, -dy * py, len2 - dy * py);
      clamp(dy, dx * py - rl, dx * py + rl);
      if (!empty && plo <= phi) Take(lo, hi, ax + plo, ax + phi);
    }
    if (lo > hi) continue;
    const double first = std::max(0.0, std::ceil(lo - 0.5));
    const double last = std::min(w - 1.0, std::floor(hi - 0.5));
    if (first <= last) {
      PaintSpan(y, static_cast<int32_t>(first), static_cast<int32_t>(last), pixel);
    }
  }
}

void Canvas::FillRect(const TRect& R) {
  if (Brush.Style == bsClear) return;
  Touch();
  const int32_t l = std::max(R.Left, 0), r = std::min(R.Right, Width());
  const int32_t t = std::max(R.Top, 0), b = std::min(R.Bottom, Height());
  const uint32_t pixel = ToPixel(Brush.Color);
  for (int32_t y = t; y < b && l < r; ++y) PaintSpan(y, l, r - 1, pixel);
}

void Canvas::FillRectPast(const TRect& R) {
#if defined(__SSE2__)
  if (Brush.Style == bsClear) return;
  Touch();
  const int32_t l = std::max(R.Left, 0), r = std::min(R.Right, Width());
  const int32_t t = std::max(R.Top, 0), b = std::min(R.Bottom, Height());
  const uint32_t pixel = ToPixel(Brush.Color);
  const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
  for (int32_t y = t; y < b && l < r; ++y) {
    uint32_t* p = Row(y) + l;
    uint32_t* const end = Row(y) + r;
    for (; p < end && reinterpret_cast<uintptr_t>(p) % 16 != 0; ++p) *p = pixel;
    for (; end - p >= 4; p += 4) _mm_stream_si128(reinterpret_cast<__m128i*>(p), four);
    for (; p < end; ++p) *p = pixel;
  }
  _mm_sfence();
#else
  FillRect(R);
#endif
}

void Canvas::Prefetch(const TRect& R) const {
  const int32_t l = std::max(R.Left, 0), r = std::min(R.Right, Width());
  const int32_t t = std::max(R.Top, 0), b = std::min(R.Bottom, Height());
  if (l >= r) return;
  constexpr int32_t kLine = 64 / sizeof(uint32_t);  // pixels of a cache line
  for (int32_t y = t; y < b; ++y) {
    const uint32_t* row = Row(y);
    for (int32_t x = l; x < r; x += kLine) __builtin_prefetch(row + x, 1);
    __builtin_prefetch(row + r - 1, 1);
  }
}

TColor Canvas::Pixel(int32_t X, int32_t Y) const {
  if (X < 0 || Y < 0 || X >= Width() || Y >= Height()) return kNoPixel;
  return FromPixel(Row(Y)[X]);
}

void Canvas::SetPixel(int32_t X, int32_t Y, TColor Color) {
  if (X < 0 || Y < 0 || X >= Width() || Y >= Height()) return;
  Touch();
  Row(Y)[X] = ToPixel(Color);
}

void Canvas::FloodFill(int32_t X, int32_t Y, TColor Color, TFillStyle Style) {
  if (X < 0 || Y < 0 || X >= Width() || Y >= Height() || Brush.Style == bsClear) return;
  Touch();
  const uint32_t colour = ToPixel(Color), paint = ToPixel(Brush.Color);
  const bool onColour = (Row(Y)[X] | kOpaque) == colour;
  if (Style == fsSurface) {
    // Painting a surface its own colour changes nothing.
    if (onColour && paint != colour) FillSurface(X, Y, colour, paint);
  } else if (!onColour) {
    FillToBorder(X, Y, colour, paint);
  }
}

void Canvas::FillSurface(int32_t x, int32_t y, uint32_t surface, uint32_t paint) {
  // paint differs from surface, so a painted pixel is no longer inside.
  ScanlineFill(
      segments_, bits_, stride_, Width(), Height(), x, y,
      [surface](uint32_t p) { return (p | kOpaque) == surface; }, paint, nullptr);
}

void Canvas::FillToBorder(int32_t x, int32_t y, uint32_t border, uint32_t paint) {
  // The area may hold pixels of the paint colour already (an old digit in a
  // cell being cleared), so painted pixels must be told from those: they are
  // first painted with a clear alpha byte, which no other pixel has, and
  // made opaque once the area is complete.
  const uint32_t marked = paint & ~kOpaque;
  spans_.clear();
  ScanlineFill(
      segments_, bits_, stride_, Width(), Height(), x, y,
      [marked, border](uint32_t p) { return p != marked && (p | kOpaque) != border; }, marked,
      &spans_);
  for (const TRect& span : spans_) PaintSpan(span.Top, span.Left, span.Right - 1, paint);
}

namespace {

// For each destination pixel d of [lo, lo + n), the source pixel that the
// corner-to-corner map from (d0, d1) onto (s0, s1) puts under its centre.
std::vector<int64_t> StretchMap(int64_t lo, int64_t n, int64_t d0, int64_t d1, int64_t s0,
                                int64_t s1) {
  std::vector<int64_t> map(static_cast<size_t>(n));
  const double scale = static_cast<double>(s1 - s0) / static_cast<double>(d1 - d0);
  for (int64_t i = 0; i < n; ++i) {
    map[i] = static_cast<int64_t>(std::floor(s0 + (lo + i + 0.5 - d0) * scale));
  }
  return map;
}

}  // namespace

void Canvas::CopyRect(const TRect& Dest, const Canvas& Source, const TRect& SourceRect) {
  if (&Source == this) {
    // The rectangles may overlap: read from a copy of the picture.
    Canvas copy;
    copy.image_ = image_.copy();
    copy.stride_ = stride_;
    CopyRect(Dest, copy, SourceRect);
    return;
  }
  if (Dest.Left == Dest.Right || Dest.Top == Dest.Bottom) return;
  const int64_t left = std::max<int64_t>(0, std::min(Dest.Left, Dest.Right));
  const int64_t right = std::min<int64_t>(Width(), std::max(Dest.Left, Dest.Right));
  const int64_t top = std::max<int64_t>(0, std::min(Dest.Top, Dest.Bottom));
  const int64_t bottom = std::min<int64_t>(Height(), std::max(Dest.Top, Dest.Bottom));
  if (left >= right || top >= bottom) return;
  const std::vector<int64_t> xs =
      StretchMap(left, right - left, Dest.Left, Dest.Right, SourceRect.Left, SourceRect.Right);
  const std::vector<int64_t> ys =
      StretchMap(top, bottom - top, Dest.Top, Dest.Bottom, SourceRect.Top, SourceRect.Bottom);
  const uint32_t blank = ToPixel(clWhite);
  Touch();
  for (int64_t y = top; y < bottom; ++y) {
    const int64_t sy = ys[y - top];
    const bool rowIn = sy >= 0 && sy < Source.Height();
    const uint32_t* from = rowIn ? Source.Row(static_cast<int32_t>(sy)) : nullptr;
    uint32_t* to = Row(static_cast<int32_t>(y));
    for (int64_t x = left; x < right; ++x) {
      const int64_t sx = xs[x - left];
      to[x] = rowIn && sx >= 0 && sx < Source.Width() ? from[sx] | kOpaque : blank;
    }
  }
}

}  // namespace drawing
