// The board's surface as the window shows it: a child filling its owner,
// its picture following the widget's size and the screen's scale, painted
// with what is laid over it, and the mouse.
#include "ui/image_widget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "drawing/colors.h"

using namespace drawing;
using namespace ui;

namespace {

TEST(ImageWidget, FillsItsOwnerWithTheOriginAtTheCentre) {
  QWidget owner;
  owner.resize(201, 150);
  ImageWidget image(&owner);
  EXPECT_EQ(image.parentWidget(), &owner);
  EXPECT_EQ(image.geometry(), owner.rect());
  EXPECT_EQ(image.OriginX, 100);
  EXPECT_EQ(image.OriginY, 75);
  EXPECT_EQ(image.Unit, 60);
  EXPECT_EQ(image.canvas().Font.Size, 12);
  const double identity[2][3] = {{1, 0, 0}, {0, 1, 0}};
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 3; ++c) EXPECT_EQ(image.Axes[r][c], identity[r][c]);
  }
  EXPECT_EQ(image.focusPolicy(), Qt::NoFocus);
  EXPECT_TRUE(image.hasMouseTracking());
  EXPECT_EQ(image.canvas().Width(), 201);
  EXPECT_EQ(image.canvas().Height(), 150);
}

TEST(ImageWidget, FollowsTheOwnerAndThePictureFollowsTheSurface) {
  QWidget owner;
  owner.resize(100, 80);
  ImageWidget image(&owner);
  image.Clear(clRed);
  owner.show();
  owner.resize(300, 200);
  EXPECT_EQ(image.size(), QSize(300, 200));
  // The picture grows with the surface: nothing drawn later is cut at the
  // first size. What was drawn stays at the top-left.
  Canvas& c = image.canvas();
  EXPECT_EQ(c.Width(), 300);
  EXPECT_EQ(c.Height(), 200);
  EXPECT_EQ(c.Pixel(99, 79), clRed);
  image.Clear(clBlue);
  EXPECT_EQ(c.Pixel(299, 199), clBlue);
}

TEST(ImageWidget, NewScaleBlanksThePictureAndAsksForARedrawLater) {
  QWidget owner;
  owner.resize(100, 80);
  ImageWidget image(&owner);
  int asked = 0;
  image.OnRescale = [&] { ++asked; };
  image.Clear(clRed);
  image.ForceDeviceScale(1.5);
  EXPECT_EQ(image.canvas().Width(), 150);
  EXPECT_EQ(image.canvas().Height(), 120);
  EXPECT_EQ(image.canvas().Image().devicePixelRatio(), 1.5);
  EXPECT_EQ(image.canvas().Pixel(0, 0), clWhite);
  EXPECT_EQ(asked, 0);  // not in the middle of whatever drew
  QCoreApplication::processEvents();
  EXPECT_EQ(asked, 1);
  image.Clear(clRed);
  image.ForceDeviceScale(1.5);
  QCoreApplication::processEvents();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(image.canvas().Pixel(0, 0), clRed);
}

TEST(ImageWidget, MouseEventsReachTheHandlers) {
  QWidget owner;
  owner.resize(200, 150);
  ImageWidget image(&owner);
  QPoint down, moved, up;
  image.OnMouseDown = [&](QMouseEvent* e) { down = e->position().toPoint(); };
  image.OnMouseMove = [&](QMouseEvent* e) { moved = e->position().toPoint(); };
  image.OnMouseUp = [&](QMouseEvent* e) { up = e->position().toPoint(); };
  const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button) {
    QMouseEvent event(type, at, image.mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(&image, &event);
  };
  send(QEvent::MouseButtonPress, {10, 20}, Qt::LeftButton);
  send(QEvent::MouseMove, {11, 21}, Qt::NoButton);
  send(QEvent::MouseButtonRelease, {12, 22}, Qt::LeftButton);
  EXPECT_EQ(down, QPoint(10, 20));
  EXPECT_EQ(moved, QPoint(11, 21));
  EXPECT_EQ(up, QPoint(12, 22));
}

TEST(ImageWidget, PictureHasTheSizeOfAHiddenWidgetThatGotNoResizeEvent) {
  // A widget not shown hears nothing of its new size; the first drawing
  // after it must still reach the new edges.
  ImageWidget image(nullptr);
  image.resize(120, 90);
  image.Clear(clRed);
  EXPECT_EQ(image.Width(), 120);
  EXPECT_EQ(image.Height(), 90);
  EXPECT_EQ(image.Picture().Width(), 120);
  EXPECT_EQ(image.Picture().Pixel(119, 89), clRed);
}

TEST(ImageWidget, PaintsThePictureAndWhatIsLaidOverItLeavesThePictureAlone) {
  ImageWidget image(nullptr);
  image.resize(60, 40);
  image.Clear(clRed);
  image.OnPaintOver = [](QPainter& painter) { painter.fillRect(0, 0, 10, 10, Qt::blue); };
  const QImage shown = image.grab().toImage();
  EXPECT_EQ(shown.pixel(30, 20), qRgb(255, 0, 0));
  EXPECT_EQ(shown.pixel(5, 5), qRgb(0, 0, 255));
  EXPECT_EQ(image.Picture().Pixel(5, 5), clRed);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
