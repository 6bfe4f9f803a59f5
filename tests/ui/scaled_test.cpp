// The window on a screen of scale 1.5 (the suite runs at QT_SCALE_FACTOR
// 1.5): the picture has the screen's pixels, while picking and the choosers
// keep to the window's.
#include <cmath>

#include "form_fixture.h"

using namespace model;
using namespace drawing;
using namespace ui;
using namespace widgets;

class ScaledTest : public FormTestCase {
  Q_OBJECT

 private slots:
  void pickingAndTheDigitChooserKeepToTheWindowsPixels() {
    ImageWidget* image = form->image();
    QCOMPARE(image->devicePixelRatio(), 1.5);
    QCOMPARE(image->DeviceScale(), 1.5);
    const QImage& picture = image->canvas().Image();
    QCOMPARE(picture.width(), int(std::ceil(image->width() * 1.5)));
    QCOMPARE(picture.height(), int(std::ceil(image->height() * 1.5)));

    // The offscreen screen of 800 x 600 pixels is small at this scale: the
    // board was fitted to it before the window grew.
    form->TrackBarUnit->setValue(12);
    QCOMPARE(image->Unit, 12);
    Choose(form->RadioGroupMenu, 1);
    Press(form->ButtonStart);
    // Two window pixels either side of the edge between cells (2, 2) and
    // (2, 3), a unit right of the first one's centre.
    const struct { int dx, col; } picks[] = {{image->Unit - 2, 2}, {image->Unit + 2, 3}};
    for (const auto& p : picks) {
      QTest::mouseClick(image, Qt::LeftButton, {}, CellPoint(2, 2) + QPoint(p.dx, 0));
      QVERIFY(form->RadioGroupKazu->isVisible());
      QCOMPARE(int(form->selection().SelRow), 2);
      QCOMPARE(int(form->selection().SelCol), p.col);
      QVERIFY(form->CloseChoosers());
    }

    Click(2, 2);
    TRadioGroup* kazu = form->RadioGroupKazu;
    const QPoint next = CellPoint(2, 3);
    QCOMPARE(kazu->x(), std::max(0, next.x() - kazu->width() / 2));
    QCOMPARE(kazu->y(), std::max(10, next.y() - kazu->height() / 2));
    Choose(kazu, 7);
    QCOMPARE(int(board().Cells[2][2].Digit), 7);
    // The digit is drawn in the cell's square of screen pixels.
    const WorldPoint centre = CellCentre(board(), 2, 2);
    int32_t left, top, right, bottom;
    image->WorldToPicture(left, top, centre.X - 0.8, centre.Y - 0.8);
    image->WorldToPicture(right, bottom, centre.X + 0.8, centre.Y + 0.8);
    int ink = 0;
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) ink += picture.pixel(x, y) == qRgb(0, 0, 0);
    }
    QVERIFY2(ink > 20, qPrintable(QString::number(ink)));
  }
};

QTEST_MAIN(ScaledTest)
#include "scaled_test.moc"
