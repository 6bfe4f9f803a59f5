// The puzz.link cross-sum address codec.
#include "files/puzzlink.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "files/base62.h"
#include "model/errors.h"

namespace {

constexpr char kPrefix[] = "https://puzz.link/p?kakuro/";
constexpr int kMaxInside = kMaxBoardSize - 1;  // the clue row and column take one each
constexpr int kLongestRun = 16;                // 'z'

std::string CellName(int r, int c) {
  return "cell (" + std::to_string(r) + ", " + std::to_string(c) + ")";
}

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
    throw RangeError(CellName(r, c) + " has the sum " + std::to_string(sum) + ", above 45");
  }
}

}  // namespace

std::string EncodePuzzLink(const Board& b, int* LostSums) {
  if (b.Rows < 2 || b.Cols < 2) {
    throw RangeError("a " + std::to_string(b.Rows) + " x " + std::to_string(b.Cols) +
                     " board has no cells besides its clue row and column");
  }
  int lost = 0;
  for (int r = 1; r <= b.Rows; ++r) {
    for (int c = 1; c <= b.Cols; ++c) {
      const TCell& cell = b.Cells[r][c];
      if (r > 1 && c > 1) continue;
      if (cell.Kind != ckBlack) {
        throw RangeError(CellName(r, c) + " is white; the clue row and column must be black");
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

// The query of a puzz.link or pzv.jp player address: what follows its '?'.
std::string_view Query(std::string_view url) {
  std::string_view rest = url;
  for (std::string_view scheme : {"https://", "http://"}) {
    if (StartsWith(rest, scheme)) rest.remove_prefix(scheme.size());
  }
  const size_t mark = rest.find('?');
  const std::string_view page = rest.substr(0, mark);
  for (std::string_view known : {"puzz.link/p", "puzz.link/p.html", "pzv.jp/p", "pzv.jp/p.html"}) {
    if (mark != std::string_view::npos && page == known) return rest.substr(mark + 1);
  }
  const std::string shown(url.substr(0, 60));
  throw ConvertError("'" + shown + (url.size() > 60 ? "...'" : "'") +
                     " is not a puzz.link or pzv.jp puzzle address");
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

int ReadSize(std::string_view text, const char* what) {
  const std::string shown(text.substr(0, 20));
  if (text.empty() ||
      !std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
    throw ConvertError("the number of " + std::string(what) + " is '" + shown + "', not a number");
  }
  int n = 0;  // stops just past the largest size, however many digits follow
  for (char ch : text) n = std::min(n * 10 + (ch - '0'), kMaxInside + 1);
  if (n < 1 || n > kMaxInside) {
    throw RangeError("the address has " + shown + " " + what + "; from 1 to " +
                     std::to_string(kMaxInside) + " fit beside the clue row and column");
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
        throw RangeError("the cells end after " + std::to_string(done) + " of " +
                         std::to_string(inside));
      }
      const char ch = body_[at_];
      if (IsRun(ch)) {
        const int n = ch - 'k' + 1;
        if (done + n > inside) {
          throw RangeError("the run of " + std::to_string(n) + " white cells ('" +
                           std::string(1, ch) + "') at character " + std::to_string(at_ + 1) +
                           " goes past the last cell");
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
        cell.AcrossSum = Sum("the across sum of " + Cell(done));
      } else {
        throw ConvertError(DescribeChar(ch) + " at character " + std::to_string(at_ + 1) +
                           " is not a run of white cells, '.' or a sum");
      }
      ++done;
    }
    for (int c = 2; c <= b_.Cols; ++c) {
      if (b_.Cells[2][c].Kind != ckWhite) continue;
      b_.Cells[1][c].DownSum = Sum("the down sum of column " + std::to_string(c));
    }
    for (int r = 2; r <= b_.Rows; ++r) {
      if (b_.Cells[r][2].Kind != ckWhite) continue;
      b_.Cells[r][1].AcrossSum = Sum("the across sum of row " + std::to_string(r));
    }
    if (at_ < body_.size()) {
      throw RangeError(std::to_string(body_.size() - at_) +
                       " characters follow the last sum, from character " +
                       std::to_string(at_ + 1));
    }
  }

 private:
  std::string Cell(int index) const {
    return CellName(index / (b_.Cols - 1) + 2, index % (b_.Cols - 1) + 2);
  }

  // Reads the sum at the current character, named what in an error.
  uint8_t Sum(const std::string& what) {
    if (at_ >= body_.size()) throw RangeError("the address ends before " + what);
    const int sum = SumOf(body_[at_]);
    if (sum < 0) {
      throw ConvertError(what + " is " + DescribeChar(body_[at_]) + " (character " +
                         std::to_string(at_ + 1) + "), not a sum");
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
  if (parts.size() == 5 && parts[4].empty()) parts.pop_back();  // the final '/' some add
  if (parts[0].empty()) throw ConvertError("the address names no puzzle after its '?'");
  if (parts[0] != "kakuro") {
    throw ConvertError("the address holds a '" + std::string(parts[0].substr(0, 20)) +
                       "' puzzle, not a cross-sum (kakuro) one");
  }
  if (parts.size() != 4) {
    throw ConvertError("the address has " + std::to_string(parts.size() - 1) +
                       " parts after 'kakuro'; it needs 3: columns, rows and cells");
  }
  const int cols = ReadSize(parts[1], "columns");
  const int rows = ReadSize(parts[2], "rows");
  b.Rows = static_cast<uint8_t>(rows + 1);
  b.Cols = static_cast<uint8_t>(cols + 1);
  InitGrid(b);
  BodyReader(b, parts[3]).Read();
  BuildRuns(b);
  b.MoveCount = 0;
  b.SolvedCount = 0;
  b.Dirty = false;
}
