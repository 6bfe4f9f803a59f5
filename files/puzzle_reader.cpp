// The puzzle text reader.
#include "files/puzzle_reader.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "files/base62.h"
#include "files/number_reader.h"
#include "files/pzprv3.h"
#include "model/errors.h"
#include "model/marks.h"
#include "model/moves.h"

using namespace model;
namespace files {

namespace {

std::string_view LineAt(const Lines& lines, size_t i) {
  return i < lines.size() ? std::string_view(lines[i]) : std::string_view();
}

// Runs f and, when it fails, names line index i (shown 1-based).
template <typename F>
auto AtLine(size_t i, F f) {
  try {
    return f();
  } catch (TesunaError& e) {
    if (e.line() == 0) e.SetLine(static_cast<int>(i) + 1);
    throw;
  }
}

void ReadRow(Board& b, int r, std::string_view text) {
  for (int c = 1; c <= b.Cols; ++c) {
    const size_t i = 2 * static_cast<size_t>(c) - 2;
    TCell& cell = b.Cells[r][c];
    if (i < text.size() && text[i] == '.') {
      cell.Kind = ckWhite;  // the pair's second character is not looked at
      continue;
    }
    if (i + 1 >= text.size()) {
      throw RangeError(Fault::RowTooShort, {r, text.size(), c});
    }
    cell.Kind = ckBlack;
    for (int half = 0; half < 2; ++half) {
      const char ch = text[i + half];
      int sum;
      try {
        sum = Base62ToInt(text.substr(i + half, 1));
      } catch (RangeError&) {
        throw RangeError(half ? Fault::AcrossSumNotBase62 : Fault::DownSumNotBase62, {c, ch});
      }
      if (sum > kMaxSum) {
        throw RangeError(half ? Fault::AcrossSumAbove45 : Fault::DownSumAbove45, {c, sum, ch});
      }
      (half ? cell.AcrossSum : cell.DownSum) = static_cast<uint8_t>(sum);
    }
  }
}

void ReplayMove(Board& b, LoadObserver& observer, std::string_view text) {
  const int row = ReadInt(text) & 0xFF;
  const int col = ReadInt(text) & 0xFF;
  const int digit = ReadInt(text) & 0xFF;
  if (digit > 9) throw RangeError(Fault::MoveDigitAbove9, {digit});
  // Past the grid there is no cell to replay on. Any cell of the grid, a
  // clue or a cell beyond the board included, replays as it stands: a
  // position saved with a played cell later made black must load, and save
  // back, with the same moves.
  if (row > kGridSize - 1 || col > kGridSize - 1) {
    throw RangeError(Fault::MoveOutsideBoard, {row, col, b.Rows, b.Cols});
  }
  PlaceDigit(b, observer, row, col, digit);
}

// The cells past the frame, which InitGrid leaves as an earlier, larger
// board had them: a move replayed there would reach that board's runs
// through their links, and the load would depend on what was open before.
void ClearBeyondFrame(Board& b) {
  for (int r = 0; r < kGridSize; ++r) {
    for (int c = 0; c < kGridSize; ++c) {
      if (r > b.Rows + 1 || c > b.Cols + 1) b.Cells[r][c] = TCell{ckOutside, 0, 0, 0, 0, 0};
    }
  }
}

// Whether line opens with the heading tag, which is then taken off it.
bool TakeHeading(std::string_view& line, std::string_view tag) {
  if (line.substr(0, tag.size()) != tag) return false;
  line.remove_prefix(tag.size());
  return true;
}

// The marks section, when the line at index at opens one; any other line
// there (or none) leaves marks empty, as a text without marks always was.
// The index of the line after the section (at itself without one).
size_t ReadMarks(const Board& b, model::Marks& marks, const Lines& lines, size_t at) {
  std::string_view heading = LineAt(lines, at);
  if (!TakeHeading(heading, kMarksHeading)) return at;
  int32_t count = 0;
  AtLine(at, [&] { count = ReadInt(heading); });
  // Missing lines read as cell (0, 0), which is refused, so a huge count
  // ends at the text's end.
  for (int64_t i = 1; i <= count; ++i) {
    const size_t line = at + static_cast<size_t>(i);
    AtLine(line, [&] {
      std::string_view text = LineAt(lines, line);
      const int row = ReadInt(text);
      const int col = ReadInt(text);
      const int32_t digits = ReadInt(text);
      if (!model::IsPlayCell(b, row, col)) {
        // A white cell of the clue row or column is white all the same:
        // the refusal says why it takes no marks.
        const bool white = row >= 1 && row <= b.Rows && col >= 1 && col <= b.Cols &&
                           b.Cells[row][col].Kind == ckWhite;
        throw RangeError(white ? Fault::MarkOnClueLine : Fault::MarkNotOnWhiteCell, {row, col});
      }
      if (digits <= 0) throw RangeError(Fault::MarkNotDigits, {digits});
      uint16_t set = 0;
      for (int32_t v = digits; v > 0; v /= 10) {
        if (v % 10 == 0) throw RangeError(Fault::MarkNotDigits, {digits});
        set = static_cast<uint16_t>(set | (1u << (v % 10)));
      }
      marks.Digits[row][col] |= set;
    });
  }
  return at + 1 + static_cast<size_t>(std::max(count, 0));
}

// The aids line, when the line at index at is one; anything else leaves
// aids as none, as a text saved without them.
void ReadAids(AidsUsed& aids, const Lines& lines, size_t at) {
  std::string_view text = LineAt(lines, at);
  if (!TakeHeading(text, kAidsHeading)) return;
  AtLine(at, [&] {
    int32_t counts[3];
    for (int32_t& n : counts) {
      n = ReadInt(text);
      if (n < 0) throw RangeError(Fault::AidsCountNegative, {n});
    }
    aids = AidsUsed{counts[0], counts[1], counts[2]};
  });
}

void Load(Board& b, Clock& clock, model::Marks& marks, AidsUsed& aids, LoadObserver& observer,
          const Lines& lines, bool withProgress, bool withMarks) {
  model::ClearMarks(marks);
  aids = AidsUsed{};
  AtLine(0, [&] {
    std::string_view header = LineAt(lines, 0);
    const int rows = ReadInt(header) & 0xFF;
    const int cols = ReadInt(header) & 0xFF;
    if (rows > kMaxBoardSize || cols > kMaxBoardSize) {
      throw RangeError(Fault::BoardTooLarge, {rows, cols});
    }
    // An empty file, or one that is no puzzle at all, reads as no size; it
    // would replace the board with nothing and be named as a puzzle.
    if (rows == 0 || cols == 0) {
      throw RangeError(Fault::NoBoardSize, {rows, cols});
    }
    b.Rows = static_cast<uint8_t>(rows);
    b.Cols = static_cast<uint8_t>(cols);
  });
  InitGrid(b);
  ClearBeyondFrame(b);
  observer.BoardSized();
  for (int r = 1; r <= b.Rows; ++r) AtLine(r, [&] { ReadRow(b, r, LineAt(lines, r)); });
  observer.CluesRead();
  clock.BaseSeconds = 0;
  clock.ElapsedSeconds = 0;
  observer.PaintPending();
  try {
    BuildRuns(b);
  } catch (TesunaError& e) {
    if (e.cellRow() >= 0) e.SetLine(e.cellRow() + 1);
    throw;
  }
  b.MoveCount = 0;
  if (!withProgress) {
    // The runs were built over the last board's: their totals, free digits
    // and solved flags would still be that game's, and the mistakes shown
    // before play starts read them. The cells are empty already.
    ResetPlay(b);
    observer.Loaded(false);
  } else {
    ResetPlay(b);
    observer.PlayCleared();
    const size_t head = size_t{b.Rows} + 1;
    if (lines.size() > head) {
      observer.Loaded(true);
      int32_t n = 0;
      AtLine(head, [&] {
        std::string_view text = LineAt(lines, head);
        n = ReadInt(text);
        const int32_t seconds = ReadInt(text);
        clock.BaseSeconds = clock.ElapsedSeconds = clock.BestSeconds = seconds;
      });
      // Missing move lines read as (0, 0, 0), each accepted, so a huge n
      // ends at the full undo stack rather than running on.
      for (int64_t i = 1; i <= n; ++i) {
        const size_t at = head + static_cast<size_t>(i);
        AtLine(at, [&] { ReplayMove(b, observer, LineAt(lines, at)); });
      }
      if (withMarks) {
        const size_t after =
            ReadMarks(b, marks, lines, head + 1 + static_cast<size_t>(std::max(n, 0)));
        ReadAids(aids, lines, after);
      }
    }
  }
  b.Dirty = false;
}

}  // namespace

void LoadPuzzleFromLines(Position& position, LoadObserver& observer, const Lines& lines,
                         bool WithProgress, bool withMarks) {
  // Every reader of the program takes the engine's files too: converted to
  // our text, which then loads through the one path that checks a board.
  if (IsPzprv3Text(lines)) {
    const Lines text = PuzzleTextFromPzprv3(lines);
    try {
      LoadPuzzleFromLines(position, observer, text, WithProgress, withMarks);
    } catch (TesunaError& e) {
      // Only the runs can fail the converted text: name the file's line.
      if (e.cellRow() >= 0) e.SetLine(Pzprv3LineOfRow(e.cellRow()));
      throw;
    }
    return;
  }
  // A silent trial on the spare board finds every fault before anything the
  // user sees changes; the real pass then cannot fail, since it starts from
  // the same text and overwrites every cell and run the trial read.
  LoadObserver silent;
  Clock trialClock = position.clock;
  AidsUsed trialAids;
  Load(*position.spare, trialClock, *position.spareMarks, trialAids, silent, lines, WithProgress,
       withMarks);
  Load(*position.board, position.clock, *position.marks, position.aids, observer, lines,
       WithProgress, withMarks);
}

}  // namespace files
