// The surface as a widget: construction, following the owner's size, the
// picture keeping the widget's size, painting and the mouse.
#include <QEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <cmath>

#include "drawing/surface.h"

namespace drawing {

TMyImage2::TMyImage2(QWidget* Owner) : QWidget(Owner) {
  // The board must never take the keyboard from the choosers beside it.
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  if (Owner) {
    setGeometry(Owner->contentsRect());
    Owner->installEventFilter(this);
  }
  SetOrigin(width() / 2, height() / 2);
  SetUnit(60);
  SetFontSize(12);
  ResetAxes();
}

void TMyImage2::FitPicture(bool askScreen) {
  const double scale = askScreen || !scaleKnown_ ? DeviceScale() : canvas_.Scale();
  scaleKnown_ = true;
  if (scale != canvas_.Scale()) {
    // What was drawn at the old scale would show at the wrong size.
    const bool drawnOn = canvas_.Width() > 0 && canvas_.Height() > 0;
    canvas_.SetSize(0, 0);
    canvas_.SetScale(scale);
    fittedTo_ = QSize();
    if (drawnOn) {
      QTimer::singleShot(0, this, [this] {
        if (OnRescale) OnRescale();
      });
    }
  }
  // The picture always has the widget's size, even while the widget is
  // hidden and receives no resize events. A part of a screen pixel the
  // window's pixels leave over at the edge is drawn too, so that nothing
  // unpainted shows there.
  if (fittedTo_ != size()) {
    fittedTo_ = size();
    canvas_.SetSize(static_cast<int>(std::ceil(width() * scale)),
                    static_cast<int>(std::ceil(height() * scale)));
  }
}

void TMyImage2::ForceDeviceScale(double Scale) {
  forcedScale_ = Scale;
  FitPicture(true);
}

Canvas& TMyImage2::canvas() {
  FitPicture(false);
  if (!repaintPending_) {
    repaintPending_ = true;
    update();
  }
  return canvas_;
}

void TMyImage2::RepaintNow() {
  canvas();
  repaint();
}

void TMyImage2::paintEvent(QPaintEvent* event) {
  repaintPending_ = false;
  FitPicture(true);
  QPainter painter(this);
  const QRect area = event->rect();
  if (canvas_.Scale() == 1) {
    painter.drawImage(area, canvas_.Image(), area);
  } else {
    // The image carries its ratio, so it lands pixel for pixel on a screen
    // of that ratio; the paint event's clip keeps the copy to the area.
    painter.drawImage(QPointF(0, 0), canvas_.Image());
  }
  if (OnPaintOver) OnPaintOver(painter);
}

void TMyImage2::resizeEvent(QResizeEvent* event) {
  // The picture follows the widget: one kept at its first size would show a
  // board cut short after the window grows.
  FitPicture(true);
  QWidget::resizeEvent(event);
}

bool TMyImage2::eventFilter(QObject* watched, QEvent* event) {
  QWidget* owner = parentWidget();
  if (watched == owner && event->type() == QEvent::Resize) {
    const QLayout* layout = owner->layout();
    if (!layout || layout->indexOf(this) < 0) setGeometry(owner->contentsRect());
  }
  return QWidget::eventFilter(watched, event);
}

void TMyImage2::mousePressEvent(QMouseEvent* event) {
  if (OnMouseDown) OnMouseDown(event);
}

void TMyImage2::mouseMoveEvent(QMouseEvent* event) {
  if (OnMouseMove) OnMouseMove(event);
}

void TMyImage2::mouseReleaseEvent(QMouseEvent* event) {
  if (OnMouseUp) OnMouseUp(event);
}

}  // namespace drawing
