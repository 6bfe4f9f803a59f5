// The play clock: Start, Pause, Continue, ticks on a fake
// clock, and the completion that ends play, as the session runs them.
#include "model/clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "files/records.h"
#include "files/session.h"
#include "model/errors.h"
#include "recording_view.h"
#include "temp_folder.h"
#include "tiny_puzzle.h"

using namespace model;
using namespace files;

namespace {

class Play : public ::testing::Test {
 protected:
  TempFolder folder;  // a best time is kept in the records of this folder
  RecordingView host;
  Session session{host, [] { return std::tm{}; }};
  Game& g = session.game();
  Board& b = *g.board;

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
