// The window's play and file commands: the clock buttons, open and save
// through the dialogs with the current folder following them, new boards,
// and what is reported when a file cannot be written or read.
#include "form_fixture.h"
#include "game/file_commands.h"
#include "solver/solver.h"
#include "ui/texts.h"

using namespace model;
using namespace files;
using namespace drawing;
using game::mdEdit;
using game::mdIdle;
using game::mdPlay;
using namespace ui;
using namespace solver;

class CommandsTest : public FormTestCase {
  Q_OBJECT

 private slots:
  void clockButtonsRunAndStopTheClock() {
    Choose(form->RadioGroupMenu, 1);
    Press(form->ButtonStart);
    QCOMPARE(int(game().Mode), int(mdPlay));
    QVERIFY(form->Timer->isActive());
    QCOMPARE(int(EnabledSet()), int(kSetPlaying));
    // A tick shows the time since Start, however late it comes.
    now += 65;
    form->TimerTimer();
    QCOMPARE(form->PanelTime->text(), QStringLiteral("   1分 5秒"));

    Click(2, 2);
    Choose(form->RadioGroupKazu, 1);
    Press(form->ButtonPause);
    QVERIFY(!form->Timer->isActive());
    QCOMPARE(int(EnabledSet()), int(kSetPaused));
    Click(2, 3);
    QVERIFY(form->RadioGroupKazu->isHidden());  // paused: no chooser

    Press(form->ButtonContinue);
    QVERIFY(form->Timer->isActive());
    QCOMPARE(int(EnabledSet()), int(kSetPlaying | 1u << kButtonUndo));

    // Start again with a move made asks first; Cancel keeps everything.
    Press(form->ButtonPause);
    prompter->answers = {false};
    Press(form->ButtonStart);
    QCOMPARE(prompter->asked.value(0), QStringLiteral("途中ですが，最初からやり直しますか ? "));
    QCOMPARE(int(board().Cells[2][2].Digit), 1);
    QCOMPARE(int(EnabledSet()), int(kSetPaused));
  }

  void openAndSaveFollowTheDialogs() {
    QDir(dir.path()).mkdir("puzzles");
    const QString folder = dir.filePath("puzzles");
    Write(folder + "/TesunaG001.txt", kTinyProblemFile);
    Choose(form->RadioGroupMenu, 0);

    prompter->files = {QString()};  // Cancel changes nothing
    Press(form->ButtonOpen);
    QCOMPARE(int(board().Rows), 22);
    QCOMPARE(QDir::currentPath(), dir.path());

    prompter->files = {folder + "/TesunaG001.txt"};
    Press(form->ButtonOpen);
    QCOMPARE(prompter->offered.last(), QStringLiteral("Tesuna*"));
    QCOMPARE(int(board().Rows), 3);
    QCOMPARE(game().PuzzleName, std::string("TesunaG001"));
    QCOMPARE(form->windowTitle(),
             QStringLiteral("ヨムラパズル　テスナ　TesunaG001     60000分 0秒"));
    QCOMPARE(QDir::currentPath(), folder);               // the record file of that folder is used
    QVERIFY(!QFile::exists(folder + "/RecTesuna.txt"));  // read if there, never made by an open
    QVERIFY(!board().Dirty);

    // A position keeps the name and is offered as name + "_".
    Choose(form->RadioGroupMenu, 1);
    prompter->files = {QStringLiteral("TesunaG001_.txt")};
    Press(form->ButtonSaveAll);
    QCOMPARE(prompter->offered.last(), QStringLiteral("TesunaG001_"));
    QCOMPARE(Slurp(folder + "/TesunaG001_.txt"), QByteArray(kTinyProblemFile) + "   0 0\r\n");
    QCOMPARE(game().PuzzleName, std::string("TesunaG001"));

    // The problem saved under a new name takes that name.
    Choose(form->RadioGroupMenu, 0);
    MakeUnsaved();
    prompter->files = {QStringLiteral("TesunaG002.txt")};
    Press(form->ButtonSave);
    QCOMPARE(game().PuzzleName, std::string("TesunaG002"));
    QCOMPARE(Slurp(folder + "/TesunaG002.txt"), QByteArray(kTinyProblemFile));
    QVERIFY(!board().Dirty);
  }

  void theEnginesFilesOpenAndSaveThroughTheDialogs() {
    // A position saved in the engine's format carries its digits as answers,
    // which open again as its moves.
    Write(dir.filePath("TesunaG001.txt"), kTinyProblemFile);
    Choose(form->RadioGroupMenu, 1);
    prompter->files = {dir.filePath("TesunaG001.txt")};
    Press(form->ButtonOpenAll);
    Press(form->ButtonStart);
    Click(2, 2);
    Choose(form->RadioGroupKazu, 2);
    Click(3, 4);
    Choose(form->RadioGroupKazu, 2);
    Press(form->ButtonPause);
    prompter->files = {QStringLiteral("engine.txt")};
    prompter->filters = {kPzprv3Filter};
    Press(form->ButtonSaveAll);
    QCOMPARE(Slurp(dir.filePath("engine.txt")),
             QByteArray("pzprv3\nkakuro\n2\n3\n0 3 4 5 \n6 . . . \n0 . . . \n2 . . \n. . 2 \n"));
    QCOMPARE(game().PuzzleName, std::string("TesunaG001"));
    QCOMPARE(prompter->told, QStringList());  // no sum was left out

    prompter->files = {dir.filePath("engine.txt")};
    Press(form->ButtonOpenAll);
    QCOMPARE(prompter->errors, QStringList());
    QCOMPARE(int(board().MoveCount), 2);
    QCOMPARE(int(board().Cells[3][4].Digit), 2);
    QCOMPARE(game().PuzzleName, std::string("engine"));

    // The dialog offers the format by its name, after our own two.
    QCOMPARE(form->dialogs().SaveDialog.filters.value(2 * kPzprv3Filter),
             QStringLiteral("puzz.link（pzprv3）"));
    // A problem with a sum the format has no place for says so.
    Choose(form->RadioGroupMenu, 0);
    Click(1, 1);
    Choose(form->RadioGroupSum, 1);  // no down sum
    Choose(form->RadioGroupSum, 7);  // the corner's across sum heads nothing
    prompter->files = {QStringLiteral("Tesuna002.txt")};
    prompter->filters = {kPzprv3Filter};
    Press(form->ButtonSave);
    QCOMPARE(prompter->told.size(), 1);
    QVERIFY2(prompter->told[0].contains("1 個"), qPrintable(prompter->told[0]));
    QVERIFY(Slurp(dir.filePath("Tesuna002.txt")).startsWith("pzprv3\nkakuro\n"));
    QCOMPARE(game().PuzzleName, std::string("Tesuna002"));
    QVERIFY(!board().Dirty);
  }

  void failedWritesAndReadsAreReportedAndLoseNothing() {
    Choose(form->RadioGroupMenu, 0);
    MakeUnsaved();
    prompter->files = {dir.filePath("missing/Tesuna001.txt")};
    Press(form->ButtonSave);
    QCOMPARE(prompter->errors.size(), 1);
    QVERIFY2(prompter->errors[0].contains("missing/Tesuna001.txt"),
             qPrintable(prompter->errors[0]));
    QVERIFY(board().Dirty);
    QCOMPARE(game().PuzzleName, std::string("Tesuna000"));

    // A file that does not load names itself and its line; the board stays.
    Write(dir.filePath("TesunaBad.txt"), "   3   4\r\n00304050\r\n0k......\r\n00......\r\n");
    prompter->answers = {true};
    prompter->files = {dir.filePath("TesunaBad.txt")};
    Press(form->ButtonOpen);
    QCOMPARE(prompter->errors.size(), 2);
    QCOMPARE(prompter->errors[1],
             QStringLiteral("ファイル「%1」の 3 行目: 第 1 列の横の合計が 46（「k」）です。"
                            "合計は 45 までです。")
                 .arg(dir.filePath("TesunaBad.txt")));
    QCOMPARE(int(board().Rows), 22);
    QVERIFY(board().Dirty);
    prompter->errors.clear();
  }

  void newBoardOfEachSize_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<QString>("name");
    QTest::newRow("small") << 0 << 12 << 12 << "Tesuna*";
    QTest::newRow("middle") << 1 << 16 << 16 << "TesunaG*";
    QTest::newRow("large") << 2 << 22 << 32 << "TesunaH*";
    QTest::newRow("extra large") << 3 << 32 << 42 << "TesunaS*";
  }
  void newBoardOfEachSize() {
    QFETCH(int, item);
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(QString, name);
    Choose(form->RadioGroupMenu, 0);
    Press(form->ButtonNew);
    QVERIFY(form->RadioGroupSize->isVisible());
    QCOMPARE(form->RadioGroupSize->ItemIndex(), -1);
    Choose(form->RadioGroupSize, item);
    QVERIFY(form->RadioGroupSize->isHidden());
    QCOMPARE(int(board().Rows), rows);
    QCOMPARE(int(board().Cols), cols);
    QCOMPARE(QString::fromStdString(game().PuzzleName), name);
    QCOMPARE(form->windowTitle(),
             QStringLiteral("ヨムラパズル　テスナ　") + name + "     60000分 0秒");
    QVERIFY(board().Dirty);
    QVERIFY(form->ButtonSave->isEnabled());

    // New with unsaved changes asks; Cancel leaves the chooser hidden.
    prompter->answers = {false};
    Press(form->ButtonNew);
    QCOMPARE(prompter->asked.value(0), QStringLiteral("保存してませんが，終了しますか"));
    QVERIFY(form->RadioGroupSize->isHidden());
    QCOMPARE(int(board().Rows), rows);
  }
  void playClosesTheSizeChooser() {
    Choose(form->RadioGroupMenu, 0);
    Press(form->ButtonNew);
    QVERIFY(form->RadioGroupSize->isVisible());
    Choose(form->RadioGroupMenu, 1);
    QVERIFY(form->RadioGroupSize->isHidden());
    QCOMPARE(int(board().Rows), 22);  // no new board was made
  }
};

// Playing a whole puzzle through the digit chooser, as a player would.
class PlayTest : public FormTestCase {
  Q_OBJECT

  // Fills every white cell with the solution through the chooser.
  void PlaySolution() {
    const solver::SolveResult solution = solver::SolveBoard(board());
    QCOMPARE(int(solution.Count), int(solver::SolutionCount::One));
    for (int r = 2; r <= board().Rows; ++r) {
      for (int c = 2; c <= board().Cols; ++c) {
        if (board().Cells[r][c].Kind != ckWhite) continue;
        Click(r, c);
        Choose(form->RadioGroupKazu, solution.Digits[r][c]);
      }
    }
  }
  bool HasPixel(int row, int col, QRgb colour) {
    const QImage& picture = form->image()->canvas().Image();
    const QPoint centre = CellPoint(row, col);
    const int unit = form->image()->Unit;
    for (int y = centre.y() - unit; y <= centre.y() + unit; ++y)
      for (int x = centre.x() - unit; x <= centre.x() + unit; ++x)
        if (picture.pixel(x, y) == colour) return true;
    return false;
  }

 private slots:
  void solvingTheBuiltinPuzzleCongratulatesAndRecordsNothing() {
    QVERIFY(HasPixel(2, 1, qRgb(255, 0, 0)));  // unsolved sums are red
    Choose(form->RadioGroupMenu, 1);
    Press(form->ButtonStart);
    PlaySolution();
    QCOMPARE(prompter->told, QStringList{QStringLiteral("　　お　め　で　と　う　　")});
    QVERIFY(!form->Timer->isActive());
    QCOMPARE(int(game().Mode), int(mdIdle));
    // The solved set, and undo again after the last move.
    QCOMPARE(int(EnabledSet()), int(kSetSolved | 1u << kButtonUndo));
    QVERIFY(HasPixel(2, 1, qRgb(0, 0, 255)));
    QVERIFY(!HasPixel(2, 1, qRgb(255, 0, 0)));
    // Its best time is 0: nothing is recorded.
    QCOMPARE(QFileInfo(dir.filePath("RecTesuna.txt")).size(), 0);
    QVERIFY(!QFile::exists(dir.filePath("Tesuna000_Kotae.txt")));
  }

  void aNewBestTimeIsRecordedWithItsAnswerFile() {
    QVERIFY(board().Rows == 22);
    Choose(form->RadioGroupMenu, 0);
    prompter->files = {QStringLiteral("Tesuna001.txt")};
    Press(form->ButtonSave);  // the built-in problem, now named Tesuna001
    QCOMPARE(game().PuzzleName, std::string("Tesuna001"));
    Choose(form->RadioGroupMenu, 1);
    prompter->files = {QStringLiteral("Tesuna001.txt")};
    Press(form->ButtonOpenAll);
    Press(form->ButtonStart);
    now += 754;
    form->TimerTimer();
    PlaySolution();
    QCOMPARE(prompter->told.size(), 1);
    QCOMPARE(game().clock.BestSeconds, 754);
    const QString records = Slurp(dir.filePath("RecTesuna.txt"));
    QVERIFY2(records.startsWith(QStringLiteral("Tesuna001                  754")),
             qPrintable(records));
    QVERIFY(QFile::exists(dir.filePath("Tesuna001_Kotae.txt")));
    QVERIFY(form->windowTitle().endsWith(QStringLiteral("        12分34秒")));
  }
};

// "検証" judges the board as edited and leaves the board as it was.
class CheckTest : public FormTestCase {
  Q_OBJECT

 private slots:
  void checkAnswersForTheBoardAsEdited() {
    Choose(form->RadioGroupMenu, 0);
    QVERIFY(form->ButtonKensho->isVisible());
    QVERIFY(form->ButtonKensho->isEnabled());
    Press(form->ButtonKensho);
    QVERIFY2(prompter->told.value(0).startsWith(QStringLiteral("解は一つです\n難易度: ")),
             qPrintable(prompter->told.value(0)));

    // Blacking out (2, 2) leaves the clue of (2, 1) facing a black cell.
    const uint16_t runs = board().RunCount;
    Click(2, 2);
    Choose(form->RadioGroupSum, 1);  // no down sum
    Choose(form->RadioGroupSum, 2);  // no across sum
    QCOMPARE(int(board().Cells[2][2].Kind), int(ckBlack));
    Press(form->ButtonKensho);
    const QString answer = prompter->told.value(1);
    QVERIFY2(answer.startsWith(QStringLiteral("解がありません")), qPrintable(answer));
    QVERIFY2(answer.contains(QStringLiteral("(2, 1)")), qPrintable(answer));
    QCOMPARE(board().RunCount, runs);  // the loaded runs are not rebuilt
    QCOMPARE(int(board().Runs[1].Target), 3);
  }
};

// A board edited and then played: fresh runs and a fresh game, and the
// clock that editing pauses and another puzzle stops.
class EditThenPlayTest : public FormTestCase {
  Q_OBJECT

  void ChooseMode(int item) { Choose(form->RadioGroupMenu, item); }
  void Play(int row, int col, int digit) {
    Click(row, col);
    Choose(form->RadioGroupKazu, digit);
  }
  void StartGame() { Press(form->ButtonStart); }
  // A tick seconds after the clock last started.
  void Tick(double seconds) {
    now = game().clock.StartTime + seconds;
    form->TimerTimer();
  }
  // The built-in puzzle started, 65 seconds played and a 1 in (2, 2).
  void PlayABit() {
    ChooseMode(1);
    StartGame();
    Tick(65);
    Play(2, 2, 1);
  }
  QList<QByteArray> Saved(const QString& name) {
    prompter->files = {name};
    Press(form->ButtonSaveAll);
    return Slurp(dir.filePath(name)).split('\n');
  }

 private slots:
  void aNewBoardKeepsNothingOfTheLastGame() {
    PlayABit();
    prompter->answers = {true, true, true};  // leave, discard, leave: all unsaved
    ChooseMode(0);
    Press(form->ButtonNew);
    Choose(form->RadioGroupSize, 0);
    ChooseMode(1);
    QCOMPARE(prompter->asked.size(), 3);
    QCOMPARE(int(EnabledSet()), int(kSetPlayChosen));
    StartGame();
    Play(2, 2, 1);
    Play(3, 3, 2);
    QVERIFY(prompter->told.isEmpty());  // nothing is solved on a board without clues
    QVERIFY(!QFile::exists(dir.filePath("Tesuna*_Kotae.txt")));

    // Only the new moves are saved, and the file opens again.
    Press(form->ButtonPause);
    const QList<QByteArray> lines = Saved(QStringLiteral("TesunaNew_.txt"));
    QCOMPARE(lines.size(), 17);  // header, 12 rows, count, 2 moves, the end
    QVERIFY2(lines[13].startsWith("   2 "), lines[13].constData());  // a tick may have come
    QCOMPARE(lines[14], QByteArray("   2   2   1\r"));
    QCOMPARE(lines[15], QByteArray("   3   3   2\r"));
    prompter->files = {QStringLiteral("TesunaNew_.txt")};
    Press(form->ButtonOpenAll);
    QCOMPARE(int(board().MoveCount), 2);
    QCOMPARE(int(board().Cells[3][3].Digit), 2);
  }

  void aPlayedCellMadeBlackLeavesNoDigitAndNoMove() {
    PlayABit();
    prompter->answers = {true, true};
    ChooseMode(0);
    Click(2, 2);
    Choose(form->RadioGroupSum, 12);
    Choose(form->RadioGroupSum, 5);
    QCOMPARE(int(board().Cells[2][2].Kind), int(ckBlack));
    QCOMPARE(int(board().Cells[2][2].Digit), 0);
    ChooseMode(1);
    const QList<QByteArray> lines = Saved(QStringLiteral("Tesuna000_.txt"));
    QCOMPARE(lines.size(), 25);  // header, 22 rows, no moves, the end
    QCOMPARE(lines[23], QByteArray("   0 0\r"));

    prompter->files = {QStringLiteral("Tesuna000_.txt")};
    Press(form->ButtonOpenAll);
    StartGame();
    const TCell& clue = board().Cells[2][2];
    QVERIFY(clue.DownRun != 0 && clue.AcrossRun != 0);
    QCOMPARE(int(board().Runs[clue.DownRun].Total), 0);
    QCOMPARE(int(board().Runs[clue.AcrossRun].Total), 0);
    QCOMPARE(int(board().Runs[clue.DownRun].Target), 12);
  }

  void anEditedSumIsTestPlayedFromFreshRuns() {
    Write(dir.filePath("TesunaG001.txt"), kTinyProblemFile);
    ChooseMode(0);
    prompter->files = {dir.filePath("TesunaG001.txt")};
    Press(form->ButtonOpen);
    Click(2, 1);
    Choose(form->RadioGroupSum, 1);  // no down sum
    Choose(form->RadioGroupSum, 7);  // across 7 instead of 6
    prompter->answers = {true};
    ChooseMode(1);
    QCOMPARE(int(EnabledSet()), int(kSetPlayChosen));
    StartGame();
    // Only a row summing to 7 solves it: 2 1 4 over 1 3 1.
    const int solution[2][3] = {{2, 1, 4}, {1, 3, 1}};
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 3; ++c) Play(r + 2, c + 2, solution[r][c]);
    QCOMPARE(prompter->told, QStringList{QStringLiteral("　　お　め　で　と　う　　")});
    QVERIFY(Slurp(dir.filePath("RecTesuna.txt")).startsWith("TesunaG001"));
    QVERIFY(QFile::exists(dir.filePath("TesunaG001_Kotae.txt")));
  }

  void aRunOfTenIsRefusedAndEditingGoesOn() {
    ChooseMode(0);
    Press(form->ButtonNew);
    Choose(form->RadioGroupSize, 0);  // 12 x 12
    Click(1, 2);
    Choose(form->RadioGroupSum, 45);
    Choose(form->RadioGroupSum, 2);
    Click(12, 2);  // black without sums: rows 2 to 11 below the clue
    Choose(form->RadioGroupSum, 1);
    Choose(form->RadioGroupSum, 2);
    prompter->answers = {true};
    ChooseMode(1);
    QCOMPARE(prompter->errors.size(), 1);
    prompter->errors.clear();
    QCOMPARE(form->RadioGroupMenu->ItemIndex(), 0);
    QVERIFY(form->PanelMondai->isVisible());
    QVERIFY(form->PanelPuzzle->isHidden());
    QCOMPARE(int(game().Mode), int(mdEdit));
    QCOMPARE(int(EnabledSet()), int(kSetEditing));

    Click(11, 2);  // nine cells now
    Choose(form->RadioGroupSum, 1);
    Choose(form->RadioGroupSum, 2);
    prompter->answers = {true};
    ChooseMode(1);
    QVERIFY(form->PanelPuzzle->isVisible());
    QCOMPARE(int(board().Runs[board().Cells[2][2].DownRun].Length), 9);
  }

  void editingPausesTheClockAndContinueTakesItUp() {
    PlayABit();
    prompter->answers = {true, true};
    ChooseMode(0);
    QVERIFY(!form->Timer->isActive());
    QCOMPARE(int(game().Mode), int(mdEdit));
    QCOMPARE(int(EnabledSet()), int(kSetEditing));
    ChooseMode(1);  // nothing edited: the game is as it was
    QCOMPARE(int(EnabledSet()), int(kSetPaused));
    QCOMPARE(int(game().Mode), int(mdIdle));
    QCOMPARE(int(board().Cells[2][2].Digit), 1);
    Press(form->ButtonContinue);
    QVERIFY(form->Timer->isActive());
    Tick(10);
    QCOMPARE(form->PanelTime->text(), QStringLiteral("   1分15秒"));
  }

  // A position saved two seconds before the clock's end: no box, at the
  // end or ever after, and the time stays at the end.
  void aSavedTimeAtTheClocksEndStopsTheClockWithoutABox() {
    Write(dir.filePath("TesunaG001_.txt"), kTinyProblemFile + "   0 2147483646\r\n");
    ChooseMode(1);
    prompter->files = {dir.filePath("TesunaG001_.txt")};
    Press(form->ButtonOpenAll);
    // As the timer ticks: through the window's error box.
    const auto tick = [this](double seconds) {
      now = game().clock.StartTime + seconds;
      form->Guard([this] { form->TimerTimer(); });
    };
    StartGame();
    for (int i = 1; i <= 3; ++i) {
      if (form->Timer->isActive()) tick(i);
    }
    QVERIFY(!form->Timer->isActive());
    QCOMPARE(form->PanelTime->text(), QStringLiteral("35791394分 7秒"));
    Press(form->ButtonPause);
    Press(form->ButtonContinue);
    tick(5);
    QVERIFY(!form->Timer->isActive());
    QCOMPARE(form->PanelTime->text(), QStringLiteral("35791394分 7秒"));
    Play(2, 2, 2);  // play goes on
    QCOMPARE(int(board().Cells[2][2].Digit), 2);
    QVERIFY2(prompter->errors.isEmpty(), qPrintable(prompter->errors.join('\n')));
  }

  void anotherPuzzleStopsTheClock_data() {
    QTest::addColumn<bool>("open");
    QTest::newRow("open") << true;
    QTest::newRow("new") << false;
  }
  void anotherPuzzleStopsTheClock() {
    QFETCH(bool, open);
    Write(dir.filePath("TesunaG001.txt"), kTinyProblemFile);
    ChooseMode(1);
    StartGame();
    Tick(65);
    ChooseMode(0);
    if (open) {
      prompter->files = {dir.filePath("TesunaG001.txt")};
      Press(form->ButtonOpen);
    } else {
      Press(form->ButtonNew);
      Choose(form->RadioGroupSize, 0);
      prompter->answers = {true};
    }
    QVERIFY(!form->Timer->isActive());
    QCOMPARE(form->PanelTime->text(), QStringLiteral("   0分 0秒"));
    ChooseMode(1);
    QCOMPARE(int(EnabledSet()), int(kSetPlayChosen));  // no "続行" into the new puzzle
    StartGame();
    Tick(3);
    QCOMPARE(form->PanelTime->text(), QStringLiteral("   0分 3秒"));
  }
};

// A record file that cannot be made is reported, and the built-in puzzle is
// still drawn.
class StartUpTest : public QObject, FormFixture {
  Q_OBJECT

 private slots:
  void recordFileErrorAtStartUpIsShownAndStartUpGoesOn() {
    QVERIFY(dir.isValid());
    QDir(dir.path()).mkdir("RecTesuna.txt");  // a folder where the file should be
    QVERIFY(Start());
    QCOMPARE(prompter->errors.size(), 1);
    QVERIFY2(prompter->errors[0].contains("RecTesuna.txt"), qPrintable(prompter->errors[0]));
    QCOMPARE(int(board().Rows), 22);
    QCOMPARE(form->image()->canvas().Image().pixel(CellPoint(2, 2)), qRgb(255, 255, 255));
    Stop();
  }
};

// A file named on the command line, opened once the window is set up.
class FileAtStartTest : public QObject, FormFixture {
  Q_OBJECT

 private slots:
  void fileNamedOnTheCommandLineOpensInPlay() {
    QVERIFY(dir.isValid());
    QDir(dir.path()).mkdir("puzzles");
    Write(dir.filePath("puzzles/TesunaG001.txt"), kTinyProblemFile);
    QVERIFY(Start("puzzles/TesunaG001.txt"));  // relative to the folder started in
    QVERIFY2(prompter->errors.isEmpty(), qPrintable(prompter->errors.join('\n')));
    QCOMPARE(int(board().Rows), 3);
    QCOMPARE(game().PuzzleName, std::string("TesunaG001"));
    QCOMPARE(form->RadioGroupMenu->ItemIndex(), 1);
    QVERIFY(form->PanelPuzzle->isVisible());
    QVERIFY(form->ButtonStart->isEnabled());
    QCOMPARE(QDir::currentPath(), dir.filePath("puzzles"));
    QCOMPARE(form->dialogs().OpenDialog.fileName, dir.filePath("puzzles/TesunaG001.txt"));
    QCOMPARE(form->image()->canvas().Image().pixel(CellPoint(2, 2)), qRgb(255, 255, 255));
    Stop();
  }

  void theEnginesFileNamedOnTheCommandLineOpensWithItsAnswers() {
    QVERIFY(dir.isValid());
    Write(dir.filePath("solved.txt"), "pzprv3\nkakuro\n2\n2\n0 4 3 \n4 . . \n3 . . \n3 1 \n1 2 \n");
    QVERIFY(Start("solved.txt"));
    QVERIFY2(prompter->errors.isEmpty(), qPrintable(prompter->errors.join('\n')));
    QCOMPARE(int(board().MoveCount), 4);
    QCOMPARE(int(board().SolvedCount), int(board().RunCount));
    QCOMPARE(game().PuzzleName, std::string("solved"));
    Stop();
  }

  void fileThatDoesNotLoadIsNamedAndTheBuiltinPuzzleStays() {
    QVERIFY(dir.isValid());
    Write(dir.filePath("TesunaBad.txt"), "   3   4\r\n00304050\r\n0k......\r\n00......\r\n");
    Write(dir.filePath("slither.txt"), "pzprv3\nslither\n5\n5\n");
    for (const char* name : {"TesunaBad.txt", "missing.txt", "slither.txt"}) {
      QVERIFY(Start(name));
      QCOMPARE(prompter->errors.size(), 1);
      QVERIFY2(prompter->errors[0].contains(dir.filePath(name)), qPrintable(prompter->errors[0]));
      QCOMPARE(int(board().Rows), 22);
      QCOMPARE(game().PuzzleName, std::string("Tesuna000"));
      QCOMPARE(form->image()->canvas().Image().pixel(CellPoint(2, 2)), qRgb(255, 255, 255));
      Stop();
    }
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  CommandsTest commands;
  PlayTest play;
  CheckTest check;
  EditThenPlayTest editThenPlay;
  StartUpTest startUp;
  FileAtStartTest fileAtStart;
  return QTest::qExec(&commands, argc, argv) | QTest::qExec(&play, argc, argv) |
         QTest::qExec(&check, argc, argv) | QTest::qExec(&editThenPlay, argc, argv) |
         QTest::qExec(&startUp, argc, argv) | QTest::qExec(&fileAtStart, argc, argv);
}
#include "commands_test.moc"
