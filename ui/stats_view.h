// "統計": the history as pictures. Solving times by grade over the days
// (points, and each grade's running median as a line), the personal bests
// beside the medians, and the games of each week.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "drawing/palette.h"
#include "files/history.h"
#include "files/history_stats.h"

namespace ui {

// The pictures, painted by the program itself in the board's theme: the
// colours follow the palette, and no chart library is needed.
class StatsChart : public QWidget {
 public:
  // today: the day count the recent figures end on.
  StatsChart(std::vector<files::HistoryEntry> entries, int64_t today,
             const drawing::Palette& colors, QWidget* parent = nullptr);

  const files::HistoryStats& stats() const { return stats_; }
  // Another history, or the same grown, drawn in place of the one shown.
  void SetEntries(std::vector<files::HistoryEntry> entries, int64_t today);
  // Another theme chosen while the pictures are up.
  void SetColors(const drawing::Palette& colors) {
    colors_ = colors;
    update();
  }
  QSize sizeHint() const override { return QSize(880, 560); }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  void PaintTimes(QPainter& p, const QRectF& area);
  void PaintBests(QPainter& p, const QRectF& area);
  void PaintWeeks(QPainter& p, const QRectF& area);
  // A panel's frame and caption; returns the room left inside.
  QRectF Panel(QPainter& p, const QRectF& area, const QString& caption);

  std::vector<files::HistoryEntry> entries_;
  files::HistoryStats stats_;
  drawing::Palette colors_;
};

// The view as a box of its own, Escape closing it. damaged: lines of the
// file that did not read, named in a note under the pictures.
class StatsDialog : public QDialog {
 public:
  StatsDialog(const files::HistoryRead& history, const std::string& path, int64_t today,
              const drawing::Palette& colors, QWidget* parent);
  StatsChart* chart() const { return chart_; }
  // The pictures and the note of history as it now is.
  void ShowHistory(const files::HistoryRead& history, const std::string& path, int64_t today);

 private:
  StatsChart* chart_;
  QLabel* note_;
};

// The colour of grade (1 to 5, 0 not known) on the pictures: Okabe and
// Ito's, told apart by readers with colour vision deficiencies and on light
// and dark themes alike. Precondition: none.
QColor GradeColor(int grade);

}  // namespace ui
