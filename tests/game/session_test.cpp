// The session driven directly, its reports read back through a recording
// view: play and the clock, the composer's edits played afresh, the file
// commands, the player's aids, loads and replays, and best times.
#include "game/session.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <utility>

#include "crlf.h"
#include "files/builtin.h"
#include "files/grade_cache.h"
#include "files/history.h"
#include "files/puzzle_name.h"
#include "files/puzzle_reader.h"
#include "files/puzzle_writer.h"
#include "files/records.h"
#include "files/text_file.h"
#include "game/file_commands.h"
#include "model/clock.h"
#include "model/clue_edits.h"
#include "model/errors.h"
#include "model/marks.h"
#include "model/mistakes.h"
#include "model/moves.h"
#include "record_lines.h"
#include "recording_view.h"
#include "temp_folder.h"
#include "tiny_puzzle.h"

using namespace model;
using namespace files;
using namespace game;

namespace fs = std::filesystem;

namespace {

// What a save writes of g, to compare as bytes.
std::string Written(const Game& g, bool withProgress, const Marks* marks = nullptr) {
  char* data = nullptr;
  size_t size = 0;
  std::FILE* f = open_memstream(&data, &size);
  const bool ok = WritePuzzleText(f, *g.board, g.clock, withProgress, marks);
  std::fclose(f);
  std::string text(data, size);
  std::free(data);
  EXPECT_TRUE(ok);
  return text;
}

}  // namespace

namespace {

// The session under test and what it told its view; each group below adds
// its own setting up.
class Driven : public ::testing::Test {
 protected:
  explicit Driven(std::function<std::tm()> localTime = LocalTimeNow)
      : session{host, std::move(localTime)} {}

  RecordingView host;
  Session session;
  Game& g = session.game();
  Board& b = *g.board;
};

}  // namespace

// The play clock: Start, Pause, Continue, ticks on a fake clock, and the
// completion that ends play.
namespace {

class Play : public Driven {
 protected:
  Play() : Driven([] { return std::tm{}; }) {}

  TempFolder folder;  // a best time is kept in the records of this folder

  void SetUp() override {
    session.LoadPuzzleFromLines(kTiny, true);
    host.calls.clear();
  }
  void Place(const TinyMove& m) { session.Place(m.row, m.col, m.digit); }
  void StartPlay(double now) { session.Start(now); }
  void PausePlay() { session.Pause(); }
  void ContinuePlay(double now) { session.Continue(now); }
  void ClockTick(double now) { session.Tick(now); }
};

}  // namespace

TEST_F(Play, StartWithoutMovesAsksNothingAndLeavesOnlyPause) {
  g.clock.BaseSeconds = 75;  // a loaded position's time goes on from there
  StartPlay(1000.25);
  EXPECT_EQ(host.calls,
            (std::vector<std::string>{"time 75", "board", "timer on", "state playing"}));
  EXPECT_EQ(g.Mode, mdPlay);
  EXPECT_EQ(g.clock.StartTime, 1000.25);
  EXPECT_EQ(g.clock.BaseSeconds, 75);
}

TEST_F(Play, StartWithMovesAsksAndCancelChangesNothing) {
  Place(kTinySolution[0]);
  g.clock = Clock{5, 10, 12, 99};
  g.Mode = mdIdle;
  host.calls.clear();
  host.answers = {false};
  StartPlay(50);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"ask restart"}));
  EXPECT_EQ(b.MoveCount, 1);
  EXPECT_EQ(b.Cells[2][2].Digit, 2);
  EXPECT_EQ(g.Mode, mdIdle);
  EXPECT_EQ(g.clock.StartTime, 5);

  host.calls.clear();
  StartPlay(50);  // Yes
  EXPECT_EQ(host.calls.size(), 5u);
  EXPECT_EQ(b.MoveCount, 0);
  EXPECT_EQ(b.Cells[2][2].Digit, 0);
  EXPECT_EQ(b.SolvedCount, 0);
  EXPECT_EQ(g.Mode, mdPlay);
  EXPECT_EQ(g.clock.StartTime, 50);
  EXPECT_EQ(g.clock.BaseSeconds, 10);
}

TEST_F(Play, PauseAndContinueResumeFromTheLastTick) {
  StartPlay(100);
  ClockTick(103.4);
  host.calls.clear();
  PausePlay();
  EXPECT_EQ(host.calls, (std::vector<std::string>{"timer off", "state paused"}));
  EXPECT_EQ(g.Mode, mdIdle);
  EXPECT_EQ(g.clock.BaseSeconds, 3);  // the 0.4 s since the tick are dropped

  // Long after, Continue starts from what the last tick showed.
  host.calls.clear();
  ContinuePlay(5000);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"timer on", "state playing", "undo off"}));
  EXPECT_EQ(g.Mode, mdPlay);
  ClockTick(5001);
  EXPECT_EQ(g.clock.ElapsedSeconds, 4);

  // Undo comes back with Continue only when there is a move to take back.
  Place(kTinySolution[0]);
  PausePlay();
  host.calls.clear();
  ContinuePlay(6000);
  EXPECT_EQ(host.calls.back(), "undo on");
}

TEST_F(Play, UndoOffersUndoAgainOnlyWhileMovesRemain) {
  Place(kTinySolution[0]);
  Place(kTinySolution[1]);
  host.calls.clear();
  session.Undo();
  EXPECT_EQ(host.calls,
            (std::vector<std::string>{"cell 2,1", "cell 1,3", "cell 2,3", "undo off", "undo on"}));
  session.Undo();
  EXPECT_EQ(b.MoveCount, 0);
  EXPECT_EQ(b.Cells[2][2].Digit, 0);
  EXPECT_EQ(std::vector<std::string>(host.calls.end() - 2, host.calls.end()),
            (std::vector<std::string>{"undo off", "undo off"}));
}

TEST_F(Play, TicksRecomputeFromTheStartAndRoundHalvesToEven) {
  const struct {
    double after;
    int32_t elapsed;
  } cases[] = {
      {0.5, 10}, {1.5, 12}, {2.5, 12}, {2.4999, 12}, {3.5, 14}, {59.6, 70}, {-0.5, 10}, {-1.5, 8},
  };
  g.clock.BaseSeconds = 10;
  StartPlay(1000);
  for (const auto& c : cases) {
    host.calls.clear();
    ClockTick(1000 + c.after);
    EXPECT_EQ(g.clock.ElapsedSeconds, c.elapsed) << c.after;
    EXPECT_EQ(host.calls, std::vector<std::string>{"time " + std::to_string(c.elapsed)}) << c.after;
  }
}

TEST_F(Play, ElapsedTimeBelow32BitsIsAnOverflowAndChangesNothing) {
  const struct {
    int32_t base;
    double after;
    bool fits;
  } cases[] = {
      {INT32_MAX - 1, 1, true},
      {INT32_MIN, -1, false},
      {INT32_MIN, 4294967295.0, true},  // a far start time, brought back by the base
      {0, -1e30, false},                // past 64 bits
      {0, NAN, false},
  };
  for (const auto& c : cases) {
    g.clock = Clock{0, c.base, 7, 0};
    host.calls.clear();
    if (c.fits) {
      ClockTick(c.after);
      EXPECT_EQ(g.clock.ElapsedSeconds, static_cast<int64_t>(c.base) + c.after) << c.after;
    } else {
      EXPECT_THROW(ClockTick(c.after), OverflowError) << c.base << " + " << c.after;
      EXPECT_EQ(g.clock.ElapsedSeconds, 7);
      EXPECT_TRUE(host.calls.empty());
    }
  }
}

// A position saved a second or two before the clock's end: the clock stops
// at its end once, and Continue or a late tick never fails from there.
TEST_F(Play, ATimePastTheClocksEndStopsTheClockThere) {
  const struct {
    int32_t base;
    double after;
  } cases[] = {
      {INT32_MAX - 1, 2}, {INT32_MAX, 0.6}, {0, 1e30},  // past 64 bits too
  };
  for (const auto& c : cases) {
    g.clock = Clock{0, c.base, c.base, kNoBestTime};
    ContinuePlay(0);
    host.calls.clear();
    ClockTick(c.after);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"timer off", "time 2147483647"})) << c.after;
    EXPECT_EQ(g.clock.ElapsedSeconds, INT32_MAX);
    EXPECT_EQ(g.Mode, mdPlay);  // the board still takes digits
  }
  // Paused and continued there, it stops again at the next tick.
  PausePlay();
  ContinuePlay(100);
  host.calls.clear();
  ClockTick(103);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"timer off", "time 2147483647"}));
}

TEST_F(Play, CompletionStopsTheClockAndKeepsOnlyATimeThatBeatsTheBest) {
  const struct {
    int32_t best;
    bool stores;
  } cases[] = {
      {41, true},
      {kNoBestTime, true},
      {40, false},  // equal is not better
      {0, false},   // the built-in puzzle, never looked up
  };
  LoadRecords(g);
  g.PuzzleName = "Tesuna001";
  for (const auto& c : cases) {
    StartPlay(0);
    ClockTick(40);
    g.clock.BestSeconds = c.best;
    for (int i = 0; i < 5; ++i) Place(kTinySolution[i]);
    EXPECT_EQ(g.Mode, mdPlay);
    host.calls.clear();
    Place(kTinySolution[5]);
    std::vector<std::string> expected = {"cell 1,4", "cell 3,4", "timer off", "congratulate",
                                         "state solved"};
    // The kept time is the best one now, and the caption's.
    if (c.stores) expected.push_back("name Tesuna001 40");
    expected.push_back("save off");
    expected.push_back("undo on");
    EXPECT_EQ(host.calls, expected) << c.best;
    EXPECT_EQ(g.Mode, mdIdle);
    EXPECT_EQ(g.clock.BestSeconds, c.stores ? 40 : c.best);
    if (c.stores) {
      EXPECT_TRUE(std::filesystem::exists(folder.path / "Tesuna001_Kotae.txt")) << c.best;
      std::filesystem::remove(folder.path / "Tesuna001_Kotae.txt");
      // A fresh record file, so that the next case stores again.
      g.RecordLines.clear();
      std::filesystem::remove(folder.path / kRecordFile);
      LoadRecords(g);
    }
  }
}

TEST_F(Play, APositionWhoseReplaySolvesTheBoardCongratulatesAndStoresNothing) {
  g.Mode = mdPlay;
  session.LoadPuzzleFromLines(TinySolvedPosition(40), true);
  EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "congratulate"), 1);
  EXPECT_EQ(std::count_if(host.calls.begin(), host.calls.end(),
                          [](const std::string& call) { return call.rfind("name ", 0) == 0; }),
            0);
  EXPECT_EQ(g.Mode, mdIdle);
  EXPECT_EQ(g.clock.ElapsedSeconds, 40);
  EXPECT_EQ(b.SolvedCount, b.RunCount);
}

TEST_F(Play, AGameFinishedOnTheClockGivesOneHistoryLineWithTheAidsItUsed) {
  session.SetUtcClock([] { return int64_t{1798886573}; });
  LoadRecords(g);
  g.PuzzleName = "Tesuna001";
  for (const int restarts : {0, 1}) {
    StartPlay(0);
    // A wrong digit taken back, two hints and the mistakes the window
    // showed, each once; a restart counts afresh.
    if (restarts == 0) {
      session.Place(2, 2, 9);
      session.Undo();
      session.Undo();  // nothing left to take back: no undo
      session.HintShown();
      session.HintShown();
      session.MistakeShown(2, 2, 9);
      session.MistakeShown(2, 2, 9);  // drawn again: the same mistake
      session.MistakeShown(2, 2, 8);
      b.Runs[1].Total = 7;
      session.MistakeShown(b.Runs[1], 1);
      session.MistakeShown(b.Runs[1], 1);
      b.Runs[1].Total = 0;
    }
    ClockTick(40 + restarts);
    for (const TinyMove& m : kTinySolution) Place(m);
    ASSERT_EQ(host.finished.size(), size_t(restarts + 1));
    const files::HistoryEntry& e = host.finished.back();
    EXPECT_EQ(e.When, 1798886573);
    EXPECT_EQ(e.Name, "Tesuna001");
    EXPECT_EQ(e.Clues, ClueHash(b));
    EXPECT_EQ(e.Rows, 3);
    EXPECT_EQ(e.Cols, 4);
    EXPECT_EQ(e.Grade, 0);  // the window grades it
    EXPECT_EQ(e.Seconds, 40 + restarts);
    EXPECT_EQ(e.Hints, restarts ? 0 : 2);
    EXPECT_EQ(e.Mistakes, restarts ? 0 : 3);
    EXPECT_EQ(e.Undos, restarts ? 0 : 1);
  }
  // Undoing the last move of a solved board and placing it again finishes
  // nothing more: the clock is stopped.
  session.Undo();
  Place(kTinySolution[5]);
  EXPECT_EQ(host.finished.size(), 2u);
  // Nor does a position whose replay solves the board, even with the mode
  // still in play from a game before.
  g.Mode = mdPlay;
  session.LoadPuzzleFromLines(TinySolvedPosition(40), true);
  EXPECT_EQ(host.finished.size(), 2u);
}

// A game saved part way and taken up again later is one game: its history
// line holds the aids used before the save too, and the whole time.
TEST_F(Play, AGameSavedAndTakenUpAgainGivesItsWholeHistoryLine) {
  LoadRecords(g);
  g.PuzzleName = "Tesuna001";
  StartPlay(0);
  session.Place(2, 2, 9);
  session.Undo();
  session.HintShown();
  session.MistakeShown(2, 2, 9);
  for (int i = 0; i < 2; ++i) Place(kTinySolution[i]);
  session.ToggleMark(3, 4, 2);
  ClockTick(30);
  PausePlay();
  session.SavePuzzleAs("Tesuna001_.txt", true);
  const Lines saved = ReadLines("Tesuna001_.txt");
  // After the marks, where our reader before the aids were kept stopped.
  ASSERT_GE(saved.size(), 3u);
  EXPECT_EQ(Lines(saved.end() - 3, saved.end()), (Lines{"marks 1", "   3   4 2", "aids 1 1 1"}));

  RecordingView seen;
  Session later{seen, [] { return std::tm{}; }};
  later.LoadPuzzleFromLines(saved, true);
  EXPECT_EQ(later.tally().Hints, 1);
  later.Continue(100);
  later.HintShown();
  later.MistakeShown(3, 3, 9);
  later.Undo();  // the 1 at (2, 3)
  later.Tick(112);
  for (int i = 1; i < 6; ++i)
    later.Place(kTinySolution[i].row, kTinySolution[i].col, kTinySolution[i].digit);
  ASSERT_EQ(seen.finished.size(), 1u);
  const files::HistoryEntry& e = seen.finished[0];
  EXPECT_EQ(e.Seconds, 42);
  EXPECT_EQ(e.Hints, 2);
  EXPECT_EQ(e.Mistakes, 2);
  EXPECT_EQ(e.Undos, 2);

  // A position of a game that used no aids, or saved before they were
  // kept, starts from none.
  later.LoadPuzzleFromLines(Lines(saved.begin(), saved.end() - 1), true);
  EXPECT_EQ(later.tally().Hints + later.tally().Mistakes + later.tally().Undos, 0);
}

// The composer's clue edits and the fresh game on an edited board: which
// cell changes make the runs stale, and play from runs built anew.
namespace {

class Edited : public Driven {
 protected:
  void SetUp() override {
    session.LoadPuzzleFromLines(kTiny, true);
    host.calls.clear();
  }
  void Place(int row, int col, int digit) { session.Place(row, col, digit); }
  int Told() const {
    return static_cast<int>(std::count(host.calls.begin(), host.calls.end(), "congratulate"));
  }
};

}  // namespace

TEST_F(Edited, EachEditChangesTheCellAndMarksTheRunsStaleOnlyWhenItChangesIt) {
  enum Op { kDown, kAcross, kClear, kClearSums };
  const struct {
    const char* what;
    int row, col;
    Op op;
    int sum;
    uint8_t kind, down, across, digit;
    bool changed;
  } cases[] = {
      // (3, 3) holds a played 7 in every case.
      {"down sum on a played cell", 3, 3, kDown, 12, ckBlack, 12, 0, 0, true},
      {"no down sum still blacks it", 3, 3, kDown, 0, ckBlack, 0, 0, 0, true},
      {"across sum", 3, 3, kAcross, 9, ckBlack, 0, 9, 0, true},
      {"right click on a white cell", 3, 3, kClearSums, 0, ckWhite, 0, 0, 7, false},
      {"empty item on a white cell", 3, 3, kClear, 0, ckWhite, 0, 0, 7, false},
      {"right click on a clue", 2, 1, kClearSums, 0, ckBlack, 0, 0, 0, true},
      {"empty item on a clue", 1, 3, kClear, 0, ckBlack, 0, 0, 0, true},
      {"the same sum again", 1, 3, kDown, 4, ckBlack, 4, 0, 0, false},
  };
  for (const auto& c : cases) {
    SetUp();
    Place(3, 3, 7);
    switch (c.op) {
      case kDown:
        SetDownSum(b, c.row, c.col, c.sum);
        break;
      case kAcross:
        SetAcrossSum(b, c.row, c.col, c.sum);
        break;
      case kClear:
        ClearCell(b, c.row, c.col);
        break;
      case kClearSums:
        ClearSums(b, c.row, c.col);
        break;
    }
    const TCell& cell = b.Cells[c.row][c.col];
    EXPECT_EQ(cell.Kind, c.kind) << c.what;
    EXPECT_EQ(cell.DownSum, c.down) << c.what;
    EXPECT_EQ(cell.AcrossSum, c.across) << c.what;
    EXPECT_EQ(cell.Digit, c.digit) << c.what;
    EXPECT_EQ(b.LayoutChanged, c.changed) << c.what;
  }
}

TEST_F(Edited, EditsOffTheBoardOrAboveFortyFiveAreRefused) {
  EXPECT_THROW(SetDownSum(b, 0, 2, 3), RangeError);
  EXPECT_THROW(SetAcrossSum(b, 2, 5, 3), RangeError);
  EXPECT_THROW(ClearCell(b, 4, 2), RangeError);
  EXPECT_THROW(SetDownSum(b, 2, 2, 46), RangeError);
  EXPECT_THROW(SetAcrossSum(b, 2, 2, -1), RangeError);
  EXPECT_EQ(b.Cells[2][2].Kind, ckWhite);
  EXPECT_FALSE(b.LayoutChanged);
}

TEST_F(Edited, AnEditedBoardIsPlayedFromFreshRunsAndAFreshGame) {
  Place(2, 2, 2);
  Place(2, 3, 1);
  g.clock.BaseSeconds = g.clock.ElapsedSeconds = 80;
  g.Paused = true;
  SetAcrossSum(b, 2, 1, 7);  // row 2 now sums to 7: 2 1 4 over 1 3 1
  host.calls.clear();
  session.EnterPlay();
  EXPECT_FALSE(b.LayoutChanged);
  EXPECT_EQ(b.RunCount, 4);
  EXPECT_EQ(b.Runs[b.Cells[2][2].AcrossRun].Target, 7);
  EXPECT_EQ(b.MoveCount, 0);
  EXPECT_EQ(b.SolvedCount, 0);
  EXPECT_EQ(b.Cells[2][2].Digit, 0);
  EXPECT_EQ(g.clock.BaseSeconds, 0);
  EXPECT_EQ(g.clock.ElapsedSeconds, 0);
  EXPECT_FALSE(g.Paused);
  EXPECT_EQ(host.calls.front(), "timer off");
  EXPECT_EQ(host.calls.back(), "board");

  const TinyMove solution[] = {{2, 2, 2}, {2, 3, 1}, {2, 4, 4}, {3, 2, 1}, {3, 3, 3}, {3, 4, 1}};
  for (const TinyMove& m : solution) {
    EXPECT_EQ(Told(), 0);
    Place(m.row, m.col, m.digit);
  }
  EXPECT_EQ(Told(), 1);
}

TEST_F(Edited, APlayedCellMadeBlackNeitherKeepsItsDigitNorCountsInItsRuns) {
  Place(2, 4, 3);
  SetDownSum(b, 2, 4, 0);
  SetAcrossSum(b, 2, 4, 0);
  session.EnterPlay();
  EXPECT_EQ(b.Cells[2][4].Digit, 0);
  const TRun& down = b.Runs[b.Cells[1][4].DownRun];  // now (2, 4) is black: no cell
  EXPECT_EQ(down.Length, 0);
  EXPECT_EQ(down.Total, 0);
  EXPECT_EQ(b.Cells[2][4].DownRun, 0);
  EXPECT_EQ(b.Cells[2][4].AcrossRun, 0);
  // Links of the board before the edit are gone: (3, 4) is in no run now.
  EXPECT_EQ(b.Cells[3][4].DownRun, 0);
}

TEST_F(Edited, ARunTooLongIsRefusedAndTheGameGoesOnAsItWas) {
  // Across clue 30 over nine cells, closed by a black cell in column 11.
  session.LoadPuzzleFromLines(
      {"   2  11", std::string(22, '0'), "0U" + std::string(18, '.') + "00"}, true);
  ASSERT_EQ(b.RunCount, 1);
  Place(2, 2, 5);
  g.clock.BaseSeconds = g.clock.ElapsedSeconds = 80;
  ClearSums(b, 2, 11);  // white: the run now has ten cells
  ASSERT_TRUE(b.LayoutChanged);
  EXPECT_THROW(session.EnterPlay(), RangeError);
  EXPECT_TRUE(b.LayoutChanged);
  EXPECT_EQ(b.RunCount, 1);
  EXPECT_EQ(b.Cells[2][2].AcrossRun, 1);
  EXPECT_EQ(b.Cells[2][11].AcrossRun, 0);
  EXPECT_EQ(b.Runs[1].Total, 5);
  EXPECT_EQ(b.Cells[2][2].Digit, 5);
  EXPECT_EQ(b.MoveCount, 1);
  EXPECT_EQ(g.clock.ElapsedSeconds, 80);
}

// The file commands after their dialogs: open, save and new in a temporary
// folder, with the name and the records they touch.
namespace {

class Files : public Driven {
 protected:
  TempFolder folder;
  Lines memo = {"the text before"};

  void SetUp() override {
    LoadRecords(g);
    host.calls.clear();
  }
  std::string Path(const std::string& name) const { return (folder.path / name).string(); }
};

}  // namespace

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

// The player's aids: typing, the cursor cell, pencil marks with their
// clean-up and candidates, and marks in a saved position.
namespace {

// One across run of three cells summing to 15 and no down runs: its sets
// are {1 5 9} {1 6 8} {2 4 9} {2 5 8} {2 6 7} {3 4 8} {3 5 7} {4 5 6}.
const Lines kRun15 = {"   2   4", "00000000", "0F......"};

uint16_t Set(std::initializer_list<int> digits) {
  uint16_t set = 0;
  for (const int d : digits) set = static_cast<uint16_t>(set | (1u << d));
  return set;
}

// What a save writes, with the pencil marks.
std::string Text(const Game& g, bool withProgress) {
  return Written(g, withProgress, g.marks.get());
}

class Aids : public Driven {
 protected:
  // The puzzle in play with the clock running.
  void Play(const Lines& lines) {
    session.LoadPuzzleFromLines(lines, true);
    session.Start(0);
    host.calls.clear();
  }
  // The cells, their digits, the solved runs and the moves: what a load
  // gives and a save writes (bytes would also compare the padding).
  static bool SameBoard(const Board& x, const Board& y) {
    if (x.Rows != y.Rows || x.Cols != y.Cols || x.RunCount != y.RunCount ||
        x.SolvedCount != y.SolvedCount || x.MoveCount != y.MoveCount) {
      return false;
    }
    for (int r = 0; r <= x.Rows + 1; ++r) {
      for (int c = 0; c <= x.Cols + 1; ++c) {
        const TCell &p = x.Cells[r][c], &q = y.Cells[r][c];
        if (p.Kind != q.Kind || p.Digit != q.Digit || p.DownSum != q.DownSum ||
            p.AcrossSum != q.AcrossSum) {
          return false;
        }
      }
    }
    for (int i = 1; i <= x.MoveCount; ++i) {
      const TMove &p = x.Moves[i], &q = y.Moves[i];
      if (p.Row != q.Row || p.Col != q.Col || p.OldDigit != q.OldDigit ||
          p.NewDigit != q.NewDigit) {
        return false;
      }
    }
    return true;
  }
};

}  // namespace

TEST_F(Aids, TypingIsPlacingAndOnlyInPlay) {
  Play(kTiny);
  EXPECT_TRUE(session.Type(2, 2, 2));
  EXPECT_EQ(b.Cells[2][2].Digit, 2);
  EXPECT_EQ(b.MoveCount, 1);
  EXPECT_EQ(session.cursor().Row, 2);
  EXPECT_EQ(session.cursor().Col, 2);
  EXPECT_TRUE(session.cursor().Shown);

  // A digit already in the run is refused as the chooser refuses it.
  const auto before = std::make_unique<Board>(b);
  EXPECT_TRUE(session.Type(2, 4, 2));
  EXPECT_TRUE(SameBoard(b, *before));
  EXPECT_EQ(session.cursor().Col, 4);  // the cursor still follows the typing

  // Not on a black cell, nor with the clock stopped.
  EXPECT_FALSE(session.Type(1, 2, 1));
  session.Pause();
  EXPECT_FALSE(session.Type(2, 3, 1));
  EXPECT_FALSE(session.ToggleMark(2, 3, 1));
  EXPECT_FALSE(session.FillCandidates());
  EXPECT_TRUE(SameBoard(b, *before));
}

// White cells a file leaves in the clue row and column open no chooser, so
// nothing else puts a digit or a mark there either.
TEST_F(Aids, WhiteCellsOfTheClueRowAndColumnTakeNothing) {
  // (1, 3), (1, 4) and (2, 1) are white; (1, 2) heads an across run over the first two.
  Play({"   3   4", "0003....", "..06....", "00......"});
  const auto before = std::make_unique<Board>(b);
  for (const TinyMove& m : {TinyMove{1, 3, 1}, TinyMove{1, 4, 2}, TinyMove{2, 1, 1}}) {
    EXPECT_FALSE(session.Type(m.row, m.col, m.digit)) << m.row << "," << m.col;
    EXPECT_FALSE(session.ToggleMark(m.row, m.col, m.digit)) << m.row << "," << m.col;
    EXPECT_FALSE(session.CellClicked(m.row, m.col)) << m.row << "," << m.col;
    session.Place(m.row, m.col, m.digit);  // as a hint would carry it out
  }
  EXPECT_TRUE(SameBoard(b, *before));
  EXPECT_FALSE(AnyMarks(session.marks()));
  ASSERT_TRUE(session.FillCandidates());
  EXPECT_EQ(session.marks().Digits[1][3], 0);
  EXPECT_EQ(session.marks().Digits[2][1], 0);
  EXPECT_EQ(session.marks().Digits[2][3], Set({1, 2, 4, 5}));
  // The cursor starts at the first cell that takes digits and never lands on the others.
  ASSERT_TRUE(session.MoveCursor(0, 1));
  EXPECT_EQ(session.cursor().Row, 2);
  EXPECT_EQ(session.cursor().Col, 3);
  session.MoveCursor(0, -1);
  session.MoveCursor(-1, 0);
  EXPECT_EQ(session.cursor().Row, 2);
  EXPECT_EQ(session.cursor().Col, 3);
}

TEST_F(Aids, TheCursorStepsOverBlackCellsAndStopsAtTheEdge) {
  // Row 3: white, black, white; the cursor walks across the black cell.
  const Lines gap = {"   3   4", "00304050", "06......", "00..00.."};
  Play(gap);
  EXPECT_FALSE(session.cursor().Shown);
  ASSERT_TRUE(session.MoveCursor(1, 0));  // none yet: the first white cell
  EXPECT_EQ(session.cursor().Row, 2);
  EXPECT_EQ(session.cursor().Col, 2);
  EXPECT_TRUE(session.cursor().Shown);
  const struct {
    int dRow, dCol, row, col;
  } steps[] = {{1, 0, 3, 2},  {0, 1, 3, 4},  {0, 1, 3, 4}, {-1, 0, 2, 4},
               {-1, 0, 2, 4}, {0, -1, 2, 3}, {1, 0, 2, 3}};
  for (const auto& s : steps) {
    session.MoveCursor(s.dRow, s.dCol);
    EXPECT_EQ(session.cursor().Row, s.row) << s.dRow << "," << s.dCol;
    EXPECT_EQ(session.cursor().Col, s.col) << s.dRow << "," << s.dCol;
  }
  // Only the old and the new cursor cells are redrawn.
  host.calls.clear();
  session.MoveCursor(0, -1);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"cell 2,3", "cell 2,2"}));
}

TEST_F(Aids, MarksToggleAndPlacingClearsTheDigitAlongBothRuns) {
  Play(kTiny);
  for (const auto& [r, c] : {std::pair{2, 2}, {2, 3}, {2, 4}, {3, 2}, {3, 3}, {3, 4}}) {
    session.ToggleMark(r, c, 1);
    session.ToggleMark(r, c, 3);
  }
  session.ToggleMark(2, 2, 3);  // off again
  EXPECT_EQ(session.marks().Digits[2][2], Set({1}));
  EXPECT_EQ(session.marks().Digits[2][3], Set({1, 3}));
  EXPECT_EQ(b.MoveCount, 0);  // marks are no moves

  // 1 in (2,3): gone from the rest of row 2 and of column 3, kept in the
  // cell itself (hidden under the digit) and in cells of other runs.
  session.Place(2, 3, 1);
  const model::Marks& m = session.marks();
  EXPECT_EQ(m.Digits[2][2], 0);
  EXPECT_EQ(m.Digits[2][4], Set({3}));
  EXPECT_EQ(m.Digits[3][3], Set({3}));
  EXPECT_EQ(m.Digits[2][3], Set({1, 3}));
  EXPECT_EQ(m.Digits[3][2], Set({1, 3}));
  EXPECT_EQ(m.Digits[3][4], Set({1, 3}));

  // A refused 1 in (3,3) (column 3 holds it) clears nothing; undo gives the
  // 1 back to the cells the move took it out of, though marks are no moves.
  session.Place(3, 3, 1);
  EXPECT_EQ(m.Digits[3][2], Set({1, 3}));
  session.Undo();
  EXPECT_EQ(b.Cells[2][3].Digit, 0);
  EXPECT_EQ(b.MoveCount, 0);
  EXPECT_EQ(m.Digits[2][2], Set({1}));
  EXPECT_EQ(m.Digits[2][4], Set({1, 3}));
  EXPECT_EQ(m.Digits[3][3], Set({1, 3}));
  EXPECT_EQ(m.Digits[2][3], Set({1, 3}));  // shown again now the cell is empty

  // Each undo gives back what its own move took out, nothing more.
  session.Place(2, 3, 1);
  session.Place(3, 4, 2);  // no 2 is marked along its run
  session.Undo();
  EXPECT_EQ(m.Digits[2][2], 0);
  session.Undo();
  EXPECT_EQ(m.Digits[2][2], Set({1}));
  // Marks the player took away stay away.
  session.Place(2, 3, 1);
  session.ClearMarks();
  session.Undo();
  EXPECT_FALSE(AnyMarks(m));
}

TEST_F(Aids, CandidatesFollowTheSetsThatStillFitThePlacedDigits) {
  const struct {
    const char* what;
    const Lines& lines;
    std::vector<TinyMove> moves;
    int row, col;
    uint16_t expected;
  } cases[] = {
      // Across {1 2 3} with down 3 = {1 2}.
      {"both runs", kTiny, {}, 2, 2, Set({1, 2})},
      {"down run only", kTiny, {}, 3, 4, Set({1, 2, 3, 4})},
      // Down 5 holding 2 leaves {2 3}; across {1 2 3} less nothing placed.
      {"placed digit picks the set", kTiny, {{3, 4, 2}}, 2, 4, Set({3})},
      // Down 5 holding 1 leaves {1 4}, and across cannot take 4.
      {"no digit left", kTiny, {{3, 4, 1}}, 2, 4, 0},
      {"no digit placed", kRun15, {}, 2, 3, Set({1, 2, 3, 4, 5, 6, 7, 8, 9})},
      // 9 leaves {1 5 9} and {2 4 9}: not every digit but 9.
      {"placed 9 narrows", kRun15, {{2, 2, 9}}, 2, 3, Set({1, 2, 4, 5})},
      {"two placed", kRun15, {{2, 2, 9}, {2, 4, 4}}, 2, 3, Set({2})},
  };
  for (const auto& c : cases) {
    Play(c.lines);
    session.ToggleMark(c.row, c.col, 7);  // overwritten, not added to
    for (const TinyMove& move : c.moves) session.Place(move.row, move.col, move.digit);
    session.ToggleMark(2, 2, 8);
    ASSERT_TRUE(session.FillCandidates());
    EXPECT_EQ(session.marks().Digits[c.row][c.col], c.expected) << c.what;
    // A filled cell keeps the marks it had.
    if (b.Cells[2][2].Digit != 0) {
      EXPECT_EQ(session.marks().Digits[2][2], Set({8})) << c.what;
    }
  }
  ASSERT_TRUE(session.ClearMarks());
  EXPECT_FALSE(model::AnyMarks(session.marks()));
}

TEST_F(Aids, MarksAreSavedAfterTheMovesWhereAPlainReaderStops) {
  Play(kTiny);
  EXPECT_EQ(Text(g, true), CrLf(kTiny) + "   0 0\r\n");  // no marks: the text as always
  session.Place(2, 2, 2);
  session.ToggleMark(3, 4, 2);
  session.ToggleMark(3, 4, 3);
  session.ToggleMark(2, 3, 1);
  session.ToggleMark(2, 3, 3);
  session.Place(2, 4, 3);  // 3 leaves (2,3) across and (3,4) down
  const std::string text = Text(g, true);
  const std::string moves = CrLf(kTiny) + "   2 0\r\n   2   2   2\r\n   2   4   3\r\n";
  EXPECT_EQ(text, moves + "marks 2\r\n   2   3 1\r\n   3   4 2\r\n");
  EXPECT_EQ(Text(g, false), CrLf(kTiny));  // a problem has no play, so no marks

  // Read back by our reader: the same moves and marks, written back alike.
  RecordingView seen;
  Session other{seen};
  other.LoadPuzzleFromLines(SplitLines(text), true);
  EXPECT_EQ(other.game().board->Cells[2][4].Digit, 3);
  EXPECT_EQ(std::memcmp(other.marks().Digits, session.marks().Digits, sizeof(model::Marks)), 0);
  EXPECT_EQ(Text(other.game(), true), text);

  // With the mark reading off, and cut off at the last move as a plain
  // reader would read it: the same board and moves as with them, no marks.
  Session ignoring{seen}, cut{seen};
  LoadObserver quiet;
  ::LoadPuzzleFromLines(ignoring.game(), quiet, SplitLines(text), true, false);
  cut.LoadPuzzleFromLines(SplitLines(moves), true);
  EXPECT_TRUE(SameBoard(*ignoring.game().board, *other.game().board));
  EXPECT_TRUE(SameBoard(*cut.game().board, *other.game().board));
  EXPECT_FALSE(model::AnyMarks(ignoring.marks()));
  EXPECT_FALSE(model::AnyMarks(cut.marks()));

  // A new game starts without the last one's marks.
  session.Start(0);
  EXPECT_FALSE(model::AnyMarks(session.marks()));
}

// Loads through the session: the built-in puzzle, the reading rules,
// positions, and failing texts that must change nothing.
namespace {

class Reader : public Driven {
 protected:
  LoadObserver quiet;
};

}  // namespace

TEST_F(Reader, StartUpLoadOfTheBuiltinPuzzle) {
  TempFolder folder;  // where the start-up looks for its record file
  g.clock = Clock{0, 5, 6, 7};
  session.StartUp(BuiltinPuzzleLines());
  EXPECT_EQ(g.PuzzleName, "Tesuna000");
  EXPECT_EQ(b.Rows, 22);
  EXPECT_EQ(b.Cols, 32);
  EXPECT_EQ(b.MoveCount, 0);
  EXPECT_FALSE(b.Dirty);
  EXPECT_EQ(g.clock.BaseSeconds, 0);
  EXPECT_EQ(g.clock.ElapsedSeconds, 0);
  EXPECT_EQ(g.clock.BestSeconds, 0);  // the empty last line reads as 0 seconds
  EXPECT_EQ(host.calls,
            (std::vector<std::string>{"state loaded", "fit", "board", "events", "time 0",
                                      "state position", "time 0", "save off"}));
  // Read if there, never made: a best time makes it.
  EXPECT_TRUE(TempFolder::Names(folder.path).empty());
  EXPECT_EQ(g.RecordFileName, (folder.path / kRecordFile).string());
  // Line 1: "00" "40" "G0"; line 2: "03" ".." "..".
  EXPECT_EQ(b.Cells[1][1].Kind, ckBlack);
  EXPECT_EQ(b.Cells[1][2].DownSum, 4);
  EXPECT_EQ(b.Cells[1][3].DownSum, 16);
  EXPECT_EQ(b.Cells[2][1].AcrossSum, 3);
  EXPECT_EQ(b.Cells[2][2].Kind, ckWhite);
}

TEST_F(Reader, StartUpReportsRecordsItCannotHaveAndStillLoads) {
  TempFolder folder;
  fs::create_directory(folder.path / kRecordFile);  // no file to read
  session.StartUp(BuiltinPuzzleLines());
  ASSERT_GE(host.calls.size(), 2u);
  EXPECT_EQ(host.calls[0], "state loaded");
  EXPECT_EQ(host.calls[1].rfind("failed ", 0), 0u) << host.calls[1];
  EXPECT_NE(host.calls[1].find(kRecordFile), std::string::npos) << host.calls[1];
  EXPECT_EQ(b.Rows, 22);
  EXPECT_EQ(host.calls.back(), "save off");
}

TEST_F(Reader, BuiltinWritesBackWithoutItsEmptyLastLine) {
  session.LoadPuzzleFromLines(BuiltinPuzzleLines(), true);
  Lines expected = BuiltinPuzzleLines();
  expected.pop_back();
  EXPECT_EQ(Written(g, false), CrLf(expected));

  // Reading the written text gives the same cells.
  const Lines again = SplitLines(Written(g, false));
  Game h;
  LoadPuzzleFromLines(h, quiet, again, false);
  for (int r = 0; r <= b.Rows + 1; ++r) {
    for (int c = 0; c <= b.Cols + 1; ++c) {
      const TCell &x = b.Cells[r][c], &y = h.board->Cells[r][c];
      ASSERT_TRUE(x.Kind == y.Kind && x.DownSum == y.DownSum && x.AcrossSum == y.AcrossSum &&
                  x.DownRun == y.DownRun && x.AcrossRun == y.AcrossRun)
          << r << "," << c;
    }
  }
}

TEST_F(Reader, PositionAfter75SecondsWithOneMove) {
  session.LoadPuzzleFromLines(BuiltinPuzzleLines(), true);
  session.Place(2, 2, 1);
  g.clock.ElapsedSeconds = 75;
  Lines expected = BuiltinPuzzleLines();
  expected.back() = "   1 75";
  expected.push_back("   2   2   1");
  EXPECT_EQ(Written(g, true), CrLf(expected));

  // Read back: the move replays, the clock holds the saved time, and the
  // best time equals it so that the replay records nothing.
  RecordingView seen;
  Session other{seen};
  const Game& h = other.game();
  other.LoadPuzzleFromLines(expected, true);
  EXPECT_EQ(h.board->MoveCount, 1);
  EXPECT_EQ(h.board->Cells[2][2].Digit, 1);
  EXPECT_FALSE(h.board->Dirty);
  EXPECT_EQ(h.clock.BaseSeconds, 75);
  EXPECT_EQ(h.clock.ElapsedSeconds, 75);
  EXPECT_EQ(h.clock.BestSeconds, 75);
  EXPECT_EQ(seen.calls.back(), "time 75");
}

TEST_F(Reader, ProgressHeaderForNoMovesAndForManyMoves) {
  session.LoadPuzzleFromLines(kTiny, true);
  EXPECT_NE(Written(g, true).find("\r\n   0 0\r\n"), std::string::npos);

  for (int i = 0; i < 10000; ++i) PlaceDigit(b, quiet, 2, 2, (i & 1) ? 0 : 1);
  g.clock.ElapsedSeconds = 12;
  const Lines lines = SplitLines(Written(g, true));
  ASSERT_EQ(lines.size(), 4u + 1 + 10000);
  EXPECT_EQ(lines[4], "10000 12");
  Game h;
  LoadPuzzleFromLines(h, quiet, lines, true);
  EXPECT_EQ(h.board->MoveCount, 10000);
  EXPECT_EQ(h.clock.ElapsedSeconds, 12);
}

TEST_F(Reader, HeaderReadingRules) {
  const struct {
    const char* header;
    int rows, cols;
  } cases[] = {
      {"   3", 3, 3},                      // one number: the second read sees it again
      {"  2  3", 2, 3},    {"2,3", 2, 3},  // any stopping character separates
      {" 300   3", 44, 3},                 // low 8 bits
      {"+2 -254", 2, 2},                   // -254 is 2 in the low 8 bits
  };
  for (const auto& c : cases) {
    Game h;
    Lines lines = {c.header};
    for (int r = 0; r < c.rows; ++r) lines.push_back(std::string(2 * c.cols, '.'));
    LoadPuzzleFromLines(h, quiet, lines, false);
    EXPECT_EQ(h.board->Rows, c.rows) << c.header;
    EXPECT_EQ(h.board->Cols, c.cols) << c.header;
  }
}

TEST_F(Reader, RowReadingRules) {
  // A white cell at the end may be a single "."; characters past the last
  // pair are ignored; any pair not starting with "." is black.
  session.LoadPuzzleFromLines({"   2   3", "000000", "0A...xyz"}, false);
  EXPECT_EQ(b.Cells[2][1].AcrossSum, 10);
  EXPECT_EQ(b.Cells[2][3].Kind, ckWhite);
  session.LoadPuzzleFromLines({"   2   3", "00.z00", "0A..."}, false);
  EXPECT_EQ(b.Cells[1][2].Kind, ckWhite);  // ".z": the second character is not read
  EXPECT_EQ(b.Cells[2][3].Kind, ckWhite);
}

TEST_F(Reader, ProblemReadWithProgressResetsPlayButLeavesButtons) {
  session.LoadPuzzleFromLines(kTiny, true);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"fit", "board", "events", "time 0"}));

  // An extra empty line makes it a position with no moves at 0 seconds.
  host.calls.clear();
  Lines position = kTiny;
  position.push_back("");
  g.clock.BestSeconds = 99;
  session.LoadPuzzleFromLines(position, true);
  EXPECT_EQ(host.calls[4], "state position");
  EXPECT_EQ(g.clock.BestSeconds, 0);

  // Without progress the command set is the problem's.
  host.calls.clear();
  session.LoadPuzzleFromLines(position, false);
  EXPECT_EQ(host.calls.back(), "state loaded");
}

// A problem opened after a game is the problem's alone: "誤り表示" draws a
// run from its total and free digits, which must not be the last game's.
TEST_F(Reader, ProblemReadWithoutProgressHasCleanRuns) {
  session.LoadPuzzleFromLines(kTiny, true);
  session.Start(0);
  session.Place(2, 2, 9);  // down 3 at (1, 2) broken
  session.Place(2, 3, 1);
  session.Place(3, 3, 3);  // down 4 at (1, 3) met
  ASSERT_TRUE(RunBreaksClue(b.Runs[b.Cells[2][2].DownRun]));
  ASSERT_GT(b.SolvedCount, 0);
  session.LoadPuzzleFromLines(kTiny, false);
  EXPECT_EQ(b.SolvedCount, 0);
  for (int k = 1; k <= b.RunCount; ++k) {
    const TRun& run = b.Runs[k];
    EXPECT_FALSE(RunBreaksClue(run)) << "run " << k;
    EXPECT_EQ(run.Total, 0) << "run " << k;
    EXPECT_EQ(run.Free, kAllDigits) << "run " << k;
    EXPECT_FALSE(run.Solved) << "run " << k;
  }
}

TEST_F(Reader, ReplayRefusesOnlyWhatTheRunsRefuseAndReadsMissingLinesAsFrameMoves) {
  Lines lines = kTiny;
  lines.push_back("  10 30");
  lines.push_back("   2   2   1");
  lines.push_back("   2   3   1");  // 1 already in the run: refused
  lines.push_back(" 258 259   2");  // low 8 bits: (2, 3)
  // Clue cells replay as they stand: each digit counts in the runs the clue
  // heads, and here makes them meet their clues.
  lines.push_back("   1   2   2");
  lines.push_back("   2   1   1");  // 1 already in the across run: refused
  lines.push_back("   2   1   3");
  lines.push_back("   0   3   5");  // a frame cell has no runs: kept as it stands
  lines.push_back(" 127  40   4");  // beyond the board, inside the grid: likewise
  // two lines missing: each replays as (0, 0, 0)
  session.LoadPuzzleFromLines(lines, true);
  EXPECT_EQ(b.MoveCount, 8);
  EXPECT_EQ(b.Cells[2][3].Digit, 2);
  EXPECT_EQ(b.Cells[1][2].Digit, 2);
  EXPECT_EQ(b.Cells[2][1].Digit, 3);
  EXPECT_EQ(b.Cells[127][40].Digit, 4);
  EXPECT_EQ(b.Runs[b.Cells[1][2].DownRun].Total, 3);
  EXPECT_EQ(b.Runs[b.Cells[2][1].AcrossRun].Total, 6);
  EXPECT_EQ(b.SolvedCount, 2);
  const TMove want[] = {{2, 2, 0, 1}, {2, 3, 0, 2},    {1, 2, 0, 2}, {2, 1, 0, 3},
                        {0, 3, 0, 5}, {127, 40, 0, 4}, {0, 0, 0, 0}, {0, 0, 0, 0}};
  for (int i = 1; i <= 8; ++i) {
    const TMove& m = b.Moves[i];
    const TMove& w = want[i - 1];
    EXPECT_TRUE(m.Row == w.Row && m.Col == w.Col && m.OldDigit == w.OldDigit &&
                m.NewDigit == w.NewDigit)
        << "move " << i;
  }
}

// A position written by a program that keeps moves on cells played and
// later made black, or on cells past a board that shrank, loads to the same
// position and saves back the same move list.
TEST_F(Reader, MovesOnBlackAndFarCellsSaveBackAsTheyWereRead) {
  const Lines position = {"   3   4",     "00304050",     "06....00",     "00......",    "   4 61",
                          "   2   2   1", "   2   4   5", "   3   2   2", "   5   5   7"};
  // An earlier, larger board leaves white cells with links to its runs
  // beyond the frame of this one: the move there must not reach them.
  session.LoadPuzzleFromLines(BuiltinPuzzleLines(), true);
  PlaceDigit(b, quiet, 5, 5, 3);
  session.LoadPuzzleFromLines(position, true);
  EXPECT_EQ(b.MoveCount, 4);
  EXPECT_EQ(b.Cells[2][4].Digit, 5);  // black now, with no runs of its own
  EXPECT_EQ(b.Runs[b.Cells[2][1].AcrossRun].Total, 1);
  EXPECT_EQ(b.Runs[b.Cells[1][2].DownRun].Total, 3);
  EXPECT_EQ(b.SolvedCount, 1);
  EXPECT_EQ(b.Cells[5][5].Digit, 7);
  EXPECT_EQ(Written(g, true), CrLf(position));

  // The same text on a fresh game gives the same cells.
  Game fresh;
  LoadPuzzleFromLines(fresh, quiet, position, true);
  for (int r = 0; r < kGridSize; ++r) {
    for (int c = 0; c < kGridSize; ++c) {
      const TCell &x = fresh.board->Cells[r][c], &y = b.Cells[r][c];
      ASSERT_TRUE(x.Kind == y.Kind && x.Digit == y.Digit && x.DownRun == y.DownRun &&
                  x.AcrossRun == y.AcrossRun)
          << r << "," << c;
    }
  }
}

// Every text that fails to load names its line and leaves the board, the
// runs, the undo stack, the clock and the buttons as they were.
TEST_F(Reader, FailingTextsChangeNothing) {
  auto with = [](Lines base, const Lines& more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
  };
  const struct {
    const char* what;
    Lines text;
    int line;
  } cases[] = {
      {"size above 126", {" 127   3"}, 1},
      // No rows or no columns: an empty file, or one that is no puzzle.
      {"empty text", {}, 1},
      {"no number", {"\x89PNG"}, 1},
      {"no columns", {"   3   0", "", "", ""}, 1},
      {"size 256 is 0", {" 256"}, 1},
      {"size -1 is 255", {"  -1   3"}, 1},
      {"short row line", {"   3   4", "00304050", "06....", "00......"}, 3},
      {"missing row line", {"   3   4", "00304050", "06......"}, 4},
      {"character outside the alphabet", {"   3   4", "00304050", "0-......", "00......"}, 3},
      {"non-ASCII byte", {"   3   4", "00304050", "0\x82......", "00......"}, 3},
      {"sum above 45", {"   3   4", "00304050", "0k......", "00......"}, 3},
      {"z as a down sum", {"   3   4", "z0304050", "06......", "00......"}, 2},
      {"run of ten cells", {"   2  12", "000000000000000000000000", "0j......................"}, 3},
      {"move digit above 9", with(kTiny, {"   1   0", "   2   2  10"}), 6},
      {"move row above 127", with(kTiny, {"   1   0", " 128   2   1"}), 6},
      {"move column above 127", with(kTiny, {"   2   0", "   2   2   1", "   2 200   1"}), 7},
      {"number too long", with(kTiny, {"99999999999 0"}), 5},
      {"mark on a black cell", with(kTiny, {"   0 0", "marks 1", "   1   2 1"}), 7},
      {"mark digit 0", with(kTiny, {"   0 0", "marks 1", "   2   2 10"}), 7},
      {"fewer marks than counted", with(kTiny, {"   1 0", "   2   2   1", "marks 2", "   2   3 2"}),
       9},
      {"aids count below 0", with(kTiny, {"   0 0", "aids 1 -1 0"}), 6},
  };
  LoadPuzzleFromLines(g, quiet, BuiltinPuzzleLines(), true);
  PlaceDigit(b, quiet, 2, 2, 1);
  g.marks->Digits[2][3] = 6;
  g.clock = Clock{1.5, 10, 11, 12};
  std::vector<unsigned char> before(sizeof(Board));
  std::memcpy(before.data(), &b, sizeof(Board));

  for (const auto& c : cases) {
    host.calls.clear();
    try {
      session.LoadPuzzleFromLines(c.text, true);
      ADD_FAILURE() << c.what << ": loaded";
    } catch (const TesunaError& e) {
      EXPECT_EQ(e.line(), c.line) << c.what << ": " << e.what();
    }
    EXPECT_TRUE(host.calls.empty()) << c.what;
    EXPECT_EQ(std::memcmp(before.data(), &b, sizeof(Board)), 0) << c.what;
    EXPECT_EQ(g.clock.BaseSeconds, 10) << c.what;
    EXPECT_EQ(g.clock.ElapsedSeconds, 11) << c.what;
    EXPECT_EQ(g.clock.BestSeconds, 12) << c.what;
    EXPECT_EQ(g.marks->Digits[2][3], 6) << c.what;
  }
}

// A mark the clue row or column holds is refused for what the cell is: a
// white cell there takes no digit, which is not being black.
TEST_F(Reader, AMarkOffThePlayCellsIsRefusedForWhatItsCellIs) {
  const struct {
    int row, col;
    Fault fault;
  } cases[] = {
      {1, 4, Fault::MarkOnClueLine},      // white
      {1, 3, Fault::MarkNotOnWhiteCell},  // black
      {4, 2, Fault::MarkNotOnWhiteCell},  // the frame
  };
  for (const auto& c : cases) {
    const std::string mark = "   " + std::to_string(c.row) + "   " + std::to_string(c.col) + " 1";
    try {
      session.LoadPuzzleFromLines(
          {"   3   4", "003040..", "06......", "00......", "   0 0", "marks 1", mark}, true);
      ADD_FAILURE() << mark << ": loaded";
    } catch (const TesunaError& e) {
      EXPECT_EQ(e.fault(), c.fault) << mark << ": " << e.what();
      EXPECT_EQ(e.line(), 7) << mark;
    }
  }
}

// Best times as play reaches them: the line replaced in place, the answer
// file, and the files that cannot be written.
namespace {

class Records : public Driven {
 protected:
  Records() : Driven(Stamp) {}  // best times are stamped at a fixed moment

  TempFolder folder;
  const std::string file = (folder.path / "RecTesuna.txt").string();

  // Plays the tiny puzzle to the end in seconds, as the window would.
  void Solve(int seconds) {
    session.LoadPuzzleFromLines(kTiny, true);
    session.Start(0);
    session.Tick(seconds);
    for (const TinyMove& m : kTinySolution) session.Place(m.row, m.col, m.digit);
  }
};

}  // namespace

TEST_F(Records, ANewBestReplacesTheLineInPlaceAndWritesTheAnswerFile) {
  // Odd lines go back byte for byte, a lone LF now ending in CR LF.
  TempFolder::Write("RecTesuna.txt",
                    "\r\n" + CrLf({Line("Tesuna00", 5), Line("Tesuna002", 9)}) + "\x82\n");
  LoadRecords(g);
  SetPuzzleName(g.PuzzleName, g, g.clock.BestSeconds, folder.path / "Tesuna001_.txt");
  Solve(754);
  EXPECT_EQ(g.clock.BestSeconds, 754);
  EXPECT_EQ(TempFolder::Read(file), CrLf({"", Line("Tesuna00", 5), Line("Tesuna001", 754) + kStamp,
                                          Line("Tesuna002", 9), "\x82"}));
  EXPECT_EQ(g.RecordLines[2].size(), 50u);

  // The answer file holds the solved position at the time recorded.
  const Lines answer = ReadLines("Tesuna001_Kotae.txt");
  ASSERT_EQ(answer.size(), 4u + 1 + 6);
  EXPECT_EQ(answer[4], "   6 754");
  EXPECT_FALSE(g.board->Dirty);

  // The same time again is no new best: nothing is written.
  fs::remove("Tesuna001_Kotae.txt");
  Solve(754);
  EXPECT_FALSE(fs::exists("Tesuna001_Kotae.txt"));
}

// A save to another folder moves the current folder but keeps the records
// read; the answer stays with the record that holds its time.
TEST_F(Records, TheAnswerFileGoesBesideItsRecord) {
  LoadRecords(g);
  SetPuzzleName(g.PuzzleName, g, g.clock.BestSeconds, folder.path / "Tesuna001.txt");
  fs::create_directory("elsewhere");
  fs::current_path("elsewhere");
  Solve(30);
  fs::current_path(folder.path);
  EXPECT_TRUE(fs::exists("Tesuna001_Kotae.txt"));
  EXPECT_TRUE(TempFolder::Names(folder.path / "elsewhere").empty());
}

TEST_F(Records, AFailedWriteLosesNoLine) {
  const std::vector<std::string> others = {Line("Tesuna00", 5), Line("Tesuna002", 9)};
  TempFolder::Write("RecTesuna.txt", CrLf(others));
  LoadRecords(g);
  SetPuzzleName(g.PuzzleName, g, g.clock.BestSeconds, "Tesuna001.txt");

  // The record file has become a folder: the write fails, no answer file
  // is written, no temporary file is left, and the list keeps every line,
  // as it still stands on disk.
  fs::remove(file);
  fs::create_directory(file);
  EXPECT_THROW(Solve(100), InOutError);
  EXPECT_EQ(TempFolder::Names(folder.path), std::vector<std::string>{"RecTesuna.txt"});
  EXPECT_EQ(g.RecordLines,
            (std::vector<std::string>{others[0], Line("Tesuna001", 3600000), others[1]}));
  EXPECT_EQ(g.clock.BestSeconds, 3600000);

  // So a slower solve once the file can be written again is still a best time.
  fs::remove(file);
  TempFolder::Write(file, CrLf(others));
  Solve(120);
  EXPECT_EQ(TempFolder::Read(file), CrLf({others[0], Line("Tesuna001", 120) + kStamp, others[1]}));

  // Its folder is gone.
  g.RecordFileName = (folder.path / "gone" / "RecTesuna.txt").string();
  g.clock.ElapsedSeconds = 99;
  EXPECT_THROW(StoreBestTime(g, g.PuzzleName, *g.board, g.clock, Stamp()), InOutError);
  EXPECT_EQ(TempFolder::Names(folder.path),
            (std::vector<std::string>{"RecTesuna.txt", "Tesuna001_Kotae.txt"}));
  EXPECT_EQ(g.clock.BestSeconds, 120);
}

TEST_F(Records, ReadOnlyFilesAreKeptAndLinksWrittenThrough) {
  // Both files are links into another folder, and stay links.
  const std::vector<std::string> others = {Line("Tesuna00", 5), Line("Tesuna002", 9)};
  fs::create_directory("store");
  TempFolder::Write("store/rec.txt", CrLf(others));
  fs::create_symlink("store/rec.txt", "RecTesuna.txt");
  fs::create_symlink("store/answer.txt", "Tesuna001_Kotae.txt");
  LoadRecords(g);
  SetPuzzleName(g.PuzzleName, g, g.clock.BestSeconds, "Tesuna001.txt");
  Solve(300);
  EXPECT_TRUE(fs::is_symlink("RecTesuna.txt"));
  EXPECT_TRUE(fs::is_symlink("Tesuna001_Kotae.txt"));
  const std::string records = CrLf({others[0], Line("Tesuna001", 300) + kStamp, others[1]});
  EXPECT_EQ(TempFolder::Read("store/rec.txt"), records);
  EXPECT_EQ(ReadLines("store/answer.txt")[4], "   6 300");

  // A read-only record file: no best time is kept, nor an answer written.
  fs::permissions("store/rec.txt", fs::perms(0444));
  const std::string answer = TempFolder::Read("store/answer.txt");
  try {
    Solve(200);
    FAIL() << "a read-only record file was replaced";
  } catch (const InOutError& e) {
    EXPECT_EQ(e.file(), file);
  }
  EXPECT_EQ(g.clock.BestSeconds, 300);
  EXPECT_EQ(TempFolder::Read("store/rec.txt"), records);
  EXPECT_EQ(TempFolder::Read("store/answer.txt"), answer);

  // A read-only answer file: the best time is kept, the answer file refused.
  fs::permissions("store/rec.txt", fs::perms(0644));
  fs::permissions("store/answer.txt", fs::perms(0444));
  try {
    Solve(200);
    FAIL() << "a read-only answer file was replaced";
  } catch (const InOutError& e) {
    EXPECT_EQ(e.file(), (folder.path / "Tesuna001_Kotae.txt").string());
  }
  EXPECT_EQ(g.clock.BestSeconds, 200);
  EXPECT_EQ(TempFolder::Read("store/rec.txt"),
            CrLf({others[0], Line("Tesuna001", 200) + kStamp, others[1]}));
  EXPECT_EQ(TempFolder::Read("store/answer.txt"), answer);
  EXPECT_EQ(TempFolder::Names("store"), (std::vector<std::string>{"answer.txt", "rec.txt"}));
  EXPECT_EQ(TempFolder::Names(folder.path),
            (std::vector<std::string>{"RecTesuna.txt", "Tesuna001_Kotae.txt", "store"}));
}

TEST_F(Records, LongNamesKeepOneLineAndTheirBestTime) {
  const std::string longName = "Tesuna-for-the-long-winter";  // 26 bytes
  const std::string prefix = "Tesuna-for-the-long-";          // its first 20
  TempFolder::Write("RecTesuna.txt", CrLf({Line(prefix, 5)}));
  LoadRecords(g);
  SetPuzzleName(g.PuzzleName, g, g.clock.BestSeconds, longName + ".txt");
  EXPECT_EQ(g.RecordIndex, 1);  // the prefix sorts before the whole name
  EXPECT_EQ(g.RecordLines[1], longName + "   3600000");
  Solve(300);
  EXPECT_EQ(TempFolder::Read(file), CrLf({Line(prefix, 5), longName + "       300" + kStamp}));

  // After a reload, the lookup finds that line: the time carries over and
  // no second line appears. The 20-byte prefix keeps its own line.
  LoadRecords(g);
  SetPuzzleName(g.PuzzleName, g, g.clock.BestSeconds, longName + "_.txt");
  EXPECT_EQ(g.clock.BestSeconds, 300);
  EXPECT_EQ(g.RecordIndex, 1);
  EXPECT_EQ(g.RecordLines.size(), 2u);
  SetPuzzleName(g.PuzzleName, g, g.clock.BestSeconds, prefix + ".txt");
  EXPECT_EQ(g.clock.BestSeconds, 5);

  // A longer name that starts with the long one is another puzzle.
  SetPuzzleName(g.PuzzleName, g, g.clock.BestSeconds, longName + "s.txt");
  EXPECT_EQ(g.clock.BestSeconds, kNoBestTime);
  EXPECT_EQ(g.RecordLines.size(), 3u);
}

// The record and answer files are written where nobody named them, so a link
// in their place is followed only as the kernel follows protected symlinks:
// in a sticky, world-writable folder only one of the user's own or of the
// folder's owner. A file the user names is written through any link.
TEST_F(Records, LinksPlantedInASharedFolderAreRefused) {
  constexpr uid_t kOther = 54321;
  fs::create_directory("probe");
  fs::create_symlink("x", "probe/link");
  if (lchown("probe/link", kOther, kOther) != 0 || geteuid() == kOther) {
    GTEST_SKIP() << "links of another user cannot be made here (not root)";
  }
  const struct {
    const char* what;
    fs::perms mode;
    uid_t folderOwner, linkOwner;
    bool followed;
  } cases[] = {
      {"another user's link in a shared folder", fs::perms(01777), 0, kOther, false},
      {"the user's own link there", fs::perms(01777), 0, geteuid(), true},
      {"the folder owner's link", fs::perms(01777), kOther, kOther, true},
      {"a folder not sticky", fs::perms(0777), 0, kOther, true},
      {"a sticky folder only its owner writes", fs::perms(01755), 0, kOther, true},
  };
  const std::string victim = (folder.path / "victim.txt").string();
  int n = 0;
  for (const auto& c : cases) {
    const fs::path shared = folder.path / ("shared" + std::to_string(++n));
    fs::create_directory(shared);
    fs::current_path(shared);
    for (const char* name : {"RecTesuna.txt", "Tesuna001_Kotae.txt"}) {
      fs::create_symlink(victim, name);
      ASSERT_EQ(lchown(name, c.linkOwner, c.linkOwner), 0);
    }
    ASSERT_EQ(chown(shared.c_str(), c.folderOwner == 0 ? geteuid() : c.folderOwner, 0), 0);
    fs::permissions(shared, c.mode);
    for (const char* name : {"RecTesuna.txt", "Tesuna001_Kotae.txt"}) {
      TempFolder::Write(victim, "the victim's own text\r\n");
      g.RecordLines.clear();
      g.RecordFileName = (shared / "RecTesuna.txt").string();
      g.PuzzleName = "Tesuna001";
      g.clock.ElapsedSeconds = 60;
      g.clock.BestSeconds = kNoBestTime;
      // The other file of the pair is no link here.
      const std::string other =
          std::string(name) == "RecTesuna.txt" ? "Tesuna001_Kotae.txt" : "RecTesuna.txt";
      fs::rename(other, "parked");
      try {
        StoreBestTime(g, g.PuzzleName, *g.board, g.clock, Stamp());
        EXPECT_TRUE(c.followed) << c.what << ": " << name << " written through";
        EXPECT_NE(TempFolder::Read(victim), "the victim's own text\r\n") << c.what;
      } catch (const InOutError& e) {
        EXPECT_FALSE(c.followed) << c.what << ": " << e.what();
        EXPECT_EQ(e.fault(), Fault::LinkNotFollowed) << e.what();
        EXPECT_EQ(e.file(), (shared / name).string());
        EXPECT_EQ(TempFolder::Read(victim), "the victim's own text\r\n") << c.what;
      }
      EXPECT_TRUE(fs::is_symlink(name)) << c.what;
      fs::remove(other);
      fs::rename("parked", other);
    }
    // Saved under a name the user chose, the same link is written through.
    TempFolder::Write(victim, "");
    session.SavePuzzleAs((shared / "Tesuna001_Kotae.txt").string(), true);
    EXPECT_NE(TempFolder::Read(victim), "") << c.what;
    fs::permissions(shared, fs::perms(0755));
  }
  fs::current_path(folder.path);
}

// A folder the user may not write, going by its bits (root included), is
// read as any other; the best time stored there is refused naming the
// file, and the game is as after any other move.
TEST_F(Records, AStoreRefusedInAReadOnlyFolderLeavesTheMoveComplete) {
  fs::create_directory("ro");
  fs::current_path("ro");
  LoadRecords(g);
  SetPuzzleName(g.PuzzleName, g, g.clock.BestSeconds, "Tesuna001.txt");
  fs::permissions(".", fs::perms(0555));
  session.LoadPuzzleFromLines(kTiny, true);
  session.Start(0);
  session.Tick(30);
  for (int i = 0; i < 5; ++i) {
    session.Place(kTinySolution[i].row, kTinySolution[i].col, kTinySolution[i].digit);
  }
  // A pencil mark the last digit rules out.
  g.marks->Digits[2][4] = 1u << 2;
  host.calls.clear();
  try {
    session.Place(3, 4, 2);
    ADD_FAILURE() << "stored";
  } catch (const InOutError& e) {
    EXPECT_EQ(e.file(), (folder.path / "ro" / "RecTesuna.txt").string()) << e.what();
    EXPECT_EQ(e.err(), EACCES);
  }
  fs::permissions(".", fs::perms(0755));
  EXPECT_EQ(g.marks->Digits[2][4], 0);
  EXPECT_EQ(host.calls.back(), "undo on");
  EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "save off"), 1);
  EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "name Tesuna001 3600000"), 1);
  EXPECT_EQ(g.Mode, mdIdle);
  EXPECT_TRUE(TempFolder::Names(".").empty());
  fs::current_path(folder.path);
}

// A name Shift-JIS cannot hold, or with a line break, keeps its record under
// one stand-in per such character, in the file's own format; its answer
// file keeps the name itself.
TEST_F(Records, NamesShiftJisCannotHoldAreRecordedWithStandIns) {
  const struct {
    std::string name, recorded;
  } cases[] = {
      {"Tesuna\xF0\x9F\x98\x80", "Tesuna?"},  // an emoji: 4 bytes, one stand-in
      {"caf\xC3\xA9", "caf?"},
      {"a\nb", "a?b"},
      {"\ra\r\n", "?a??"},
      {"bad\xff\xC3", "bad??"},  // not UTF-8: a stray and a cut byte
      {"\xE3\x83\x86\xF0\x9F\x98\x80\xE5\x95\x8F", "\x83\x65?\x96\xe2"},  // テ😀問
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RecordName(c.name), c.recorded);
    fs::remove(file);
    LoadRecords(g);
    SetPuzzleName(g.PuzzleName, g, g.clock.BestSeconds, c.name + ".txt");
    EXPECT_EQ(g.RecordLines, std::vector<std::string>{Line(c.recorded, kNoBestTime)});
    Solve(42);
    EXPECT_EQ(TempFolder::Read(file), CrLf({Line(c.recorded, 42) + kStamp}));
    EXPECT_TRUE(fs::exists(c.name + "_Kotae.txt"));
    fs::remove(c.name + "_Kotae.txt");
    // Found again after a reload.
    LoadRecords(g);
    SetPuzzleName(g.PuzzleName, g, g.clock.BestSeconds, c.name + "_.txt");
    EXPECT_EQ(g.clock.BestSeconds, 42);
  }
}
