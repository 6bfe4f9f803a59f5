// The surface as a widget: construction, following the owner's size, the
// picture keeping the widget's size, painting and the mouse.
#include <QEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>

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

void TMyImage2::FitPicture() {
  // The picture always has the widget's size, even while the widget is
  // hidden and receives no resize events.
  if (canvas_.Width() != width() || canvas_.Height() != height()) {
    canvas_.SetSize(width(), height());
  }
}

Canvas& TMyImage2::canvas() {
  FitPicture();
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
  FitPicture();
  QPainter painter(this);
  const QRect area = event->rect();
  painter.drawImage(area, canvas_.Image(), area);
  if (OnPaintOver) OnPaintOver(painter);
}

void TMyImage2::resizeEvent(QResizeEvent* event) {
  // The picture follows the widget: one kept at its first size would show a
  // board cut short after the window grows.
  FitPicture();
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
