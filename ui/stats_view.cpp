// The pictures of "統計", each in a panel of its own: times over the days
// with running medians, bests beside medians, games a week.
#include "ui/stats_view.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "ui/solve_report_ja.h"

using namespace files;
namespace ui {

namespace {

// The lowest byte of a TColor is red and the third is blue, so 0x0000FF becomes QColor(255, 0, 0).
QColor ColorOf(drawing::TColor c) {
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// The range is checked here as well because GradeNameJa answers an unknown grade with an empty
// string, which would leave a legend entry or a row without a name.
QString GradeName(int grade) {
  return grade >= 1 && grade <= 5 ? QString::fromUtf8(GradeNameJa(grade))
                                  : QStringLiteral("難易度不明");
}

QString Minutes(double seconds) {
  return QString::fromStdString(ClockText(std::llround(seconds)));
}

// A step for about count lines over span: 1, 2 or 5 times a power of ten,
// or for times whole minutes of such steps.
double NiceStep(double span, int count) {
  // The two lower limits keep a count of 0 from dividing by zero and a span of 0 from reaching
  // log10.
  const double raw = std::max(span / std::max(count, 1), 1e-9);
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  // The smallest round step not below raw wins, so there are at most about count steps. For span
  // 10.8 and count 4, raw is 2.7 and power is 1; 1 and 2 are too small, so the step is 5.
  for (const double m : {1.0, 2.0, 5.0, 10.0}) {
    if (m * power >= raw) return m * power;
  }
  // Ten times the power is at least raw but for rounding in log10 and pow; this return covers that
  // case.
  return 10 * power;
}

}  // namespace

QColor GradeColor(int grade) {
  // Index 0 is the grey for an unknown grade, so grades 1 to 5 index the table directly.
  static const QColor kColors[] = {QColor(150, 150, 150), QColor(86, 180, 233),
                                   QColor(0, 158, 115),   QColor(230, 159, 0),
                                   QColor(213, 94, 0),    QColor(204, 121, 167)};
  return kColors[grade >= 1 && grade <= 5 ? grade : 0];
}

// stats_ is computed from the member entries_, since the parameter has been moved from by then.
// Members are initialised in the order of their declaration, so entries_ must stay declared before
// stats_.
StatsChart::StatsChart(std::vector<HistoryEntry> entries, int64_t today,
                       const drawing::Palette& colors, QWidget* parent)
    : QWidget(parent),
      entries_(std::move(entries)),
      stats_(ComputeStats(entries_, today)),
      colors_(colors) {
  setObjectName(QStringLiteral("StatsChart"));
  // PaintTimes clamps its day labels between the plot's edges, and std::clamp needs its lower
  // bound not above the upper one. The minimum width must therefore leave a plot wider than one
  // day label.
  setMinimumSize(420, 300);
}

// The painters read both entries_ and stats_, so the two are replaced together; setting one alone
// would draw dots and figures of different histories.
void StatsChart::SetEntries(std::vector<HistoryEntry> entries, int64_t today) {
  entries_ = std::move(entries);
  stats_ = ComputeStats(entries_, today);
  update();
}

// Draws the frame and caption and returns the room left below the caption for the picture. The
// painter comes back with the plain widget font, the digit colour as its pen and the cell colour
// as its brush.
QRectF StatsChart::Panel(QPainter& p, const QRectF& area, const QString& caption) {
  p.setPen(QPen(ColorOf(colors_.CellLine), 1));
  p.setBrush(ColorOf(colors_.Cell));
  // The half pixel puts the one-pixel outline on pixel centres, so that antialiasing does not
  // smear it over two rows.
  p.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
  QFont f = font();
  f.setBold(true);
  p.setFont(f);
  p.setPen(ColorOf(colors_.Digit));
  const double line = QFontMetricsF(f).height();
  p.drawText(area.adjusted(10, 4, -10, 0), ::Qt::AlignLeft | ::Qt::AlignTop, caption);
  p.setFont(font());
  return area.adjusted(10, line + 8, -10, -8);
}

void StatsChart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), ColorOf(colors_.Frame));
  QFont f = font();
  // Legible at any size the box is given, and never tiny on a low window.
  f.setPixelSize(std::clamp(height() / 34, 11, 18));
  // Set on the widget too, because Panel and the three painters measure and restore through
  // font(). The painter took its font when it was constructed, so it needs the new one separately.
  setFont(f);
  p.setFont(f);
  const QRectF all = QRectF(rect()).adjusted(8, 8, -8, -8);
  // The painters below need at least one game: without entries the first day would stay at
  // INT64_MAX, and the number of rows or weeks would be a divisor of zero.
  if (stats_.Games == 0) {
    const QRectF inside = Panel(p, all, QStringLiteral("統計"));
    p.setPen(ColorOf(colors_.Digit));
    p.drawText(inside, ::Qt::AlignCenter,
               QStringLiteral("まだ解き終えた記録がありません。\n"
                              "パズルを解き終えるたびに，ここに記録が増えます。"));
    return;
  }
  // The times get the upper 56 percent and the other two panels share the rest. Four pixels on
  // each side of a split make a gap of eight, like the outer margin.
  const double split = all.top() + all.height() * 0.56;
  PaintTimes(p, QRectF(all.left(), all.top(), all.width(), split - all.top() - 4));
  const double half = all.left() + all.width() * 0.5;
  PaintBests(p, QRectF(all.left(), split + 4, half - all.left() - 4, all.bottom() - split - 4));
  PaintWeeks(p, QRectF(half + 4, split + 4, all.right() - half - 4, all.bottom() - split - 4));
}

// Grid, labels, medians and dots all go through px and py below, so a change of scale there moves
// them together.
void StatsChart::PaintTimes(QPainter& p, const QRectF& area) {
  QRectF box = Panel(p, area,
                     QStringLiteral("難易度別の解答時間（点：各回，線：直近%1回の中央値）")
                         .arg(static_cast<int>(kRunningWindow)));
  const QFontMetricsF fm(font());
  // The legend: the grades played, in their colours.
  double x = box.left();
  for (const GradeFigures& g : stats_.Grades) {
    const QString name = GradeName(g.Grade);
    p.setPen(::Qt::NoPen);
    p.setBrush(GradeColor(g.Grade));
    p.drawEllipse(QPointF(x + 5, box.top() + fm.height() / 2), 5, 5);
    p.setPen(ColorOf(colors_.Digit));
    p.drawText(QPointF(x + 14, box.top() + fm.ascent()), name);
    // The 14 pixels cover the dot of 10 and a gap of 4, matching the text offset above; 16 more
    // separate the entries.
    x += 14 + fm.horizontalAdvance(name) + 16;
  }
  box.setTop(box.top() + fm.height() + 6);

  int64_t first = INT64_MAX, last = INT64_MIN;
  // Starting at 1 rather than 0 keeps top above zero, which py divides by.
  int32_t slowest = 1;
  for (const HistoryEntry& e : entries_) {
    first = std::min(first, DayOf(e.When));
    last = std::max(last, DayOf(e.When));
    slowest = std::max(slowest, e.Seconds);
  }
  // Both end days count, so a history of a single day spans 1 and px never divides by zero.
  const double days = static_cast<double>(last - first + 1);
  // Minutes on the axis: whole minutes read better than seconds.
  const double top = slowest / 60.0 * 1.08;
  // The 8 percent in top is headroom over the slowest game. With a slowest time of 600 seconds top
  // is 10.8 minutes and the step 5, giving lines at 0, 5 and 10.
  const double step = NiceStep(top, 4);
  const double labelWidth = fm.horizontalAdvance(QStringLiteral("000分")) + 6;
  // Room is kept for the minute labels on the left and for one row of dates below.
  const QRectF plot(box.left() + labelWidth, box.top() + 4, box.width() - labelWidth - 4,
                    box.height() - fm.height() - 10);
  // Places a moment by its fraction of the days shown. With three days, noon of the second is 1.5
  // / 3, the middle of the plot.
  const auto px = [&](int64_t when) {
    return plot.left() +
           (static_cast<double>(when - first * 86400) / 86400.0) / days * plot.width();
  };
  // Widget y grows downwards, so the height is taken off the bottom: 0 seconds lies on the base
  // line.
  const auto py = [&](double seconds) {
    return plot.bottom() - seconds / 60.0 / top * plot.height();
  };
  p.setPen(QPen(ColorOf(colors_.CellLine), 1, ::Qt::DotLine));
  // The small tolerance keeps a line that falls on top itself from being lost to the rounding
  // errors of the repeated addition.
  for (double m = 0; m <= top + 1e-9; m += step) {
    const double y = py(m * 60);
    p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
  }
  p.setPen(ColorOf(colors_.Digit));
  for (double m = 0; m <= top + 1e-9; m += step) {
    p.drawText(QRectF(box.left(), py(m * 60) - fm.height() / 2, labelWidth - 6, fm.height()),
               ::Qt::AlignRight | ::Qt::AlignVCenter, QStringLiteral("%1分").arg(m));
  }
  p.drawLine(plot.bottomLeft(), plot.bottomRight());
  // The days: the first and the last, and a few between where they fit.
  const double dayLabel = fm.horizontalAdvance(QStringLiteral("0000-00-00")) * 1.5;
  // No more labels than days, so that no date is written twice, and at least one however narrow
  // the plot.
  const int labels =
      std::max(1, std::min(static_cast<int>(plot.width() / dayLabel), static_cast<int>(days)));
  for (int i = 0; i < labels; ++i) {
    // Spreads the labels evenly in whole days, the ends included: ten days with four labels give
    // days 0, 3, 6 and 9 after the first. A single label is handled apart, as labels - 1 would
    // divide by zero.
    const int64_t day = labels == 1 ? first : first + (last - first) * i / (labels - 1);
    const QString text = QString::fromStdString(DayText(day * 86400));
    // 43200 seconds is half a day, so the label is centred under its day's stretch of the axis
    // rather than at its midnight.
    const double cx = px(day * 86400 + 43200);
    // Inside the plot's width, clear of the minutes on its left.
    const double left = std::clamp(cx - dayLabel / 2, plot.left(), plot.right() - dayLabel);
    p.drawText(QRectF(left, plot.bottom() + 4, dayLabel, fm.height()), ::Qt::AlignHCenter, text);
  }
  const double dot = std::clamp(plot.height() / 60, 2.5, 5.0);
  for (const GradeFigures& g : stats_.Grades) {
    const std::vector<TimePoint> series = GradeSeries(entries_, g.Grade);
    const QColor c = GradeColor(g.Grade);
    QPainterPath median;
    for (size_t i = 0; i < series.size(); ++i) {
      const QPointF at(px(series[i].When), py(series[i].Running));
      // The first point must open the path, as a QPainterPath otherwise starts its line at (0, 0).
      // A grade with a single game gets no line, only its dot.
      i == 0 ? median.moveTo(at) : median.lineTo(at);
    }
    // Without this, drawPath would also fill the shape between the line and its closing chord with
    // the brush left from before.
    p.setBrush(::Qt::NoBrush);
    p.setPen(QPen(c, 2.5));
    p.drawPath(median);
    // Dots are drawn after the line so that they lie on top, and their outline in the panel's
    // colour keeps overlapping dots apart.
    p.setPen(QPen(ColorOf(colors_.Cell), 1));
    p.setBrush(c);
    for (const TimePoint& t : series) p.drawEllipse(QPointF(px(t.When), py(t.Seconds)), dot, dot);
  }
}

void StatsChart::PaintBests(QPainter& p, const QRectF& area) {
  const QRectF box = Panel(p, area, QStringLiteral("自己ベスト（濃い棒）と中央値（薄い棒）"));
  const QFontMetricsF fm(font());
  // All bars share one scale set by the largest median, with 1 as the least divisor. Bests do not
  // enter it, so a best keeps within barWidth as long as it is not above the largest median.
  double slowest = 1;
  double nameWidth = 0;
  for (const GradeFigures& g : stats_.Grades) {
    slowest = std::max(slowest, g.Median);
    nameWidth = std::max(nameWidth, fm.horizontalAdvance(GradeName(g.Grade)));
  }
  const double timeWidth = fm.horizontalAdvance(QStringLiteral("00:00 / 00:00")) + 8;
  const double rows = static_cast<double>(stats_.Grades.size());
  // The cap of 2.6 text heights keeps the bars from growing thick when only a few grades have been
  // played.
  const double rowHeight = std::min(box.height() / rows, fm.height() * 2.6);
  const double barLeft = box.left() + nameWidth + 8;
  const double barWidth = std::max(10.0, box.right() - timeWidth - barLeft);
  for (size_t i = 0; i < stats_.Grades.size(); ++i) {
    const GradeFigures& g = stats_.Grades[i];
    const double y = box.top() + rowHeight * static_cast<double>(i);
    // Two bars of height h, with a pixel above each, end 4 pixels short of the next row: a row of
    // 52 gives bars of 23.
    const double h = std::max(4.0, (rowHeight - 6) / 2);
    QColor pale = GradeColor(g.Grade);
    pale.setAlpha(90);
    p.setPen(ColorOf(colors_.Digit));
    p.drawText(QRectF(box.left(), y, nameWidth, rowHeight - 4),
               ::Qt::AlignLeft | ::Qt::AlignVCenter, GradeName(g.Grade));
    p.setPen(::Qt::NoPen);
    p.setBrush(GradeColor(g.Grade));
    // At least two pixels wide, so that a very short time beside a long one still shows as a bar.
    const double best = std::max(2.0, g.Best / slowest * barWidth);
    p.drawRect(QRectF(barLeft, y + 1, best, h));
    p.setBrush(pale);
    const double median = std::max(2.0, g.Median / slowest * barWidth);
    p.drawRect(QRectF(barLeft, y + 2 + h, median, h));
    p.setPen(ColorOf(colors_.Digit));
    // With text 20 high the limit is 18: a row of 52 has bars of 23 and a figure beside each,
    // while a row of 40 has bars of 17 and takes the combined form.
    if (h >= fm.height() * 0.9) {
      p.drawText(QRectF(barLeft + best + 4, y + 1, timeWidth + barWidth, h),
                 ::Qt::AlignLeft | ::Qt::AlignVCenter, Minutes(g.Best));
      p.drawText(QRectF(barLeft + median + 4, y + 2 + h, timeWidth + barWidth, h),
                 ::Qt::AlignLeft | ::Qt::AlignVCenter, Minutes(g.Median));
    } else {
      // Too low a row for a figure beside each bar: both after the longer.
      p.drawText(
          QRectF(barLeft + std::max(best, median) + 4, y, 2 * timeWidth + barWidth, rowHeight - 4),
          ::Qt::AlignLeft | ::Qt::AlignVCenter,
          Minutes(g.Best) + QStringLiteral(" / ") + Minutes(g.Median));
    }
  }
}

void StatsChart::PaintWeeks(QPainter& p, const QRectF& area) {
  const QRectF box = Panel(p, area, QStringLiteral("週ごとに解いた数"));
  const QFontMetricsF fm(font());
  // Starting at 1 avoids dividing by zero when every week listed has no games.
  int most = 1;
  for (const WeekCount& w : stats_.Weeks) most = std::max(most, w.Games);
  // One text row is left free above for the count over the tallest bar, and one below for the week
  // labels.
  const QRectF plot(box.left(), box.top() + fm.height() + 2, box.width(),
                    box.height() - 2 * fm.height() - 6);
  const double n = static_cast<double>(stats_.Weeks.size());
  const double slot = plot.width() / n;
  const double labelWidth = fm.horizontalAdvance(QStringLiteral("0000-W00")) + 10;
  // Labels wider than a slot are thinned out: 70 pixels over slots of 20 gives 3.5, rounded up to
  // 4, so weeks 0, 4, 8 and so on are named.
  const int every = std::max(1, static_cast<int>(std::ceil(labelWidth / slot)));
  p.setPen(QPen(ColorOf(colors_.CellLine), 1));
  p.drawLine(plot.bottomLeft(), plot.bottomRight());
  for (size_t i = 0; i < stats_.Weeks.size(); ++i) {
    const WeekCount& w = stats_.Weeks[i];
    const double x = plot.left() + slot * static_cast<double>(i);
    // The multiplication comes first and is in floating point. Writing w.Games / most on its own
    // would be an integer division and flatten every bar below the tallest to 0.
    const double h = plot.height() * w.Games / most;
    p.setPen(::Qt::NoPen);
    p.setBrush(ColorOf(colors_.SumMet));
    p.drawRect(QRectF(x + slot * 0.15, plot.bottom() - h, slot * 0.7, h));
    p.setPen(ColorOf(colors_.Digit));
    if (w.Games > 0 && slot >= fm.horizontalAdvance(QString::number(w.Games))) {
      p.drawText(QRectF(x, plot.bottom() - h - fm.height(), slot, fm.height()), ::Qt::AlignHCenter,
                 QString::number(w.Games));
    }
    if (static_cast<int>(i) % every == 0) {
      // Centred under the bar, then pushed left if it would pass the right edge. The limit at the
      // left edge is applied last, so it wins if the two conflict.
      const double left = std::min(x + slot / 2 - labelWidth / 2, plot.right() - labelWidth);
      p.drawText(QRectF(std::max(left, plot.left()), plot.bottom() + 3, labelWidth, fm.height()),
                 ::Qt::AlignHCenter, QString::fromStdString(w.Label));
    }
  }
}

// Refreshes the chart and the note together. The constructor calls it as well, so chart_ and note_
// must both exist by then.
void StatsDialog::ShowHistory(const HistoryRead& history, const std::string& path, int64_t today) {
  chart_->SetEntries(history.Entries, today);
  QString text = QStringLiteral("記録：%1　（%2局）")
                     .arg(QString::fromStdString(path))
                     .arg(static_cast<int>(history.Entries.size()));
  if (!history.Damaged.empty()) {
    // Skipped lines are reported by their number and by the first entry of Damaged only, which
    // keeps the note short however many there are.
    text += QStringLiteral("\n読めない行 %1 行を飛ばしました（%2 行目から）")
                .arg(static_cast<int>(history.Damaged.size()))
                .arg(static_cast<qulonglong>(history.Damaged.front()));
  }
  note_->setText(text);
}

StatsDialog::StatsDialog(const HistoryRead& history, const std::string& path, int64_t today,
                         const drawing::Palette& colors, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("StatsDialog"));
  setWindowTitle(QStringLiteral("統計"));
  auto* layout = new QVBoxLayout(this);
  chart_ = new StatsChart(history.Entries, today, colors, this);
  // The stretch of 1 gives the chart the spare height, while the note and the button row have
  // none.
  layout->addWidget(chart_, 1);
  note_ = new QLabel(this);
  note_->setObjectName(QStringLiteral("LabelStatsNote"));
  note_->setWordWrap(true);
  layout->addWidget(note_);
  // Runs once both widgets exist. The chart already has these entries; the call is needed here for
  // the note's text.
  ShowHistory(history, path, today);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* close = buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::RejectRole);
  close->setObjectName(QStringLiteral("ButtonStatsClose"));
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  // As large as the pictures like, within the window it belongs to.
  QSize size = chart_->sizeHint() + QSize(24, 90);
  // Within a parent of 1000 by 800 the dialog asks for at most 950 by 760.
  if (parent) size = size.boundedTo(parent->size() * 0.95);
  // The minimum is applied last, so over a very small parent the dialog stays usable rather than
  // within the 95 percent.
  resize(size.expandedTo(minimumSizeHint()));
}

}  // namespace ui
