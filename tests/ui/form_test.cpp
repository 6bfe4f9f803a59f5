// The main window on the offscreen platform: start-up, the mode menu, the
// command sets, the choosers, the hover hint, navigation and the guard.
#include "files/puzzle_reader.h"
#include "form_fixture.h"

using namespace model;
using namespace files;
using namespace drawing;
using game::mdEdit;
using game::mdIdle;
using namespace ui;
using namespace widgets;

namespace {}  // namespace

// Drives a shown window with synthetic mouse clicks and key strokes, or by calling its handlers
// directly, then checks the controls, the board, the view and what the scripted prompter heard.
// Each slot gets a new window from init() showing the built-in puzzle, so it must first bring
// about the mode or board it needs; the temporary folder, however, is shared by the whole run.
// Answers go into prompter->answers before the action that asks, and prompter->asked keeps growing
// through a test. board() and game() give read-only views, so a test that plants a state writes
// through form->session().game().
class FormTest : public FormTestCase {
  Q_OBJECT

  void ChooseMode(int item) { Choose(form->RadioGroupMenu, item); }
  // Hands the lines straight to the session, so no file, open dialog or mode change is involved.
  void LoadSmall() { form->session().LoadPuzzleFromLines(kSmall, true); }
  // Play under way on the board shown.
  void StartPlay() {
    // The order matters: the play panel that holds the start button is hidden until item 1 of the
    // menu is chosen.
    ChooseMode(1);
    Press(form->ButtonStart);
  }

 private slots:
  // Pins the state every other test here starts from. The 22 x 32 size and the (2, 2) and (1, 1)
  // cells used below belong to the built-in puzzle, so replacing that puzzle means revising the
  // cells and sums named throughout the class.
  void startUpShowsTheBuiltinPuzzleWithNoModeChosen() {
    QCOMPARE(form->windowTitle(), QStringLiteral("ヨムラパズル　テスナ"));
    QVERIFY(form->image()->isVisible());
    QCOMPARE(int(board().Rows), 22);
    QCOMPARE(int(board().Cols), 32);
    QCOMPARE(int(board().RunCount), 248);
    QCOMPARE(int(EnabledSet()), int(kSetPositionLoaded));
    QCOMPARE(form->RadioGroupMenu->ItemIndex(), -1);
    QVERIFY(form->PanelMondai->isHidden());
    QVERIFY(form->PanelPuzzle->isHidden());
    QCOMPARE(int(game().Mode), int(mdIdle));
    QVERIFY(!board().Dirty);
    QCOMPARE(form->PanelTime->text(), QStringLiteral("   0分 0秒"));
    QCOMPARE(game().PuzzleName, std::string("Tesuna000"));
    // The font size, the track bar and the image must agree on one unit; the zoom and fit tests
    // rely on the same tie.
    QCOMPARE(int(form->view().CellFontSize), form->image()->Unit);
    QCOMPARE(form->TrackBarUnit->value(), form->image()->Unit);
    // Drawn: a white cell's middle is white, a clue cell's is black.
    const QImage& picture = form->image()->canvas().Image();
    QCOMPARE(picture.pixel(CellPoint(2, 2)), qRgb(255, 255, 255));
    QCOMPARE(picture.pixel(CellPoint(1, 1) + QPoint(-2, 2)), qRgb(0, 0, 0));
  }

  // Item 0 is editing and item 1 is play. A clean board changes mode silently; a dirty one asks
  // first, and a refusal must undo the click on the menu as well as keep the panel and the mode.
  void modeMenuSwitchesPanelsAndAsksOnlyWithUnsavedChanges() {
    ChooseMode(0);
    QVERIFY(form->PanelMondai->isVisible());
    QVERIFY(form->PanelPuzzle->isHidden());
    QCOMPARE(int(EnabledSet()), int(kSetEditing));
    QCOMPARE(int(game().Mode), int(mdEdit));
    QVERIFY(prompter->asked.isEmpty());

    MakeUnsaved();
    prompter->answers = {false};
    ChooseMode(1);
    QCOMPARE(prompter->asked.value(0), QStringLiteral("保存してませんが，移動しますか"));
    QCOMPARE(form->RadioGroupMenu->ItemIndex(), 0);  // back on the mode still in force
    QVERIFY(form->PanelMondai->isVisible());
    QVERIFY(form->PanelPuzzle->isHidden());
    QCOMPARE(int(game().Mode), int(mdEdit));

    prompter->answers = {true};
    ChooseMode(1);
    // The list was not cleared after the refusal, so 2 means exactly one more question.
    QCOMPARE(prompter->asked.size(), 2);
    QVERIFY(form->PanelPuzzle->isVisible());
    QVERIFY(form->PanelMondai->isHidden());
    QCOMPARE(int(EnabledSet()), int(kSetPlayChosen));
    QCOMPARE(int(game().Mode), int(mdIdle));
    QVERIFY(board().Dirty);  // choosing a mode saves nothing
  }

  // Bits 0 to 8 stand for the nine buttons. 0x155 is 1 0101 0101 in binary, so buttons 0, 2, 4, 6
  // and 8 come on and the four between stay off; 0xFE00 sets only bits 9 to 15, which no button
  // has.
  void enableButtonsWritesAllNineAndIgnoresHighBits() {
    form->EnableButtons(0);
    QCOMPARE(int(EnabledSet()), 0);
    form->EnableButtons(0xFE00 | 0x155);
    QCOMPARE(int(EnabledSet()), 0x155);
  }

  void closingAsksWhenChangesAreUnsaved() {
    MakeUnsaved();
    // One refusal for each way of closing tried next: the window's own close and the close button.
    // Both must put the same question.
    prompter->answers = {false, false};
    form->close();
    QVERIFY(form->isVisible());
    QTest::mouseClick(form->ButtonClose, Qt::LeftButton);
    QVERIFY(form->isVisible());
    QCOMPARE(prompter->asked, QStringList(2, QStringLiteral("保存してませんが，終了しますか")));
    prompter->answers = {true};
    QTest::mouseClick(form->ButtonClose, Qt::LeftButton);
    QVERIFY(!form->isVisible());
  }

  void rulesShowWhileAnyMouseButtonIsHeld() {
    QTest::mousePress(form->ButtonSetsumei, Qt::RightButton);
    QVERIFY(form->MemoSetsumei->isVisible());
    // The 35 lines of old come first, as they were; the added ones after.
    const QStringList lines = form->MemoSetsumei->toPlainText().split('\n');
    QVERIFY(lines.size() > 35);
    QCOMPARE(lines[1], QStringLiteral("    ヨムラパズル　テスナ"));
    QCOMPARE(lines[22], QStringLiteral("          爪を端まで移動すると，盤の端が中央にくる。"));
    // The old text is indexes 0 to 34: 23 and 24 are empty, 25 to 34 hold a single space each, and
    // 35 is the first added line. Empty and one-space lines are told apart on purpose by the two
    // comparisons.
    QCOMPARE(lines.mid(23, 2), QStringList(2, QString()));
    QCOMPARE(lines.mid(25, 10), QStringList(10, QStringLiteral(" ")));
    QVERIFY(!lines[35].trimmed().isEmpty());
    QTest::mouseRelease(form->ButtonSetsumei, Qt::RightButton);
    QVERIFY(form->MemoSetsumei->isHidden());
    form->ButtonSetsumei->setFocus();
    QTest::keyClick(form->ButtonSetsumei, Qt::Key_Space);
    QVERIFY(form->MemoSetsumei->isHidden());
  }

  void digitChooserOpensBesideAWhiteCellAndPlacesTheDigit() {
    StartPlay();
    Click(2, 2, Qt::RightButton);  // any button opens it
    TRadioGroup* kazu = form->RadioGroupKazu;
    QVERIFY(kazu->isVisible());
    QCOMPARE(int(form->selection().SelRow), 2);
    QCOMPARE(int(form->selection().SelCol), 2);
    // Centred on the next cell's centre, surface pixels taken as window
    // pixels, top at least 10.
    const QPoint next = CellPoint(2, 3);
    // The chooser's left edge is held at 0 and its top at 10. For example, a chooser 120 wide
    // beside a cell centred at x = 50 would start at 50 - 60 = -10, and so is placed at 0.
    QCOMPARE(kazu->x(), std::max(0, next.x() - kazu->width() / 2));
    QCOMPARE(kazu->y(), std::max(10, next.y() - kazu->height() / 2));

    // The item index is the digit itself, so item 1 places a 1. The selection is then cleared,
    // leaving nothing picked when the chooser next opens.
    Choose(kazu, 1);
    QVERIFY(kazu->isHidden());
    QCOMPARE(int(board().Cells[2][2].Digit), 1);
    QCOMPARE(int(board().MoveCount), 1);
    QCOMPARE(kazu->ItemIndex(), -1);
    QVERIFY(form->ButtonUndo->isEnabled());
    QVERIFY(board().Dirty);

    // The chooser near the right and bottom edges is pulled inside.
    Click(board().Rows, board().Cols);
    QVERIFY(kazu->x() <= form->image()->x() + form->image()->width() - kazu->width());
    QVERIFY(kazu->y() <= form->image()->height() - kazu->height());
    form->ButtonClose->setFocus();  // leaving by focus only closes it
    QVERIFY(kazu->isHidden());
    QCOMPARE(int(board().MoveCount), 1);

    // Undoing the only move empties the cell and brings the move count back to 0, which is what
    // disables the button.
    form->ButtonUndoClick();
    QCOMPARE(int(board().Cells[2][2].Digit), 0);
    QVERIFY(!form->ButtonUndo->isEnabled());
  }

  void clicksThatOpenNoChooser() {
    StartPlay();
    const struct {
      int row, col;
      Qt::KeyboardModifiers mods;
    } cases[] = {{3, 1, Qt::NoModifier},        // black clue cell
                 {1, 5, Qt::NoModifier},        // clue row
                 {0, 0, Qt::NoModifier},        // frame
                 {2, 2, Qt::ControlModifier}};  // Ctrl starts a drag instead
    // All four run in one game, since a click that opens nothing leaves play as it was for the
    // next case.
    for (const auto& c : cases) {
      Click(c.row, c.col, Qt::LeftButton, c.mods);
      QVERIFY2(form->RadioGroupKazu->isHidden(),
               qPrintable(QString("%1,%2").arg(c.row).arg(c.col)));
    }
    // Pausing makes the board deaf even to (2, 2), a white cell that opens the digit chooser
    // during play.
    Press(form->ButtonPause);
    Click(2, 2);
    QVERIFY(form->RadioGroupKazu->isHidden());
    QVERIFY(form->RadioGroupSum->isHidden());
  }

  // One chooser serves two stages, told apart by its Tag: 1 awaits the down sum, 2 the across sum.
  // The first choice is written to the cell at once and the chooser stays open; the second closes
  // it, sets Tag back to 1 and marks the board unsaved.
  void sumChooserTakesTheDownThenTheAcrossSum() {
    ChooseMode(0);
    TRadioGroup* sum = form->RadioGroupSum;
    Click(5, 5);
    QVERIFY(sum->isVisible());
    QCOMPARE(sum->title(), QStringLiteral("下方向の和"));
    QCOMPARE(sum->Tag, 1);
    QVERIFY(form->ButtonSave->isEnabled());
    // Opening the chooser alone changes nothing, so it must not count as an unsaved change.
    QVERIFY(!board().Dirty);

    Choose(sum, 12);
    // A reference into the live board, so the later comparisons see the across sum without
    // fetching the cell again.
    const TCell& cell = board().Cells[5][5];
    QCOMPARE(int(cell.Kind), int(ckBlack));
    QCOMPARE(int(cell.DownSum), 12);
    QCOMPARE(sum->title(), QStringLiteral("　　　　　　　　右方向の和"));
    QCOMPARE(sum->Tag, 2);
    QVERIFY(sum->isVisible());
    Click(8, 8);  // the board is deaf while the second sum is awaited
    QCOMPARE(int(form->selection().SelRow), 5);

    Choose(sum, 7);
    QCOMPARE(int(cell.AcrossSum), 7);
    QVERIFY(sum->isHidden());
    QCOMPARE(sum->Tag, 1);
    QVERIFY(board().Dirty);
    QCOMPARE(prompter->pointerMoves.size(), size_t{1});
    // The pointer is sent to the cell on the right of the one edited, here (5, 6) after (5, 5), in
    // global coordinates.
    QCOMPARE(prompter->pointerMoves.back(), form->image()->mapToGlobal(CellPoint(5, 6)));
  }

  // Item 0 empties the cell, items 1 and 2 are blanks that give a sum of 0, and from 3 on the
  // samples here give the sum equal to the index. Row 1 has its own case because a cell there
  // stays black when emptied.
  void sumChooserEmptyAndBlankItems_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");  // -1: none
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("down");
    QTest::addColumn<int>("across");
    QTest::newRow("empty first") << 5 << 0 << -1 << int(ckWhite) << 0 << 0;
    QTest::newRow("empty first in row 1") << 1 << 0 << -1 << int(ckBlack) << 0 << 0;
    // Emptying at the second stage also drops the down sum of 9 just chosen, and the cell turns
    // white.
    QTest::newRow("empty second") << 5 << 9 << 0 << int(ckWhite) << 0 << 0;
    QTest::newRow("blank down, then across") << 5 << 1 << 20 << int(ckBlack) << 0 << 20;
    QTest::newRow("down, then blank across") << 5 << 30 << 2 << int(ckBlack) << 30 << 0;
  }
  void sumChooserEmptyAndBlankItems() {
    QFETCH(int, row);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(int, kind);
    QFETCH(int, down);
    QFETCH(int, across);
    ChooseMode(0);
    TCell& cell = form->session().game().board->Cells[row][5];  // a cell no edit makes
    // Planted before the click, so that the chooser opens on this cell; being a reference, it also
    // shows what the chooser wrote afterwards.
    cell = TCell{ckBlack, 0, 0, 4, 5, 0};
    Click(row, 5);
    Choose(form->RadioGroupSum, first);
    // With -1 the first choice has already closed the chooser, so there is no second item to
    // click.
    if (second >= 0) Choose(form->RadioGroupSum, second);
    QVERIFY(form->RadioGroupSum->isHidden());
    QCOMPARE(form->RadioGroupSum->Tag, 1);
    QCOMPARE(int(cell.Kind), kind);
    QCOMPARE(int(cell.DownSum), down);
    QCOMPARE(int(cell.AcrossSum), across);
    QVERIFY(board().Dirty);
  }

  // Losing the focus ends the edit at either stage and keeps what is in the cell by then. It still
  // counts as an edit: the board becomes unsaved and the pointer moves on, even when no sum was
  // changed.
  void leavingTheSumChooserByFocus() {
    ChooseMode(0);
    const TCell& cell = board().Cells[2][1];  // across sum 3
    Click(2, 1);
    form->ButtonNew->setFocus();  // stage 1: the cell stays as it was
    QVERIFY(form->RadioGroupSum->isHidden());
    QCOMPARE(int(cell.AcrossSum), 3);
    QCOMPARE(int(cell.DownSum), 0);
    QVERIFY(board().Dirty);
    QCOMPARE(prompter->pointerMoves.size(), size_t{1});

    Click(2, 1);
    Choose(form->RadioGroupSum, 20);
    form->ButtonNew->setFocus();  // stage 2: the new down sum stays, the old across sum too
    QVERIFY(form->RadioGroupSum->isHidden());
    QCOMPARE(form->RadioGroupSum->Tag, 1);
    QCOMPARE(int(cell.DownSum), 20);
    QCOMPARE(int(cell.AcrossSum), 3);
    QCOMPARE(prompter->pointerMoves.size(), size_t{2});
  }

  // Clearing resets the kind and the sums but leaves the digit, so the 6 survives. In the clue row
  // the cell must stay black.
  void rightClickInEditingClearsSumsOnly() {
    ChooseMode(0);
    TCell& played = form->session().game().board->Cells[3][3];  // a cell no edit makes
    played.Digit = 6;
    played.Kind = ckBlack;
    played.DownSum = 9;
    Click(3, 3, Qt::RightButton);
    QCOMPARE(int(board().Cells[3][3].Kind), int(ckWhite));
    QCOMPARE(int(board().Cells[3][3].Digit), 6);
    QCOMPARE(int(board().Cells[3][3].DownSum), 0);
    Click(1, 2, Qt::RightButton);  // clue row: sums go, the cell stays black
    QCOMPARE(int(board().Cells[1][2].Kind), int(ckBlack));
    QCOMPARE(int(board().Cells[1][2].DownSum), 0);
    QVERIFY(board().Dirty);  // a changed layout is asked about before it is dropped
    QVERIFY(form->RadioGroupSum->isHidden());
    // Saving clears Dirty, without which the last check could not tell a click that clears nothing
    // from one that does.
    form->session().SavePuzzleAs(QDir(dir.path()).filePath("Cleared.txt").toStdString(), false);
    QVERIFY(!board().Dirty);
    Click(1, 2, Qt::RightButton);  // nothing left to clear: nothing to ask about
    QVERIFY(!board().Dirty);
  }

  void hoverShowsBothRunsOfAWhiteCell() {
    form->ImageMouseMove(Qt::NoModifier, CellPoint(2, 2).x(), CellPoint(2, 2).y());
    QCOMPARE(form->LabelHint->text(), QStringLiteral("縦  4 (2マス)\n横  3 (2マス)"));
    LoadSmall();
    form->ImageMouseMove(Qt::NoModifier, CellPoint(4, 2).x(), CellPoint(4, 2).y());
    // Column 2 runs down through rows 2 to 4 under its 10, hence three cells; with no across run
    // the second line keeps only its heading.
    QCOMPARE(form->LabelHint->text(), QStringLiteral("縦 10 (3マス)\n横"));
    form->ImageMouseMove(Qt::NoModifier, CellPoint(1, 2).x(), CellPoint(1, 2).y());  // not white
    // Moving on to a clue cell leaves the previous hint standing rather than blanking it.
    QCOMPARE(form->LabelHint->text(), QStringLiteral("縦 10 (3マス)\n横"));
  }

  void zoomKeepsTheMiddleCell() {
    form->TrackBarUnit->setValue(20);
    // Shift pans by 10 cells, so a zoom that simply recentred the board would bring a different
    // cell to the middle and fail.
    QTest::keyClick(form.get(), Qt::Key_Left, Qt::ShiftModifier);  // off the board's centre
    const QPoint before = MiddleCell();
    form->TrackBarUnit->setValue(40);
    QCOMPARE(form->image()->Unit, 40);
    QCOMPARE(int(form->view().CellFontSize), 40);
    QCOMPARE(MiddleCell(), before);
  }

  void fitOnSmallAndLargeSurfaces() {
    form->resize(500, 150);
    // Lets the layout pass the new size on to the image before FitBoard measures it.
    QCoreApplication::processEvents();
    form->FitBoard();
    QCOMPARE(form->image()->Unit, 3);
    form->resize(5000, 4000);
    QCoreApplication::processEvents();
    form->FitBoard();
    // 22 rows in some 4000 pixels would allow about 180 a cell, so 40 shows the unit being capped.
    QCOMPARE(form->image()->Unit, 40);
    QCOMPARE(int(form->view().CellFontSize), 40);
    // Fitting again at an unchanged unit still recentres on world (0, 0).
    form->image()->ShiftOrigin(100, 50);
    form->FitBoard();
    int32_t x, y;
    form->image()->WorldToScreen(x, y, 0, 0);
    QCOMPARE(x, form->image()->width() / 2);
    QCOMPARE(y, form->image()->height() / 2);
  }

  void scrollBarsMoveTheViewOnlyAtTheEndOfAScroll() {
    form->TrackBarUnit->setValue(40);  // the board no longer fits: both bars show
    QVERIFY(form->ScrollBarYoko->isVisible());
    QVERIFY(form->ScrollBarTate->isVisible());
    const int x = form->image()->OriginX;
    const int position = form->ScrollBarYoko->value();
    // Dragging the thumb changes the position but not the view...
    form->ScrollBarYoko->setValue(position + 3);
    QCOMPARE(form->image()->OriginX, x);
    // ...until the scroll action ends (here a click on the right arrow).
    QScrollBar* bar = form->ScrollBarYoko;
    // Five pixels from the right end falls on the arrow button, whose single step takes the bar
    // from position + 3 to position + 4. The view then catches up with the whole distance, not
    // just that last step.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 5, bar->height() / 2));
    QCOMPARE(bar->value(), position + 4);
    QCOMPARE(form->image()->OriginX, form->image()->width() / 2 - (position + 4) * 40);
    // The origin uses whole pixels, so an odd width loses half a pixel that the view centre must
    // account for. With a width of 801 and the bar at 4, the origin is 400 - 160 = 240, and the
    // true centre is (400.5 - 240) / 40 = 4.0125.
    QCOMPARE(form->view().ViewCentreX,
             double(position + 4) + 0.5 * (form->image()->width() % 2) / 40.0);
  }

  void arrowKeysPanByCellsAndAreConsumed() {
    const int unit = form->image()->Unit;
    const int x = form->image()->OriginX, y = form->image()->OriginY;
    QTest::keyClick(form.get(), Qt::Key_Left);
    // The origin moves against the arrow: Left pushes the board right. A plain arrow pans 2 cells
    // and Shift makes it 10, while Ctrl leaves it at 2, which is why Ctrl+Right below returns
    // exactly to x.
    QCOMPARE(form->image()->OriginX, x + 2 * unit);
    QTest::keyClick(form.get(), Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(form->image()->OriginY, y + 10 * unit);
    QTest::keyClick(form.get(), Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(form->image()->OriginX, x);
    // False reports a key the window does not use, as opposed to the arrows, which it consumes.
    QVERIFY(!form->FormKeyDown(Qt::Key_A, Qt::NoModifier));
    // A focused chooser does not see the arrows.
    StartPlay();
    Click(2, 2);
    QTest::keyClick(form->RadioGroupKazu->Button(0), Qt::Key_Down);
    // The 10 units from Shift+Up still stand, as starting play does not recentre the view; Down
    // takes 2 off. Had the radio buttons received the key, an item would have been selected.
    QCOMPARE(form->image()->OriginY, y + 10 * unit - 2 * unit);
    QCOMPARE(form->RadioGroupKazu->ItemIndex(), -1);
  }

  void ctrlDragMovesTheBoardAndPicksNoCell() {
    StartPlay();
    const QPoint p = CellPoint(2, 2);
    const int x = form->image()->OriginX, y = form->image()->OriginY;
    form->ImageMouseDown(Qt::LeftButton, Qt::ControlModifier, p.x(), p.y());
    QVERIFY(form->view().Dragging);
    form->ImageMouseMove(Qt::NoModifier, p.x() + 30, p.y() + 20);
    form->ImageMouseMove(Qt::NoModifier, p.x() + 31, p.y() + 25);
    // Each move is measured from the press, not added to the last: the offsets (30, 20) and (31,
    // 25) end at 31 and 25, not at 61 and 45.
    QCOMPARE(form->image()->OriginX, x + 31);
    QCOMPARE(form->image()->OriginY, y + 25);
    form->ImageMouseUp();
    QVERIFY(!form->view().Dragging);
    QVERIFY(form->RadioGroupKazu->isHidden());
    // Drawn in full again after the release: the white cell is white.
    QCOMPARE(form->image()->canvas().Image().pixel(CellPoint(2, 2)), qRgb(255, 255, 255));
  }

  void boardSnapshotGoesToTheCurrentFolder() {
    // The file is named after the puzzle with no folder, so it lands in the current one, which
    // Start() made the temporary folder.
    form->ButtonBmpClick();
    QVERIFY(QFile::exists(dir.filePath("Tesuna000.bmp")));
  }

  void errorsBecomeAnErrorBoxAndTheProgramGoesOn() {
    // The name becomes part of the bitmap's path, so a folder that does not exist makes the write
    // fail.
    form->session().game().PuzzleName = "no-such-folder/x";
    // The direct call is wrapped in Guard, which is what turns the handler's failure into an error
    // box.
    form->Guard([this] { form->ButtonBmpClick(); });
    QCOMPARE(prompter->errors.size(), 1);
    QVERIFY2(prompter->errors[0].contains("no-such-folder/x.bmp"), qPrintable(prompter->errors[0]));
    prompter->errors.clear();
    // The program goes on: the next handler runs as usual.
    const int x = form->image()->OriginX;
    QTest::keyClick(form.get(), Qt::Key_Left);
    QCOMPARE(form->image()->OriginX, x + 2 * form->image()->Unit);
  }
};

QTEST_MAIN(FormTest)
#include "form_test.moc"
