// ImageWidget: the board's drawing surface as the window shows it, a widget
// that is the surface too, so that the window draws on it, moves it and
// picks cells on it as on one object. The surface itself knows no widget.
#pragma once

#include <QWidget>
#include <functional>

#include "drawing/my_image.h"

class QMouseEvent;
class QPainter;

namespace ui {

class ImageWidget : public QWidget, public drawing::TMyImage {
 public:
  // A child of Owner covering Owner's whole client area, and following its
  // size while no layout of Owner manages it; the surface as TMyImage's
  // constructor leaves it, origin at the widget's centre. Owner may be null
  // (a window of its own).
  explicit ImageWidget(QWidget* Owner);

  // The picture has the screen's device pixel ratio, unless forced. Forcing
  // a Scale above 0 draws as on such a screen whatever the screen is; 0
  // follows the screen again. The picture then starts blank.
  void ForceDeviceScale(double Scale);
  // Called from the event loop once the picture has followed a new device
  // pixel ratio (the window moved to another screen): it is blank and wants
  // a full redraw.
  std::function<void()> OnRescale;
  // Paints the widget from the picture now instead of at the next pass of
  // the event loop.
  void RepaintNow();

  // Mouse events of the surface, in window pixels; mouse tracking is on, so
  // moves arrive without a button held.
  std::function<void(QMouseEvent*)> OnMouseDown, OnMouseMove, OnMouseUp;
  // Paints over the picture as it goes to the screen, leaving the picture
  // itself alone: what is drawn here is gone at the next paint without it.
  std::function<void(QPainter&)> OnPaintOver;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Gives the picture the widget's size at its scale, keeping what they
  // share. When askScreen, or the first time, the scale follows the screen
  // first: a new one leaves the picture blank and calls OnRescale later.
  // Asking the screen costs more than a primitive, so drawing does not.
  void FitPicture(bool askScreen);

  bool repaintPending_ = false;
  double forcedScale_ = 0;
  bool scaleKnown_ = false;
};

}  // namespace ui
