// The surface as a widget: construction, following the owner's size, the
// picture keeping the widget's size and the screen's scale, painting and
// the mouse.
#include "ui/image_widget.h"

#include <QEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace ui {

ImageWidget::ImageWidget(QWidget* Owner) : QWidget(Owner) {
  // The board must never take the keyboard from the choosers beside it.
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  if (Owner) {
    setGeometry(Owner->contentsRect());
    Owner->installEventFilter(this);
  }
  SetOrigin(width() / 2, height() / 2);
  // Every primitive asks for the picture, and so keeps it the widget's size
  // and has the widget repainted.
  OnCanvas = [this] {
    FitPicture(false);
    if (!repaintPending_) {
      repaintPending_ = true;
      update();
    }
  };
  FitPicture(false);
}

void ImageWidget::FitPicture(bool askScreen) {
  const double screen = forcedScale_ > 0 ? forcedScale_ : devicePixelRatio();
  const double scale = askScreen || !scaleKnown_ ? screen : DeviceScale();
  scaleKnown_ = true;
  if (scale != DeviceScale()) {
    // What was drawn at the old scale would show at the wrong size.
    const bool drawnOn = Picture().Width() > 0 && Picture().Height() > 0;
    SetDeviceScale(scale);
    if (drawnOn) {
      QTimer::singleShot(0, this, [this] {
        if (OnRescale) OnRescale();
      });
    }
  }
  // The picture always has the widget's size, even while the widget is
  // hidden and receives no resize events.
  SetSize(width(), height());
}

void ImageWidget::ForceDeviceScale(double Scale) {
  forcedScale_ = Scale;
  FitPicture(true);
}

void ImageWidget::RepaintNow() {
  canvas();
  repaint();
}

void ImageWidget::paintEvent(QPaintEvent* event) {
  repaintPending_ = false;
  FitPicture(true);
  QPainter painter(this);
  const QRect area = event->rect();
  const QImage& picture = Picture().Image();
  if (DeviceScale() == 1) {
    painter.drawImage(area, picture, area);
  } else {
    // The image carries its ratio, so it lands pixel for pixel on a screen
    // of that ratio; the paint event's clip keeps the copy to the area.
    painter.drawImage(QPointF(0, 0), picture);
  }
  if (OnPaintOver) OnPaintOver(painter);
}

void ImageWidget::resizeEvent(QResizeEvent* event) {
  // The picture follows the widget: one kept at its first size would show a
  // board cut short after the window grows.
  FitPicture(true);
  QWidget::resizeEvent(event);
}

bool ImageWidget::eventFilter(QObject* watched, QEvent* event) {
  QWidget* owner = parentWidget();
  if (watched == owner && event->type() == QEvent::Resize) {
    const QLayout* layout = owner->layout();
    if (!layout || layout->indexOf(this) < 0) setGeometry(owner->contentsRect());
  }
  return QWidget::eventFilter(watched, event);
}

void ImageWidget::mousePressEvent(QMouseEvent* event) {
  if (OnMouseDown) OnMouseDown(event);
}

void ImageWidget::mouseMoveEvent(QMouseEvent* event) {
  if (OnMouseMove) OnMouseMove(event);
}

void ImageWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (OnMouseUp) OnMouseUp(event);
}

}  // namespace ui
