// The window's standard keys and what they reach: undo and redo of moves,
// the keys of the file commands, the rules and the zoom, and the small menu
// with the recent files and the version box.
#include <QMenu>
#include <QPlainTextEdit>
#include <QSettings>
#include <vector>

#include "form_fixture.h"
#include "model/marks.h"

using namespace model;
using namespace files;
using namespace ui;

class KeysTest : public FormTestCase {
  Q_OBJECT

  void PlaySmall() {
    form->session().LoadPuzzleFromLines(kSmall, true);
    Choose(form->RadioGroupMenu, 1);
    Press(form->ButtonStart);
  }
  // Three moves, none of which solves the board; the last one replaces a digit.
  void ThreeMoves() {
    form->session().Type(2, 2, 1);
    form->session().Type(2, 3, 2);
    form->session().Type(2, 2, 4);
  }
  std::vector<TMove> Stack() { return {board().Moves + 1, board().Moves + 1 + board().MoveCount}; }
  static bool Same(const std::vector<TMove>& a, const std::vector<TMove>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (a[i].Row != b[i].Row || a[i].Col != b[i].Col || a[i].OldDigit != b[i].OldDigit ||
          a[i].NewDigit != b[i].NewDigit) {
        return false;
      }
    }
    return true;
  }

 private slots:
  void fileKeysPressOnlyTheButtonOnViewWhileItIsEnabled() {
    QSettings().clear();
    // No mode chosen: every panel is hidden, so no key reaches its button.
    Key(Qt::Key_O, Qt::ControlModifier);
    Key(Qt::Key_N, Qt::ControlModifier);
    QVERIFY(prompter->offered.isEmpty());
    QVERIFY(form->RadioGroupSize->isHidden());

    Choose(form->RadioGroupMenu, 0);  // editing
    prompter->files = {QString()};    // cancelled
    Key(Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(prompter->offered.size(), 1);
    QVERIFY(form->ButtonSave->isEnabled());  // as editing's command set has it
    prompter->files = {QString()};
    Key(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(prompter->offered.size(), 2);
    MakeUnsaved();
    prompter->answers = {true};  // the unsaved changes may go
    Key(Qt::Key_N, Qt::ControlModifier);
    QVERIFY(form->RadioGroupSize->isVisible());
    form->RadioGroupSize->Hide();
    form->session().game().board->Dirty = false;

    // While the clock runs, "開く" and "保存" of play are disabled; "新規" is not on view.
    PlaySmall();
    form->session().Type(2, 2, 1);
    Key(Qt::Key_O, Qt::ControlModifier);
    Key(Qt::Key_S, Qt::ControlModifier);
    Key(Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(prompter->offered.size(), 2);
    QVERIFY(form->RadioGroupSize->isHidden());
    // Paused, the play panel's "保存" saves the position.
    Press(form->ButtonPause);
    prompter->files = {QString()};
    Key(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(prompter->offered.size(), 3);
  }

  void ctrlQAsksAsCloseDoes() {
    MakeUnsaved();
    prompter->answers = {false};  // kept
    Key(Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(prompter->asked.size(), 1);
    QVERIFY(form->isVisible());
    prompter->answers = {true};
    Key(Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!form->isVisible());
  }

  void f1ShowsTheRulesAndEveryKeyUntilF1OrEscape() {
    QPlainTextEdit* memo = form->MemoSetsumei;
    for (int close : {int(Qt::Key_F1), int(Qt::Key_Escape)}) {
      Key(Qt::Key_F1);
      QVERIFY(memo->isVisible());
      Key(close);
      QVERIFY(memo->isHidden());
    }
    const QString text = memo->toPlainText();
    for (const char* key : {"F1", "Ctrl+O", "Ctrl+S", "Ctrl+N", "Ctrl+Q", "Ctrl+Y", "Ctrl+Shift+Z",
                            "Ctrl++", "Ctrl+-"}) {
      QVERIFY2(text.contains(QString::fromUtf8(key)), key);
    }
    // Escape still closes a chooser once the rules are away.
    PlaySmall();
    Click(2, 2);
    QVERIFY(form->RadioGroupKazu->isVisible());
    Key(Qt::Key_Escape);
    QVERIFY(form->RadioGroupKazu->isHidden());
  }

  void zoomKeysMoveTheTrackBarOneStep() {
    const int start = form->TrackBarUnit->value();
    const struct {
      int key;
      Qt::KeyboardModifiers mods;
      int change;
    } cases[] = {
        {Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, 1},  // "+" over ";" or "="
        {Qt::Key_Equal, Qt::ControlModifier, 1},
        {Qt::Key_Minus, Qt::ControlModifier, -1},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 1},
    };
    int expected = start;
    for (const auto& c : cases) {
      Key(c.key, c.mods);
      expected += c.change;
      QCOMPARE(form->TrackBarUnit->value(), expected);
      QCOMPARE(int(form->image()->Unit), expected);
    }
  }

  void recentFilesAndTheDialogsOutliveTheWindow() {
    QSettings().clear();
    QVERIFY(QDir().mkpath(QStringLiteral("sub")));
    const QString file = QDir::current().absoluteFilePath(QStringLiteral("sub/Small.txt"));
    Write(file, QByteArray::fromStdString(CrLf(kSmall)));
    Choose(form->RadioGroupMenu, 1);
    prompter->files = {QStringLiteral("sub/Small.txt")};
    Press(form->ButtonOpenAll);
    QCOMPARE(int(board().Rows), 4);
    QCOMPARE(form->RecentFiles(), QStringList{file});
    const QString built = QDir(dir.path()).absoluteFilePath(QStringLiteral("Tesuna.txt"));
    Write(built, kTinyProblemFile);
    prompter->files = {built};
    Press(form->ButtonOpenAll);
    QCOMPARE(form->RecentFiles(), (QStringList{built, file}));

    // A new window starts its open dialog where the last one was chosen,
    // and opens the recent file from the menu.
    Stop();
    QVERIFY(Start());
    QCOMPARE(form->dialogs().OpenDialog.folder, QDir(dir.path()).absolutePath());
    emit form->MenuMain->aboutToShow();
    const QList<QAction*> recent = form->MenuRecent->actions();
    QCOMPARE(recent.size(), 2);
    QCOMPARE(recent[1]->text(), QStringLiteral("Small.txt"));
    recent[1]->trigger();
    QCOMPARE(int(board().Rows), 4);
    QCOMPARE(form->RecentFiles(), (QStringList{file, built}));
    // While the clock runs, the menu opens nothing, as "開く" could not.
    Press(form->ButtonStart);
    emit form->MenuMain->aboutToShow();
    QVERIFY(!form->MenuRecent->actions()[1]->isEnabled());
  }

  void f10OpensTheMenuAndEscapeClosesIt() {
    QVERIFY(form->ButtonMenu->toolTip().contains(QStringLiteral("F10")));
    QTest::keyClick(form.get(), Qt::Key_F10);
    QTRY_VERIFY(form->MenuMain->isVisible());
    QTest::keyClick(form->MenuMain, Qt::Key_Escape);
    QTRY_VERIFY(!form->MenuMain->isVisible());
  }

  void aboutTellsVersionLicenceAndQt() {
    QAction* about = form->MenuMain->actions().last();
    QCOMPARE(about->text(), QStringLiteral("バージョン情報"));
    about->trigger();
    QCOMPARE(prompter->told.size(), 1);
    const QString text = prompter->told[0];
    QVERIFY2(text.contains(QStringLiteral("MIT")), qPrintable(text));
    QVERIFY2(text.contains(QString::fromLatin1(qVersion())), qPrintable(text));
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("バージョン　[0-9]+\\.[0-9]+"))),
             qPrintable(text));
  }

  void redoPutsBackTheUndoneMovesInTurnAndTheStackAsMade() {
    PlaySmall();
    QVERIFY(!form->ButtonRedo->isEnabled());
    ThreeMoves();
    const std::vector<TMove> made = Stack();
    const int total = board().Runs[board().Cells[2][2].AcrossRun].Total;
    Key(Qt::Key_Z, Qt::ControlModifier);
    Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(int(board().Cells[2][2].Digit), 1);
    QCOMPARE(int(board().Cells[2][3].Digit), 0);
    QVERIFY(form->ButtonRedo->isEnabled());
    // Both keys redo, the last undone first.
    Key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(int(board().Cells[2][3].Digit), 2);
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(int(board().Cells[2][2].Digit), 4);
    QVERIFY(!form->ButtonRedo->isEnabled());
    Key(Qt::Key_Y, Qt::ControlModifier);  // nothing left: no move
    // What a saved position writes is the stack up to MoveCount: as made.
    QVERIFY(Same(Stack(), made));
    QCOMPARE(int(board().Runs[board().Cells[2][2].AcrossRun].Total), total);
    // Undone all the way, and put back by the button.
    for (int i = 0; i < 3; ++i) Press(form->ButtonUndo);
    QCOMPARE(int(board().MoveCount), 0);
    QVERIFY(!form->ButtonUndo->isEnabled());
    for (int i = 0; i < 3; ++i) Press(form->ButtonRedo);
    QVERIFY(Same(Stack(), made));
  }

  void whatEndsTheRedoing() {
    const struct {
      const char* what;
      void (KeysTest::*act)();
      bool digitsUnchanged;  // the act leaves the board's digits as they were
    } cases[] = {
        {"a new move", &KeysTest::NewMove, false},
        {"a refused digit ends nothing", &KeysTest::RefusedDigit, true},
        {"a fresh start", &KeysTest::Restart, false},
        {"a load", &KeysTest::Reload, false},
    };
    for (const auto& c : cases) {
      PlaySmall();
      ThreeMoves();
      Press(form->ButtonUndo);
      Press(form->ButtonUndo);
      const uint8_t digit22 = board().Cells[2][2].Digit;
      (this->*c.act)();
      const bool expectRedo = c.digitsUnchanged;
      QVERIFY2(form->ButtonRedo->isEnabled() == expectRedo, c.what);
      QCOMPARE(form->session().Redoable(), expectRedo ? 2 : 0);
      if (c.digitsUnchanged) QCOMPARE(board().Cells[2][2].Digit, digit22);
      const uint16_t moves = board().MoveCount;
      Key(Qt::Key_Y, Qt::ControlModifier);
      QVERIFY2((board().MoveCount == moves + 1) == expectRedo, c.what);
    }
  }

  void redoWaitsWhileTheClockIsStopped() {
    PlaySmall();
    ThreeMoves();
    Press(form->ButtonUndo);
    Press(form->ButtonPause);
    QVERIFY(!form->ButtonRedo->isEnabled());
    Key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(int(board().MoveCount), 2);
    Press(form->ButtonContinue);
    QVERIFY(form->ButtonRedo->isEnabled());
    Key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(int(board().MoveCount), 3);
  }

  void redoStripsTheMarksTheMoveStripped() {
    PlaySmall();
    Press(form->ButtonKouho);
    const Marks before = form->session().marks();
    form->session().Type(2, 2, 1);
    const Marks after = form->session().marks();
    QVERIFY(!(after.Digits[2][3] & 1 << 1));
    Key(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(form->session().marks().Digits[2][3] == before.Digits[2][3]);
    Key(Qt::Key_Y, Qt::ControlModifier);
    for (int r = 1; r <= board().Rows; ++r) {
      for (int c = 1; c <= board().Cols; ++c) {
        QCOMPARE(form->session().marks().Digits[r][c], after.Digits[r][c]);
      }
    }
  }

 private:
  void NewMove() { form->session().Type(3, 2, 5); }
  void RefusedDigit() { form->session().Type(2, 3, 1); }  // 1 is in (2, 2)'s across run
  void Restart() {
    Press(form->ButtonPause);
    prompter->answers = {true};  // the moves made are thrown away
    Press(form->ButtonStart);
    QCOMPARE(int(board().MoveCount), 0);
  }
  // Through "開く", which the paused game allows.
  void Reload() {
    Press(form->ButtonPause);
    Write(QStringLiteral("Small.txt"), QByteArray::fromStdString(CrLf(kSmall)));
    prompter->files = {QStringLiteral("Small.txt")};
    prompter->answers = {true};  // the unsaved moves may go
    Press(form->ButtonOpenAll);
    QCOMPARE(int(board().MoveCount), 0);
    Press(form->ButtonStart);
  }
};

QTEST_MAIN(KeysTest)
#include "keys_test.moc"
