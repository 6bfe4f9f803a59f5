// The record list: lookup, insertion in order, and saving a best time.
#include "files/records.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "files/puzzle_writer.h"
#include "files/shift_jis.h"
#include "files/text_file.h"
#include "model/errors.h"

using namespace model;
namespace files {

const char kRecordFile[] = "RecTesuna.txt";

namespace {

constexpr size_t kMaxRecordIndex = 65535;

// string_view compares bytes as unsigned values (char_traits<char> works
// like memcmp), and a prefix sorts first: the order of the file.
bool KeyLess(std::string_view line, std::string_view name) {
  return line.substr(0, kNameWidth).compare(name) < 0;
}

std::string Padded(std::string text, size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

std::string RecordLine(const std::string& name, int32_t seconds) {
  char time[16];
  std::snprintf(time, sizeof time, "%10d", seconds);
  return Padded(name, kNameWidth) + time;
}

// The time field of name's line starts after the name field, or after the
// whole name when that is longer.
std::string_view TimeField(std::string_view line, size_t nameSize) {
  const size_t from = std::max(nameSize, kNameWidth);
  return from < line.size() ? line.substr(from, kTimeWidth) : std::string_view();
}

// A whole number as the time field holds it: leading blanks, an optional
// sign, then only digits.
bool ParseTime(std::string_view field, int32_t& value) {
  size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  const bool negative = i < field.size() && field[i] == '-';
  if (i < field.size() && (field[i] == '-' || field[i] == '+')) ++i;
  if (i == field.size()) return false;
  int64_t v = 0;
  for (; i < field.size(); ++i) {
    if (field[i] < '0' || field[i] > '9') return false;
    v = v * 10 + (field[i] - '0');
    if (v > int64_t{INT32_MAX} + 1) return false;
  }
  if (negative) v = -v;
  if (v > INT32_MAX) return false;
  value = static_cast<int32_t>(v);
  return true;
}

// Whether line is the own line of name (Shift-JIS bytes). A name of at most
// 20 bytes owns the line whose name field is the name and blanks. A longer
// name cannot fit the field, so its line is the whole name and a time field
// that reads as a number, then a stamp or nothing.
bool IsOwnLine(std::string_view line, std::string_view name) {
  if (name.size() <= kNameWidth) {
    return line.substr(0, kNameWidth) == Padded(std::string(name), kNameWidth);
  }
  int32_t time;
  const size_t n = name.size();
  return (line.size() == n + kTimeWidth || line.size() == n + kTimeWidth + kStampWidth) &&
         line.substr(0, n) == name && ParseTime(line.substr(n, kTimeWidth), time);
}

struct Place {
  size_t index;
  bool found;
};

// The place of a line past index 65535 cannot be kept; the error names the
// record file, since only a shorter file mends it.
[[noreturn]] void TooFar(const std::string& file, Fault what) {
  OverflowError e(what);
  e.SetFile(file);
  throw e;
}

// The scan stops at the first line whose key is not smaller than the name;
// the list is used in the order it has, never sorted. file names the
// record file in an error.
Place Locate(const std::vector<std::string>& lines, std::string_view name,
             const std::string& file) {
  size_t i = 0;
  while (i < lines.size() && KeyLess(lines[i], name)) {
    if (i == kMaxRecordIndex) TooFar(file, Fault::RecordsBeforeName);
    ++i;
  }
  if (name.size() <= kNameWidth) return {i, i < lines.size() && IsOwnLine(lines[i], name)};
  // A long name's own line has for its key the name's first 20 bytes, which
  // sort before the whole name, so the scan has passed it: look everywhere.
  for (size_t j = 0; j < lines.size(); ++j) {
    if (!IsOwnLine(lines[j], name)) continue;
    if (j > kMaxRecordIndex) TooFar(file, Fault::RecordLineTooFar);
    return {j, true};
  }
  return {i, false};
}

int32_t RecordedTime(const RecordBook& book, size_t at, size_t nameSize) {
  const std::string_view field = TimeField(book.RecordLines[at], nameSize);
  int32_t seconds;
  if (!ParseTime(field, seconds)) {
    ConvertError e(Fault::RecordTimeNotNumber, {std::string(field)});
    e.SetFile(book.RecordFileName);
    e.SetLine(static_cast<int>(at) + 1);
    throw e;
  }
  return seconds;
}

// The lines of the record file at path; none when there is no such file.
std::vector<std::string> ReadRecordLines(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0) return ReadLines(path);
  if (errno != ENOENT) {
    InOutError e(Fault::CannotOpen, {}, errno);
    e.SetFile(path);
    throw e;
  }
  return {};
}

}  // namespace

std::string RecordName(const std::string& name) {
  return ToShiftJisWithStandIns(name);
}

void LoadRecords(RecordBook& book, const std::string& folder) {
  std::error_code ec;
  std::filesystem::path at =
      folder.empty() ? std::filesystem::current_path(ec) : std::filesystem::absolute(folder, ec);
  if (ec) {
    InOutError e(Fault::NoCurrentFolder, {}, ec.value());
    e.SetFile(kRecordFile);
    throw e;
  }
  const std::string path = (at / kRecordFile).string();
  book.RecordLines = ReadRecordLines(path);
  book.RecordFileName = path;
}

void FindRecord(RecordBook& book, const std::string& puzzleName, int32_t& bestSeconds) {
  const std::string name = RecordName(puzzleName);
  const Place place = Locate(book.RecordLines, name, book.RecordFileName);
  if (place.found) {
    bestSeconds = RecordedTime(book, place.index, name.size());
  } else {
    book.RecordLines.insert(book.RecordLines.begin() + static_cast<ptrdiff_t>(place.index),
                            RecordLine(name, bestSeconds));
  }
  book.RecordIndex = static_cast<uint16_t>(place.index);
}

std::string RecordStamp(const std::tm& local) {
  char text[96];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return std::string(text).substr(0, kStampWidth);
}

void StoreBestTime(RecordBook& book, const std::string& puzzleName, Board& board, Clock& clock,
                   const std::tm& localNow) {
  if (book.RecordFileName.empty()) {
    InOutError e(Fault::NoRecordFile);
    e.SetFile(kRecordFile);
    throw e;
  }
  const std::string& file = book.RecordFileName;
  const std::string name = RecordName(puzzleName);
  const std::string stamp = RecordStamp(localNow);
  {
    // The file as it is now, not as this window read it: another window,
    // or another program, may have stored a time since, which a write of
    // the list held would wipe out.
    const FolderLock lock(file, Chosen::ByProgram);
    std::vector<std::string> lines = ReadRecordLines(file);
    const Place place = Locate(lines, name, file);
    int32_t recorded = kNoBestTime;
    const bool timed =
        place.found && ParseTime(TimeField(lines[place.index], name.size()), recorded);
    const std::string line = RecordLine(name, clock.ElapsedSeconds) +
                             std::string(kStampWidth - stamp.size(), ' ') + stamp;
    std::vector<std::string> stored = lines;
    if (!place.found) {
      // The line a lookup would insert, so that the list held after a
      // failed write is what a reload would give.
      lines.insert(lines.begin() + static_cast<ptrdiff_t>(place.index),
                   RecordLine(name, kNoBestTime));
      stored.insert(stored.begin() + static_cast<ptrdiff_t>(place.index), line);
    } else {
      stored[place.index] = line;
    }
    book.RecordIndex = static_cast<uint16_t>(place.index);
    // A time no worse on disk stands, whoever stored it.
    if (timed && recorded <= clock.ElapsedSeconds) {
      book.RecordLines = std::move(lines);
      clock.BestSeconds = recorded;
      return;
    }
    try {
      ReplaceProgramFile(file, [&](std::FILE* out) { return WriteCrLfLines(out, stored); });
    } catch (...) {
      // What is in memory is what is on disk, so that a later solve of
      // this puzzle that beats the stored time tries the write again.
      book.RecordLines = std::move(lines);
      clock.BestSeconds = recorded;
      throw;
    }
    book.RecordLines = std::move(stored);
    clock.BestSeconds = clock.ElapsedSeconds;
  }
  // The answer goes beside the record file that holds its time, named in
  // full so that an error says where. That is the current folder, but for
  // a save to another folder since the records were read: the pair must
  // not come apart.
  const std::string answer =
      (std::filesystem::path(file).parent_path() / (puzzleName + "_Kotae.txt")).string();
  try {
    SavePuzzleFile(board, clock, answer, true, nullptr, Chosen::ByProgram);
  } catch (TesunaError& e) {
    e.SetKept(file);
    throw;
  }
}

}  // namespace files
