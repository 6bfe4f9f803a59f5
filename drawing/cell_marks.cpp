// Cell marks over the board's picture.
#include "drawing/cell_marks.h"

#include <algorithm>
#include <map>
#include <utility>

#include "model/board_geometry.h"
#include "model/errors.h"

using namespace model;
namespace drawing {

void PaintCellMarks(QPainter& painter, const TMyImage2& Image, const Board& b,
                    const std::vector<CellMark>& marks) {
  // A frame an eighth of the cell wide reads at every zoom of the track bar
  // and leaves room for the frames of other marks inside it.
  const int frame = std::max(2, Image.Unit / 4);
  std::map<std::pair<int, int>, int> framesOn;
  painter.save();
  for (const CellMark& m : marks) {
    const WorldPoint c = CellCentre(b, m.Row, m.Col);
    int32_t x1, y1, x2, y2;
    try {
      Image.WorldToScreen(x1, y1, c.X - 1, c.Y - 1);
      Image.WorldToScreen(x2, y2, c.X + 1, c.Y + 1);
    } catch (const RangeError&) {
      continue;  // pixels beyond 32 bits are far off any picture
    }
    QRect cell = QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                       QPoint(std::max(x1, x2), std::max(y1, y2)));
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
