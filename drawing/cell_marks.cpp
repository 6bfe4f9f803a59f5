// Cell marks over the board's picture.
#include "drawing/cell_marks.h"

#include <algorithm>
#include <map>
#include <utility>

#include "model/board_geometry.h"
#include "model/errors.h"

using namespace model;
namespace drawing {

namespace {

// The frame's width at the surface's zoom.
int FrameWidth(const TMyImage2& Image) {
  // A frame an eighth of the cell wide reads at every zoom of the track bar
  // and leaves room for the frames of other marks inside it.
  return std::max(2, Image.Unit / 4);
}

// The pixels of cell (row, col) inside its grid lines; false when they lie
// beyond any picture.
bool CellPixels(const TMyImage2& Image, const Board& b, int row, int col, QRect& cell) {
  const WorldPoint c = CellCentre(b, row, col);
  int32_t x1, y1, x2, y2;
  try {
    Image.WorldToScreen(x1, y1, c.X - 1, c.Y - 1);
    Image.WorldToScreen(x2, y2, c.X + 1, c.Y + 1);
  } catch (const RangeError&) {
    return false;  // pixels beyond 32 bits are far off any picture
  }
  cell =
      QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)));
  return true;
}

}  // namespace

void PaintCellDigits(QPainter& painter, const TMyImage2& Image, const Board& b,
                     const std::vector<CellDigit>& digits) {
  painter.save();
  QFont font = painter.font();
  font.setBold(true);
  bool sized = false;
  for (const CellDigit& d : digits) {
    QRect cell;
    if (!CellPixels(Image, b, d.Row, d.Col, cell) || cell.height() < 6) continue;
    if (!sized) {
      // Smaller than a placed digit, so that the answer reads as a proposal.
      font.setPixelSize(std::max(6, cell.height() / 2));
      painter.setFont(font);
      sized = true;
    }
    painter.setPen(QColor::fromRgb(ToPixel(d.Color)));
    painter.drawText(cell, Qt::AlignCenter, QString::number(d.Digit));
  }
  painter.restore();
}

void PaintAreaMarks(QPainter& painter, const TMyImage2& Image, const Board& b,
                    const std::vector<AreaMark>& marks) {
  const int frame = FrameWidth(Image);
  std::map<std::pair<int, int>, int> areaAt;
  for (const AreaMark& m : marks) areaAt[{m.Row, m.Col}] = m.Area;
  auto same = [&](int row, int col, int area) {
    const auto it = areaAt.find({row, col});
    return it != areaAt.end() && it->second == area;
  };
  painter.save();
  for (const AreaMark& m : marks) {
    QRect cell;
    if (!CellPixels(Image, b, m.Row, m.Col, cell)) continue;
    const QColor solid = QColor::fromRgb(ToPixel(m.Color));
    QColor tint = solid;
    tint.setAlpha(70);
    // The whole square, grid lines too, so that the area reads as one.
    painter.fillRect(cell.adjusted(0, 0, 1, 1), tint);
    const int w = std::min(frame, cell.width() / 2);
    if (!same(m.Row - 1, m.Col, m.Area))
      painter.fillRect(cell.x(), cell.y(), cell.width() + 1, w, solid);
    if (!same(m.Row + 1, m.Col, m.Area)) {
      painter.fillRect(cell.x(), cell.bottom() - w + 2, cell.width() + 1, w, solid);
    }
    if (!same(m.Row, m.Col - 1, m.Area))
      painter.fillRect(cell.x(), cell.y(), w, cell.height() + 1, solid);
    if (!same(m.Row, m.Col + 1, m.Area)) {
      painter.fillRect(cell.right() - w + 2, cell.y(), w, cell.height() + 1, solid);
    }
  }
  painter.restore();
}

void PaintCellMarks(QPainter& painter, const TMyImage2& Image, const Board& b,
                    const std::vector<CellMark>& marks) {
  const int frame = FrameWidth(Image);
  std::map<std::pair<int, int>, int> framesOn;
  painter.save();
  for (const CellMark& m : marks) {
    QRect cell;
    if (!CellPixels(Image, b, m.Row, m.Col, cell)) continue;
    const int inset = frame * framesOn[{m.Row, m.Col}]++;
    cell.adjust(inset + 1, inset + 1, -inset - 1, -inset - 1);  // inside the grid lines
    if (cell.width() < 2 || cell.height() < 2) continue;
    const uint32_t pixel = ToPixel(m.Color);
    QColor tint = QColor::fromRgb(pixel);
    tint.setAlpha(70);
    if (inset == 0) painter.fillRect(cell, tint);
    const QColor solid = QColor::fromRgb(pixel);
    const int w = std::min(frame, cell.width() / 2);
    painter.fillRect(cell.x(), cell.y(), cell.width(), w, solid);
    painter.fillRect(cell.x(), cell.bottom() - w + 1, cell.width(), w, solid);
    painter.fillRect(cell.x(), cell.y(), w, cell.height(), solid);
    painter.fillRect(cell.right() - w + 1, cell.y(), w, cell.height(), solid);
  }
  painter.restore();
}

}  // namespace drawing
