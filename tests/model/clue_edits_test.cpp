// The composer's clue edits and the fresh game on an edited board: which
// cell changes make the runs stale, and play from runs built anew.
#include "model/clue_edits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "files/session.h"
#include "model/errors.h"
#include "recording_view.h"
#include "tiny_puzzle.h"

using namespace model;
using namespace files;

namespace {

class Edited : public ::testing::Test {
 protected:
  RecordingView host;
  Session session{host};
  Game& g = session.game();
  Board& b = *g.board;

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

TEST(Symmetry, TheCellsPartnerTakesItsKindAndTheClueLinesHaveNone) {
  auto board = std::make_unique<Board>();
  Board& b = *board;
  b.Rows = b.Cols = 10;
  InitGrid(b);
  const struct {
    const char* what;
    int row, col;
    bool black;                  // black (SetDownSum 0) or white (ClearCell) first
    int partnerRow, partnerCol;  // 0: no partner changes
  } cases[] = {
      {"black mirrors", 3, 4, true, 9, 8},
      {"the far corner", 10, 10, true, 2, 2},
      {"white mirrors", 3, 4, false, 9, 8},
      {"a partner of the kind already is left alone", 3, 4, false, 0, 0},
      {"the middle is its own partner", 6, 6, true, 0, 0},
      {"clue row", 1, 4, true, 0, 0},
      {"clue column", 5, 1, true, 0, 0},
  };
  for (const auto& c : cases) {
    if (c.black) {
      SetDownSum(b, c.row, c.col, 0);
    } else {
      ClearCell(b, c.row, c.col);
    }
    auto before = std::make_unique<Board>(b);
    const CellIndex p = MatchPartner(b, c.row, c.col);
    EXPECT_EQ(p.Row, c.partnerRow) << c.what;
    EXPECT_EQ(p.Col, c.partnerCol) << c.what;
    if (c.partnerRow != 0) {
      const TCell& partner = b.Cells[p.Row][p.Col];
      EXPECT_EQ(partner.Kind, c.black ? ckBlack : ckWhite) << c.what;
      EXPECT_EQ(partner.DownSum + partner.AcrossSum, 0) << c.what;
      before->Cells[p.Row][p.Col] = partner;
    }
    before->LayoutChanged = b.LayoutChanged;
    EXPECT_EQ(std::memcmp(before->Cells, b.Cells, sizeof b.Cells), 0) << c.what;
  }
  // A black partner keeps the sums chosen for it.
  SetDownSum(b, 9, 8, 12);
  SetAcrossSum(b, 3, 4, 7);
  EXPECT_EQ(MatchPartner(b, 3, 4).Row, 0);
  EXPECT_EQ(b.Cells[9][8].DownSum, 12);
  EXPECT_THROW(MatchPartner(b, 11, 2), RangeError);
}
