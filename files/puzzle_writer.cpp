// The puzzle text writer.
#include "files/puzzle_writer.h"

#include <cstdlib>
#include <new>
#include <string_view>

#include "files/base62.h"
#include "files/puzzle_reader.h"
#include "files/text_file.h"

using namespace model;
namespace files {

namespace {

// One line a marked white cell, row by row: "row col digits", the digits in
// ascending order ("   3   5 139").
bool WriteMarks(std::FILE* out, const Board& b, const model::Marks& marks) {
  int count = 0;
  for (int r = 1; r <= b.Rows; ++r) {
    for (int c = 1; c <= b.Cols; ++c) count += marks.Digits[r][c] != 0;
  }
  if (std::fprintf(out, "%s %d\r\n", kMarksHeading, count) < 0) return false;
  for (int r = 1; r <= b.Rows; ++r) {
    for (int c = 1; c <= b.Cols; ++c) {
      if (marks.Digits[r][c] == 0) continue;
      char digits[10];
      int n = 0;
      for (int d = 1; d <= 9; ++d) {
        if (marks.Digits[r][c] & (1u << d)) digits[n++] = static_cast<char>('0' + d);
      }
      digits[n] = '\0';
      if (std::fprintf(out, "%4d%4d %s\r\n", r, c, digits) < 0) return false;
    }
  }
  return true;
}

}  // namespace

bool WritePuzzleText(std::FILE* out, const Board& b, const Clock& clock, bool WithProgress,
                     const model::Marks* marks, const AidsUsed* aids) {
  if (std::fprintf(out, "%4d%4d\r\n", b.Rows, b.Cols) < 0) return false;
  char line[2 * kMaxBoardSize + 3];
  for (int r = 1; r <= b.Rows; ++r) {
    int n = 0;
    for (int c = 1; c <= b.Cols; ++c) {
      const TCell& cell = b.Cells[r][c];
      if (cell.Kind == ckBlack) {
        line[n++] = IntToBase62(cell.DownSum)[0];
        line[n++] = IntToBase62(cell.AcrossSum)[0];
      } else {
        line[n++] = '.';
        line[n++] = '.';
      }
    }
    line[n++] = '\r';
    line[n++] = '\n';
    if (std::fwrite(line, 1, n, out) != static_cast<size_t>(n)) return false;
  }
  if (WithProgress) {
    if (std::fprintf(out, "%4d %d\r\n", b.MoveCount, clock.ElapsedSeconds) < 0) return false;
    for (int i = 1; i <= b.MoveCount; ++i) {
      const TMove& m = b.Moves[i];
      if (std::fprintf(out, "%4d%4d%4d\r\n", m.Row, m.Col, m.NewDigit) < 0) return false;
    }
    // Past the last move, where a reader of the plain format has stopped.
    if (marks && model::AnyMarks(*marks) && !WriteMarks(out, b, *marks)) return false;
    if (aids && (aids->Hints != 0 || aids->Mistakes != 0 || aids->Undos != 0) &&
        std::fprintf(out, "%s %d %d %d\r\n", kAidsHeading, aids->Hints, aids->Mistakes,
                     aids->Undos) < 0) {
      return false;
    }
  }
  return true;
}

std::string PuzzleText(const Board& b, const Clock* clock, const model::Marks* marks,
                       const AidsUsed* aids) {
  char* text = nullptr;
  size_t size = 0;
  std::FILE* out = open_memstream(&text, &size);
  if (!out) throw std::bad_alloc();
  const Clock none{};
  const bool written =
      WritePuzzleText(out, b, clock ? *clock : none, clock != nullptr, marks, aids);
  std::fclose(out);
  std::string bytes(text, size);
  std::free(text);
  if (!written) throw std::bad_alloc();  // only memory can fail a write to memory
  return bytes;
}

std::vector<std::string> PuzzleTextLines(const Board& b, const Clock* clock,
                                         const model::Marks* marks, const AidsUsed* aids) {
  return SplitLines(PuzzleText(b, clock, marks, aids));
}

void SavePuzzleFile(Board& b, const Clock& clock, const std::string& FileName, bool WithProgress,
                    const model::Marks* marks, Chosen chosen, const AidsUsed* aids) {
  const auto write = [&](std::FILE* out) {
    return WritePuzzleText(out, b, clock, WithProgress, marks, aids);
  };
  if (chosen == Chosen::ByProgram) {
    ReplaceProgramFile(FileName, write);
  } else {
    ReplaceFile(FileName, write);
  }
  b.Dirty = false;
}

}  // namespace files
