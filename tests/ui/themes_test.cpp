// "表示" through the window: the classic picture until another theme is
// chosen and again after it, the smooth themes anti-aliased in their own
// colours, the aids in the colour-blind-safe set, the choice kept in the
// settings; and the finish beside the congratulation.
#include <QActionGroup>
#include <set>
#include <tuple>

#include "drawing/palette.h"
#include "form_fixture.h"

using namespace model;
using namespace files;
using namespace drawing;
using namespace ui;

class ThemesTest : public FormTestCase {
  Q_OBJECT

  QImage Picture() { return form->image()->canvas().Image().copy(); }
  std::set<TColor> Colours(const QImage& picture) {
    std::set<TColor> found;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) found.insert(FromPixel(picture.pixel(x, y)));
    }
    return found;
  }
  TColor At(int row, int col, double dx = 0, double dy = 0) {
    const WorldPoint c = CellCentre(board(), row, col);
    int32_t x, y;
    form->image()->WorldToPicture(x, y, c.X + dx, c.Y + dy);
    return form->image()->canvas().Pixel(x, y);
  }
  bool CellHas(int row, int col, TColor colour) {
    const WorldPoint c = CellCentre(board(), row, col);
    int32_t left, top, right, bottom;
    form->image()->WorldToPicture(left, top, c.X - 1, c.Y - 1);
    form->image()->WorldToPicture(right, bottom, c.X + 1, c.Y + 1);
    for (int32_t y = std::min(top, bottom); y <= std::max(top, bottom); ++y)
      for (int32_t x = std::min(left, right); x <= std::max(left, right); ++x)
        if (form->image()->canvas().Pixel(x, y) == colour) return true;
    return false;
  }
  void Play(const Lines& lines) {
    form->session().LoadPuzzleFromLines(lines, false);
    Choose(form->RadioGroupMenu, 1);
    Press(form->ButtonStart);
  }
  // A menu entry chosen as a click on it does.
  void Pick(QAction* action) { action->trigger(); }
  void ChooseTheme(int theme) {
    Pick(theme == int(Theme::Modern) ? form->ActionModern
         : theme == int(Theme::Dark) ? form->ActionDark
                                     : form->ActionClassic);
  }
  void PlayCell(int row, int col, int digit) {
    Click(row, col);
    Choose(form->RadioGroupKazu, digit);
  }
  void OpenNamed() {
    Write(dir.filePath("TesunaG001.txt"), QByteArray::fromStdString(CrLf(kUnique)));
    Choose(form->RadioGroupMenu, 1);
    prompter->files = {dir.filePath("TesunaG001.txt")};
    Press(form->ButtonOpenAll);
    Press(form->ButtonStart);
  }

 private slots:
  void theMenuOffersTheThemesWithTheClassicChecked() {
    QVERIFY(form->ButtonMenu->isVisible() && form->ButtonMenu->isEnabled());
    QVERIFY(form->ButtonMenu->toolTip().contains(QStringLiteral("F8")));
    QVERIFY(form->MenuMain->actions().contains(form->MenuHyouji->menuAction()));
    QCOMPARE(form->MenuHyouji->title(), QStringLiteral("表示"));
    QCOMPARE(int(form->theme()), int(Theme::Classic));
    QVERIFY(form->ActionClassic->isChecked());
    QVERIFY(!form->ActionModern->isChecked() && !form->ActionDark->isChecked());
    QVERIFY(!form->ActionOkabeIto->isChecked());
    // Nothing chosen, nothing written.
    QVERIFY(QSettings().allKeys().isEmpty());
  }

  void aSmoothThemeRepaintsInItsColoursAndClassicComesBackByteForByte_data() {
    QTest::addColumn<int>("theme");
    QTest::newRow("modern") << int(Theme::Modern);
    QTest::newRow("dark") << int(Theme::Dark);
  }
  void aSmoothThemeRepaintsInItsColoursAndClassicComesBackByteForByte() {
    QFETCH(int, theme);
    Play(kUnique);
    PlayCell(2, 2, 3);
    // Drawn whole: a clue cell drawn again alone shows the white outline
    // its neighbours otherwise draw over.
    form->CheckBoxAyamariClick();
    const QImage classic = Picture();
    // The classic picture is drawn in a handful of exact colours: no edge
    // blends.
    QVERIFY(Colours(classic).size() < 20);
    Pick(theme == int(Theme::Modern) ? form->ActionModern : form->ActionDark);
    const Palette p = MakePalette(Theme(theme), AidScheme::Standard);
    QCOMPARE(int(form->theme()), theme);
    QVERIFY(Picture() != classic);
    QCOMPARE(At(0, 0), p.Base);
    QCOMPARE(At(3, 3), p.Cell);  // empty: the cell's colour in its middle
    QCOMPARE(At(1, 1, 0.6, -0.2), p.ClueCell);
    QVERIFY(CellHas(2, 2, p.Digit));
    QVERIFY(CellHas(1, 2, p.Sum));  // the down sum is drawn, in its colour
    // Anti-aliased: the digits' and discs' edges blend into colours of
    // their own, hundreds of them.
    QVERIFY(Colours(Picture()).size() > 50);

    Pick(form->ActionClassic);
    QCOMPARE(Picture(), classic);
  }

  void aSmoothCellRedrawnAloneMatchesTheWholeDrawing_data() {
    QTest::addColumn<int>("theme");
    QTest::newRow("modern") << int(Theme::Modern);
    QTest::newRow("dark") << int(Theme::Dark);
  }
  void aSmoothCellRedrawnAloneMatchesTheWholeDrawing() {
    QFETCH(int, theme);
    ChooseTheme(theme);
    Play(kUnique);
    const QImage empty = Picture();
    form->session().Place(2, 2, 3);  // only its cell, and its clues, are drawn again
    QVERIFY(Picture() != empty);
    const QImage placed = Picture();
    form->CheckBoxAyamariClick();  // the whole board, as a switch draws it
    QCOMPARE(Picture(), placed);
    form->session().Place(2, 2, 0);
    QCOMPARE(Picture(), empty);  // no trace of the digit
  }

  void mistakesTakeTheColourBlindSafeColourWhenChosen_data() {
    QTest::addColumn<int>("theme");
    QTest::newRow("classic") << int(Theme::Classic);
    QTest::newRow("modern") << int(Theme::Modern);
    QTest::newRow("dark") << int(Theme::Dark);
  }
  void mistakesTakeTheColourBlindSafeColourWhenChosen() {
    QFETCH(int, theme);
    ChooseTheme(theme);
    Play(kUnique);
    PlayCell(2, 2, 1);  // the solution has 3
    form->CheckBoxAyamari->click();
    QTRY_VERIFY(form->solutionSearch().Settled());
    const TColor standard = MakePalette(Theme(theme), AidScheme::Standard).Aids.Warning;
    const TColor safe = MakePalette(Theme(theme), AidScheme::OkabeIto).Aids.Warning;
    QVERIFY(standard != safe);
    QTRY_VERIFY(CellHas(2, 2, standard));
    QVERIFY(!CellHas(2, 2, safe));
    Pick(form->ActionOkabeIto);
    QCOMPARE(int(form->aidScheme()), int(AidScheme::OkabeIto));
    QVERIFY(CellHas(2, 2, safe));
    QVERIFY(!CellHas(2, 2, standard));
    // The theme stays what it was.
    QCOMPARE(int(form->theme()), theme);
  }

  void theFindingsLegendFollowsTheAidColours() {
    form->session().LoadPuzzleFromLines(kUnique, false);
    Choose(form->RadioGroupMenu, 0);
    // Blacking out (2, 2) leaves the across clue of (2, 1) with no white cell.
    Click(2, 2);
    Choose(form->RadioGroupSum, 1);
    Choose(form->RadioGroupSum, 2);
    Press(form->ButtonKensho);
    prompter->told.clear();
    QVERIFY(form->LabelLegend->isVisible());
    auto name = [](AidScheme scheme) {
      const TColor c =
          MakePalette(Theme::Classic, scheme).Aids.Findings[int(FindingMark::EmptyRun)];
      return QColor::fromRgb(ToPixel(c)).name();
    };
    QVERIFY(name(AidScheme::Standard) != name(AidScheme::OkabeIto));
    QVERIFY(form->LabelLegend->text().contains(name(AidScheme::Standard)));
    Pick(form->ActionOkabeIto);
    QVERIFY(form->LabelLegend->text().contains(name(AidScheme::OkabeIto)));
    QVERIFY(!form->LabelLegend->text().contains(name(AidScheme::Standard)));
  }

  void theChoiceIsKeptForTheNextStartAndF8StepsThroughTheThemes() {
    Pick(form->ActionDark);
    Pick(form->ActionOkabeIto);
    Stop();
    QVERIFY(Start());
    QCOMPARE(int(form->theme()), int(Theme::Dark));
    QCOMPARE(int(form->aidScheme()), int(AidScheme::OkabeIto));
    QVERIFY(form->ActionDark->isChecked() && form->ActionOkabeIto->isChecked());
    QCOMPARE(At(0, 0), form->colors().Base);
    const Theme cycle[] = {Theme::Classic, Theme::Modern, Theme::Dark};
    for (const Theme next : cycle) {
      QTest::keyClick(form.get(), Qt::Key_F8);
      QCOMPARE(int(form->theme()), int(next));
      QCOMPARE(int(form->aidScheme()), int(AidScheme::OkabeIto));  // F8 leaves the aids alone
    }
  }

  void anUnknownSettingGivesTheClassicPicture() {
    QSettings().setValue("view/theme", "sepia");
    QSettings().setValue("view/aids", 7);
    Stop();
    QVERIFY(Start());
    QCOMPARE(int(form->theme()), int(Theme::Classic));
    QCOMPARE(int(form->aidScheme()), int(AidScheme::Standard));
  }

  // The finish: the time, the best time, whether it is new, and the aids
  // the game used, shown with the congratulation and gone at the next game.
  void theFinishShowsTimeBestAndTheAidsUsed() {
    OpenNamed();
    QVERIFY(!form->LabelFinish->isVisible());
    now += 75;
    form->TimerTimer();
    form->CheckBoxAyamari->click();
    PlayCell(2, 2, 1);  // wrong, and shown so
    QTRY_VERIFY(form->solutionSearch().Settled());
    QTRY_VERIFY(CellHas(2, 2, form->colors().Aids.Warning));
    PlayCell(2, 2, 3);
    PlayCell(2, 2, 1);  // the same mistake again counts once
    PlayCell(2, 2, 3);
    Press(form->ButtonHint);  // the technique, found on a worker
    QTRY_VERIFY(form->LabelReason->isVisible());
    Press(form->ButtonHint);  // its cells: the same hint
    Press(form->ButtonHint);  // carried out
    form->CheckBoxAyamari->click();
    for (const auto& [r, c, d] : {std::tuple{2, 3, 1}, {3, 2, 1}, {3, 3, 2}}) {
      if (board().Cells[r][c].Digit == 0) PlayCell(r, c, d);
    }
    QCOMPARE(prompter->told, QStringList{QStringLiteral("　　お　め　で　と　う　　")});
    QVERIFY(form->LabelFinish->isVisible());
    const QString first = form->LabelFinish->text();
    QVERIFY2(first.contains(QStringLiteral("時間　1分15秒")), qPrintable(first));
    QVERIFY2(first.contains(QStringLiteral("最高　1分15秒")), qPrintable(first));
    QVERIFY2(first.contains(QStringLiteral("新記録")), qPrintable(first));
    QVERIFY2(first.contains(QStringLiteral("ヒント1回　誤り1個")), qPrintable(first));

    // Again, slower and without aids: the old best stands.
    prompter->answers = {true};
    Press(form->ButtonStart);
    QVERIFY(!form->LabelFinish->isVisible());
    QVERIFY(form->ScrollReason->isVisible());  // the reason's place is back for hints
    now += 200;
    form->TimerTimer();
    for (const auto& [r, c, d] : {std::tuple{2, 2, 3}, {2, 3, 1}, {3, 2, 1}, {3, 3, 2}}) {
      PlayCell(r, c, d);
    }
    const QString second = form->LabelFinish->text();
    QVERIFY(form->LabelFinish->isVisible());
    QVERIFY2(second.contains(QStringLiteral("時間　3分20秒")), qPrintable(second));
    QVERIFY2(second.contains(QStringLiteral("最高　1分15秒")), qPrintable(second));
    QVERIFY2(!second.contains(QStringLiteral("新記録")), qPrintable(second));
    QVERIFY2(second.contains(QStringLiteral("ヒント0回　誤り0個")), qPrintable(second));
  }

  void anUnnamedBoardHasNoBestTime() {
    Play(kUnique);
    for (const auto& [r, c, d] : {std::tuple{2, 2, 3}, {2, 3, 1}, {3, 2, 1}, {3, 3, 2}}) {
      PlayCell(r, c, d);
    }
    const QString text = form->LabelFinish->text();
    QVERIFY2(text.contains(QStringLiteral("記録なし")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("新記録")));
    // A new problem takes the finish away.
    form->session().LoadPuzzleFromLines(kUnique, false);
    QVERIFY(!form->LabelFinish->isVisible());
  }
};

QTEST_MAIN(ThemesTest)
#include "themes_test.moc"
