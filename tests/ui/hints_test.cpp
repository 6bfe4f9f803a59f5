// "ヒント" and "自動作成" in the window: the hint's run first, then its marks
// and reason, its third press as a move, a wrong digit first, the button
// while the worker looks; a made puzzle shown as a new problem, and a cancel
// that leaves the board alone.
#include <QComboBox>
#include <QDialog>
#include <QProgressDialog>
#include <QSpinBox>
#include <cstring>

#include "files/puzzle_reader.h"
#include "form_fixture.h"
#include "generate/generator.h"
#include "logic/logic_solver.h"
#include "solver/solver.h"
#include "ui/generate_dialog.h"
#include "ui/hint_overlay.h"
#include "ui/puzzle_maker.h"

using namespace model;
using namespace files;
using namespace drawing;
using namespace ui;

class HintsTest : public FormTestCase {
  Q_OBJECT

  void ChooseMode(int item) { Choose(form->RadioGroupMenu, item); }
  void StartUnique() {
    form->session().LoadPuzzleFromLines(kUnique, false);
    ChooseMode(1);
    Press(form->ButtonStart);
  }
  void Play(int row, int col, int digit) {
    Click(row, col);
    Choose(form->RadioGroupKazu, digit);
  }
  bool HintShown() {
    return form->hintOverlay() && form->hintOverlay()->isVisible() &&
           form->LabelReason->isVisible();
  }
  QImage Picture() { return form->image()->canvas().Image().copy(); }
  // The first press: the step is looked for on the worker, and comes as an
  // event of the window's thread.
  void AskHint() {
    Press(form->ButtonHint);
    QVERIFY(form->HintPending());
    QTRY_VERIFY(!form->HintPending());
    QVERIFY(HintShown());
  }

 private slots:
  void aHintMarksItsStepAndASecondPressPlacesTheDigit() {
    StartUnique();
    QVERIFY(form->ButtonHint->isEnabled());
    const QImage before = Picture();
    AskHint();
    // First the technique and one of its runs, outlined; no cell yet.
    {
      const ui::HintMarks& named = form->hintOverlay()->marks();
      QVERIFY(named.Focus.empty() && named.Support.empty());
      QCOMPARE(int(named.Runs.size()), 1);
      QCOMPARE(int(named.Runs[0].ClueRow) * 10 + named.Runs[0].ClueCol, 21);
      QCOMPARE(form->LabelReason->text(),
               QStringLiteral("［縦横の交わり］橙の枠の横の4（2マス）で使えます。もう一度押すとマス"
                              "を示します。"));
    }
    QCOMPARE(int(board().MoveCount), 0);
    Press(form->ButtonHint);
    QVERIFY(HintShown());
    // The only digit both runs of (2, 3) allow.
    const ui::HintMarks& marks = form->hintOverlay()->marks();
    QCOMPARE(int(marks.Focus.size()), 1);
    QCOMPARE(int(marks.Focus[0].Row), 2);
    QCOMPARE(int(marks.Focus[0].Col), 3);
    QVERIFY(!marks.Wrong);
    QCOMPARE(int(marks.Runs.size()), 2);
    QCOMPARE(int(marks.Runs[0].ClueRow) * 10 + marks.Runs[0].ClueCol, 21);
    QCOMPARE(int(marks.Runs[1].ClueRow) * 10 + marks.Runs[1].ClueCol, 13);
    QCOMPARE(form->LabelReason->text(),
             QStringLiteral("［縦横の交わり］横の4（2マス）に入る数は1と3、縦の3（2マス）に入る数は"
                            "1と2です。両方に入るのは1だけなので、黄色のマスは1です（もう一度押す"
                            "と入れます）。"));
    // The marks lie over the board: its picture, which is saved and
    // printed, and the board itself are as they were.
    QCOMPARE(Picture(), before);
    QCOMPARE(int(board().MoveCount), 0);

    Press(form->ButtonHint);
    QCOMPARE(int(board().Cells[2][3].Digit), 1);
    QCOMPARE(int(board().MoveCount), 1);
    QVERIFY(!HintShown());
    QVERIFY(form->ButtonUndo->isEnabled());
    Press(form->ButtonUndo);
    QCOMPARE(int(board().Cells[2][3].Digit), 0);
    QCOMPARE(int(board().MoveCount), 0);

    // A hint goes with the player's next move, and with the mode; it is for
    // a game under way only.
    AskHint();
    Press(form->ButtonHint);
    Play(3, 3, 2);
    QVERIFY(!HintShown());
    AskHint();
    prompter->answers = {true, true};  // the moves are unsaved
    ChooseMode(0);
    QVERIFY(!HintShown());
    ChooseMode(1);
    QVERIFY(!form->ButtonHint->isEnabled());  // paused by editing
    Press(form->ButtonContinue);
    QVERIFY(form->ButtonHint->isEnabled());
    Press(form->ButtonPause);
    QVERIFY(!form->ButtonHint->isEnabled());
  }

  void aWrongDigitIsPointedOutBeforeAnyStep() {
    StartUnique();
    Play(2, 2, 1);  // fits both runs, but the solution has 3
    AskHint();
    // The run that holds it, not the cell.
    QVERIFY(form->hintOverlay()->marks().Focus.empty());
    QCOMPARE(int(form->hintOverlay()->marks().Runs.size()), 1);
    QCOMPARE(int(form->hintOverlay()->marks().Runs[0].ClueRow) * 10 +
                 form->hintOverlay()->marks().Runs[0].ClueCol,
             21);
    QVERIFY(form->hintOverlay()->marks().Runs[0].Across);
    QCOMPARE(form->LabelReason->text(),
             QStringLiteral(
                 "［誤り］橙の枠の列に、違う数が入っています。もう一度押すとマスを示します。"));
    Press(form->ButtonHint);
    const ui::HintMarks& marks = form->hintOverlay()->marks();
    QVERIFY(marks.Wrong);
    QCOMPARE(int(marks.Focus.size()), 1);
    QCOMPARE(int(marks.Focus[0].Row) * 10 + marks.Focus[0].Col, 22);
    QCOMPARE(form->LabelReason->text(),
             QStringLiteral("赤いマスの1は正解と違います。もう一度押すと消します。"));
    // Taken out as a move of its own, which undo puts back.
    Press(form->ButtonHint);
    QCOMPARE(int(board().Cells[2][2].Digit), 0);
    QCOMPARE(int(board().MoveCount), 2);
    Press(form->ButtonUndo);
    QCOMPARE(int(board().Cells[2][2].Digit), 1);
  }

  // While the worker looks, the window goes on: the button is off, and a
  // move or a pause drops the answer for the position that has gone.
  void theButtonWaitsForTheWorkerAndAMoveOrPauseDropsItsAnswer() {
    StartUnique();
    Press(form->ButtonHint);
    QVERIFY(form->HintPending());
    QVERIFY(!form->ButtonHint->isEnabled());
    Play(3, 3, 2);
    QCOMPARE(int(board().Cells[3][3].Digit), 2);
    QVERIFY(!form->HintPending());
    QVERIFY(form->ButtonHint->isEnabled());
    QTest::qWait(200);  // the dropped answer has long come
    QVERIFY(!HintShown());

    Press(form->ButtonHint);
    Press(form->ButtonPause);
    QVERIFY(!form->HintPending());
    QVERIFY(!form->ButtonHint->isEnabled());
    QTest::qWait(200);
    QVERIFY(!HintShown());
    Press(form->ButtonContinue);
    QVERIFY(form->ButtonHint->isEnabled());
    AskHint();
    QVERIFY(form->ButtonHint->isEnabled());
  }
};

class MakingTest : public FormTestCase {
  Q_OBJECT

 private slots:
  void aMadePuzzleIsAnUnsavedProblemOfTheAskedSize() {
    Choose(form->RadioGroupMenu, 0);
    prompter->requests = {std::nullopt};  // Cancel in the dialog: nothing starts
    Press(form->ButtonJidoSakusei);
    QVERIFY(!form->Making());
    QCOMPARE(int(board().Rows), 22);

    // Typed rows and columns, not a size of the chooser.
    prompter->requests = {ui::GenerateRequest{8, 9, 1, 7}};
    Press(form->ButtonJidoSakusei);
    QTRY_VERIFY_WITH_TIMEOUT(!form->Making(), 30000);
    QCOMPARE(int(board().Rows), 8);
    QCOMPARE(int(board().Cols), 9);
    QCOMPARE(game().PuzzleName, std::string("Tesuna*"));
    QVERIFY(form->session().Unsaved());
    QVERIFY(form->ButtonSave->isEnabled());
    QVERIFY(generate::MeetsLayoutRules(board()));
    QCOMPARE(int(board().MoveCount), 0);
    auto exact = std::make_unique<solver::Solver>();
    QVERIFY(exact->Solve(board(), 1000000).Count == solver::SolutionCount::One);
    // What was made stays in view once the progress box has gone: its size
    // and its grade, and the grade asked for where that was not met.
    const int grade = logic::LogicSolver().Solve(board(), false).Grade;
    QVERIFY(grade >= 1 && grade <= 5);
    QVERIFY(form->LabelMade->isVisible());
    const QString made = form->LabelMade->text();
    QVERIFY2(
        made.startsWith(QStringLiteral("作成: 8×9\n") + QString::fromUtf8(kGradeNames[grade - 1])),
        qPrintable(made));
    QCOMPARE(made.contains(QStringLiteral("（指定はやさしい）")), grade != 1);

    // Leaving the unsaved puzzle asks first, as "新規" does.
    prompter->answers = {false};
    Press(form->ButtonJidoSakusei);
    QCOMPARE(prompter->asked.size(), 1);
    QCOMPARE(int(board().Cols), 9);

    // It plays at once: its runs came with it.
    prompter->answers = {true};
    Choose(form->RadioGroupMenu, 1);
    QVERIFY(form->LabelMade->isHidden());
    Press(form->ButtonStart);
    Press(form->ButtonHint);
    QTRY_VERIFY(form->shownHint() && form->shownHint()->Kind == logic::HintKind::Step);
    const logic::Step step = form->shownHint()->Next;
    QVERIFY(step.Placed != 0);  // this easy puzzle starts with a digit to place
    Press(form->ButtonHint);
    Press(form->ButtonHint);
    QCOMPARE(int(board().Cells[step.Row][step.Col].Digit), int(step.Placed));
    QCOMPARE(int(board().MoveCount), 1);
  }

  void theDialogWarnsOfAGradeOutOfReachBeforeTheStart() {
    struct Case {
      int size;  // the item of the size box; 4 types rows and columns
      int rows, cols, grade;
      const char* warned;  // the grade named in the warning, or null
    };
    const Case cases[] = {
        {0, 0, 0, 1, nullptr},       // 12 x 12: easy is within reach
        {3, 0, 0, 1, "やさしい"},    // 32 x 42: easy seldom comes
        {3, 0, 0, 2, nullptr},       // but ふつう does
        {4, 60, 60, 2, "ふつう"},    // typed 60 x 60: not even ふつう
        {4, 60, 60, 3, nullptr},     // the harder grades always
        {4, 31, 31, 1, nullptr},     // the largest easy board
        {4, 32, 31, 1, "やさしい"},  // one row more
    };
    QStringList seen;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      const QList<QComboBox*> boxes = dialog->findChildren<QComboBox*>();
      const QList<QSpinBox*> spins = dialog->findChildren<QSpinBox*>();
      auto* note = dialog->findChild<QLabel*>(QStringLiteral("LabelOutOfReach"));
      if (boxes.size() != 2 || spins.size() != 2 || !note) return dialog->reject();
      for (const Case& c : cases) {
        boxes[0]->setCurrentIndex(c.size);
        if (c.size == 4) {
          spins[0]->setValue(c.rows);
          spins[1]->setValue(c.cols);
        }
        boxes[1]->setCurrentIndex(c.grade - 1);
        // Whole on the dialog, above its buttons.
        if (!note->isVisibleTo(dialog) || note->height() < note->heightForWidth(note->width())) {
          seen << QStringLiteral("(cut %1 %2 %3)")
                      .arg(note->width())
                      .arg(note->height())
                      .arg(note->heightForWidth(note->width()));
        } else {
          seen << note->text();
        }
      }
      dialog->reject();
    });
    GenerateRequest request;
    QVERIFY(!RunGenerateDialog(form.get(), request));
    QCOMPARE(seen.size(), int(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
      const QString& note = seen[int(i)];
      QVERIFY2(cases[i].warned ? note.contains(QStringLiteral("「%1」").arg(cases[i].warned))
                               : note.isEmpty(),
               qPrintable(QStringLiteral("case %1: %2").arg(i).arg(note)));
    }
  }

  void escapeCancelsAndLeavesTheBoardAsItWas() {
    Choose(form->RadioGroupMenu, 0);
    auto before = std::make_unique<Board>(board());
    const std::string name = game().PuzzleName;
    // Large enough to take far longer than the test waits.
    prompter->requests = {ui::GenerateRequest{126, 126, 5, 3}};
    Press(form->ButtonJidoSakusei);
    QVERIFY(form->Making());
    QProgressDialog* progress = form->maker()->progress();
    QVERIFY(progress && progress->isVisible());
    QTest::keyClick(progress, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!form->Making(), 10000);
    QCOMPARE(int(board().Rows), 22);
    QVERIFY(std::memcmp(board().Cells, before->Cells, sizeof before->Cells) == 0);
    QCOMPARE(game().PuzzleName, name);
    QVERIFY(!form->session().Unsaved());
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  HintsTest hints;
  MakingTest making;
  return QTest::qExec(&hints, argc, argv) | QTest::qExec(&making, argc, argv);
}
#include "hints_test.moc"
