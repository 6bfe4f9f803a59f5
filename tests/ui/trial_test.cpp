// A trial through the window: its digits drawn apart, kept or taken back as
// undo moves, ended by the game; and the undo back to the first mistake.
#include "form_fixture.h"

using namespace model;
using namespace files;
using namespace ui;

namespace {

const QRgb kPurple = qRgb(128, 0, 128);  // a trial's digits
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kOrange = qRgb(255, 128, 0);  // mistakes shown

const QString kNoOnlySolution =
    QStringLiteral("この問題は解が一つに決まらないため，最初の誤りを決められません。");
const QString kNoMistake = QStringLiteral("正解と違う数は置かれていません。");

}  // namespace

class TrialTest : public FormTestCase {
  Q_OBJECT

  void Play(const Lines& lines = kUnique) {
    form->session().LoadPuzzleFromLines(lines, false);
    Choose(form->RadioGroupMenu, 1);
    Press(form->ButtonStart);
  }
  void Put(int row, int col, int digit) {
    Click(row, col);
    Choose(form->RadioGroupKazu, digit);
  }
  // Pixels of colour in the middle of cell (row, col), where its digit is.
  int Count(int row, int col, QRgb colour) {
    const QImage picture = form->image()->canvas().Image();
    const QPoint at = CellPoint(row, col);
    const int half = form->image()->Unit / 2;
    int n = 0;
    for (int y = at.y() - half; y <= at.y() + half; ++y) {
      for (int x = at.x() - half; x <= at.x() + half; ++x) {
        n += picture.valid(x, y) && picture.pixel(x, y) == colour ? 1 : 0;
      }
    }
    return n;
  }
  int Digit(int row, int col) { return board().Cells[row][col].Digit; }
  bool TrialShown() {
    return form->ButtonKakutei->isVisible() && form->ButtonTorikeshi->isVisible() &&
           !form->ButtonKari->isVisible() && !form->ButtonAyamariModoru->isVisible();
  }

 private slots:
  void trialDigitsAreDrawnApartUntilKept() {
    QVERIFY(!form->PanelKari->isVisible());  // editing: not offered
    Play();
    QVERIFY(form->ButtonKari->isEnabled());
    QVERIFY(!TrialShown());
    Put(2, 2, 3);
    Press(form->ButtonKari);
    QVERIFY(TrialShown());
    QVERIFY(form->ButtonKakutei->isEnabled() && form->ButtonTorikeshi->isEnabled());
    Put(2, 3, 1);
    QVERIFY(Count(2, 3, kPurple) > 0);
    QCOMPARE(Count(2, 3, kBlack), 0);
    QCOMPARE(Count(2, 2, kPurple), 0);  // placed before the trial
    QVERIFY(Count(2, 2, kBlack) > 0);
    // A pause keeps the trial for the game taken up again.
    Press(form->ButtonPause);
    QVERIFY(!form->ButtonKakutei->isEnabled());
    Press(form->ButtonContinue);
    QVERIFY(form->trial().Active());
    Press(form->ButtonKakutei);
    QVERIFY(!form->trial().Active());
    QVERIFY(!TrialShown());
    QCOMPARE(Count(2, 3, kPurple), 0);
    QVERIFY(Count(2, 3, kBlack) > 0);
    QCOMPARE(int(board().MoveCount), 2);
    QCOMPARE(Digit(2, 3), 1);
  }

  // The trial's moves, an overwrite of an earlier digit among them, are
  // undone; what came before stays.
  void cancelTakesTheBoardBackAsUndoMoves() {
    Play();
    Put(2, 2, 3);
    Put(3, 3, 2);
    QTest::keyClick(form.get(), Qt::Key_T, Qt::ControlModifier);
    QVERIFY(TrialShown());
    Put(2, 3, 1);
    Put(2, 3, 0);
    Put(3, 3, 1);  // over the 2 placed before the trial
    QCOMPARE(int(board().MoveCount), 5);
    QVERIFY(Count(3, 3, kPurple) > 0);
    QTest::keyClick(form.get(), Qt::Key_Backspace, Qt::ControlModifier);
    QVERIFY(!form->trial().Active());
    QCOMPARE(int(board().MoveCount), 2);
    QCOMPARE(Digit(2, 2), 3);
    QCOMPARE(Digit(2, 3), 0);
    QCOMPARE(Digit(3, 3), 2);
    QCOMPARE(Count(3, 3, kPurple), 0);
    QVERIFY(Count(3, 3, kBlack) > 0);
    // The trial's moves wait above the list to be redone, in their order,
    // as ordinary digits now.
    QCOMPARE(form->session().Redoable(), 3);
    for (int i = 0; i < 3; ++i) Press(form->ButtonRedo);
    QCOMPARE(int(board().MoveCount), 5);
    QCOMPARE(Digit(2, 3), 0);
    QCOMPARE(Digit(3, 3), 1);
    QCOMPARE(Count(3, 3, kPurple), 0);
    QVERIFY(!form->trial().Active());
  }

  void theKeysActOnlyWhereTheButtonsCan() {
    QTest::keyClick(form.get(), Qt::Key_T, Qt::ControlModifier);  // not playing
    QVERIFY(!form->trial().Active());
    Play();
    QTest::keyClick(form.get(), Qt::Key_Return, Qt::ControlModifier);  // no trial to keep
    QTest::keyClick(form.get(), Qt::Key_T, Qt::ControlModifier);
    QVERIFY(form->trial().Active());
    QTest::keyClick(form.get(), Qt::Key_T, Qt::ControlModifier);  // one level only
    Put(2, 2, 3);
    QTest::keyClick(form.get(), Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(!form->trial().Active());
    QCOMPARE(Digit(2, 2), 3);
    QCOMPARE(Count(2, 2, kPurple), 0);
  }

  // Whatever ends the trial's game, or undoes past its start, ends it: no
  // digit stays purple and nothing is left to take back.
  void theTrialEndsWithWhatLeavesItBehind() {
    const struct {
      const char* what;
      std::function<void(TrialTest*)> act;
    } cases[] = {
        {"undone past its start",
         [](TrialTest* t) {
           t->Press(t->form->ButtonUndo);
           t->Press(t->form->ButtonUndo);
         }},
        {"started afresh",
         [](TrialTest* t) {
           t->Press(t->form->ButtonPause);
           t->prompter->answers = {true};
           t->Press(t->form->ButtonStart);
         }},
        {"solved",
         [](TrialTest* t) {
           t->Put(3, 2, 1);
           t->Put(3, 3, 2);
         }},
        {"another puzzle loaded", [](TrialTest* t) { t->Play(); }},
    };
    for (const auto& c : cases) {
      Play();
      Put(2, 2, 3);
      Press(form->ButtonKari);
      Put(2, 3, 1);
      c.act(this);
      QVERIFY2(!form->trial().Active(), c.what);
      QVERIFY2(!TrialShown(), c.what);
      QVERIFY2(Count(2, 3, kPurple) == 0 && Count(2, 2, kPurple) == 0, c.what);
    }
    QCOMPARE(prompter->told.count(), 1);  // the congratulation
    prompter->told.clear();
  }

  // With "誤り表示" on, the mistakes' colour wins over the trial's.
  void aWrongTrialDigitShowsAsAMistake() {
    form->CheckBoxAyamari->setChecked(true);
    Play();
    QTRY_VERIFY(form->solutionSearch().Settled());
    Press(form->ButtonKari);
    Put(2, 2, 1);  // the solution has 3
    Put(3, 3, 2);  // right
    QVERIFY(Count(2, 2, kOrange) > 0);
    QCOMPARE(Count(2, 2, kPurple), 0);
    QVERIFY(Count(3, 3, kPurple) > 0);
  }

  // The first wrong move is undone with all after it, also when a later
  // move mended its cell; with "誤り表示" on the kept search answers, off
  // the window looks itself.
  void backToTheFirstMistakeUndoesToJustBeforeIt() {
    for (const bool shown : {false, true}) {
      form->CheckBoxAyamari->setChecked(shown);
      Play();
      if (shown) QTRY_VERIFY(form->solutionSearch().Settled());
      QCOMPARE(form->ButtonAyamariModoru->text().remove(QLatin1Char('\n')),
               QStringLiteral("最初の誤りまで戻る"));
      QVERIFY(!form->ButtonAyamariModoru->isEnabled());  // no move yet
      Put(2, 2, 3);
      Put(2, 3, 2);  // wrong
      Put(3, 2, 1);
      Put(2, 3, 1);  // mended
      Put(3, 3, 4);  // wrong again
      QTest::keyClick(form.get(), Qt::Key_E, Qt::ControlModifier);
      QCOMPARE(int(board().MoveCount), 1);
      QCOMPARE(Digit(2, 2), 3);
      QCOMPARE(Digit(2, 3), 0);
      QCOMPARE(Digit(3, 2), 0);
      QCOMPARE(Digit(3, 3), 0);
      QVERIFY(prompter->told.isEmpty());
      // Nothing wrong left: a box says so and the board stays.
      Press(form->ButtonAyamariModoru);
      QCOMPARE(prompter->told, QStringList{kNoMistake});
      QCOMPARE(int(board().MoveCount), 1);
      prompter->told.clear();
    }
  }

  void withoutAnOnlySolutionABoxSaysSoAndNothingIsUndone() {
    Play(kTiny);  // two solutions
    Put(2, 2, 2);
    Press(form->ButtonAyamariModoru);
    QCOMPARE(prompter->told, QStringList{kNoOnlySolution});
    QCOMPARE(int(board().MoveCount), 1);
    prompter->told.clear();
  }
};

QTEST_MAIN(TrialTest)
#include "trial_test.moc"
