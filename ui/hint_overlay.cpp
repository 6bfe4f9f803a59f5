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

// The colours the hint's sentences name: yellow, red, light blue, orange.
const QColor kFocus(255, 230, 0, 110);
const QColor kWrong(230, 0, 0, 110);
const QColor kSupport(0, 190, 255, 90);
const QColor kRunLine(255, 140, 0);
const QColor kBlockLine(0, 160, 60);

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
    p.fillRect(CellsRect(c.Row, c.Col, c.Row, c.Col), kSupport);
  }
  for (const logic::CellRef& c : marks_.Focus) {
    const QRect r = CellsRect(c.Row, c.Col, c.Row, c.Col);
    p.fillRect(r, marks_.Wrong ? kWrong : kFocus);
    p.setPen(QPen(marks_.Wrong ? Qt::red : QColor(200, 160, 0), 2));
    p.drawRect(r.adjusted(1, 1, -2, -2));
  }
  // The block's whole rows or columns, under the runs' frames: the runs
  // are what the sentence weighs against it.
  if (marks_.Block) {
    const logic::BlockRef& block = *marks_.Block;
    const Board& board = board_();
    p.setPen(QPen(kBlockLine, 3, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    const QRect r = block.Rows ? CellsRect(block.First, 1, block.Last, board.Cols)
                               : CellsRect(1, block.First, board.Rows, block.Last);
    p.drawRect(r.adjusted(1, 1, -2, -2));
  }
  // The run from its clue cell to its last cell, so that the clue read is
  // inside the frame.
  p.setPen(QPen(kRunLine, 3));
  p.setBrush(Qt::NoBrush);
  for (const logic::RunRef& run : marks_.Runs) {
    const int lastRow = run.ClueRow + (run.Across ? 0 : run.Length);
    const int lastCol = run.ClueCol + (run.Across ? run.Length : 0);
    p.drawRect(CellsRect(run.ClueRow, run.ClueCol, lastRow, lastCol).adjusted(1, 1, -2, -2));
  }
}

}  // namespace ui
