// The marks of a hint, drawn over the board's picture by a transparent
// widget on the surface, so that the picture itself never holds them.
#pragma once

#include <QWidget>
#include <functional>

#include "drawing/palette.h"
#include "model/board.h"
#include "ui/hint_text.h"

namespace ui {

class ImageWidget;

class HintOverlay : public QWidget {
 public:
  // Covers surface and follows its size; board gives, at every paint, the
  // board whose cells the marks name (a load may put another one in place).
  // Precondition: surface outlives the overlay.
  HintOverlay(ImageWidget* surface, std::function<const model::Board&()> board);

  void Show(HintMarks marks);
  void Clear();
  const HintMarks& marks() const { return marks_; }
  bool Showing() const { return showing_; }
  // The aids' colours the marks are drawn in; the standard ones until set.
  void SetColors(const drawing::AidColors& colors);

 protected:
  void paintEvent(QPaintEvent*) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // The pixel rectangle from cell (r1, c1) to cell (r2, c2), both included.
  QRect CellsRect(int r1, int c1, int r2, int c2) const;

  ImageWidget* surface_;
  std::function<const model::Board&()> board_;
  HintMarks marks_;
  bool showing_ = false;
  drawing::AidColors colors_ = drawing::ClassicPalette().Aids;
};

}  // namespace ui
