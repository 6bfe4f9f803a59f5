// The composer's tools in the window: symmetry while editing, the marks
// "検証" leaves on the board, and problems through the clipboard as
// puzz.link addresses.
#include <QClipboard>
#include <tuple>

#include "compose/repairs.h"
#include "form_fixture.h"
#include "solver/solver.h"
#include "ui/texts.h"

using namespace model;
using namespace files;
using namespace drawing;
using namespace ui;

namespace {

// An empty 10 x 10 problem: the clue row and column black, the rest white.
Lines EmptyTen() {
  Lines lines = {"  10  10", std::string(20, '0')};
  for (int r = 2; r <= 10; ++r) lines.push_back("00" + std::string(18, '.'));
  return lines;
}

const char kPublished[] = "https://puzz.link/p?kakuro/6/5/Dclh4t9fl3-p-gl-alJeC3BgG";

}  // namespace

class ComposerTest : public FormTestCase {
  Q_OBJECT

  TCell Cell(int row, int col) { return board().Cells[row][col]; }
  // The pixels of cell (row, col) as the screen shows it, marks included.
  int PixelsOf(int row, int col, QRgb colour) {
    const QImage shown = form->image()->grab().toImage();
    const int half = form->image()->Unit;
    int count = 0;
    const QPoint c = CellPoint(row, col);
    for (int y = c.y() - half; y <= c.y() + half; ++y) {
      for (int x = c.x() - half; x <= c.x() + half; ++x) count += shown.pixel(x, y) == colour;
    }
    return count;
  }
  void Paste(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(form.get(), Qt::Key_V, Qt::ControlModifier);
  }

 private slots:
  // After a solve, an edit leaves blue only the clues the digits shown still meet.
  void editedCluesAreBlueOnlyWhereTheDigitsShownMeetThem() {
    form->session().LoadPuzzleFromLines(kTiny, true);
    Choose(form->RadioGroupMenu, 1);
    Press(form->ButtonStart);
    for (const TinyMove& m : kTinySolution) form->session().Place(m.row, m.col, m.digit);
    QCOMPARE(prompter->told.size(), 1);
    const QRgb blue = qRgb(0, 0, 255), red = qRgb(255, 0, 0);
    QVERIFY(PixelsOf(2, 1, blue) > 0 && PixelsOf(1, 4, blue) > 0);

    prompter->answers = {true};  // the played board is unsaved
    Choose(form->RadioGroupMenu, 0);
    Click(2, 4);
    Choose(form->RadioGroupSum, 1);  // the blank items: black without sums
    Choose(form->RadioGroupSum, 1);
    QCOMPARE(int(Cell(2, 4).Kind), int(ckBlack));
    // Across 6 now over 2 1, down 5 over no cell: unmet. Down 3 over 2 1 is met still.
    for (const auto& [row, col, met] : {std::tuple{2, 1, false}, {1, 4, false}, {1, 2, true}}) {
      const QString at = QStringLiteral("%1,%2").arg(row).arg(col);
      QVERIFY2((PixelsOf(row, col, blue) > 0) == met, qPrintable(at));
      QVERIFY2((PixelsOf(row, col, red) > 0) != met, qPrintable(at));
    }
  }

  void symmetryBlacksAndWhitensThePartnerOfTheClickedCellOnly() {
    form->session().LoadPuzzleFromLines(EmptyTen(), false);
    Choose(form->RadioGroupMenu, 0);
    QVERIFY(!form->CheckBoxTaisho->isChecked());  // off at start-up
    form->CheckBoxTaisho->click();

    Click(3, 4);
    Choose(form->RadioGroupSum, 12);
    Choose(form->RadioGroupSum, 7);
    QCOMPARE(int(Cell(3, 4).Kind), int(ckBlack));
    QCOMPARE(int(Cell(9, 8).Kind), int(ckBlack));
    QCOMPARE(int(Cell(9, 8).DownSum + Cell(9, 8).AcrossSum), 0);  // sums for the clicked cell only

    // A clue-row cell has no partner: (10, 6) stays white.
    Click(1, 6);
    Choose(form->RadioGroupSum, 15);
    Choose(form->RadioGroupSum, 2);
    QCOMPARE(int(Cell(1, 6).DownSum), 15);
    QCOMPARE(int(Cell(10, 6).Kind), int(ckWhite));

    // Escape takes back the partner with the cell; "□" whitens both.
    Click(4, 5);
    Choose(form->RadioGroupSum, 1);
    QCOMPARE(int(Cell(8, 7).Kind), int(ckBlack));
    QTest::keyClick(form.get(), Qt::Key_Escape);
    QCOMPARE(int(Cell(4, 5).Kind), int(ckWhite));
    QCOMPARE(int(Cell(8, 7).Kind), int(ckWhite));
    Click(9, 8);
    Choose(form->RadioGroupSum, 0);
    QCOMPARE(int(Cell(9, 8).Kind), int(ckWhite));
    QCOMPARE(int(Cell(3, 4).Kind), int(ckWhite));
  }

  void findingsAreMarkedOverTheBoardUntilTheNextEdit() {
    Choose(form->RadioGroupMenu, 0);
    // Blacking out (2, 2) leaves the across clue of (2, 1) with no white cell.
    Click(2, 2);
    Choose(form->RadioGroupSum, 1);
    Choose(form->RadioGroupSum, 2);
    const QImage picture = form->image()->canvas().Image();
    const QRgb empty =
        QColor::fromRgb(ToPixel(ui::FindingMarkColor(ui::FindingMark::EmptyRun))).rgb();
    QCOMPARE(PixelsOf(2, 1, empty), 0);

    Press(form->ButtonKensho);
    const QString told = prompter->told.value(0);
    QVERIFY2(told.startsWith(QStringLiteral("解がありません\n白マスのない和 ")), qPrintable(told));
    QVERIFY2(told.contains(QStringLiteral("(2, 1)")), qPrintable(told));
    QVERIFY(PixelsOf(2, 1, empty) > 0);
    QCOMPARE(PixelsOf(2, 3, empty), 0);  // only the cells named
    QVERIFY(form->LabelLegend->isVisible());
    QVERIFY(form->LabelLegend->text().contains(QStringLiteral("白マスのない和")));
    QCOMPARE(form->image()->canvas().Image(), picture);  // over the picture, not in it

    Click(2, 2);
    Choose(form->RadioGroupSum, 0);  // white again: an edit
    QCOMPARE(PixelsOf(2, 1, empty), 0);
    QVERIFY(form->findingMarks().empty());
    QVERIFY(form->LabelLegend->isHidden());

    // A unique puzzle has only its answer and grade; a mode switch clears marks too.
    Press(form->ButtonKensho);
    QVERIFY2(prompter->told.value(1).startsWith(QStringLiteral("解は一つです\n難易度: ")),
             qPrintable(prompter->told.value(1)));
    Click(2, 2);
    Choose(form->RadioGroupSum, 1);
    Choose(form->RadioGroupSum, 2);
    Press(form->ButtonKensho);
    QVERIFY(!form->findingMarks().empty());
    prompter->answers = {true};
    Choose(form->RadioGroupMenu, 1);
    QVERIFY(form->findingMarks().empty());
  }

  void cluesThatAreMissingAreToldBrieflyAndMarkedByArea() {
    Choose(form->RadioGroupMenu, 0);
    form->session().LoadPuzzleFromLines(EmptyTen(), false);
    Press(form->ButtonKensho);
    QCOMPARE(prompter->told.value(0),
             QStringLiteral("和がひとつもありません（黒マスを左クリックして和を入れてください）\n"
                            "和のない区画 1 か所: (2, 2)"));
    // The 81 white cells as one area, and nothing cell by cell.
    QCOMPARE(int(form->findingMarks().size()), 81);
    for (const MarkedCell& m : form->findingMarks()) {
      QCOMPARE(int(m.Kind), int(FindingMark::CluelessArea));
      QCOMPARE(m.Area, 0);
    }
    const QRgb frame = QColor::fromRgb(ToPixel(FindingMarkColor(FindingMark::CluelessArea))).rgb();
    // Framed along the outline only: a corner cell has its frame, a cell
    // inside has none (a frame per cell would give every cell one).
    QVERIFY(PixelsOf(2, 2, frame) > 0);
    QCOMPARE(PixelsOf(6, 6, frame), 0);
    QVERIFY(form->LabelLegend->text().contains(QStringLiteral("和のない区画")));

    // With a sum over column 2, the rest of the board is the area, named by
    // its first cell; the cells where solutions differ are not marked.
    Click(1, 2);
    Choose(form->RadioGroupSum, 3);  // down 3 over column 2's nine cells
    Choose(form->RadioGroupSum, 2);  // a blank item: no across sum
    Press(form->ButtonKensho);
    const QString told = prompter->told.value(1);
    QVERIFY2(told.startsWith(QStringLiteral("和の届かない白マスの区画があります")),
             qPrintable(told));
    QVERIFY2(told.contains(QStringLiteral("和のない区画 1 か所: (2, 3)")), qPrintable(told));
    QVERIFY2(!told.contains(QStringLiteral("解で違うマス")), qPrintable(told));
  }

  // "検証" of a board with two solutions: the repairs come from a worker,
  // each goes onto the board in place of the last, Escape takes it back,
  // Enter keeps it and Ctrl+Z then takes it back too.
  void repairsAreShownOneByOneKeptOrTakenBack() {
    Choose(form->RadioGroupMenu, 0);
    form->session().LoadPuzzleFromLines({"   3   3", "003030", "03....", "03...."}, false);
    auto draft = std::make_unique<Board>(board());
    const auto same = [&](const Board& a, const Board& b) {
      for (int r = 1; r <= a.Rows; ++r) {
        for (int c = 1; c <= a.Cols; ++c) {
          const TCell &x = a.Cells[r][c], &y = b.Cells[r][c];
          if (x.Kind != y.Kind || x.DownSum != y.DownSum || x.AcrossSum != y.AcrossSum)
            return false;
        }
      }
      return true;
    };
    Press(form->ButtonKensho);
    QVERIFY(form->PanelShusei->isVisible());
    QTRY_VERIFY(!form->RepairSearching());
    QVERIFY(form->repairs().size() >= 2);
    QVERIFY(same(board(), *draft));  // nothing on the board until asked
    QCOMPARE(form->repairShown(), -1);

    solver::Solver exact;
    for (int k = 0; k < 2; ++k) {
      QTest::keyClick(form.get(), Qt::Key_PageDown);
      QCOMPARE(form->repairShown(), k);
      auto want = std::make_unique<Board>(*draft);
      compose::ApplyRepair(*want, form->repairs()[k]);
      QVERIFY(same(board(), *want));  // the one before is taken back first
      QCOMPARE(int(exact.Solve(board()).Count), int(solver::SolutionCount::One));
      QVERIFY(!form->findingMarks().empty());
    }
    // A chooser opened over the repair takes Escape for its own pick first.
    Click(3, 3);
    QVERIFY(form->RadioGroupSum->isVisible());
    QTest::keyClick(form.get(), Qt::Key_Escape);
    QVERIFY(form->RadioGroupSum->isHidden());
    QCOMPARE(form->repairShown(), 1);
    QTest::keyClick(form.get(), Qt::Key_Escape);
    QVERIFY(same(board(), *draft));
    QVERIFY(form->PanelShusei->isHidden());
    QVERIFY(form->findingMarks().empty());

    Press(form->ButtonKensho);
    QTRY_VERIFY(!form->RepairSearching());
    QTest::keyClick(form.get(), Qt::Key_PageDown);
    QTest::keyClick(form.get(), Qt::Key_Return);
    QVERIFY(form->PanelShusei->isHidden());
    QVERIFY(!same(board(), *draft));
    QVERIFY(board().Dirty);
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(same(board(), *draft));
  }

  // A board with one solution is not repaired; one with symmetry asked
  // gets only symmetric blackenings (see the compose tests).
  void aUniqueBoardGetsNoRepairs() {
    Choose(form->RadioGroupMenu, 0);
    form->session().LoadPuzzleFromLines(kUnique, false);
    Press(form->ButtonKensho);
    QVERIFY(form->PanelShusei->isHidden());
    QVERIFY(!form->RepairSearching());
  }

  void problemsTravelThroughTheClipboardAsAddresses() {
    Paste(QString::fromLatin1(kPublished));
    QCOMPARE(int(board().Rows), 6);
    QCOMPARE(int(board().Cols), 7);
    QCOMPARE(int(Cell(2, 2).DownSum), 23);
    QCOMPARE(int(Cell(2, 2).AcrossSum), 12);
    QCOMPARE(int(Cell(1, 3).DownSum), 29);
    QVERIFY(board().Dirty);  // a new problem, not saved yet
    QCOMPARE(game().PuzzleName, std::string("Tesuna*"));
    QVERIFY(form->ButtonSave->isEnabled());

    QGuiApplication::clipboard()->clear();
    QTest::keyClick(form.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromLatin1(kPublished));

    // Unsaved changes: asked first, and No keeps the board.
    prompter->answers = {false};
    Paste(QStringLiteral("pzv.jp/p.html?kakuro/2/1/l--3/"));
    QCOMPARE(prompter->asked.value(0), QString::fromUtf8(kAskOpenUnsaved));
    QCOMPARE(int(board().Rows), 6);
    prompter->answers = {true};
    Paste(QStringLiteral("pzv.jp/p.html?kakuro/2/1/l--3/"));
    QCOMPARE(int(board().Rows), 2);
    QCOMPARE(int(board().Cols), 3);
  }

  void editorLinksAndWholeFilesPasteToo() {
    Paste(QStringLiteral("puzz.link/p?kakuro_edit/2/1/l--3/"));
    QCOMPARE(int(board().Rows), 2);
    QCOMPARE(int(board().Cols), 3);
    QCOMPARE(int(board().MoveCount), 0);
    // A whole file with its answers: a position, its digits the moves.
    prompter->answers = {true};  // the pasted board is unsaved
    Paste(
        QStringLiteral("https://puzz.link/p?type=player&pzprv3/kakuro/2/2/"
                       "0%204%203%20/4%20.%20.%20/3%20.%20.%20/3%20.%20/.%202%20/"));
    QCOMPARE(prompter->errors, QStringList());
    QCOMPARE(int(board().Rows), 3);
    QCOMPARE(int(board().MoveCount), 2);
    QCOMPARE(int(Cell(2, 2).Digit), 3);
    QCOMPARE(int(Cell(3, 3).Digit), 2);
    QCOMPARE(int(Cell(2, 1).AcrossSum), 4);
    QVERIFY(board().Dirty);
  }

  void aClipboardTextThatIsNoProblemSaysWhyAndChangesNothing() {
    MakeUnsaved();
    const struct {
      const char* text;
      const char* says;
    } cases[] = {
        {"https://puzz.link/p?sudoku/9/9/abc", "カックロ（kakuro）ではありません"},
        {"https://puzz.link/p?slither_edit/5/5/g", "「slither」で"},
        // The file reads, but its board has a run of ten.
        {"https://puzz.link/p?pzprv3/kakuro/1/10/0%200%200%200%200%200%200%200%200%200%200/"
         "45%20.%20.%20.%20.%20.%20.%20.%20.%20.%20./.%20.%20.%20.%20.%20.%20.%20.%20.%20./",
         "並びは 10 マスあります"},
        {"https://puzz.link/p?kakuro/6/5/Dclh", "の前で終わっています"},
        {"お元気ですか", "パズルのアドレスではありません"},
        {"  ", "アドレスがありません"},
    };
    for (const auto& c : cases) {
      prompter->errors.clear();
      Paste(QString::fromUtf8(c.text));
      QCOMPARE(prompter->errors.size(), 1);
      QVERIFY2(prompter->errors[0].contains(QString::fromUtf8(c.says)),
               qPrintable(prompter->errors[0]));
    }
    prompter->errors.clear();
    QVERIFY(prompter->asked.isEmpty());
    QCOMPARE(int(board().Rows), 22);
  }
};

QTEST_MAIN(ComposerTest)
#include "composer_test.moc"
