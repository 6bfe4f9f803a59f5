// The history file: its line format, reading with damaged lines set aside,
// and the locked append.
#include "files/history.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "files/text_file.h"
#include "model/board.h"
#include "model/errors.h"

using namespace model;
namespace files {

const char kHistoryFile[] = "history.txt";
const char kHistoryHeader[] = "# tesuna history 1";

namespace {

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar, and
// back (H. Hinnant's algorithms): no time zone, no library's range limits.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // January and February count as the end of the year before, which puts a leap day last in its
  // year.
  y -= m <= 2;
  // Rounds down for negative years too: -1 gives (-1 - 399) / 400 = -1, so yoe stays within 0 to
  // 399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Months run from March = 0, and (153 * month + 2) / 5 is the number of days before one: April
  // is 1, giving 155 / 5 = 31.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era of 400 years has 146097 days. For 1970-01-01, era is 4, yoe 369, doy 306 and doe
  // 135080, so 584388 + 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // The terms take out the leap days before dividing by 365. On the last day of an era, 146096,
  // they give (146096 - 100 + 4 - 1) / 365 = 399; without the last term it would be 400, a year
  // too many.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = yoe + era * 400 + (m <= 2);
}

int64_t FloorDiv(int64_t a, int64_t b) {
  // C++ division rounds towards zero, so one is taken off when the signs differ and a remainder is
  // left: -1 by 86400 gives -1, not 0.
  return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

// Exactly width decimal digits.
bool Digits(std::string_view text, size_t width, int& value) {
  if (text.size() != width) return false;
  value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

// A whole number without sign or leading zeros (but "0") up to limit.
bool Count(std::string_view text, int64_t limit, int64_t& value) {
  // Ten digits are enough for INT32_MAX, and even 9999999999 fits 64 bits, so the sum below cannot
  // overflow before it is compared with limit.
  if (text.empty() || text.size() > 10 || (text.size() > 1 && text[0] == '0')) return false;
  value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value <= limit;
}

bool ParseDate(std::string_view text, int64_t& when) {
  // 2027-01-02T10:42:53Z
  if (text.size() != 20 || text[10] != 'T' || text[13] != ':' || text[16] != ':' ||
      text[19] != 'Z') {
    return false;
  }
  int64_t day;
  int h, mi, s;
  if (!ParseDay(text.substr(0, 10), day) || !Digits(text.substr(11, 2), 2, h) ||
      !Digits(text.substr(14, 2), 2, mi) || !Digits(text.substr(17, 2), 2, s)) {
    return false;
  }
  // A leap second, written as second 60, is refused.
  if (h > 23 || mi > 59 || s > 59) return false;
  when = day * 86400 + h * 3600 + mi * 60 + s;
  return true;
}

// A tab separates fields and a line feed ends an entry, so neither may appear raw in a name. The
// backslash is doubled so that Unescaped can tell a written backslash from the start of an escape.
std::string Escaped(const std::string& name) {
  std::string out;
  for (const char c : name) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += c;
    }
  }
  return out;
}

bool Unescaped(std::string_view text, std::string& name) {
  name.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      name += text[i];
      continue;
    }
    // Steps onto the character after the backslash; a backslash that ends the text has none and
    // makes the field invalid.
    if (++i == text.size()) return false;
    switch (text[i]) {
      case '\\':
        name += '\\';
        break;
      case 't':
        name += '\t';
        break;
      case 'r':
        name += '\r';
        break;
      case 'n':
        name += '\n';
        break;
      default:
        return false;
    }
  }
  return true;
}

// Empty fields are kept, so n tabs give n + 1 fields. The views point into line and are valid only
// while its text lives.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t from = 0;
  for (;;) {
    const size_t tab = line.find('\t', from);
    fields.push_back(line.substr(from, tab == std::string_view::npos ? tab : tab - from));
    if (tab == std::string_view::npos) return fields;
    from = tab + 1;
  }
}

}  // namespace

int64_t DayOf(int64_t when) {
  return FloorDiv(when, 86400);
}

std::string DayText(int64_t when) {
  int64_t y;
  int m, d;
  CivilFromDays(DayOf(when), y, m, d);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(y), m, d);
  return text;
}

bool ParseDay(std::string_view text, int64_t& day) {
  int y, m, d;
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !Digits(text.substr(0, 4), 4, y) ||
      !Digits(text.substr(5, 2), 2, m) || !Digits(text.substr(8, 2), 2, d)) {
    return false;
  }
  // Years whose every ISO week is labelled within four digits.
  if (y < 1 || y > 9998 || m < 1 || m > 12 || d < 1) return false;
  // The day must be one of its month: a date that rolls over is no date.
  int64_t yy;
  int mm, dd;
  // Converting there and back exposes days the month lacks: 2027-02-30 comes back as March 2, so
  // the month differs.
  day = DaysFromCivil(y, m, d);
  CivilFromDays(day, yy, mm, dd);
  return mm == m && dd == d;
}

std::string HistoryLine(const HistoryEntry& e) {
  // DayOf rounds down, so this stays within 0 to 86399 even before 1970: -1 is day -1, second
  // 86399, written as 23:59:59.
  const int64_t second = e.When - DayOf(e.When) * 86400;
  char time[32];
  std::snprintf(time, sizeof time, "T%02d:%02d:%02dZ", static_cast<int>(second / 3600),
                static_cast<int>(second / 60 % 60), static_cast<int>(second % 60));
  char clues[24];
  std::snprintf(clues, sizeof clues, "%016llx", static_cast<unsigned long long>(e.Clues));
  std::string line = DayText(e.When) + time + '\t' + Escaped(e.Name) + '\t' + clues + '\t';
  line += std::to_string(e.Rows) + 'x' + std::to_string(e.Cols) + '\t';
  // A grade outside 1 to 5 is written as "-", which ParseHistoryLine reads back as 0.
  line += (e.Grade >= 1 && e.Grade <= 5 ? std::to_string(e.Grade) : std::string("-")) + '\t';
  line += std::to_string(e.Seconds) + '\t' + std::to_string(e.Hints) + '\t' +
          std::to_string(e.Mistakes) + '\t' + std::to_string(e.Undos);
  return line;
}

// Fields are stored in e as they are parsed, so after a false result e may be partly filled and
// must not be used.
bool ParseHistoryLine(std::string_view line, HistoryEntry& e) {
  const std::vector<std::string_view> f = Fields(line);
  if (f.size() != 9 || !ParseDate(f[0], e.When) || !Unescaped(f[1], e.Name)) return false;
  if (f[2].size() != 16) return false;
  e.Clues = 0;
  for (const char c : f[2]) {
    // Only lower-case hexadecimal digits are accepted, the form HistoryLine writes.
    const int v = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (v < 0) return false;
    e.Clues = e.Clues << 4 | static_cast<uint64_t>(v);
  }
  const size_t x = f[3].find('x');
  int64_t rows, cols, seconds, hints, mistakes, undos;
  if (x == std::string_view::npos || !Count(f[3].substr(0, x), kGridSize, rows) ||
      !Count(f[3].substr(x + 1), kGridSize, cols)) {
    return false;
  }
  int64_t grade = 0;
  // "-" leaves the grade at 0, while a written "0" is refused, so an ungraded puzzle has one
  // spelling.
  if (f[4] != "-" && (!Count(f[4], 5, grade) || grade < 1)) return false;
  if (!Count(f[5], INT32_MAX, seconds) || !Count(f[6], INT32_MAX, hints) ||
      !Count(f[7], INT32_MAX, mistakes) || !Count(f[8], INT32_MAX, undos)) {
    return false;
  }
  e.Rows = static_cast<int>(rows);
  e.Cols = static_cast<int>(cols);
  e.Grade = static_cast<int>(grade);
  e.Seconds = static_cast<int32_t>(seconds);
  e.Hints = static_cast<int>(hints);
  e.Mistakes = static_cast<int>(mistakes);
  e.Undos = static_cast<int>(undos);
  return true;
}

std::string HistoryPath() {
  const char* data = std::getenv("XDG_DATA_HOME");
  // A relative path is passed over, as it would move the history with the current folder. With
  // neither variable usable the result is empty.
  if (data && data[0] == '/') return std::string(data) + "/tesuna/" + kHistoryFile;
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.local/share/tesuna/" + kHistoryFile;
  return {};
}

HistoryRead ReadHistory(const std::string& path) {
  std::error_code ec;
  // Only a file known to be absent reads as an empty history; when the check itself fails,
  // ReadLines is left to try.
  if (!std::filesystem::exists(path, ec) && !ec) return {};
  return ParseHistory(ReadLines(path));
}

HistoryRead ParseHistory(const std::vector<std::string>& lines) {
  HistoryRead read;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].empty() && lines[i][0] == '#') continue;
    HistoryEntry e;
    if (ParseHistoryLine(lines[i], e)) {
      read.Entries.push_back(std::move(e));
    } else {
      // Line numbers are 1-based and count the skipped # lines too. An empty line lands here, as
      // it has one field instead of nine.
      read.Damaged.push_back(i + 1);
    }
  }
  return read;
}

void AppendHistory(const std::string& path, const HistoryEntry& entry) {
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // A bare file name has no parent folder, and there is nothing to make for it.
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  if (ec) {
    InOutError e(Fault::CannotWrite, {}, ec.value());
    e.SetFile(path);
    throw e;
  }
  // Held from before the read until the function returns. Otherwise two programs appending at once
  // could read the same lines, and the later replacement would drop the other's entry.
  const FolderLock lock(path, Chosen::ByProgram);
  std::vector<std::string> lines;
  // An existence check that fails still goes to ReadLines: taking the file for absent would
  // replace the whole history with a single entry.
  if (std::filesystem::exists(path, ec) || ec) lines = ReadLines(path);
  if (lines.empty()) lines.push_back(kHistoryHeader);
  // The earlier lines are never parsed here, so damaged ones and # lines are written back with the
  // rest.
  lines.push_back(HistoryLine(entry));
  ReplaceProgramFile(path, [&lines](std::FILE* out) {
    for (const std::string& line : lines) {
      if (std::fwrite(line.data(), 1, line.size(), out) != line.size()) return false;
      if (std::fputc('\n', out) == EOF) return false;
    }
    return true;
  });
}

}  // namespace files
