// The player's aids in the window: typing on the board whatever has the
// focus, the framed cursor cell, Ctrl+Z, pencil marks and their commands.
#include <cstring>
#include <memory>
#include <tuple>

#include "form_fixture.h"
#include "model/marks.h"

using namespace model;
using namespace files;
using namespace game;
using namespace drawing;
using namespace ui;

namespace {

const QRgb kGrey = qRgb(128, 128, 128);  // pencil marks
const QRgb kGreen = qRgb(0, 128, 0);     // the cursor's frame

// Pixels of colour in the square of side 2 * half around at.
int Count(const QImage& picture, QPoint at, int half, QRgb colour) {
  int n = 0;
  for (int y = at.y() - half; y <= at.y() + half; ++y) {
    for (int x = at.x() - half; x <= at.x() + half; ++x) {
      n += picture.valid(x, y) && picture.pixel(x, y) == colour ? 1 : 0;
    }
  }
  return n;
}

}  // namespace

class AidsTest : public FormTestCase {
  Q_OBJECT

  QImage Picture() { return form->image()->canvas().Image(); }
  // The centre of digit d's place among the marks of (row, col).
  QPoint MarkPoint(int row, int col, int d) {
    const int unit = form->image()->Unit;
    return CellPoint(row, col) +
           QPoint(((d - 1) % 3 - 1) * 2 * unit / 3, ((d - 1) / 3 - 1) * 2 * unit / 3);
  }
  void Play() {
    Choose(form->RadioGroupMenu, 1);
    Press(form->ButtonStart);
  }

 private slots:
  void aTypedGameSavesAsTheSameGameThroughTheChooser() {
    Play();
    // Across (2,2)-(2,3) is 3 = {1 2}, down (2,2)-(3,2) is 4 = {1 3}.
    const struct {
      int row, col, digit;
    } game[] = {{2, 2, 1}, {2, 3, 2}, {3, 2, 1}, {3, 2, 3}, {2, 2, 0}, {3, 3, 5}, {2, 3, 0}};
    for (const auto& m : game) {
      Click(m.row, m.col);
      Choose(form->RadioGroupKazu, m.digit);
    }
    QCOMPARE(int(board().MoveCount), 6);  // the 1 under the 1 was refused
    prompter->files = {QStringLiteral("chooser.txt")};
    Press(form->ButtonSaveAll);

    Press(form->ButtonPause);
    prompter->answers = {true};
    Press(form->ButtonStart);
    Press(form->ButtonKouhoClear);  // the focus on a button: the keys still reach the board
    Hover(2, 2);
    Key(Qt::Key_1);
    Leave();  // from here on the cursor cell takes the digits
    Key(Qt::Key_Right, Qt::ControlModifier);
    Key(Qt::Key_2);
    Hover(3, 2);
    const auto before = std::make_unique<Board>(board());
    Key(Qt::Key_1);  // refused: nothing changes
    QCOMPARE(int(board().MoveCount), 2);
    QCOMPARE(int(board().Cells[3][2].Digit), 0);
    QVERIFY(std::memcmp(before.get(), &board(), sizeof(Board)) == 0);
    Key(Qt::Key_3);
    Hover(2, 2);
    Key(Qt::Key_Delete);
    Leave();
    Key(Qt::Key_Right, Qt::ControlModifier);
    Key(Qt::Key_Down, Qt::ControlModifier);
    Key(Qt::Key_5);
    Key(Qt::Key_Up, Qt::ControlModifier);
    Key(Qt::Key_Space);
    prompter->files = {QStringLiteral("typed.txt")};
    Press(form->ButtonSaveAll);
    QCOMPARE(Slurp(dir.filePath("typed.txt")), Slurp(dir.filePath("chooser.txt")));
  }

  // The chooser opens over the cells beside the clicked one; once it is
  // closed, the pointer rests on one of them without a move of its own.
  void aDigitTypedOnceTheChooserClosesGoesToTheCellUnderThePointer() {
    Play();
    for (const bool byKey : {false, true}) {
      Click(2, 2);
      QVERIFY(form->RadioGroupKazu->isVisible());
      // Over the chooser, as a player reaching its digits goes.
      QTest::mouseMove(form->image(), CellPoint(2, 3));
      QVERIFY(QApplication::widgetAt(QCursor::pos()) != form->image());
      if (byKey) {
        Key(Qt::Key_1);  // the chooser's cell takes it, and the chooser closes
      } else {
        Choose(form->RadioGroupKazu, 1);
      }
      QVERIFY(form->RadioGroupKazu->isHidden());
      QCOMPARE(int(board().Cells[2][2].Digit), 1);
      Key(Qt::Key_2);
      QCOMPARE(int(board().Cells[2][3].Digit), 2);
      QCOMPARE(int(board().Cells[2][2].Digit), 1);
      Key(Qt::Key_Z, Qt::ControlModifier);
      Key(Qt::Key_Z, Qt::ControlModifier);
      QCOMPARE(int(board().MoveCount), 0);
    }
  }

  void keysActOnlyInPlayAndCtrlZUndoesWhenItCan() {
    Hover(2, 2);
    Key(Qt::Key_1);  // not started: nothing
    QCOMPARE(int(board().Cells[2][2].Digit), 0);
    Play();
    Key(Qt::Key_1);
    // Plain and Shift+arrows scroll the view as ever, the cursor stays put.
    const int32_t x = form->image()->OriginX;
    Key(Qt::Key_Left);
    Key(Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(form->image()->OriginX, x + 12 * form->image()->Unit);
    QCOMPARE(form->session().cursor().Col, 2);

    Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(int(board().Cells[2][2].Digit), 0);
    QCOMPARE(int(board().MoveCount), 0);
    QVERIFY(!form->ButtonUndo->isEnabled());
    Key(Qt::Key_Z, Qt::ControlModifier);  // nothing to take back: nothing happens
    QCOMPARE(int(board().MoveCount), 0);
  }

  void theCursorIsFramedOnceTypedAndKeptInView() {
    Play();
    Click(2, 2);
    QCOMPARE(Count(Picture(), CellPoint(2, 2), form->image()->Unit, kGreen), 0);  // not yet
    Key(Qt::Key_Escape);
    Key(Qt::Key_Right, Qt::ControlModifier);
    QVERIFY(Count(Picture(), CellPoint(2, 3), form->image()->Unit, kGreen) > 0);
    QCOMPARE(Count(Picture(), CellPoint(2, 2), form->image()->Unit, kGreen), 0);

    form->TrackBarUnit->setValue(kMaxUnit);
    const QRect view = form->image()->rect();
    for (int i = 0; i < 40; ++i) {
      Key(Qt::Key_Right, Qt::ControlModifier);
      const Session::Cursor& c = form->session().cursor();
      QVERIFY2(view.contains(CellPoint(c.Row, c.Col)), qPrintable(QString::number(i)));
    }
    QCOMPARE(form->session().cursor().Col, int(board().Cols));
  }

  // Saved marks are drawn with the board, by "開く" and by the file named at start-up.
  void savedMarksShowAsThePositionOpens() {
    files::Lines position = kTiny;
    for (const char* line : {"   1 0", "   2   2   2", "marks 2", "   2   3 13", "   3   4 9"}) {
      position.push_back(line);
    }
    const QString path = dir.filePath(QStringLiteral("marked.txt"));
    Write(path, QByteArray::fromStdString(CrLf(position)));
    for (const bool atStart : {false, true}) {
      if (atStart) {
        Stop();
        QVERIFY(Start(path));
      } else {
        Choose(form->RadioGroupMenu, 1);
        prompter->files = {path};
        Press(form->ButtonOpenAll);
      }
      QCOMPARE(form->session().marks().Digits[2][3], uint16_t(1 << 1 | 1 << 3));
      const int third = form->image()->Unit / 3;
      for (const auto& [row, col, d] : {std::tuple{2, 3, 1}, {2, 3, 3}, {3, 4, 9}}) {
        QVERIFY2(
            Count(Picture(), MarkPoint(row, col, d), third, kGrey) > 0,
            qPrintable(
                QStringLiteral("%1,%2: %3 at start %4").arg(row).arg(col).arg(d).arg(atStart)));
      }
      QCOMPARE(Count(Picture(), MarkPoint(2, 3, 5), third, kGrey), 0);
    }
  }

  void marksShowInTheirPlacesUnderTheDigitsAndGoWithTheCommands() {
    Play();
    // A zoom where marks are drawn, with the top left corner in view.
    form->TrackBarUnit->setValue(20);
    Key(Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(form->session().cursor().Row, 2);
    const int unit = form->image()->Unit;
    Hover(3, 3);
    Key(Qt::Key_1, Qt::ShiftModifier);
    Key(Qt::Key_9, Qt::ShiftModifier);
    QCOMPARE(form->session().marks().Digits[3][3], uint16_t(1 << 1 | 1 << 9));
    QCOMPARE(int(board().MoveCount), 0);
    const int third = unit / 3;
    QVERIFY(Count(Picture(), MarkPoint(3, 3, 1), third, kGrey) > 0);
    QVERIFY(Count(Picture(), MarkPoint(3, 3, 9), third, kGrey) > 0);
    QCOMPARE(Count(Picture(), MarkPoint(3, 3, 5), third, kGrey), 0);
    Key(Qt::Key_4);  // hides them
    QCOMPARE(Count(Picture(), CellPoint(3, 3), unit - 1, kGrey), 0);
    Key(Qt::Key_Backspace);  // and shows them again
    QVERIFY(Count(Picture(), MarkPoint(3, 3, 9), third, kGrey) > 0);

    // "候補": (2,2) can only take 1 (across 3 = {1 2}, down 4 = {1 3}).
    Press(form->ButtonKouho);
    QCOMPARE(form->session().marks().Digits[2][2], uint16_t(1 << 1));
    QVERIFY(Count(Picture(), MarkPoint(2, 2, 1), third, kGrey) > 0);
    QCOMPARE(Count(Picture(), MarkPoint(2, 2, 2), third, kGrey), 0);
    Press(form->ButtonKouhoClear);
    QVERIFY(!model::AnyMarks(form->session().marks()));
    QCOMPARE(Count(Picture(), CellPoint(2, 2), unit - 1, kGrey), 0);
    QCOMPARE(Count(Picture(), CellPoint(3, 3), unit - 1, kGrey), 0);

    // Too small to read at the smallest zoom: left out.
    Press(form->ButtonKouho);
    form->TrackBarUnit->setValue(kMinUnit);
    QCOMPARE(Count(Picture(), CellPoint(2, 2), kMinUnit, kGrey), 0);
  }
};

QTEST_MAIN(AidsTest)
#include "aids_test.moc"
