// The command column at any window size down to the designed one: every
// control reachable and clear of the others, the size chooser right under
// the editing panel, nothing moving when a hint comes or goes, and
// "全体表示" bringing a board scrolled away back.
#include <QScrollBar>
#include <QToolButton>
#include <tuple>

#include "form_fixture.h"
#include "ui/generate_dialog.h"

using namespace model;
using namespace files;
using namespace drawing;
using namespace ui;
using namespace widgets;

namespace {

// The window's inside at its designed outer size of 900 x 501.
const QSize kDesigned(884, 462);
// The inside of a window maximised under a title bar of 19 pixels on
// screens of 1200 x 800 and 1600 x 900.
const QSize kMiddle(1200, 781);
const QSize kRoomy(1600, 881);

}  // namespace

class LayoutTest : public FormTestCase {
  Q_OBJECT

  // The controls of the column a person uses or reads, as shown now: the
  // named ones, not the parts of a radio group or of a scroll area.
  QList<QWidget*> Controls() {
    QList<QWidget*> found;
    for (QWidget* root :
         {static_cast<QWidget*>(form->PanelMain), static_cast<QWidget*>(form->PanelClose)}) {
      for (QWidget* w : root->findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))) {
          continue;
        }
        if (dynamic_cast<DockPanel*>(w) || !w->isVisibleTo(form.get())) continue;
        bool part = false;
        for (QWidget* p = w->parentWidget(); p != root; p = p->parentWidget()) {
          part = part || dynamic_cast<TRadioGroup*>(p) || qobject_cast<QScrollArea*>(p);
        }
        if (!part) found << w;
      }
    }
    return found;
  }
  // Where w lies in the column's own coordinates, scrolled or not.
  QRect InColumn(QWidget* w) {
    QWidget* root = form->PanelMain->isAncestorOf(w) ? static_cast<QWidget*>(form->PanelMain)
                                                     : static_cast<QWidget*>(form->PanelClose);
    QRect r(w->mapTo(root, QPoint(0, 0)), w->size());
    // The foot of the column lies under all that scrolls.
    if (root == form->PanelClose) r.translate(0, 100000);
    return r;
  }
  QMap<QString, QRect> Places() {
    QMap<QString, QRect> places;
    for (QWidget* w : Controls()) places[w->objectName()] = InColumn(w);
    return places;
  }

  // Fails unless every control can be scrolled into view whole, beside the
  // column's bar, and no two of them overlap.
  void CheckReachableAndClear(const char* state) {
    QCoreApplication::processEvents();
    const QRect window = form->rect();
    QVERIFY2(window.contains(form->ScrollMain->geometry()), state);
    QVERIFY2(window.contains(form->PanelClose->geometry()), state);
    QVERIFY2(!form->ScrollMain->geometry().intersects(form->PanelClose->geometry()), state);
    QVERIFY2(!form->PanelImage->geometry().intersects(form->ScrollMain->geometry()), state);
    const QList<QWidget*> controls = Controls();
    QVERIFY2(controls.size() > 3, state);
    for (QWidget* w : controls) {
      const QString what = QStringLiteral("%1: %2").arg(QLatin1String(state), w->objectName());
      if (form->PanelMain->isAncestorOf(w)) {
        // Scrolled by the bar as far as it goes, as a person would.
        QScrollBar* bar = form->ScrollMain->verticalScrollBar();
        const QRect at = InColumn(w);
        const int room = form->ScrollMain->viewport()->height();
        if (at.bottom() >= bar->value() + room) bar->setValue(at.bottom() + 1 - room);
        if (at.top() < bar->value()) bar->setValue(at.top());
        QWidget* viewport = form->ScrollMain->viewport();
        const QRect shown(w->mapTo(viewport, QPoint(0, 0)), w->size());
        QVERIFY2(viewport->rect().contains(shown),
                 qPrintable(what + QStringLiteral(" at %1,%2 %3x%4 in %5x%6, column %7")
                                       .arg(shown.x())
                                       .arg(shown.y())
                                       .arg(shown.width())
                                       .arg(shown.height())
                                       .arg(viewport->width())
                                       .arg(viewport->height())
                                       .arg(form->PanelMain->height())));
      } else {
        const QRect shown(w->mapTo(form.get(), QPoint(0, 0)), w->size());
        QVERIFY2(window.contains(shown), qPrintable(what));
      }
      for (QWidget* other : controls) {
        if (other == w || !InColumn(w).intersects(InColumn(other))) continue;
        // The panels' captions, as laid out, reach a pixel into the first
        // button, where they draw nothing.
        const QRect both = InColumn(w).intersected(InColumn(other));
        const bool caption = qobject_cast<QLabel*>(w) || qobject_cast<QLabel*>(other);
        if (caption && std::min(both.width(), both.height()) == 1) continue;
        QFAIL(qPrintable(what + QStringLiteral(" overlaps ") + other->objectName()));
      }
    }
  }

  // Fails unless the column shows every control whole without scrolling.
  void CheckWhole(const char* state) {
    QCoreApplication::processEvents();
    QVERIFY2(!form->ScrollMain->verticalScrollBar()->isVisible(),
             qPrintable(QStringLiteral("%1: the column needs %2 of %3")
                            .arg(QLatin1String(state))
                            .arg(form->PanelMain->NeededHeight())
                            .arg(form->ScrollMain->height())));
    for (QWidget* w : Controls()) {
      const bool scrolls = form->PanelMain->isAncestorOf(w);
      QWidget* within = scrolls ? form->ScrollMain->viewport() : static_cast<QWidget*>(form.get());
      const QRect shown(w->mapTo(within, QPoint(0, 0)), w->size());
      QVERIFY2(within->rect().contains(shown),
               qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(state), w->objectName())));
    }
  }

  void ShowLegend() {
    // Blacking out (2, 2) leaves the across clue of (2, 1) with no white cell.
    Click(2, 2);
    Choose(form->RadioGroupSum, 1);
    Choose(form->RadioGroupSum, 2);
    Press(form->ButtonKensho);
    QVERIFY(form->LabelLegend->isVisibleTo(form.get()));
  }

 private slots:
  void everyControlIsReachableAndClearOfTheOthers_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("designed") << kDesigned;
    QTest::newRow("between") << QSize(1024, 600);
    QTest::newRow("roomy") << QSize(1200, 800);
  }
  void everyControlIsReachableAndClearOfTheOthers() {
    QFETCH(QSize, size);
    form->resize(size);
    CheckReachableAndClear("start-up");

    Choose(form->RadioGroupMenu, 0);
    ShowLegend();
    prompter->told.clear();
    // As "自動作成" leaves it, under the legend.
    form->LabelMade->setText(MadeText(12, 12, 4, 1));
    form->LabelMade->show();
    prompter->answers = {true};  // the board was edited
    Press(form->ButtonNew);
    QVERIFY(form->RadioGroupSize->isVisible());
    QCoreApplication::processEvents();
    QVERIFY(form->RadioGroupSize->visibleRegion().boundingRect().height() ==
            form->RadioGroupSize->height());  // scrolled into view on "新規"
    QVERIFY(form->LabelMade->isVisible());
    CheckReachableAndClear("editing, the size chooser open, the legend and what was made shown");
    // Docked right under the editing panel's controls.
    QCOMPARE(form->RadioGroupSize->geometry().top(), form->PanelMondai->geometry().bottom() + 1);
    const int gap = form->RadioGroupSize->mapTo(form.get(), QPoint(0, 0)).y() -
                    form->CheckBoxTaisho->mapTo(form.get(), QPoint(0, 0)).y() -
                    form->CheckBoxTaisho->height();
    QVERIFY2(gap >= 0 && gap <= 8, qPrintable(QString::number(gap)));
    QTest::keyClick(form->RadioGroupSize, Qt::Key_Escape);

    form->session().LoadPuzzleFromLines(kUnique, false);
    Choose(form->RadioGroupMenu, 1);
    Press(form->ButtonStart);
    Press(form->ButtonHint);
    QTRY_VERIFY(form->LabelReason->isVisibleTo(form.get()));
    Press(form->ButtonHint);  // its cells and the whole reason
    CheckReachableAndClear("play, a hint shown");

    for (const auto& [r, c, d] : {std::tuple{2, 2, 3}, {2, 3, 1}, {3, 2, 1}, {3, 3, 2}}) {
      form->session().Place(r, c, d);
    }
    prompter->told.clear();
    QVERIFY(form->LabelFinish->isVisibleTo(form.get()));
    CheckReachableAndClear("play, solved, the finish shown");
  }

  // The menu holds the library, the statistics and the recent files: a
  // button as large as the column's smallest, its caption whole, in the
  // window and clear of the foot's other buttons and of the column's bar,
  // in each view.
  void theMenuButtonIsAWholeButtonInTheWindow_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("1600 x 900") << kRoomy;
    QTest::newRow("1200 x 800") << kMiddle;
    QTest::newRow("900 x 501") << kDesigned;
  }
  void theMenuButtonIsAWholeButtonInTheWindow() {
    QFETCH(QSize, size);
    form->resize(size);
    QToolButton* menu = form->ButtonMenu;
    for (int item : {-1, 0, 1}) {
      if (item >= 0) Choose(form->RadioGroupMenu, item);
      QCoreApplication::processEvents();
      const QString view = QString::number(item);
      QVERIFY(menu->isVisible() && menu->isEnabled());
      const auto at = [this](QWidget* w) {
        return QRect(w->mapTo(form.get(), QPoint(0, 0)), w->size());
      };
      QVERIFY2(form->rect().contains(at(menu)), qPrintable(view));
      QVERIFY(menu->width() >= form->ButtonUndo->width());
      QVERIFY(menu->height() >= form->ButtonClose->height());
      QVERIFY(menu->width() >= menu->fontMetrics().horizontalAdvance(menu->text()) + 4);
      for (QWidget* other :
           {static_cast<QWidget*>(form->ScrollMain), static_cast<QWidget*>(form->ButtonZentai),
            static_cast<QWidget*>(form->ButtonSetsumei),
            static_cast<QWidget*>(form->ButtonClose)}) {
        QVERIFY2(!at(menu).intersects(at(other)), qPrintable(view + other->objectName()));
      }
    }
    QVERIFY(menu->toolTip().contains(QStringLiteral("F10")));
  }

  // On a screen of 1200 x 800 the column fits whole in each view, the
  // repairs of "検証" and a hint's reason among them.
  void nothingInTheColumnIsCutAt1200By800() {
    form->resize(kMiddle);
    CheckWhole("start-up");

    Choose(form->RadioGroupMenu, 0);
    form->session().LoadPuzzleFromLines({"   3   3", "003030", "03....", "03...."}, false);
    Press(form->ButtonKensho);  // two solutions: marks, and the repairs sought
    QVERIFY(form->LabelLegend->isVisibleTo(form.get()));
    QVERIFY(form->PanelShusei->isVisibleTo(form.get()));
    QTRY_VERIFY(!form->RepairSearching());
    QVERIFY(form->ButtonShuseiNext->isEnabled());
    CheckWhole("editing, the repairs shown");
    prompter->told.clear();

    form->session().LoadPuzzleFromLines(kUnique, false);
    Choose(form->RadioGroupMenu, 1);
    Press(form->ButtonStart);
    Press(form->ButtonHint);
    QTRY_VERIFY(form->LabelReason->isVisibleTo(form.get()));
    Press(form->ButtonHint);
    CheckWhole("play, a hint shown");
    Hover(2, 2);
    QVERIFY(!form->MemoKumiawase->toPlainText().trimmed().isEmpty());
    CheckWhole("play, a run's combinations shown");
  }

  void theColumnScrollsOnlyWhereTheWindowIsTooLow() {
    Choose(form->RadioGroupMenu, 1);
    form->resize(1200, 800);
    QCoreApplication::processEvents();
    const int roomyBoard = form->PanelImage->width();
    QCOMPARE(form->ScrollMain->verticalScrollBar()->isVisible(), false);
    QCOMPARE(form->ScrollMain->width(), 134);
    QCOMPARE(roomyBoard, 1200 - 134);

    form->resize(kDesigned);
    QCoreApplication::processEvents();
    QScrollBar* bar = form->ScrollMain->verticalScrollBar();
    QVERIFY(bar->isVisible());
    // Beside the buttons, not over them: the column is wider by the bar.
    QCOMPARE(form->ScrollMain->viewport()->width(), 134);
    QCOMPARE(form->PanelImage->width(), kDesigned.width() - form->ScrollMain->width());
    QVERIFY(bar->maximum() > 0);
  }

  void nothingMovesWhenAHintComesOrGoes_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("designed") << kDesigned;
    QTest::newRow("roomy") << QSize(1200, 800);
  }
  void nothingMovesWhenAHintComesOrGoes() {
    QFETCH(QSize, size);
    form->resize(size);
    form->session().LoadPuzzleFromLines(kUnique, false);
    Choose(form->RadioGroupMenu, 1);
    Press(form->ButtonStart);
    QCoreApplication::processEvents();
    const QMap<QString, QRect> before = Places();
    const int boardWidth = form->PanelImage->width();
    Press(form->ButtonHint);
    QTRY_VERIFY(form->LabelReason->isVisibleTo(form.get()));
    QCOMPARE(Places(), before);
    Press(form->ButtonHint);  // its cells and the whole reason
    QCoreApplication::processEvents();
    // The reason is far longer than its place: it scrolls there.
    QVERIFY(form->ScrollReason->verticalScrollBar()->maximum() > 0);
    QCOMPARE(Places(), before);
    QCOMPARE(form->PanelImage->width(), boardWidth);
    Press(form->ButtonHint);  // carried out: the hint goes
    QCoreApplication::processEvents();
    QVERIFY(form->LabelReason->isHidden());
    QCOMPARE(Places(), before);
  }

  void zentaiFitsABoardScrolledAwayAsAtStartUp() {
    form->FitBoard();
    const int unit = form->image()->Unit;
    const double left = form->view().ViewLeft, top = form->view().ViewTop;
    form->TrackBarUnit->setValue(unit + 7);
    for (int i = 0; i < 60; ++i) QTest::keyClick(form.get(), Qt::Key_Right, Qt::ShiftModifier);
    QVERIFY(form->view().ViewLeft > board().Cols + 1);  // the board is off the view
    Press(form->ButtonZentai);
    QCOMPARE(form->image()->Unit, unit);
    QCOMPARE(form->view().ViewLeft, left);
    QCOMPARE(form->view().ViewTop, top);

    form->TrackBarUnit->setValue(unit + 3);
    QTest::keyClick(form.get(), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(form->image()->Unit, unit);
    QCOMPARE(form->view().ViewLeft, left);
    QVERIFY(form->ButtonZentai->toolTip().contains(QStringLiteral("Ctrl+0")));
  }
};

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
