// The window's widgets on their own, with nothing of the window linked: the
// dock panel's order of sides and its hidden children, the radio group's
// choices and its exit, and the scroll bar's end of a scroll.
#include <QPushButton>
#include <QWheelEvent>
#include <QtTest>

#include "widgets/dock_panel.h"
#include "widgets/radio_group.h"
#include "widgets/scroll_bar.h"

using namespace widgets;

namespace {

// Clicks an item's circle: a click beside a short caption is no click.
void Choose(TRadioGroup& group, int index) {
  QRadioButton* b = group.Button(index);
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}

}  // namespace

class WidgetsTest : public QObject {
  Q_OBJECT

 private slots:
  void dockPanelGivesEachSideItsStripInDockingOrderAndHiddenChildrenNoRoom() {
    DockPanel panel;
    auto* top = new QWidget(&panel);
    auto* left = new QWidget(&panel);
    auto* bottom = new QWidget(&panel);
    auto* right = new QWidget(&panel);
    auto* fill = new QWidget(&panel);
    auto* loose = new QWidget(&panel);
    fill->setMinimumHeight(15);
    loose->setGeometry(5, 6, 7, 8);
    // Fill is docked before the right strip and still gets only what is left.
    panel.Dock(top, DockPanel::Top, 20);
    panel.Dock(left, DockPanel::Left, 30);
    panel.Dock(bottom, DockPanel::Bottom, 10);
    panel.Dock(fill, DockPanel::Fill);
    panel.Dock(right, DockPanel::Right, 40);
    panel.show();
    panel.resize(200, 100);
    int needsChanged = 0;
    panel.OnNeedsChanged = [&] { ++needsChanged; };

    QCOMPARE(top->geometry(), QRect(0, 0, 200, 20));
    QCOMPARE(left->geometry(), QRect(0, 20, 30, 80));
    QCOMPARE(bottom->geometry(), QRect(30, 90, 170, 10));
    QCOMPARE(right->geometry(), QRect(160, 20, 40, 70));
    QCOMPARE(fill->geometry(), QRect(30, 20, 130, 70));
    QCOMPARE(loose->geometry(), QRect(5, 6, 7, 8));
    QCOMPARE(panel.NeededHeight(), 20 + 10 + 15);

    top->hide();
    QCOMPARE(needsChanged, 1);
    QCOMPARE(left->geometry(), QRect(0, 0, 30, 100));
    QCOMPARE(right->geometry(), QRect(160, 0, 40, 90));
    QCOMPARE(fill->geometry(), QRect(30, 0, 130, 90));
    QCOMPARE(panel.NeededHeight(), 10 + 15);

    top->show();
    QCOMPARE(needsChanged, 2);
    QCOMPARE(fill->geometry(), QRect(30, 20, 130, 70));
  }

  void radioGroupCountsOnlyTheUsersNewChoiceAsAClick() {
    TRadioGroup group(QStringLiteral("g"), {"a", "b", "c", "d", "e"}, 2, nullptr);
    group.resize(200, 120);
    group.show();
    int clicks = 0;
    group.OnClick = [&] { ++clicks; };

    group.SetItemIndex(1);
    QCOMPARE(group.ItemIndex(), 1);
    QVERIFY(group.Button(1)->isChecked());
    QCOMPARE(clicks, 0);

    Choose(group, 3);
    QCOMPARE(group.ItemIndex(), 3);
    QCOMPARE(clicks, 1);
    QVERIFY(!group.Button(1)->isChecked());
    // A click on the checked item leaves it checked and chooses nothing new.
    Choose(group, 3);
    QVERIFY(group.Button(3)->isChecked());
    QCOMPARE(clicks, 1);

    group.SetItemIndex(-1);
    QCOMPARE(group.ItemIndex(), -1);
    for (int i = 0; i < group.Count(); ++i) QVERIFY(!group.Button(i)->isChecked());
    QCOMPARE(clicks, 1);

    // Filled column by column: three in the first, two in the second.
    QCOMPARE(group.Button(3)->y(), group.Button(0)->y());
    QVERIFY(group.Button(3)->x() > group.Button(2)->x());
    QVERIFY(group.Button(2)->y() > group.Button(1)->y());
  }

  void radioGroupExitsWhenTheFocusMovesOnOrItIsHiddenWithTheFocus() {
    QWidget window;
    auto* group = new TRadioGroup(QStringLiteral("g"), {"a", "b"}, 1, &window);
    group->setGeometry(0, 0, 100, 80);
    auto* other = new QPushButton(QStringLiteral("o"), &window);
    other->setGeometry(0, 90, 100, 20);
    int exits = 0;
    group->OnExit = [&] { ++exits; };
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    group->Button(0)->setFocus();
    group->Button(1)->setFocus();  // within the group: no exit
    QCOMPARE(exits, 0);
    other->setFocus();
    QCOMPARE(exits, 1);

    QVERIFY(!group->Hide());  // without the focus: hidden, no exit
    QCOMPARE(exits, 1);
    group->show();
    group->Button(1)->setFocus();
    QVERIFY(group->Hide());
    QCOMPARE(exits, 2);
    QVERIFY(group->isHidden());
  }

  void scrollBarReportsTheEndOfAScrollOnlyOnceItIsOver() {
    TScrollBar bar(Qt::Horizontal);
    bar.setRange(0, 100);
    bar.resize(200, 17);
    bar.show();
    int ends = 0;
    bar.OnEndScroll = [&] { ++ends; };

    const QPoint page(150, 8);  // in the page area right of the thumb
    QTest::mousePress(&bar, Qt::LeftButton, {}, page);
    QVERIFY(bar.value() > 0);
    QCOMPARE(ends, 0);
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, page);
    QCOMPARE(ends, 1);

    QWheelEvent wheel(QPointF(100, 8), bar.mapToGlobal(QPointF(100, 8)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&bar, &wheel);
    QCOMPARE(ends, 2);
  }
};

QTEST_MAIN(WidgetsTest)
#include "widgets_test.moc"
