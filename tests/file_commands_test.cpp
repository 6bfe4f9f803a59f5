// The file commands after their dialogs, and puzzle naming: open, save and
// new in a temporary folder, with the name and the records they touch.
#include "files/file_commands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "files/builtin.h"
#include "files/puzzle_name.h"
#include "files/records.h"
#include "files/session.h"
#include "files/text_file.h"
#include "model/errors.h"
#include "recording_view.h"
#include "temp_folder.h"
#include "tiny_puzzle.h"

using namespace model;
using namespace files;

namespace fs = std::filesystem;

namespace {

class Files : public ::testing::Test {
 protected:
  TempFolder folder;
  RecordingView host;
  Session session{host};
  Game& g = session.game();
  Lines memo = {"the text before"};

  void SetUp() override {
    LoadRecords(g);
    host.calls.clear();
  }
  std::string Path(const std::string& name) const { return (folder.path / name).string(); }
};

}  // namespace

TEST(PuzzleNameTest, FoldersGoThenTheNameEndsAtUnderscoreOrDot) {
  const struct {
    std::string path, name;
  } cases[] = {
      {"C:\\puz\\TesunaG012.txt", "TesunaG012"},
      {"C:\\a_b\\Tesuna001_x.txt", "Tesuna001"},  // folders go before "_" is looked for
      {"/home/me/a_b.d/Tesuna001_.txt", "Tesuna001"},
      {"/home/me\\mixed/Tesuna001_Kotae.txt", "Tesuna001"},
      {"my.puzzle.txt", "my"},
      {"Tesuna_1.2.txt", "Tesuna"},  // "_" before "."
      {"Tesuna001", "Tesuna001"},
      {"_x.txt", ""},
      {"/home/me/puzzles/", ""},
      {"TesunaH*", "TesunaH*"},
      {"/tmp/テスナ問題_1.txt", "テスナ問題"},
      {"/" + std::string(300, 'd') + "/" + std::string(270, 'n') + ".txt", std::string(270, 'n')},
  };
  for (const auto& c : cases) EXPECT_EQ(PuzzleNameOf(c.path), c.name) << c.path;
}

TEST_F(Files, NamingReportsTheNameAndItsBestTime) {
  session.SetPuzzleName(Path("Tesuna001.txt"));
  EXPECT_EQ(host.calls, std::vector<std::string>{"name Tesuna001 3600000"});
  EXPECT_EQ(g.PuzzleName, "Tesuna001");

  g.RecordLines[0] = "Tesuna001                  754";
  host.calls.clear();
  session.SetPuzzleName(Path("Tesuna001_.txt"));
  EXPECT_EQ(host.calls, std::vector<std::string>{"name Tesuna001 754"});
  EXPECT_EQ(g.clock.BestSeconds, 754);

  // A failed lookup has set the name but reports nothing.
  g.RecordLines[0] = "Tesuna001           broken";
  host.calls.clear();
  g.PuzzleName = "before";
  EXPECT_THROW(session.SetPuzzleName("Tesuna001.txt"), ConvertError);
  EXPECT_EQ(g.PuzzleName, "Tesuna001");
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(Files, NewBoardOfEachSize) {
  const struct {
    int rows, cols;
    const char* name;
  } cases[] = {
      {12, 12, "Tesuna*"}, {16, 16, "TesunaG*"}, {22, 32, "TesunaH*"}, {32, 42, "TesunaS*"}};
  // A record for one new-board name comes with its name.
  g.RecordLines = {"TesunaG*                    65"};
  for (int i = 0; i < kBoardSizeCount; ++i) {
    const auto& c = cases[i];
    session.LoadPuzzleFromLines(TinySolvedPosition(3), true);
    host.calls.clear();
    session.NewBoard(i);
    const Board& b = *g.board;
    EXPECT_EQ(b.Rows, c.rows) << i;
    EXPECT_EQ(b.Cols, c.cols) << i;
    EXPECT_EQ(b.Cells[1][c.cols].Kind, ckBlack) << i;
    EXPECT_EQ(b.Cells[c.rows][c.cols].Kind, ckWhite) << i;
    EXPECT_EQ(b.Cells[2][2].Digit, 0) << i;
    EXPECT_EQ(b.Cells[c.rows + 1][c.cols + 1].Kind, ckOutside) << i;
    EXPECT_TRUE(b.Dirty) << i;
    EXPECT_EQ(g.PuzzleName, c.name);
    // Nothing of the solved position stays: no runs, moves or time.
    EXPECT_EQ(b.RunCount, 0) << i;
    EXPECT_EQ(b.SolvedCount, 0) << i;
    EXPECT_EQ(b.MoveCount, 0) << i;
    EXPECT_TRUE(b.LayoutChanged) << i;
    EXPECT_EQ(g.clock.ElapsedSeconds, 0) << i;
    EXPECT_EQ(g.clock.BaseSeconds, 0) << i;
    const std::string best = i == 1 ? "65" : "3600000";
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"timer off", "time 0", "fit", "board",
                                        "name " + g.PuzzleName + " " + best, "save on"}))
        << i;
  }
  // Without a clue there is nothing to solve: a digit is no completion.
  host.calls.clear();
  session.Place(2, 2, 5);
  EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "congratulate"), 0);
  EXPECT_EQ(g.board->MoveCount, 1);
  EXPECT_THROW(session.NewBoard(4), RangeError);
  EXPECT_THROW(session.NewBoard(-1), RangeError);
  EXPECT_EQ(g.board->Rows, 32);
}

TEST(SizeLetterTest, TheSmallestSizeThatHoldsTheBoard) {
  const struct {
    int rows, cols;
    const char* letter;
  } cases[] = {{3, 3, ""},   {12, 12, ""},  {12, 13, "G"}, {16, 16, "G"},
               {17, 5, "H"}, {22, 32, "H"}, {23, 10, "S"}, {126, 126, "S"}};
  for (const auto& c : cases) {
    EXPECT_STREQ(SizeLetterOf(c.rows, c.cols), c.letter) << c.rows << " x " << c.cols;
  }
}

TEST_F(Files, OpenReadsTheFileLoadsTheFoldersRecordsAndNamesThePuzzle) {
  // The file's folder has records of its own, which replace the list held.
  g.RecordLines = {"elsewhere                    1"};
  fs::create_directory("puz");
  TempFolder::Write(Path("puz/Tesuna001_.txt"), CrLf(TinySolvedPosition(40)));
  TempFolder::Write(Path("puz/RecTesuna.txt"), "Tesuna001                  754\r\n");
  fs::current_path("puz");
  g.board->Dirty = true;

  // Plain: only the problem part.
  session.OpenPuzzleFile(memo, Path("puz/Tesuna001_.txt"), false);
  EXPECT_EQ(memo, TinySolvedPosition(40));
  EXPECT_EQ(g.RecordFileName, Path("puz/RecTesuna.txt"));
  EXPECT_EQ(g.board->Rows, 3);
  EXPECT_EQ(g.board->MoveCount, 0);
  EXPECT_FALSE(g.board->Dirty);
  EXPECT_EQ(g.clock.BestSeconds, 754);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"fit", "board", "events", "state loaded",
                                                  "timer off", "time 0", "name Tesuna001 754"}));

  // With progress: the replay solves the board, congratulates during the
  // load and stores nothing; the naming then brings the real best time.
  host.calls.clear();
  session.OpenPuzzleFile(memo, Path("puz/Tesuna001_.txt"), true);
  EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "congratulate"), 1);
  // Only the naming at the end reports a name: no time was stored.
  EXPECT_EQ(host.calls.back(), "name Tesuna001 754");
  EXPECT_EQ(std::count_if(host.calls.begin(), host.calls.end(),
                          [](const std::string& call) { return call.rfind("name ", 0) == 0; }),
            1);
  EXPECT_EQ(g.board->MoveCount, 6);
  EXPECT_EQ(g.clock.ElapsedSeconds, 40);
  EXPECT_EQ(g.clock.BestSeconds, 754);
  EXPECT_EQ(TempFolder::Read("RecTesuna.txt"), "Tesuna001                  754\r\n");
}

// Opening reads and writes nothing beside the puzzle, even in a folder that
// cannot be written; the folder becomes current only once the open holds.
TEST_F(Files, OpenInAFolderWithoutRecordsWritesNothingAndStartsWithNone) {
  g.RecordLines = {"Tesuna000                    1"};
  fs::create_directory("puz");
  TempFolder::Write(Path("puz/TesunaG7.txt"), CrLf(kTiny));
  fs::permissions(Path("puz"), fs::perms(0555));
  session.OpenPuzzleFile(memo, Path("puz/TesunaG7.txt"), false);
  fs::permissions(Path("puz"), fs::perms(0755));
  EXPECT_EQ(TempFolder::Names(Path("puz")), std::vector<std::string>{"TesunaG7.txt"});
  EXPECT_EQ(fs::current_path(), folder.path / "puz");
  // The folder's records: none, and the new name's line only in memory.
  EXPECT_EQ(g.RecordFileName, Path("puz/RecTesuna.txt"));
  EXPECT_EQ(g.RecordLines, Lines{"TesunaG7" + std::string(15, ' ') + "3600000"});
  EXPECT_EQ(g.RecordIndex, 0);
  EXPECT_EQ(g.PuzzleName, "TesunaG7");
}

TEST_F(Files, AFailedOpenKeepsTheNameAndDirtyAndReportsNothing) {
  session.LoadPuzzleFromLines(kTiny, true);
  session.SetPuzzleName("Tesuna001.txt");
  g.board->Dirty = true;
  host.calls.clear();

  // Unreadable: nothing changes, not even the text buffer. A pipe with no
  // writer and an endless device are refused at once, not waited on, and
  // so is a file far larger than any puzzle (sparse here, so cheap).
  fs::create_directory("folder.txt");
  ASSERT_EQ(mkfifo("pipe.txt", 0600), 0);
  TempFolder::Write("huge.txt", "");
  fs::resize_file("huge.txt", kMaxTextFileSize + 1);
  for (const std::string& bad : {Path("missing.txt"), Path("folder.txt"), Path("pipe.txt"),
                                 std::string("/dev/zero"), Path("huge.txt")}) {
    try {
      session.OpenPuzzleFile(memo, bad, true);
      ADD_FAILURE() << bad << ": opened";
    } catch (const InOutError& e) {
      EXPECT_EQ(e.file(), bad) << e.what();
    }
    EXPECT_EQ(memo, Lines{"the text before"});
  }

  // A text that does not load in another folder: the buffer, the records,
  // the current folder, the board, name and Dirty are still the old ones,
  // so a best time and its answer file still go to the first folder.
  const Lines records = g.RecordLines;
  fs::create_directory("other");
  TempFolder::Write(Path("other/TesunaH1.txt"), "   3   4\r\n00304050\r\n0-......\r\n");
  TempFolder::Write(Path("other/RecTesuna.txt"), "TesunaH1                     9\r\n");
  try {
    session.OpenPuzzleFile(memo, Path("other/TesunaH1.txt"), false);
    FAIL() << "opened";
  } catch (const RangeError& e) {
    EXPECT_EQ(e.file(), Path("other/TesunaH1.txt"));
    EXPECT_EQ(e.line(), 3);
  }
  EXPECT_EQ(memo, Lines{"the text before"});
  EXPECT_EQ(g.RecordLines, records);
  EXPECT_EQ(g.RecordFileName, Path("RecTesuna.txt"));
  EXPECT_EQ(fs::current_path(), folder.path);
  EXPECT_EQ(g.PuzzleName, "Tesuna001");
  EXPECT_TRUE(g.board->Dirty);
  EXPECT_EQ(g.board->Cells[3][2].Kind, ckWhite);
  EXPECT_TRUE(host.calls.empty());
}

// Odd files that hold a puzzle load it; files that are no puzzle are
// refused by file and line, promptly, leaving the board, the name and
// Dirty as they were.
TEST_F(Files, OddFilesLoadAndBrokenOnesAreRefusedByFileAndLine) {
  const std::string tiny = CrLf(kTiny);
  const struct {
    const char* what;
    std::string bytes;
    int line;  // 0: loads as the tiny puzzle
    const char* says;
  } cases[] = {
      {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\0", 20), 1, "no rows"},
      {"empty", "", 1, "no rows"},
      {"NUL byte in a row", std::string("   3   4\r\n00304050\r\n06..\0...\r\n00......\r\n", 40), 3,
       "byte 0x00"},
      {"megabytes of digits", std::string(4 << 20, '9'), 1, "32 bits"},
      {"megabytes after the puzzle", tiny + std::string(4 << 20, 'x'), 0, ""},
      {"LF, CR and CR LF mixed", "   3   4\n00304050\r06......\r\n00......", 0, ""},
  };
  for (const auto& c : cases) {
    session.LoadPuzzleFromLines(BuiltinPuzzleLines(), true);
    session.SetPuzzleName("Tesuna000");
    g.board->Dirty = true;
    TempFolder::Write("TesunaX.txt", c.bytes);
    try {
      session.OpenPuzzleFile(memo, Path("TesunaX.txt"), true);
      EXPECT_EQ(c.line, 0) << c.what << ": opened";
    } catch (const TesunaError& e) {
      EXPECT_EQ(e.file(), Path("TesunaX.txt")) << c.what;
      EXPECT_EQ(e.line(), c.line) << c.what << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
    if (c.line == 0) {
      EXPECT_EQ(g.PuzzleName, "TesunaX") << c.what;
      EXPECT_EQ(g.board->Cols, 4) << c.what;
      EXPECT_EQ(g.board->RunCount, 4) << c.what;
      EXPECT_FALSE(g.board->Dirty) << c.what;
    } else {
      EXPECT_EQ(g.PuzzleName, "Tesuna000") << c.what;
      EXPECT_EQ(g.board->Cols, 32) << c.what;
      EXPECT_TRUE(g.board->Dirty) << c.what;
    }
  }
}

TEST_F(Files, SaveWritesTheProblemOrThePosition) {
  session.LoadPuzzleFromLines(TinySolvedPosition(40), true);
  session.SetPuzzleName("Tesuna001");
  EXPECT_EQ(SaveDialogFileName(session.game(), false), "Tesuna001");
  EXPECT_EQ(SaveDialogFileName(session.game(), true), "Tesuna001_");

  // A position keeps the puzzle's name.
  g.board->Dirty = true;
  host.calls.clear();
  session.SavePuzzleAs(Path("Tesuna001_.txt"), true);
  EXPECT_EQ(TempFolder::Read("Tesuna001_.txt"), CrLf(TinySolvedPosition(40)));
  EXPECT_FALSE(g.board->Dirty);
  EXPECT_TRUE(host.calls.empty());

  // A problem names the puzzle after its file; its record line is only in memory.
  session.SavePuzzleAs(Path("Tesuna007.txt"), false);
  EXPECT_EQ(TempFolder::Read("Tesuna007.txt"), CrLf(kTiny));
  EXPECT_EQ(g.PuzzleName, "Tesuna007");
  EXPECT_EQ(host.calls.back(), "name Tesuna007 3600000");
  EXPECT_FALSE(fs::exists("RecTesuna.txt"));
}

TEST_F(Files, AFailedSaveKeepsTheNameDirtyAndEveryFile) {
  session.LoadPuzzleFromLines(kTiny, true);
  session.SetPuzzleName("Tesuna001");
  g.board->Dirty = true;
  fs::create_directory("Tesuna009.txt");
  host.calls.clear();
  for (const std::string& bad : {Path("missing/Tesuna008.txt"), Path("Tesuna009.txt")}) {
    EXPECT_THROW(session.SavePuzzleAs(bad, false), InOutError) << bad;
    EXPECT_EQ(g.PuzzleName, "Tesuna001");
    EXPECT_TRUE(g.board->Dirty);
  }
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(TempFolder::Names(folder.path), std::vector<std::string>{"Tesuna009.txt"});
}

// A board still named by the wildcard the save dialog offers ("Tesuna*") is
// congratulated and keeps no record or answer file, whether made, pasted or
// new; once saved under a name it records as any puzzle.
TEST_F(Files, ABoardNotYetNamedKeepsNoRecord) {
  const auto solve = [&] {
    host.calls.clear();
    session.Start(0);
    session.Tick(25);
    for (const TinyMove& m : kTinySolution) session.Place(m.row, m.col, m.digit);
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "congratulate"), 1);
  };
  Game made;
  LoadObserver quiet;
  LoadPuzzleFromLines(made, quiet, kTiny, false);
  session.NewMadeBoard(*made.board);
  EXPECT_EQ(g.PuzzleName, "Tesuna*");
  solve();
  session.OpenPuzzLink(memo, "https://puzz.link/p?kakuro/3/2/p3456-");  // the tiny one
  EXPECT_EQ(g.PuzzleName, "Tesuna*");
  solve();
  EXPECT_EQ(g.clock.BestSeconds, kNoBestTime);
  EXPECT_TRUE(TempFolder::Names(folder.path).empty());

  // A position saved keeps the wildcard; a problem saved names the board.
  session.SavePuzzleAs(Path("Tesuna_.txt"), true);
  solve();
  EXPECT_EQ(TempFolder::Names(folder.path), std::vector<std::string>{"Tesuna_.txt"});
  session.SavePuzzleAs(Path("Tesuna050.txt"), false);
  solve();
  EXPECT_EQ(g.clock.BestSeconds, 25);
  EXPECT_EQ(TempFolder::Names(folder.path),
            (std::vector<std::string>{"RecTesuna.txt", "Tesuna050.txt", "Tesuna050_Kotae.txt",
                                      "Tesuna_.txt"}));
}
