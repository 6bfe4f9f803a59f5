// Smooth board painting through QPainter on the canvas's picture.
#include "drawing/smooth_painter.h"

#include <QFont>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <string>

#include "model/board_geometry.h"
#include "model/mistakes.h"

using namespace model;
namespace drawing {

namespace {

QColor Q(TColor c) {
  return QColor::fromRgb(ToPixel(c));
}

// The picture rectangle between two world corners, whichever way the axes run.
QRectF PictureRect(const TMyImage2& Image, double x1, double y1, double x2, double y2) {
  int32_t ax, ay, bx, by;
  Image.WorldToPicture(ax, ay, x1, y1);
  Image.WorldToPicture(bx, by, x2, y2);
  return QRectF(QPointF(std::min(ax, bx), std::min(ay, by)),
                QPointF(std::max(ax, bx), std::max(ay, by)));
}

// The painter over Image's picture, anti-aliased.
void Begin(QPainter& painter, TMyImage2& Image) {
  QImage& picture = Image.canvas().Paintable();
  painter.begin(&picture);
  // Coordinates here are the picture's own pixels, as the canvas's are; the
  // painter would otherwise take them as window pixels on a fine screen.
  const double ratio = picture.devicePixelRatio();
  painter.scale(1 / ratio, 1 / ratio);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
}

QFont CellFont(double pixels, bool bold) {
  QFont f(QStringLiteral("Noto Sans CJK JP"));
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
  f.setWeight(bold ? QFont::DemiBold : QFont::Normal);
  return f;
}

// Pixels of the line between cells: one at scale 1, more on a fine screen.
double LineWidth(TMyImage2& Image) {
  return std::max(1.0, std::round(Image.canvas().Scale()));
}

// A clue sum on its disc centred on world (x, y). With highlighting, a run
// full and right has its disc greyed, and any other shows what it still
// needs, the sum over the cells left, centred on world (nx, ny), the free
// corner of its half of the clue cell.
void SmoothSum(QPainter& painter, TMyImage2& Image, const Board& b, int sum, int run, bool met,
               double x, double y, double nx, double ny, double cell, const PlayAids& aids,
               const Palette& p) {
  const bool warn = aids.Mistakes && run != 0 && RunBreaksClue(b.Runs[run]);
  const bool lit = aids.Highlight && run != 0;
  const RunNeeds needs = lit ? NeedsOfRun(b, run) : RunNeeds{};
  const bool done = lit && needs.Done() && !warn;
  int32_t cx, cy;
  Image.WorldToPicture(cx, cy, x, y);
  // A little larger than the classic disc, so that two digits fit it at
  // a size that reads.
  const double r = cell * 0.25;
  const QRectF disc(cx - r, cy - r, 2 * r, 2 * r);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Q(warn ? p.Aids.Warning : done ? p.Aids.Highlight.Done : p.Disc));
  painter.drawEllipse(disc);
  // Below 6 pixels a sum is a smudge whatever its smoothing.
  const double size = cell * 0.34;
  if (size < 6) return;
  painter.setFont(CellFont(size, true));
  painter.setPen(Q(warn ? p.Digit : done ? p.Aids.Highlight.DoneSum : met ? p.SumMet : p.Sum));
  painter.drawText(disc, Qt::AlignCenter, QString::number(sum));
  const double small = cell * 0.2;
  if (!lit || done || small < 6) return;
  int32_t nxp, nyp;
  Image.WorldToPicture(nxp, nyp, nx, ny);
  // Half a cell wide, as wide as the corner beside the disc allows.
  const QRectF corner(nxp - cell * 0.25, nyp - small * 0.65, cell * 0.5, small * 1.3);
  painter.setFont(CellFont(small, true));
  painter.setPen(Q(p.Aids.Highlight.Need));
  painter.drawText(corner, Qt::AlignCenter,
                   QStringLiteral("%1/%2").arg(needs.Sum).arg(needs.Cells));
}

}  // namespace

void SmoothBackground(TMyImage2& Image, const Board& b, const Palette& p) {
  Image.Clear(p.Frame);
  QPainter painter;
  Begin(painter, Image);
  const QRectF base = PictureRect(Image, -1 - b.Cols, -1 - b.Rows, b.Cols + 3, b.Rows + 3);
  painter.setPen(QPen(Q(p.Border), 2 * LineWidth(Image)));
  painter.setBrush(Q(p.Base));
  painter.drawRect(base);
}

void SmoothCell(TMyImage2& Image, const Board& b, int Row, int Col, const PlayAids& aids,
                const Palette& p) {
  const TCell& cell = b.Cells[Row][Col];
  const auto [x0, y0] = CellCentre(b, Row, Col);
  const QRectF square = PictureRect(Image, x0 - 1, y0 - 1, x0 + 1, y0 + 1);
  const double size = square.width();
  const double line = LineWidth(Image);
  QPainter painter;
  Begin(painter, Image);
  // The outline is the square's top and left edge; the neighbours below and
  // to the right draw the rest, and the frame closes the last row and column.
  // Each cell so paints every pixel of its square and a redraw of one leaves
  // no trace of what it showed before.
  const QRectF inner = square.adjusted(line, line, 0, 0);
  // Nothing drawn here reaches a neighbour, not even a blended edge: the
  // cell alone is redrawn after a move, and must look as the whole board's
  // drawing leaves it.
  painter.setClipRect(square);
  switch (cell.Kind) {
    case ckOutside:
      painter.fillRect(square, Q(p.Base));
      break;
    case ckBlack: {
      painter.fillRect(square, Q(p.ClueLine));
      painter.fillRect(inner, Q(p.ClueCell));
      painter.setPen(QPen(Q(p.ClueLine), line));
      painter.drawLine(inner.topLeft(), inner.bottomRight());
      if (cell.DownSum > 0) {
        SmoothSum(painter, Image, b, cell.DownSum, cell.DownRun, ClueMet(b, Row, Col, false),
                  x0 - 0.45, y0 + 0.45, x0 + 0.45, y0 + 0.78, size, aids, p);
      }
      if (cell.AcrossSum > 0) {
        SmoothSum(painter, Image, b, cell.AcrossSum, cell.AcrossRun, ClueMet(b, Row, Col, true),
                  x0 + 0.45, y0 - 0.45, x0 - 0.45, y0 - 0.78, size, aids, p);
      }
      break;
    }
    case ckWhite: {
      painter.fillRect(square, Q(p.CellLine));
      painter.fillRect(inner, Q(aids.Highlight ? HighlightFill(b, Row, Col, *aids.Highlight,
                                                               p.Aids.Highlight, p.Cell)
                                               : p.Cell));
      if (cell.Digit > 0) {
        const bool wrong = aids.Mistakes && aids.Mistakes->Solution &&
                           DigitDiffers(b, aids.Mistakes->Solution, Row, Col);
        painter.setFont(CellFont(size * 0.62, false));
        painter.setPen(Q(wrong ? p.Aids.Warning : p.Digit));
        painter.drawText(inner, Qt::AlignCenter, QString::number(cell.Digit));
      } else if (aids.Marks && aids.Marks->Digits[Row][Col] != 0 && size * 0.26 >= 6) {
        const uint16_t digits = aids.Marks->Digits[Row][Col];
        painter.setFont(CellFont(size * 0.26, false));
        painter.setPen(Q(p.Aids.Marks));
        const double third = inner.width() / 3, thirdY = inner.height() / 3;
        for (int d = 1; d <= 9; ++d) {
          if (!(digits & (1u << d))) continue;
          const QRectF place(inner.left() + ((d - 1) % 3) * third,
                             inner.top() + ((d - 1) / 3) * thirdY, third, thirdY);
          painter.drawText(place, Qt::AlignCenter, QString::number(d));
        }
      }
      if (Row == aids.CursorRow && Col == aids.CursorCol) {
        const double w = std::max(2.0, size / 16);
        painter.setPen(QPen(Q(p.Aids.Cursor), w));
        painter.setBrush(Qt::NoBrush);
        const double in = size * 0.1 + w / 2;
        painter.drawRoundedRect(inner.adjusted(in, in, -in, -in), size * 0.08, size * 0.08);
      }
      break;
    }
    default:
      break;
  }
}

void SmoothFrame(TMyImage2& Image, const Board& b, const Palette& p) {
  QPainter painter;
  Begin(painter, Image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  // Wholly outside the cells, so that a cell drawn again after a move
  // leaves the line whole.
  const double w = 2 * LineWidth(Image);
  const QRectF area = PictureRect(Image, 1 - b.Cols, 1 - b.Rows, b.Cols + 1, b.Rows + 1)
                          .adjusted(-w / 2, -w / 2, w / 2, w / 2);
  painter.setPen(QPen(Q(p.Border), w));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(area);
}

}  // namespace drawing
