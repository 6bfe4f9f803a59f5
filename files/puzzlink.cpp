// The puzz.link cross-sum address codec.
#include "files/puzzlink.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "files/puzzle_writer.h"
#include "files/pzprv3.h"
#include "model/errors.h"

using namespace model;
namespace files {

namespace {

constexpr char kPrefix[] = "https://puzz.link/p?kakuro/";
constexpr int kMaxInside = kMaxBoardSize - 1;  // the clue row and column take one each
constexpr int kLongestRun = 16;                // 'z'

char SumChar(int sum) {
  if (sum == 0) return '-';
  if (sum < 10) return static_cast<char>('0' + sum);
  if (sum < 20) return static_cast<char>('a' + sum - 10);
  return static_cast<char>('A' + sum - 20);
}

// The sum a character stands for, 0 for none; -1 when it is no sum at all.
// '0' is how older addresses wrote "none".
int SumOf(char ch) {
  if (ch == '-') return 0;
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'j') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'Z') return ch - 'A' + 20;
  return -1;
}

bool IsRun(char ch) {
  return ch >= 'k' && ch <= 'z';
}

void CheckSum(int sum, int r, int c) {
  if (sum > kMaxSum) {
    throw RangeError(Fault::LinkSumAbove45, {r, c, sum});
  }
}

}  // namespace

std::string EncodePuzzLink(const Board& b, int* LostSums) {
  if (b.Rows < 2 || b.Cols < 2) {
    throw RangeError(Fault::LinkBoardTooSmall, {b.Rows, b.Cols});
  }
  int lost = 0;
  for (int r = 1; r <= b.Rows; ++r) {
    for (int c = 1; c <= b.Cols; ++c) {
      const TCell& cell = b.Cells[r][c];
      if (r > 1 && c > 1) continue;
      if (cell.Kind != ckBlack) {
        throw RangeError(Fault::LinkClueCellWhite, {r, c});
      }
      CheckSum(std::max(cell.DownSum, cell.AcrossSum), r, c);
      const bool downKept = r == 1 && c > 1 && b.Cells[2][c].Kind == ckWhite;
      const bool acrossKept = c == 1 && r > 1 && b.Cells[r][2].Kind == ckWhite;
      lost += (cell.DownSum > 0 && !downKept) + (cell.AcrossSum > 0 && !acrossKept);
    }
  }
  std::string body;
  int white = 0;  // white cells not yet written; a run goes on across row ends
  auto flush = [&] {
    for (; white > 0; white -= std::min(white, kLongestRun)) {
      body += static_cast<char>('k' + std::min(white, kLongestRun) - 1);
    }
  };
  for (int r = 2; r <= b.Rows; ++r) {
    for (int c = 2; c <= b.Cols; ++c) {
      const TCell& cell = b.Cells[r][c];
      if (cell.Kind == ckWhite) {
        ++white;
        continue;
      }
      flush();
      CheckSum(std::max(cell.DownSum, cell.AcrossSum), r, c);
      if (cell.DownSum == 0 && cell.AcrossSum == 0) {
        body += '.';
      } else {
        body += SumChar(cell.DownSum);
        body += SumChar(cell.AcrossSum);
      }
    }
  }
  flush();
  for (int c = 2; c <= b.Cols; ++c) {
    if (b.Cells[2][c].Kind == ckWhite) body += SumChar(b.Cells[1][c].DownSum);
  }
  for (int r = 2; r <= b.Rows; ++r) {
    if (b.Cells[r][2].Kind == ckWhite) body += SumChar(b.Cells[r][1].AcrossSum);
  }
  if (LostSums) *LostSums = lost;
  return kPrefix + std::to_string(b.Cols - 1) + "/" + std::to_string(b.Rows - 1) + "/" + body;
}

namespace {

std::string_view Trimmed(std::string_view s) {
  const auto blank = [](char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// The query of a puzz.link or pzv.jp address: what follows its '?' and the
// options the engine puts first ("type=editor&").
std::string_view Query(std::string_view url) {
  std::string_view rest = url;
  for (std::string_view scheme : {"https://", "http://"}) {
    if (StartsWith(rest, scheme)) rest.remove_prefix(scheme.size());
  }
  const size_t mark = rest.find('?');
  const std::string_view page = rest.substr(0, mark);
  bool known = false;
  for (std::string_view host : {"puzz.link/p", "puzz.link/p.html", "pzv.jp/p", "pzv.jp/p.html"}) {
    known = known || (mark != std::string_view::npos && page == host);
  }
  if (!known) {
    const std::string shown(url.substr(0, 60));
    throw ConvertError(Fault::NotPuzzleAddress, {shown + (url.size() > 60 ? "..." : "")});
  }
  std::string_view query = rest.substr(mark + 1);
  const auto word = [](char ch) {
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
           ch == '_';
  };
  for (;;) {
    const size_t equals = query.find('=');
    const size_t amp = query.find('&');
    if (equals == 0 || equals == std::string_view::npos || amp == std::string_view::npos ||
        amp < equals + 2 || amp > query.find('/')) {
      return query;
    }
    const std::string_view name = query.substr(0, equals);
    const std::string_view value = query.substr(equals + 1, amp - equals - 1);
    if (!std::all_of(name.begin(), name.end(), word) ||
        !std::all_of(value.begin(), value.end(), word)) {
      return query;
    }
    query.remove_prefix(amp + 1);
  }
}

// The first part of a query names a whole file ("pzprv3", the engine's file
// version after "pzprv") rather than a puzzle.
bool NamesFile(std::string_view first) {
  return StartsWith(first, "pzprv") && std::all_of(first.begin() + 5, first.end(), [](char ch) {
           return (ch >= '0' && ch <= '9') || ch == '.';
         });
}

// The puzzle type a query's first part names, without the editor's and the
// player's endings.
std::string_view PuzzleType(std::string_view first) {
  for (std::string_view mode : {"_edit", "_play"}) {
    if (first.size() > mode.size() && first.substr(first.size() - mode.size()) == mode) {
      return first.substr(0, first.size() - mode.size());
    }
  }
  return first;
}

void CheckKakuro(std::string_view type) {
  if (type.empty()) throw ConvertError(Fault::LinkNoPuzzleType);
  if (type != "kakuro") {
    throw ConvertError(Fault::LinkOtherPuzzle, {std::string(type.substr(0, 20))});
  }
}

// decodeURIComponent, as the engine reads a file out of its address.
std::string Unescaped(std::string_view text) {
  const auto hex = [](char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
  };
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size() || hex(text[i + 1]) < 0 || hex(text[i + 2]) < 0) {
      throw ConvertError(Fault::LinkBadEscape, {std::string(text.substr(i, 3))});
    }
    out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
    i += 2;
  }
  return out;
}

std::vector<std::string_view> Split(std::string_view s, char at) {
  std::vector<std::string_view> parts;
  for (size_t from = 0;;) {
    const size_t to = s.find(at, from);
    parts.push_back(s.substr(from, to - from));
    if (to == std::string_view::npos) return parts;
    from = to + 1;
  }
}

// Pre: rows is true for the number of rows, false for that of columns.
int ReadSize(std::string_view text, bool rows) {
  const std::string shown(text.substr(0, 20));
  if (text.empty() ||
      !std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
    throw ConvertError(rows ? Fault::LinkRowsNotNumber : Fault::LinkColumnsNotNumber, {shown});
  }
  int n = 0;  // stops just past the largest size, however many digits follow
  for (char ch : text) n = std::min(n * 10 + (ch - '0'), kMaxInside + 1);
  if (n < 1 || n > kMaxInside) {
    throw RangeError(rows ? Fault::LinkRowsOutOfRange : Fault::LinkColumnsOutOfRange, {shown});
  }
  return n;
}

// Walks BODY: first the cells inside the clue row and column, row by row,
// then the clue row's and the clue column's sums over white cells.
class BodyReader {
 public:
  BodyReader(Board& b, std::string_view body) : b_(b), body_(body) {}

  void Read() {
    const int inside = (b_.Rows - 1) * (b_.Cols - 1);
    for (int done = 0; done < inside;) {
      if (at_ >= body_.size()) {
        throw RangeError(Fault::LinkCellsEndEarly, {done, inside});
      }
      const char ch = body_[at_];
      if (IsRun(ch)) {
        const int n = ch - 'k' + 1;
        if (done + n > inside) {
          throw RangeError(Fault::LinkRunPastLastCell, {n, ch, at_ + 1});
        }
        done += n;  // InitGrid left them white
        ++at_;
        continue;
      }
      TCell& cell = b_.Cells[done / (b_.Cols - 1) + 2][done % (b_.Cols - 1) + 2];
      cell.Kind = ckBlack;
      if (ch == '.') {
        ++at_;
      } else if (SumOf(ch) >= 0) {
        ++at_;
        cell.DownSum = static_cast<uint8_t>(SumOf(ch));
        cell.AcrossSum = Sum(Fault::LinkEndsBeforeCellSum, Fault::LinkCellSumNotSum,
                             {done / (b_.Cols - 1) + 2, done % (b_.Cols - 1) + 2});
      } else {
        throw ConvertError(Fault::LinkNotCell, {ch, at_ + 1});
      }
      ++done;
    }
    for (int c = 2; c <= b_.Cols; ++c) {
      if (b_.Cells[2][c].Kind != ckWhite) continue;
      b_.Cells[1][c].DownSum = Sum(Fault::LinkEndsBeforeDownSum, Fault::LinkDownSumNotSum, {c});
    }
    for (int r = 2; r <= b_.Rows; ++r) {
      if (b_.Cells[r][2].Kind != ckWhite) continue;
      b_.Cells[r][1].AcrossSum =
          Sum(Fault::LinkEndsBeforeAcrossSum, Fault::LinkAcrossSumNotSum, {r});
    }
    if (at_ < body_.size()) {
      throw RangeError(Fault::LinkTrailingCharacters, {body_.size() - at_, at_ + 1});
    }
  }

 private:
  // Reads the sum at the current character. Pre: where names the sum (a
  // cell, a column or a row) for the faults missing and bad.
  uint8_t Sum(Fault missing, Fault bad, std::vector<FaultArg> where) {
    if (at_ >= body_.size()) throw RangeError(missing, std::move(where));
    const int sum = SumOf(body_[at_]);
    if (sum < 0) {
      where.insert(where.end(), {body_[at_], at_ + 1});
      throw ConvertError(bad, std::move(where));
    }
    ++at_;
    return static_cast<uint8_t>(sum);
  }

  Board& b_;
  std::string_view body_;
  size_t at_ = 0;  // the next character of body_
};

}  // namespace

void DecodePuzzLink(Board& b, const std::string& Url) {
  std::vector<std::string_view> parts = Split(Query(Trimmed(Url)), '/');
  if (NamesFile(parts[0])) throw ConvertError(Fault::LinkHoldsFile);
  if (parts.size() == 5 && parts[4].empty()) parts.pop_back();  // the final '/' some add
  CheckKakuro(PuzzleType(parts[0]));
  if (parts.size() != 4) {
    throw ConvertError(Fault::LinkPartCount, {parts.size() - 1});
  }
  const int cols = ReadSize(parts[1], false);
  const int rows = ReadSize(parts[2], true);
  b.Rows = static_cast<uint8_t>(rows + 1);
  b.Cols = static_cast<uint8_t>(cols + 1);
  InitGrid(b);
  BodyReader(b, parts[3]).Read();
  BuildRuns(b);
  b.MoveCount = 0;
  b.SolvedCount = 0;
  b.Dirty = false;
}

LinkedPuzzle ReadPuzzLink(const std::string& Url) {
  const std::string_view query = Query(Trimmed(Url));
  if (!NamesFile(query.substr(0, query.find('/')))) {
    auto decoded = std::make_unique<Board>();
    DecodePuzzLink(*decoded, Url);
    return {PuzzleTextLines(*decoded), false};
  }
  const std::string file = Unescaped(query);
  std::vector<std::string> lines;
  for (std::string_view line : Split(file, '/')) lines.emplace_back(line);
  // Named as an address names it, before the file's own refusal would.
  CheckKakuro(lines.size() > 1 ? std::string_view(lines[1]) : std::string_view());
  try {
    bool answers = false;
    std::vector<std::string> text = PuzzleTextFromPzprv3(lines, &answers);
    return {std::move(text), answers};
  } catch (TesunaError& e) {
    e.SetLine(0);  // the lines of an address are no lines a person sees
    throw;
  }
}

}  // namespace files
