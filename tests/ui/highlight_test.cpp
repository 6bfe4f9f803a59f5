// Highlighting in the window: off at start and without a trace when off,
// the lit cell following the pointer and the cursor, its runs and its digit's
// twins, the clues' needs, and the flash of the cell that refuses a digit.
#include <cmath>
#include <set>

#include "drawing/colors.h"
#include "drawing/palette.h"
#include "form_fixture.h"

using namespace model;
using namespace drawing;
using namespace ui;

class HighlightTest : public FormTestCase {
  Q_OBJECT

  // Pixels of exactly colour in the free corner beside a down clue's disc.
  bool DownNeedsHave(int row, int col, TColor colour) {
    return Colours(row, col, 0.45, 0.78, 0.2).count(colour) != 0;
  }
  // The contrast of two colours as the web's accessibility guidelines
  // measure it, 1 to 21.
  static double Contrast(TColor a, TColor b) {
    const auto luminance = [](TColor c) {
      double sum = 0;
      const double weight[] = {0.2126, 0.7152, 0.0722};
      for (int i = 0; i < 3; ++i) {
        const double v = ((c >> (8 * i)) & 0xFF) / 255.0;
        sum += weight[i] * (v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
      }
      return sum;
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
  }
  void Play() {
    form->session().LoadPuzzleFromLines(kSmall, false);
    Choose(form->RadioGroupMenu, 1);
    Press(form->ButtonStart);
  }
  QImage Picture() { return form->image()->canvas().Image().copy(); }
  // The colours of the picture in the world square of half side r centred
  // dx, dy from the centre of cell (row, col). In the picture's own pixels,
  // which a screen of scale 2 doubles against the window's.
  std::set<TColor> Colours(int row, int col, double dx, double dy, double r) {
    const WorldPoint c = CellCentre(board(), row, col);
    int32_t left, top, right, bottom;
    form->image()->WorldToPicture(left, top, c.X + dx - r, c.Y + dy - r);
    form->image()->WorldToPicture(right, bottom, c.X + dx + r, c.Y + dy + r);
    std::set<TColor> found;
    for (int32_t y = top; y <= bottom; ++y) {
      for (int32_t x = left; x <= right; ++x) found.insert(form->image()->canvas().Pixel(x, y));
    }
    return found;
  }
  // The fill of white cell (row, col): a corner inside its outline, clear of
  // its digit and of the cursor's frame.
  TColor Fill(int row, int col) {
    const std::set<TColor> found = Colours(row, col, 0.6, 0.6, 0.05);
    return found.size() == 1 ? *found.begin() : 0x123456;
  }
  // The same in the smooth themes, whose cursor frame lies further in.
  TColor SmoothFill(int row, int col) {
    const std::set<TColor> found = Colours(row, col, 0.5, 0.5, 0.05);
    return found.size() == 1 ? *found.begin() : 0x123456;
  }
  bool DownDiscHas(int row, int col, TColor colour) {
    return Colours(row, col, -0.45, 0.45, 0.3).count(colour) != 0;
  }
  // Anything but black in the free corner beside a clue's disc: its needs.
  bool DownNeedsShow(int row, int col) {
    const std::set<TColor> found = Colours(row, col, 0.35, 0.8, 0.08);
    return found.size() > 1 || !found.count(clBlack);
  }

 private slots:
  void offAtStartAndLeavesNoTraceWhenTurnedOff() {
    QVERIFY(!form->ButtonKyocho->isChecked());
    Play();
    QVERIFY(form->ButtonKyocho->isVisible());
    QVERIFY(!form->ButtonKyocho->toolTip().isEmpty());
    form->session().Place(2, 2, 1);
    Hover(2, 3);
    // Refused, as (2, 2) holds it: the cursor is framed, and nothing else.
    QVERIFY(form->PlayKeyDown(Qt::Key_1, Qt::NoModifier, 0));
    QVERIFY(!form->FlashTimer->isActive());
    form->CheckBoxAyamariClick();  // drawn whole, as the switch draws it
    const QImage off = Picture();
    QCOMPARE(Fill(2, 3), clWhite);
    QVERIFY(!DownNeedsShow(1, 2));

    Key(Qt::Key_H, Qt::ControlModifier);
    QVERIFY(form->ButtonKyocho->isChecked());
    QVERIFY(Picture() != off);
    QCOMPARE(Fill(2, 3), clHighlightCell);
    QVERIFY(DownNeedsShow(1, 2));

    Key(Qt::Key_H, Qt::ControlModifier);
    QVERIFY(!form->ButtonKyocho->isChecked());
    QCOMPARE(Picture(), off);
  }

  void theLitCellFollowsThePointerThenTheCursor() {
    Play();
    form->ButtonKyocho->click();
    form->session().Place(2, 2, 1);
    form->session().Place(3, 3, 1);
    form->session().Place(4, 2, 2);
    // (2, 2): its across run of row 2 and down run of column 2, and the
    // other 1, which shares neither.
    Hover(2, 2);
    struct Expected {
      int row, col;
      TColor fill;
    };
    const Expected lit22[] = {{2, 2, clHighlightCell}, {2, 3, clHighlightRun},
                              {2, 4, clHighlightRun},  {3, 2, clHighlightRun},
                              {4, 2, clHighlightRun},  {3, 3, clSameDigit}};
    for (const Expected& e : lit22) QCOMPARE(Fill(e.row, e.col), e.fill);
    // An empty cell has no twins; (3, 3) is now in its across and down runs.
    Hover(3, 2);
    const Expected lit32[] = {{3, 2, clHighlightCell}, {3, 3, clHighlightRun},
                              {2, 2, clHighlightRun},  {4, 2, clHighlightRun},
                              {2, 3, clWhite},         {2, 4, clWhite}};
    for (const Expected& e : lit32) QCOMPARE(Fill(e.row, e.col), e.fill);
    // A clue under the pointer, and no cursor framed: nothing lit.
    Hover(1, 2);
    for (const Expected& e : lit22) QCOMPARE(Fill(e.row, e.col), clWhite);

    // Off the board, the framed cursor cell is lit and follows the keys.
    Leave();
    Key(Qt::Key_Right, Qt::ControlModifier);
    QVERIFY(form->session().cursor().Shown);
    const int row = form->session().cursor().Row, col = form->session().cursor().Col;
    QCOMPARE(Fill(row, col), clHighlightCell);
    Key(Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(Fill(row, col), clHighlightRun);  // the next cell of the same row
    QCOMPARE(Fill(form->session().cursor().Row, form->session().cursor().Col), clHighlightCell);

    // Editing is not play: the board is drawn without it.
    prompter->answers = {true};  // leave the unsaved moves
    Choose(form->RadioGroupMenu, 0);
    QVERIFY(form->session().game().Mode == game::mdEdit);
    QCOMPARE(Fill(row, col), clWhite);
    QVERIFY(!DownNeedsShow(1, 2));
  }

  void cluesShowWhatTheyNeedAndGreyWhenFullAndRight() {
    Play();
    form->ButtonKyocho->click();
    // Column 2 (10 over 3 cells) met with a cell to go: blue, not grey, and
    // its needs of 0 over 1 shown.
    form->session().Place(2, 2, 4);
    form->session().Place(3, 2, 6);
    QVERIFY(DownDiscHas(1, 2, clBlue));
    QVERIFY(!DownDiscHas(1, 2, clClueDone));
    QVERIFY(DownNeedsShow(1, 2));
    QCOMPARE(NeedsOfRun(board(), board().Cells[2][2].DownRun).Sum, 0);
    QCOMPARE(NeedsOfRun(board(), board().Cells[2][2].DownRun).Cells, 1);
    // Column 4 (3 in one cell): full and wrong stays as it was; full and
    // right greys, with no needs beside it.
    form->session().Place(2, 4, 2);
    QVERIFY(!DownDiscHas(1, 4, clClueDone));
    QVERIFY(DownNeedsShow(1, 4));
    QCOMPARE(NeedsOfRun(board(), board().Cells[2][4].DownRun).Sum, 1);
    form->session().Place(2, 4, 3);
    QVERIFY(DownDiscHas(1, 4, clClueDone));
    QVERIFY(!DownDiscHas(1, 4, clBlue));
    QVERIFY(!DownNeedsShow(1, 4));
    // Undone, the clue needs again.
    form->ButtonUndoClick();
    QVERIFY(!DownDiscHas(1, 4, clClueDone));
    QCOMPARE(NeedsOfRun(board(), board().Cells[2][4].DownRun).Cells, 0);
    QCOMPARE(NeedsOfRun(board(), board().Cells[2][3].AcrossRun).Sum, 10 - 4 - 2);
    QCOMPARE(NeedsOfRun(board(), board().Cells[2][3].AcrossRun).Cells, 1);
  }

  void aRefusedDigitFlashesTheCellThatHoldsIt() {
    Play();
    form->ButtonKyocho->click();
    form->session().Place(2, 2, 1);  // row 2 and column 2 hold a 1
    form->session().Place(3, 3, 5);
    // Typed: (2, 3) refuses 1 for (2, 2) of its row.
    Hover(2, 3);
    QVERIFY(form->PlayKeyDown(Qt::Key_1, Qt::NoModifier, 0));
    QCOMPARE(board().Cells[2][3].Digit, uint8_t{0});
    QCOMPARE(Fill(2, 2), clFlash);
    QVERIFY(form->FlashTimer->isActive());
    QCOMPARE(form->FlashTimer->interval(), 600);
    // The timer's end puts the cell back as it was lit.
    form->FlashTimer->start(0);
    QTRY_COMPARE(Fill(2, 2), clHighlightRun);
    QVERIFY(!form->FlashTimer->isActive());

    // Chosen: (3, 2) refuses 5 for (3, 3) of its row, and 1 for (2, 2) of
    // its column.
    struct Case {
      int digit, heldRow, heldCol;
    } const cases[] = {{5, 3, 3}, {1, 2, 2}};
    for (const Case& c : cases) {
      Click(3, 2);
      QVERIFY(form->RadioGroupKazu->isVisible());
      Choose(form->RadioGroupKazu, c.digit);
      QCOMPARE(board().Cells[3][2].Digit, uint8_t{0});
      QCOMPARE(Fill(c.heldRow, c.heldCol), clFlash);
      form->EndFlash();
      QVERIFY(Fill(c.heldRow, c.heldCol) != clFlash);
    }
    // A digit that is taken flashes nothing.
    Hover(2, 3);
    QVERIFY(form->PlayKeyDown(Qt::Key_2, Qt::NoModifier, 0));
    QCOMPARE(board().Cells[2][3].Digit, uint8_t{2});
    QVERIFY(!form->FlashTimer->isActive());
  }

  void theSmoothThemesLightTheBoardInThePalettesColours_data() {
    QTest::addColumn<int>("theme");
    QTest::newRow("modern") << int(Theme::Modern);
    QTest::newRow("dark") << int(Theme::Dark);
  }
  void theSmoothThemesLightTheBoardInThePalettesColours() {
    QFETCH(int, theme);
    (theme == int(Theme::Modern) ? form->ActionModern : form->ActionDark)->trigger();
    Play();
    form->ButtonKyocho->click();
    form->session().Place(2, 2, 1);
    form->session().Place(3, 3, 1);
    form->session().Place(2, 4, 3);  // column 4 (3 in one cell) full and right
    Hover(2, 2);
    const HighlightColors standard = MakePalette(Theme(theme), AidScheme::Standard).Aids.Highlight;
    const HighlightColors safe = MakePalette(Theme(theme), AidScheme::OkabeIto).Aids.Highlight;
    QVERIFY(standard.Cell != safe.Cell && standard.Run != safe.Run && standard.Twin != safe.Twin);
    for (const AidScheme scheme : {AidScheme::Standard, AidScheme::OkabeIto}) {
      if (scheme == AidScheme::OkabeIto) form->ActionOkabeIto->trigger();
      const Palette p = MakePalette(Theme(theme), scheme);
      const HighlightColors& h = p.Aids.Highlight;
      struct Expected {
        int row, col;
        TColor fill;
      } const lit[] = {{2, 2, h.Cell}, {2, 3, h.Run}, {3, 2, h.Run}, {3, 3, h.Twin}};
      for (const Expected& e : lit) QCOMPARE(SmoothFill(e.row, e.col), e.fill);
      for (const TColor fill : {h.Cell, h.Run, h.Twin, h.Flash}) {
        QVERIFY2(Contrast(fill, p.Digit) >= 4.5, qPrintable(QString::number(fill, 16)));
      }
      QVERIFY(DownNeedsHave(1, 2, h.Need));  // column 2 needs 9 over 2
      QVERIFY(DownDiscHas(1, 4, h.Done));
      QVERIFY(!DownNeedsHave(1, 4, h.Need));
      QVERIFY(!DownDiscHas(1, 2, h.Done));

      // Refused: (2, 3) cannot take the 1 that (2, 2) holds.
      Hover(2, 3);
      QVERIFY(form->PlayKeyDown(Qt::Key_1, Qt::NoModifier, 0));
      QCOMPARE(SmoothFill(2, 2), h.Flash);
      form->EndFlash();
      QCOMPARE(SmoothFill(2, 2), h.Run);
      Hover(2, 2);
    }
    // Cells drawn again one by one as the lit cell moves and a digit goes
    // in leave the picture as a drawing of the whole board does.
    Hover(3, 2);
    form->session().Place(4, 2, 2);
    const QImage moved = form->image()->canvas().Image().copy();
    form->CheckBoxAyamariClick();
    QCOMPARE(form->image()->canvas().Image().copy(), moved);
  }
};

QTEST_MAIN(HighlightTest)
#include "highlight_test.moc"
