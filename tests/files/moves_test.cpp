// The move engine: the no-repeat rule, run bookkeeping, redraw order, undo.
#include "model/moves.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "files/builtin.h"
#include "files/position.h"
#include "model/errors.h"
#include "recording_observer.h"

using namespace model;
using namespace files;

namespace {

// A 4 x 5 board (-- black without sums, d down sum, a across sum):
//          col 1    2     3     4     5
//   row 1      --   d10   d7    d3    --
//   row 2      a10  .     .     .     --
//   row 3      a6   .     .     --    --
//   row 4      --   .     --    --    --
// Column 2 holds a down run of 3 (clue 10), column 3 one of 2 (clue 7),
// column 4 one of 1 (clue 3). Cell (4, 2) has no across run.
const Lines kSmall = {
    "   4   5", "00A0703000", "0A......00", "06....0000", "00..000000",
};

// Each test starts from a freshly loaded kSmall and reads runs through the cells, so no test
// depends on how the loader numbers them.
class Moves : public ::testing::Test {
 protected:
  files::Position g;
  // Bound to g's board when the fixture is built, so g must stay declared above it.
  Board& b = *g.board;
  RecordingObserver host;

  void SetUp() override {
    LoadPuzzleFromLines(g, host, kSmall, true);
    // Drops whatever the load reported, so a test sees only the calls its own moves cause.
    host.calls.clear();
  }
  // Returns the live run, not a copy, so it shows later moves too. A cell with no across run
  // yields run 0.
  const TRun& Across(int r, int c) { return b.Runs[b.Cells[r][c].AcrossRun]; }
  const TRun& Down(int r, int c) { return b.Runs[b.Cells[r][c].DownRun]; }
  // Bit d of Free is set while the run can still take digit d.
  static bool Has(const TRun& run, int d) { return run.Free & (1u << d); }
};

}  // namespace

TEST_F(Moves, RedrawsAcrossClueThenDownClueThenCellThenChecks) {
  PlaceDigit(b, host, 2, 2, 4);
  // Cell (2, 2) has its across clue at (2, 1) and its down clue at (1, 2).
  EXPECT_EQ(host.calls, (std::vector<std::string>{"cell 2,1", "cell 1,2", "cell 2,2", "placed"}));
  EXPECT_TRUE(b.Dirty);
  ASSERT_EQ(b.MoveCount, 1);
  // Moves are numbered from 1, so the newest one is at index MoveCount.
  EXPECT_EQ(b.Moves[1].Row, 2);
  EXPECT_EQ(b.Moves[1].Col, 2);
  EXPECT_EQ(b.Moves[1].OldDigit, 0);
  EXPECT_EQ(b.Moves[1].NewDigit, 4);
}

TEST_F(Moves, DigitUsedInEitherRunIsRefusedUntilFreedAgain) {
  PlaceDigit(b, host, 2, 2, 7);
  // Cleared so that a refused placement that still marked the board would show up below.
  b.Dirty = false;
  host.calls.clear();
  PlaceDigit(b, host, 2, 3, 7);  // same across run
  PlaceDigit(b, host, 3, 2, 7);  // same down run
  PlaceDigit(b, host, 2, 2, 7);  // the digit the cell already holds
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(b.MoveCount, 1);
  EXPECT_FALSE(b.Dirty);
  EXPECT_EQ(b.Cells[2][3].Digit, 0);

  PlaceDigit(b, host, 2, 2, 1);  // replace the 7: it is free again
  PlaceDigit(b, host, 2, 3, 7);
  EXPECT_EQ(b.Cells[2][3].Digit, 7);
  // The 7 also has to leave column 3's run, but it is row 2's run that kept it out of neighbouring
  // cells.
  PlaceDigit(b, host, 2, 3, 0);  // remove it: free again down column 2 too
  PlaceDigit(b, host, 3, 2, 7);
  EXPECT_EQ(b.Cells[3][2].Digit, 7);
}

TEST_F(Moves, ReplacingMovesTotalsAndFreeSetsOfBothRuns) {
  PlaceDigit(b, host, 2, 3, 3);
  PlaceDigit(b, host, 2, 3, 5);
  // The second placement takes the 3 out of both totals and adds the 5, so 3 becomes 5, not 8.
  for (const TRun* run : {&Across(2, 3), &Down(2, 3)}) {
    EXPECT_EQ(run->Total, 5);
    EXPECT_TRUE(Has(*run, 3));
    EXPECT_FALSE(Has(*run, 5));
    // Bit 0 stays set in spite of the placements, since emptying a cell must remain possible.
    EXPECT_TRUE(Has(*run, 0));
  }
  EXPECT_EQ(b.Moves[2].OldDigit, 3);
}

TEST_F(Moves, EmptyingAnEmptyCellIsAcceptedAndRecorded) {
  // Unlike repeating a nonzero digit, this passes the no-repeat rule because 0 is always free, so
  // it takes up an undo entry.
  PlaceDigit(b, host, 3, 3, 0);
  EXPECT_EQ(b.MoveCount, 1);
  EXPECT_EQ(b.Moves[1].OldDigit, 0);
  EXPECT_EQ(b.Moves[1].NewDigit, 0);
  EXPECT_TRUE(b.Dirty);
  EXPECT_EQ(host.calls.back(), "placed");
  EXPECT_EQ(Across(3, 3).Total, 0);
}

TEST_F(Moves, CellWithoutAcrossRunIsOnlyHeldByItsDownRun) {
  ASSERT_EQ(b.Cells[4][2].AcrossRun, 0);
  PlaceDigit(b, host, 2, 3, 9);  // 9 used in row 2, not in column 2
  PlaceDigit(b, host, 4, 2, 9);
  EXPECT_EQ(b.Cells[4][2].Digit, 9);
  // The calls end with the down clue, the cell and "placed", which puts the clue third from the
  // end.
  EXPECT_EQ(host.calls[host.calls.size() - 3], "cell 1,2");  // only the down clue redrawn
  EXPECT_EQ(b.Runs[0].Free, kAllDigits);                     // run 0 is never touched
  EXPECT_EQ(b.Runs[0].Total, 0);
}

TEST_F(Moves, RunMeetingItsClueWithAnEmptyCellCountsAsSolved) {
  PlaceDigit(b, host, 2, 2, 3);
  PlaceDigit(b, host, 2, 4, 7);
  // 3 + 7 meets row 2's clue of 10 although (2, 3) is empty: only the total is compared. Columns 2
  // and 4 hold 3 and 7 against clues 10 and 3, so just one run counts.
  EXPECT_TRUE(Across(2, 2).Solved);
  EXPECT_EQ(b.Cells[2][3].Digit, 0);
  EXPECT_EQ(b.SolvedCount, 1);
  UndoMove(b, host);
  EXPECT_FALSE(Across(2, 2).Solved);
  EXPECT_EQ(b.SolvedCount, 0);
}

TEST_F(Moves, ErasingIsAllowedWhenEveryDigitIsUsed) {
  files::Position full;
  LoadObserver quiet;
  LoadPuzzleFromLines(full, quiet, {"   2  10", "00000000000000000000", "0j.................."},
                      true);
  Board& f = *full.board;
  // Digit d goes to column d + 1, filling the nine cells with 1 to 9 for a total of 45.
  for (int d = 1; d <= 9; ++d) PlaceDigit(f, quiet, 2, d + 1, d);
  ASSERT_EQ(f.Runs[1].Free, 1);  // only 0 left
  // Column 5 holds the 4, so the total drops from 45 to 41.
  PlaceDigit(f, quiet, 2, 5, 0);
  EXPECT_EQ(f.Cells[2][5].Digit, 0);
  EXPECT_EQ(f.Runs[1].Total, 41);
}

TEST_F(Moves, UndoRightAfterFirstMoveEmptiesTheStackThroughAPlacement) {
  UndoMove(b, host);  // nothing to undo
  EXPECT_TRUE(host.calls.empty());
  PlaceDigit(b, host, 2, 2, 4);
  host.calls.clear();
  UndoMove(b, host);
  // Undo puts the old digit back with the same redraws as a placement, yet leaves no entry of its
  // own to undo.
  EXPECT_EQ(b.MoveCount, 0);
  EXPECT_EQ(b.Cells[2][2].Digit, 0);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"cell 2,1", "cell 1,2", "cell 2,2", "placed"}));
  EXPECT_TRUE(Has(Across(2, 2), 4));
}

TEST_F(Moves, ResetPlayClearsDigitsAndRunsButNotBlackCellsOrDirty) {
  PlaceDigit(b, host, 2, 2, 3);
  PlaceDigit(b, host, 2, 3, 7);
  host.calls.clear();
  // Two runs are solved at this point: row 2 with 3 + 7 = 10 and column 3 with 7. The count must
  // therefore really fall to 0.
  ResetPlay(b);
  EXPECT_EQ(b.Cells[2][2].Digit, 0);
  EXPECT_EQ(b.MoveCount, 0);
  EXPECT_EQ(b.SolvedCount, 0);
  // Starts at 0 to include the run that stands for "no run".
  for (int k = 0; k <= b.RunCount; ++k) {
    EXPECT_EQ(b.Runs[k].Free, kAllDigits);
    EXPECT_EQ(b.Runs[k].Total, 0);
    EXPECT_FALSE(b.Runs[k].Solved);
  }
  EXPECT_TRUE(b.Dirty);
}

TEST_F(Moves, FullStackRaisesOverflowChangesNothingAndUndoMakesRoom) {
  MoveObserver host;  // 65535 moves: too many to write down
  // Alternates 2 and 0 so that every placement is accepted. The last index, 65534, is even, so the
  // cell ends up holding 2.
  for (int i = 0; i < kMaxMoveCount; ++i) PlaceDigit(b, host, 3, 3, (i & 1) ? 0 : 2);
  ASSERT_EQ(b.MoveCount, kMaxMoveCount);
  const uint8_t digit = b.Cells[3][3].Digit;
  // A copy, because Across returns the live run and would otherwise be compared with itself.
  const TRun before = Across(3, 3);
  // Both runs of (3, 2) could take a 5, so the full stack is the sole reason for refusal.
  EXPECT_THROW(PlaceDigit(b, host, 3, 2, 5), OverflowError);
  EXPECT_EQ(b.MoveCount, kMaxMoveCount);
  EXPECT_EQ(b.Cells[3][2].Digit, 0);
  EXPECT_EQ(b.Cells[3][3].Digit, digit);
  EXPECT_EQ(Across(3, 3).Total, before.Total);

  UndoMove(b, host);
  EXPECT_EQ(b.MoveCount, kMaxMoveCount - 1);
  PlaceDigit(b, host, 3, 2, 5);
  EXPECT_EQ(b.Cells[3][2].Digit, 5);
}

TEST_F(Moves, OutOfRangeArgumentsRaise) {
  EXPECT_THROW(PlaceDigit(b, host, 128, 1, 1), RangeError);
  EXPECT_THROW(PlaceDigit(b, host, 2, 2, 10), RangeError);
  // Works on a copy, so the board's own run stays out of it. Swapping 5 for 0 in an empty run
  // gives 0 - 5 + 0, which must be caught before Total is stored.
  TRun run = Across(2, 2);
  EXPECT_THROW(UpdateRun(b, host, run, 5, 0), RangeError);  // total would be -5
  EXPECT_EQ(run.Total, 0);
}

// Whatever sequence of placements is made, the runs agree with the cells,
// and undoing every accepted move walks back through the same states.
TEST(MovesProperty, RandomPlacementsThenUndosRestoreEveryState) {
  files::Position g;
  LoadObserver host;
  LoadPuzzleFromLines(g, host, BuiltinPuzzleLines(), true);
  Board& b = *g.board;
  std::vector<std::pair<int, int>> white;
  for (int r = 2; r <= b.Rows; ++r)
    for (int c = 2; c <= b.Cols; ++c)
      if (b.Cells[r][c].Kind == ckWhite) white.emplace_back(r, c);

  // Everything a move and its undo must restore, apart from the move stack and Dirty.
  struct State {
    std::vector<uint8_t> digits;
    std::vector<uint16_t> free;
    std::vector<uint8_t> totals;
    std::vector<bool> solved;
    int solvedCount;
    bool operator==(const State& o) const {
      return digits == o.digits && free == o.free && totals == o.totals && solved == o.solved &&
             solvedCount == o.solvedCount;
    }
  };
  auto snapshot = [&] {
    State s;
    for (auto [r, c] : white) s.digits.push_back(b.Cells[r][c].Digit);
    for (int k = 0; k <= b.RunCount; ++k) {
      s.free.push_back(b.Runs[k].Free);
      s.totals.push_back(b.Runs[k].Total);
      s.solved.push_back(b.Runs[k].Solved);
    }
    s.solvedCount = b.SolvedCount;
    return s;
  };
  // An account of every run computed from the cells alone.
  auto checkRunsAgreeWithCells = [&] {
    int solved = 0;
    for (int k = 1; k <= b.RunCount; ++k) {
      const TRun& run = b.Runs[k];
      // An across run begins in its clue's row, a down run in the row below.
      const bool across = run.FirstRow == run.ClueRow;
      int total = 0;
      uint16_t used = 0;
      for (int i = 1; i <= run.Length; ++i) {
        // The clue sits at offset 0, so offsets 1 to Length are the run's cells.
        const int d = b.Cells[run.ClueRow + (across ? 0 : i)][run.ClueCol + (across ? i : 0)].Digit;
        // Empty cells may repeat. A failed assertion leaves only this lambda, not the whole test.
        ASSERT_FALSE(d != 0 && (used & (1u << d))) << "digit " << d << " twice in run " << k;
        total += d;
        used |= static_cast<uint16_t>(1u << d);
      }
      ASSERT_EQ(run.Total, total) << k;
      // An empty cell sets bit 0 in used, so it is put back here. With cells 4, 0 and 7, Free must
      // lack 4 and 7 but keep 0.
      ASSERT_EQ(run.Free, static_cast<uint16_t>((kAllDigits & ~used) | 1u)) << k;
      ASSERT_EQ(run.Solved, total == run.Target) << k;
      solved += run.Solved;
    }
    ASSERT_EQ(b.SolvedCount, solved);
  };

  // A fixed seed, with plain remainders instead of a library distribution, repeats the same
  // sequence everywhere.
  std::mt19937 rng(20261215);
  // Holds the start state plus one state per accepted move, so its size stays MoveCount + 1.
  std::vector<State> history{snapshot()};
  for (int i = 0; i < 4000; ++i) {
    const auto [r, c] = white[rng() % white.size()];
    const int before = b.MoveCount;
    PlaceDigit(b, host, r, c, static_cast<int>(rng() % 10));
    // A refused placement leaves MoveCount alone and must add no state, or the undos below would
    // fall out of step.
    if (b.MoveCount != before) history.push_back(snapshot());
    if (i % 97 == 0) checkRunsAgreeWithCells();
  }
  checkRunsAgreeWithCells();
  // Guards against a run where nearly everything was refused and the undo loop proved little.
  ASSERT_GT(history.size(), 1000u);
  while (b.MoveCount > 0) {
    // Drops the current state first, so the back is the one the undo must return to.
    history.pop_back();
    UndoMove(b, host);
    ASSERT_TRUE(snapshot() == history.back()) << "after undo to " << b.MoveCount;
  }
  EXPECT_EQ(history.size(), 1u);
}
