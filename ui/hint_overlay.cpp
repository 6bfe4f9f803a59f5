// Painting a hint's marks over the board.
#include "ui/hint_overlay.h"

#include <QEvent>
#include <QPainter>

#include "model/board_geometry.h"
#include "ui/image_widget.h"

using namespace model;
using namespace drawing;
namespace ui {

namespace {

// The colours the hint's sentences name (yellow, red, light blue, orange)
// come from the palette; the cells' are laid over the board thinly enough
// to read the digits through.
QColor Tint(TColor c, int alpha) {
  QColor q = QColor::fromRgb(ToPixel(c));
  q.setAlpha(alpha);
  return q;
}
QColor Solid(TColor c) {
  return QColor::fromRgb(ToPixel(c));
}

}  // namespace

HintOverlay::HintOverlay(ImageWidget* surface, std::function<const Board&()> board)
    : QWidget(surface), surface_(surface), board_(std::move(board)) {
  setObjectName(QStringLiteral("HintOverlay"));
  // Clicks go through to the board: the marks are only a picture.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setGeometry(surface->rect());
  surface->installEventFilter(this);
  hide();
}

void HintOverlay::Show(HintMarks marks) {
  marks_ = std::move(marks);
  showing_ = true;
  show();
  raise();
  update();
}

void HintOverlay::SetColors(const AidColors& colors) {
  colors_ = colors;
  update();
}

void HintOverlay::Clear() {
  if (!showing_) return;
  showing_ = false;
  marks_ = HintMarks();
  hide();
}

bool HintOverlay::eventFilter(QObject* watched, QEvent* e) {
  if (watched == surface_ && e->type() == QEvent::Resize) setGeometry(surface_->rect());
  return QWidget::eventFilter(watched, e);
}

QRect HintOverlay::CellsRect(int r1, int c1, int r2, int c2) const {
  const Board& board = board_();
  const WorldPoint a = CellCentre(board, r1, c1), b = CellCentre(board, r2, c2);
  int32_t x1, y1, x2, y2;
  surface_->WorldToScreen(x1, y1, a.X - 1, a.Y - 1);
  surface_->WorldToScreen(x2, y2, b.X + 1, b.Y + 1);
  return QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized();
}

void HintOverlay::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  for (const logic::CellRef& c : marks_.Support) {
    p.fillRect(CellsRect(c.Row, c.Col, c.Row, c.Col), Tint(colors_.Support, 90));
  }
  for (const logic::CellRef& c : marks_.Focus) {
    const QRect r = CellsRect(c.Row, c.Col, c.Row, c.Col);
    p.fillRect(r, marks_.Wrong ? Tint(colors_.Wrong, 110) : Tint(colors_.Focus, 110));
    p.setPen(QPen(Solid(marks_.Wrong ? colors_.WrongLine : colors_.FocusLine), 2));
    p.drawRect(r.adjusted(1, 1, -2, -2));
  }
  // The block's whole rows or columns, under the runs' frames: the runs
  // are what the sentence weighs against it.
  if (marks_.Block) {
    const logic::BlockRef& block = *marks_.Block;
    const Board& board = board_();
    p.setPen(QPen(Solid(colors_.BlockLine), 3, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    const QRect r = block.Rows ? CellsRect(block.First, 1, block.Last, board.Cols)
                               : CellsRect(1, block.First, board.Rows, block.Last);
    p.drawRect(r.adjusted(1, 1, -2, -2));
  }
  // The run from its clue cell to its last cell, so that the clue read is
  // inside the frame.
  p.setPen(QPen(Solid(colors_.RunLine), 3));
  p.setBrush(Qt::NoBrush);
  for (const logic::RunRef& run : marks_.Runs) {
    const int lastRow = run.ClueRow + (run.Across ? 0 : run.Length);
    const int lastCol = run.ClueCol + (run.Across ? run.Length : 0);
    p.drawRect(CellsRect(run.ClueRow, run.ClueCol, lastRow, lastCol).adjusted(1, 1, -2, -2));
  }
}

}  // namespace ui
