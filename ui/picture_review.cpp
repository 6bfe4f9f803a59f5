// The review box of a puzzle read from a picture.
#include "ui/picture_review.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace model;

namespace ui {

// Draws the board as it was read, side pixels to a cell, with the doubtful cells framed in red.
// The board's cells count from 1 and the pixels from 0, hence the r - 1 and c - 1. The extra pixel
// holds the last border: 10 columns of 20 pixels have their right edge at x = 200, which needs a
// width of 201.
QImage DrawReadBoard(const Board& b, const scan::PictureReading& reading, int side) {
  QImage out(b.Cols * side + 1, b.Rows * side + 1, QImage::Format_RGB32);
  out.fill(Qt::white);
  QPainter p(&out);
  QFont font = p.font();
  // Three tenths of the cell, as a sum has a quarter of the cell to itself: 48 gives 14 pixels.
  // Below 6 pixels digits are lost, so small cells keep 6.
  font.setPixelSize(std::max(6, side * 3 / 10));
  p.setFont(font);
  for (int r = 1; r <= b.Rows; ++r) {
    for (int c = 1; c <= b.Cols; ++c) {
      const TCell& cell = b.Cells[r][c];
      const QRect box((c - 1) * side, (r - 1) * side, side, side);
      p.setPen(QColor(Qt::black));
      if (cell.Kind != ckBlack) {
        p.setBrush(Qt::white);
        p.drawRect(box);
        continue;
      }
      p.setBrush(Qt::black);
      p.drawRect(box);
      p.setPen(QColor(Qt::white));
      // A black cell without sums stays plain black, with no diagonal.
      if (cell.DownSum == 0 && cell.AcrossSum == 0) continue;
      p.drawLine(box.topLeft(), box.bottomRight());
      // As a book prints them: the across sum above the diagonal, the
      // down sum below it.
      if (cell.AcrossSum > 0)
        p.drawText(QRect(box.x() + side / 2, box.y(), side / 2, side / 2), Qt::AlignCenter,
                   QString::number(cell.AcrossSum));
      if (cell.DownSum > 0)
        p.drawText(QRect(box.x(), box.y() + side / 2, side / 2, side / 2), Qt::AlignCenter,
                   QString::number(cell.DownSum));
    }
  }
  // The frames come after all the cells, or the next cell's fill would cover part of them. Without
  // a brush they leave the sums readable.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(255, 40, 40), std::max(2, side / 12)));
  for (const scan::Doubt& d : reading.Doubts)
    p.drawRect(QRect((d.Col - 1) * side + 1, (d.Row - 1) * side + 1, side - 2, side - 2));
  return out;
}

// One line for each doubt, then remarks on the reading as a whole. The tests run from the special
// to the general: the last two branches take the doubts that are neither NotSeen nor Rules, and
// tell a changed sum from a kept one by comparing Sum with Seen.
QString DoubtText(const scan::PictureReading& reading) {
  QStringList lines;
  for (const scan::Doubt& d : reading.Doubts) {
    QStringList others;
    for (uint8_t s : d.Others) others << QString::number(s);
    const QString where = QStringLiteral("%1 行 %2 列の%3の和")
                              .arg(d.Row)
                              .arg(d.Col)
                              .arg(d.Across ? QStringLiteral("横") : QStringLiteral("縦"));
    // A sum of 0 here means that no value was found for it at all; otherwise the value came from
    // the solution's digits.
    if (d.Kind == scan::DoubtKind::NotSeen && d.Sum == 0) {
      lines << QStringLiteral("%1：和が読めませんでした。").arg(where);
    } else if (d.Kind == scan::DoubtKind::NotSeen) {
      lines
          << QStringLiteral("%1：和が読めず、解の数字の合計 %2 にしました。").arg(where).arg(d.Sum);
    } else if (d.Kind == scan::DoubtKind::Rules) {
      lines << QStringLiteral("%1：%2 に見えましたが、白マスの並びに合わないので %3 にしました。")
                   .arg(where)
                   .arg(d.Seen)
                   .arg(d.Sum);
    } else if (d.Sum != d.Seen) {
      lines << QStringLiteral("%1：%2 に見えましたが、解が一つになる %3 にしました。")
                   .arg(where)
                   .arg(d.Seen)
                   .arg(d.Sum);
    } else {
      // The sum stands as it was seen; this is the one branch that names the other readings.
      lines << QStringLiteral("%1：%2 と読みました（%3 かもしれません）。")
                   .arg(where)
                   .arg(d.Sum)
                   .arg(others.join(QStringLiteral("，")));
    }
  }
  if (reading.UnlikelyGuesses)
    lines << QStringLiteral("解を一つにするために変えた和は、ありそうにない読みです。") +
                 QStringLiteral("ほかの和も確かめてください。");
  // Any count other than One gets a remark: None says there is no solution, the rest that there is
  // more than one.
  if (reading.Count != solver::SolutionCount::One)
    lines << (reading.Count == solver::SolutionCount::None
                  ? QStringLiteral("読んだままでは解がありません。赤枠の和を確かめてください。")
                  : QStringLiteral(
                        "読んだままでは解が一つに決まりません。赤枠の和を確かめてください。"));
  // Said only when there is neither a doubt nor a remark.
  if (lines.isEmpty()) lines << QStringLiteral("疑わしい和はありません。");
  return lines.join(QLatin1Char('\n'));
}

// Shows the picture beside the board as read, with the doubts below, and waits for the answer.
// True for the OK button; Cancel, Esc and closing the box give false. The board is not changed
// here.
bool RunPictureReview(QWidget* parent, const QImage& picture, const Board& board,
                      const scan::PictureReading& reading) {
  QDialog box(parent);
  box.setObjectName(QStringLiteral("PictureReview"));
  box.setWindowTitle(QStringLiteral("画像から読み込んだ問題"));
  // Both pictures share the screen's width, each at most half of it.
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // The 220 pixels are left for the texts and buttons: a free area of 1920×1080 gives the smaller
  // of 920 and 860, so 860.
  const int pictureSide = std::max(120, std::min(screen.width() / 2 - 40, screen.height() - 220));
  auto shown = [&](const QImage& image) {
    auto* label = new QLabel(&box);
    label->setPixmap(QPixmap::fromImage(
        image.scaled(pictureSide, pictureSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    label->setAlignment(Qt::AlignCenter);
    return label;
  };
  // The grid and a little around it: a page photographed whole holds it
  // small in its middle.
  QRectF frame;
  // Corners holds x and y in turn for four points. Each is taken as a 1×1 rectangle because QRectF
  // leaves a rectangle without any size out of a union.
  for (int i = 0; i < 4; ++i)
    frame |= QRectF(reading.Corners[2 * i], reading.Corners[2 * i + 1], 1, 1);
  // A twentieth is added on each side, 20 pixels for a grid 400 wide, and then cut to the picture,
  // as copy() would fill what lies outside it.
  const QRect around = frame
                           .adjusted(-frame.width() * 0.05, -frame.height() * 0.05,
                                     frame.width() * 0.05, frame.height() * 0.05)
                           .toAlignedRect()
                           .intersected(picture.rect());
  auto* pictures = new QHBoxLayout;
  // Corners that give no area inside the picture leave nothing to cut out, so the whole picture is
  // shown.
  pictures->addWidget(shown(around.isEmpty() ? picture : picture.copy(around)));
  // For 20 rows and 10 columns in 860 pixels a cell gets 43. The longer side is the divisor, so
  // the board must not be empty. Where the limits make the drawing too large or too small, shown()
  // scales it to fit.
  const int side = std::clamp(pictureSide / std::max<int>(board.Rows, board.Cols), 8, 48);
  pictures->addWidget(shown(DrawReadBoard(board, reading, side)));
  auto* doubts = new QPlainTextEdit(DoubtText(reading), &box);
  doubts->setReadOnly(true);
  doubts->setMaximumHeight(110);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &box);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("この問題を開く"));
  // Enter then opens the puzzle.
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("やめる"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
  auto* layout = new QVBoxLayout(&box);
  layout->addWidget(new QLabel(
      QStringLiteral("左が画像、右が読み取った問題です。赤枠は読み取りの疑わしいマスです。"),
      &box));
  layout->addLayout(pictures);
  layout->addWidget(doubts);
  layout->addWidget(buttons);
  return box.exec() == QDialog::Accepted;
}

}  // namespace ui
