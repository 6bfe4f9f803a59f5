// The pzprv3 cross-sum reader and writer.
//
// The file, as the engine lays it out: "pzprv3", the puzzle type, the rows
// and the columns inside the clue row and column, then one line for the clue
// row and one for each row below it, an item for each cell with the clue
// column's first: the clue row holds the corner ("0") and the down sums, the
// clue column the across sums, and a cell inside is "." when white or
// "ACROSS,DOWN" when black, -1 or 0 for no sum. Then one line for each row
// inside, an item for each cell inside: its answer digit, or "." (or a
// background mark such as "+", with the engine's corner numbers in brackets)
// for none. Items end with a blank.
#include "files/pzprv3.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "files/base62.h"
#include "model/errors.h"

using namespace model;
namespace files {

namespace {

constexpr std::string_view kHeader = "pzprv3";
constexpr std::string_view kKakuro = "kakuro";
constexpr int kFirstClueLine = 4;  // after the header, the type, the rows and the columns

std::vector<std::string_view> Items(std::string_view line) {
  std::vector<std::string_view> items;
  size_t from = 0;
  while (from < line.size()) {
    const size_t to = std::min(line.find(' ', from), line.size());
    if (to > from) items.push_back(line.substr(from, to - from));
    from = to + 1;
  }
  return items;
}

std::string Shown(std::string_view text) {
  return std::string(text.substr(0, 20)) + (text.size() > 20 ? "..." : "");
}

bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// The sum an item stands for, 0 for none (-1 or 0); -1 when it is no sum.
// Above 45 reads as 46, for the caller to refuse with the cell.
int SumOf(std::string_view item) {
  if (item == "-1") return 0;
  if (!AllDigits(item) || item.size() > 3) return -1;
  int n = 0;
  for (char ch : item) n = n * 10 + (ch - '0');
  return std::min(n, kMaxSum + 1);
}

// Runs f and, when it fails, names line index i (shown 1-based).
template <typename F>
void AtLine(size_t i, F f) {
  try {
    f();
  } catch (TesunaError& e) {
    if (e.line() == 0) e.SetLine(static_cast<int>(i) + 1);
    throw;
  }
}

struct Clue {
  bool black = true;
  int down = 0;
  int across = 0;
};

int ReadSize(std::string_view text, Fault bad) {
  int n = 0;
  if (AllDigits(text) && text.size() <= 3) {
    for (char ch : text) n = n * 10 + (ch - '0');
  }
  if (n < 1 || n > kMaxBoardSize - 1) throw RangeError(bad, {Shown(text)});
  return n;
}

int CheckedSum(std::string_view item, int r, int c) {
  const int sum = SumOf(item);
  if (sum < 0) throw ConvertError(Fault::Pzprv3NotClue, {r, c, Shown(item)});
  if (sum > kMaxSum) throw RangeError(Fault::LinkSumAbove45, {r, c, Shown(item)});
  return sum;
}

// The digit an answer item gives, 0 for none.
int AnswerOf(std::string_view item, int r, int c) {
  std::string_view head = item;
  const size_t open = item.find('[');
  if (open != std::string_view::npos) {
    // The engine's four corner numbers of a cell, which we have no place for.
    if (item.back() != ']' || item.find(']') != item.size() - 1) {
      throw ConvertError(Fault::Pzprv3NotAnswer, {r, c, Shown(item)});
    }
    head = item.substr(0, open);
  }
  if (head.size() == 1 && head[0] >= '1' && head[0] <= '9') return head[0] - '0';
  if (head.size() == 1 && std::string_view(".+-=%c").find(head[0]) != std::string_view::npos) {
    return 0;
  }
  throw ConvertError(Fault::Pzprv3NotAnswer, {r, c, Shown(item)});
}

std::string_view LineAt(const std::vector<std::string>& lines, size_t i) {
  return i < lines.size() ? std::string_view(lines[i]) : std::string_view();
}

char Base62Char(int sum) {
  return IntToBase62(sum)[0];
}

std::string Padded(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%4d", value);
  return text;
}

}  // namespace

int Pzprv3LineOfRow(int row) {
  return kFirstClueLine + row;
}

bool IsPzprv3Text(const std::vector<std::string>& lines) {
  return !lines.empty() && std::string_view(lines[0]).substr(0, kHeader.size()) == kHeader;
}

std::vector<std::string> PuzzleTextFromPzprv3(const std::vector<std::string>& lines,
                                              bool* answers) {
  const std::string_view type = LineAt(lines, 1);
  if (type != kKakuro) {
    throw ConvertError(Fault::Pzprv3OtherPuzzle, {Shown(type)});
  }
  int rows = 0;
  int cols = 0;
  AtLine(2, [&] { rows = ReadSize(LineAt(lines, 2), Fault::Pzprv3RowsBad); });
  AtLine(3, [&] { cols = ReadSize(LineAt(lines, 3), Fault::Pzprv3ColumnsBad); });
  // Our rows and columns count the clue row and column: cell (r, c) of the
  // file's clue lines is ours, the clue row being row 1.
  std::vector<std::vector<Clue>> clues(rows + 2, std::vector<Clue>(cols + 2));
  for (int r = 1; r <= rows + 1; ++r) {
    const size_t at = kFirstClueLine + r - 1;
    AtLine(at, [&] {
      const std::vector<std::string_view> items = Items(LineAt(lines, at));
      if (items.size() != static_cast<size_t>(cols) + 1) {
        throw RangeError(Fault::Pzprv3ClueItems, {r, items.size(), cols + 1});
      }
      for (int c = 1; c <= cols + 1; ++c) {
        const std::string_view item = items[c - 1];
        Clue& clue = clues[r][c];
        if (r == 1 || c == 1) {
          const int sum = CheckedSum(item, r, c);
          if (c > 1) clue.down = sum;
          if (r > 1) clue.across = sum;  // the corner's item holds neither
          continue;
        }
        if (item == ".") {
          clue.black = false;
          continue;
        }
        const size_t comma = item.find(',');
        if (comma == std::string_view::npos) {
          throw ConvertError(Fault::Pzprv3NotClue, {r, c, Shown(item)});
        }
        clue.across = CheckedSum(item.substr(0, comma), r, c);
        clue.down = CheckedSum(item.substr(comma + 1), r, c);
      }
    });
  }
  struct Answer {
    int r, c, digit;
  };
  std::vector<Answer> digits;
  const size_t firstAnswerLine = kFirstClueLine + rows + 1;
  for (int r = 2; r <= rows + 1; ++r) {
    const size_t at = firstAnswerLine + r - 2;
    AtLine(at, [&] {
      const std::vector<std::string_view> items = Items(LineAt(lines, at));
      if (items.size() != static_cast<size_t>(cols)) {
        throw RangeError(Fault::Pzprv3AnswerItems, {r, items.size(), cols});
      }
      for (int c = 2; c <= cols + 1; ++c) {
        const int digit = AnswerOf(items[c - 2], r, c);
        // The engine keeps no answer on a clue cell; one written there is
        // no digit a player placed.
        if (digit > 0 && !clues[r][c].black) digits.push_back({r, c, digit});
      }
    });
  }

  std::vector<std::string> text;
  text.push_back(Padded(rows + 1) + Padded(cols + 1));
  for (int r = 1; r <= rows + 1; ++r) {
    std::string line;
    for (int c = 1; c <= cols + 1; ++c) {
      const Clue& clue = clues[r][c];
      line += clue.black ? std::string{Base62Char(clue.down), Base62Char(clue.across)} : "..";
    }
    text.push_back(std::move(line));
  }
  if (answers) *answers = !digits.empty();
  if (!digits.empty()) {
    text.push_back(Padded(static_cast<int>(digits.size())) + " 0");
    for (const Answer& a : digits) text.push_back(Padded(a.r) + Padded(a.c) + Padded(a.digit));
  }
  return text;
}

std::string Pzprv3Text(const Board& b, bool withAnswers, int* LostSums) {
  if (b.Rows < 2 || b.Cols < 2) {
    throw RangeError(Fault::Pzprv3BoardTooSmall, {b.Rows, b.Cols});
  }
  int lost = 0;
  for (int r = 1; r <= b.Rows; ++r) {
    for (int c = 1; c <= b.Cols; ++c) {
      const TCell& cell = b.Cells[r][c];
      if (cell.Kind == ckBlack && std::max(cell.DownSum, cell.AcrossSum) > kMaxSum) {
        throw RangeError(Fault::LinkSumAbove45, {r, c, std::max(cell.DownSum, cell.AcrossSum)});
      }
      if (r > 1 && c > 1) continue;
      if (cell.Kind != ckBlack) throw RangeError(Fault::Pzprv3ClueCellWhite, {r, c});
      lost += (cell.AcrossSum > 0 && r == 1) + (cell.DownSum > 0 && c == 1);
    }
  }
  std::string text = std::string(kHeader) + "\n" + std::string(kKakuro) + "\n" +
                     std::to_string(b.Rows - 1) + "\n" + std::to_string(b.Cols - 1) + "\n";
  for (int r = 1; r <= b.Rows; ++r) {
    for (int c = 1; c <= b.Cols; ++c) {
      const TCell& cell = b.Cells[r][c];
      if (r == 1) {
        text += std::to_string(c == 1 ? 0 : cell.DownSum);
      } else if (c == 1) {
        text += std::to_string(cell.AcrossSum);
      } else if (cell.Kind == ckBlack) {
        text += std::to_string(cell.AcrossSum) + "," + std::to_string(cell.DownSum);
      } else {
        text += ".";
      }
      text += " ";
    }
    text += "\n";
  }
  for (int r = 2; r <= b.Rows; ++r) {
    for (int c = 2; c <= b.Cols; ++c) {
      const TCell& cell = b.Cells[r][c];
      const bool digit = withAnswers && cell.Kind == ckWhite && cell.Digit > 0;
      text += digit ? std::to_string(cell.Digit) : ".";
      text += " ";
    }
    text += "\n";
  }
  if (LostSums) *LostSums = lost;
  return text;
}

void SavePzprv3File(Board& b, const std::string& FileName, bool withAnswers, int* LostSums) {
  const std::string text = Pzprv3Text(b, withAnswers, LostSums);
  ReplaceFileBytes(FileName, text);
  b.Dirty = false;
}

}  // namespace files
