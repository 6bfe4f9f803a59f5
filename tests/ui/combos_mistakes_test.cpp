// The player's aids in the window: the combinations panel following the
// pointer, placed digits and clue edits; the mistakes drawn on request.
#include <QTextBlock>
#include <set>

#include "drawing/colors.h"
#include "files/puzzle_reader.h"
#include "form_fixture.h"

using namespace model;
using namespace files;
using namespace drawing;
using namespace ui;

namespace {

// The panel's text, each struck set written after a minus.
QString Shown(const QTextEdit* memo) {
  QStringList lines;
  for (QTextBlock block = memo->document()->firstBlock(); block.isValid(); block = block.next()) {
    QString line;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      if (f.charFormat().fontStrikeOut()) line += QLatin1Char('-');
      line += f.text();
    }
    lines += line.split(QChar::LineSeparator);
  }
  return lines.join(QLatin1Char('|'));
}

}  // namespace

class CombosMistakesTest : public FormTestCase {
  Q_OBJECT

  void Hover(int row, int col) {
    const QPoint at = CellPoint(row, col);
    form->ImageMouseMove(Qt::NoModifier, at.x(), at.y());
  }
  void Play(const Lines& lines) {
    form->session().LoadPuzzleFromLines(lines, false);
    Choose(form->RadioGroupMenu, 1);
    Press(form->ButtonStart);
  }
  // The colours of the picture in the world square centred on (x, y) with
  // half side r.
  std::set<TColor> ColoursAround(double x, double y, double r) {
    int32_t left, top, right, bottom;
    form->image()->WorldToScreen(left, top, x - r, y - r);
    form->image()->WorldToScreen(right, bottom, x + r, y + r);
    std::set<TColor> found;
    for (int32_t py = top; py <= bottom; ++py) {
      for (int32_t px = left; px <= right; ++px) {
        found.insert(form->image()->canvas().Pixel(px, py));
      }
    }
    return found;
  }
  bool WarnsAt(double x, double y, double r) { return ColoursAround(x, y, r).count(clWarning); }
  // The across clue disc of black cell (row, col), and the digit of a white cell.
  bool AcrossDiscWarns(int row, int col) {
    const WorldPoint c = CellCentre(board(), row, col);
    return WarnsAt(c.X + 0.45, c.Y - 0.45, 0.4);
  }
  bool DownDiscWarns(int row, int col) {
    const WorldPoint c = CellCentre(board(), row, col);
    return WarnsAt(c.X - 0.45, c.Y + 0.45, 0.4);
  }
  bool DigitWarns(int row, int col) {
    const WorldPoint c = CellCentre(board(), row, col);
    return WarnsAt(c.X, c.Y, 0.8);
  }
  bool AnyWarning() {
    const QImage& picture = form->image()->canvas().Image();
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        if (FromPixel(picture.pixel(x, y)) == clWarning) return true;
      }
    }
    return false;
  }

 private slots:
  void combinationsFollowThePointerDigitsAndClues() {
    form->session().LoadPuzzleFromLines(kSmall, false);
    // In editing, the panel weighs a sum as soon as it is set.
    Choose(form->RadioGroupMenu, 0);
    Hover(3, 2);
    QCOMPARE(
        Shown(form->MemoKumiawase),
        QStringLiteral("縦 10 (3マス)|127 136 145 235|共通 なし|横 6 (2マス)|15 24|共通 なし"));
    form->session().EditAcrossSum(3, 1, 17);
    QCOMPARE(Shown(form->MemoKumiawase),
             QStringLiteral("縦 10 (3マス)|127 136 145 235|共通 なし|横 17 (2マス)|89|共通 89"));

    Play(kSmall);
    Hover(2, 3);
    QCOMPARE(Shown(form->MemoKumiawase), QStringLiteral("縦 7 (2マス)|16 25 34|共通 なし|"
                                                        "横 10 (3マス)|127 136 145 235|共通 なし"));
    form->session().Place(2, 2, 1);  // the pointer is elsewhere: the panel keeps its cell
    form->session().Place(3, 3, 4);
    QCOMPARE(Shown(form->MemoKumiawase), QStringLiteral("縦 7 (2マス)|-16 -25 34|共通 34|"
                                                        "横 10 (3マス)|127 136 145 -235|共通 1"));
    Hover(4, 2);  // no across clue; the down run's last cell
    QCOMPARE(Shown(form->MemoKumiawase),
             QStringLiteral("縦 10 (3マス)|127 136 145 -235|共通 1|横 なし"));
    Hover(1, 2);  // a clue cell
    QVERIFY(form->MemoKumiawase->toPlainText().isEmpty());

    // Off the white cells the panel keeps to the keyboard's cursor cell.
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : form.get(), Qt::Key_Right, Qt::ControlModifier);
    QVERIFY(form->session().cursor().Shown);
    const QString atCursor = Shown(form->MemoKumiawase);
    QVERIFY(atCursor.startsWith(QStringLiteral("縦")));
    Hover(1, 2);
    QCOMPARE(Shown(form->MemoKumiawase), atCursor);
    Hover(form->session().cursor().Row, form->session().cursor().Col);
    QCOMPARE(Shown(form->MemoKumiawase), atCursor);
  }

  void mistakesShowOnlyWhileTheControlIsOn() {
    QVERIFY(!form->CheckBoxAyamari->isChecked());
    Play(kUnique);
    QVERIFY(form->CheckBoxAyamari->isVisible());
    form->session().Place(2, 2, 2);  // not the solution's 3; its runs still open
    form->session().Place(2, 3, 1);  // right
    form->session().Place(3, 3, 5);  // wrong, and past both its clues
    QVERIFY(!AnyWarning());
    form->CheckBoxAyamariClick();  // drawn whole, as the switch draws it
    const QImage off = form->image()->canvas().Image().copy();

    form->CheckBoxAyamari->click();
    QTRY_VERIFY(form->solutionSearch().Settled());
    QVERIFY(form->solutionSearch().Unique());
    QTRY_VERIFY(DigitWarns(2, 2));
    QVERIFY(DigitWarns(3, 3));
    QVERIFY(!DigitWarns(2, 3));
    QVERIFY(AcrossDiscWarns(3, 1));  // 5 over a clue of 3
    QVERIFY(DownDiscWarns(1, 3));    // 1 + 5 over 3
    QVERIFY(AcrossDiscWarns(2, 1));  // full at 2 + 1 against 4
    QVERIFY(!DownDiscWarns(1, 2));   // 2 against 4, with a cell to go

    // Each placement redraws what it changes: the run of row 2 set right.
    form->session().Place(2, 2, 3);
    QVERIFY(!DigitWarns(2, 2));
    QVERIFY(!AcrossDiscWarns(2, 1));

    form->session().Place(2, 2, 2);
    form->CheckBoxAyamari->click();
    QVERIFY(!AnyWarning());
    QVERIFY(form->image()->canvas().Image() == off);
  }

  void withSeveralSolutionsOnlyBrokenCluesShow() {
    form->CheckBoxAyamari->click();
    Play(kTiny);
    form->session().Place(2, 2, 9);  // in neither solution, and past the clue of 3
    QTRY_VERIFY(form->solutionSearch().Settled());
    QVERIFY(!form->solutionSearch().Unique());
    QVERIFY(DownDiscWarns(1, 2));
    QVERIFY(!DigitWarns(2, 2));
  }
};

QTEST_MAIN(CombosMistakesTest)
#include "combos_mistakes_test.moc"
