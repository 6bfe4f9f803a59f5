// The canvas's text: measuring and drawing UTF-8 strings in a Japanese face,
// one bit per pixel, with each rendered string kept for the next call.
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QRawFont>
#include <QString>
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "drawing/canvas.h"

namespace drawing {

namespace {

// A pixel run of a rendered text, relative to the top-left of its box; X1 is
// just past the run. Glyphs may reach outside the box (italic overhang).
struct Span {
  int32_t Y, X0, X1;
};

struct RenderedText {
  int Width = 0, Height = 0;
  std::vector<Span> Spans;
};

// The face that shows the full-width digits; chosen once. Without it the
// toolkit's own fallback still finds some face for them.
const QString& FaceName() {
  static const QString face = [] {
    const QString wanted = QStringLiteral("Noto Sans CJK JP");
    return QFontDatabase::families().contains(wanted)
               ? wanted
               : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  }();
  return face;
}

// The font's height in picture pixels: rendered at the device size rather
// than enlarged, so that a digit on a fine screen gets the detail it can show.
int PixelSize(int points, double scale) {
  return std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0 * scale)));
}

QFont MakeFont(const TFont& f, int pixelSize) {
  QFont font(FaceName());
  font.setPixelSize(pixelSize);
  font.setBold(f.Style & fsBold);
  font.setItalic(f.Style & fsItalic);
  font.setUnderline(f.Style & fsUnderline);
  font.setStrikeOut(f.Style & fsStrikeOut);
  font.setStyleStrategy(QFont::NoAntialias);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

int BigEndian16(const QByteArray& table, int at) {
  return static_cast<int>((static_cast<uint8_t>(table[at]) << 8) |
                          static_cast<uint8_t>(table[at + 1]));
}

// The ascent of the text box, in pixels, and the box's height. The face's
// typographic ascent and descent (its em box, 0.88 + 0.12 em for the
// Japanese face) rather than its line spacing (1.16 + 0.29 em): the taller
// box would be as high as a cell at small zooms, and the white box behind a
// digit would wipe out the cell's outline.
std::pair<int, int> BoxMetrics(const QFont& font, const QFontMetrics& metrics) {
  const QRawFont raw = QRawFont::fromFont(font);
  const QByteArray os2 = raw.fontTable("OS/2"), head = raw.fontTable("head");
  if (os2.size() >= 72 && head.size() >= 20) {
    const int unitsPerEm = BigEndian16(head, 18);
    const int ascender = static_cast<int16_t>(BigEndian16(os2, 68));
    const int descender = -static_cast<int16_t>(BigEndian16(os2, 70));
    if (unitsPerEm > 0 && ascender > 0 && descender >= 0) {
      const double scale = static_cast<double>(font.pixelSize()) / unitsPerEm;
      const int ascent = static_cast<int>(std::lround(ascender * scale));
      return {ascent, ascent + static_cast<int>(std::lround(descender * scale))};
    }
  }
  return {metrics.ascent(), metrics.ascent() + metrics.descent()};
}

RenderedText Render(const std::string& text, const TFont& f, int pixelSize) {
  const QFont font = MakeFont(f, pixelSize);
  const QFontMetrics metrics(font);
  const QString qtext = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  RenderedText out;
  out.Width = metrics.horizontalAdvance(qtext);
  const auto [ascent, height] = BoxMetrics(font, metrics);
  out.Height = height;
  if (qtext.isEmpty()) return out;
  // A margin of a line height all round keeps overhanging glyphs whole.
  const int margin = metrics.height();
  QImage scratch(out.Width + 2 * margin, out.Height + 2 * margin, QImage::Format_RGB32);
  scratch.fill(Qt::white);
  {
    QPainter painter(&scratch);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(margin, margin + ascent, qtext);
  }
  // Thresholding keeps the result one bit deep even where a font
  // configuration insists on grey edges.
  for (int y = 0; y < scratch.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
    for (int x = 0; x < scratch.width();) {
      if (qGray(row[x]) >= 128) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < scratch.width() && qGray(row[x]) < 128) ++x;
      out.Spans.push_back({y - margin, start - margin, x - margin});
    }
  }
  return out;
}

// A full redraw writes some 800 texts, nearly all repeats; rendering each
// through the toolkit every time would dominate it.
const RenderedText& Rendered(const std::string& text, const TFont& f, double scale) {
  static std::unordered_map<std::string, RenderedText> cache;
  // Every text drawn is asked for its height, its width and its pixels in
  // turn: the last one found answers the next two without building a key.
  static const RenderedText* last = nullptr;
  static std::string lastText;
  static int lastPixels = 0;
  static uint8_t lastStyle = 0;
  const uint8_t styleBits = f.Style & (fsBold | fsItalic | fsUnderline | fsStrikeOut);
  const int pixels = PixelSize(f.Size, scale);
  if (last && pixels == lastPixels && styleBits == lastStyle && text == lastText) return *last;
  std::string key = std::to_string(pixels) + ' ' + std::to_string(styleBits) + ' ';
  key += text;
  auto found = cache.find(key);
  if (found == cache.end()) {
    // The program draws a few dozen strings; a caller drawing endless new
    // ones starts over rather than growing without bound.
    if (cache.size() >= 4096) cache.clear();
    found = cache.emplace(std::move(key), Render(text, f, pixels)).first;
  }
  // The map's elements stay where they are until it is cleared, and the
  // memo is renewed right here whenever it is.
  last = &found->second;
  lastText = text;
  lastPixels = pixels;
  lastStyle = styleBits;
  return *last;
}

}  // namespace

int Canvas::TextHeight(const std::string& Text) {
  return Rendered(Text, Font, scale_).Height;
}

int Canvas::TextWidth(const std::string& Text) {
  return Rendered(Text, Font, scale_).Width;
}

void Canvas::TextOut(int32_t X, int32_t Y, const std::string& Text) {
  const RenderedText& text = Rendered(Text, Font, scale_);
  if (Brush.Style == bsSolid) {
    // In 64 bits: a box near the edge of the coordinate range must not wrap.
    const int64_t right = std::min<int64_t>(int64_t{X} + text.Width, Width());
    const int64_t bottom = std::min<int64_t>(int64_t{Y} + text.Height, Height());
    FillRect({X, Y, static_cast<int32_t>(right), static_cast<int32_t>(bottom)});
  }
  const uint32_t pixel = ToPixel(Font.Color);
  Touch();
  for (const Span& s : text.Spans) {
    const int64_t y = int64_t{Y} + s.Y;
    if (y < 0 || y >= Height()) continue;
    const int64_t x0 = std::max<int64_t>(int64_t{X} + s.X0, 0);
    const int64_t x1 = std::min<int64_t>(int64_t{X} + s.X1, Width());
    if (x0 < x1) {
      PaintSpan(static_cast<int32_t>(y), static_cast<int32_t>(x0), static_cast<int32_t>(x1 - 1),
                pixel);
    }
  }
}

}  // namespace drawing
