// The player's aids in the session: typing, the cursor cell, pencil marks
// with their clean-up and candidates, and marks in a saved position.
#include "model/marks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "crlf.h"
#include "files/puzzle_writer.h"
#include "files/session.h"
#include "files/text_file.h"
#include "recording_view.h"
#include "tiny_puzzle.h"

using namespace model;
using namespace files;

namespace {

// One across run of three cells summing to 15 and no down runs: its sets
// are {1 5 9} {1 6 8} {2 4 9} {2 5 8} {2 6 7} {3 4 8} {3 5 7} {4 5 6}.
const Lines kRun15 = {"   2   4", "00000000", "0F......"};

uint16_t Set(std::initializer_list<int> digits) {
  uint16_t set = 0;
  for (const int d : digits) set = static_cast<uint16_t>(set | (1u << d));
  return set;
}

std::string Text(const Game& g, bool withProgress) {
  char* data = nullptr;
  size_t size = 0;
  std::FILE* f = open_memstream(&data, &size);
  const bool ok = WritePuzzleText(f, *g.board, g.clock, withProgress, g.marks.get());
  std::fclose(f);
  std::string text(data, size);
  std::free(data);
  EXPECT_TRUE(ok);
  return text;
}

class Aids : public ::testing::Test {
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

  RecordingView host;
  Session session{host};
  Game& g = session.game();
  Board& b = *g.board;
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
