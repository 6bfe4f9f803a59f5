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
// the list is used in the order it has, never sorted.
Place Locate(const Game& game, std::string_view name) {
  const std::vector<std::string>& lines = game.RecordLines;
  size_t i = 0;
  while (i < lines.size() && KeyLess(lines[i], name)) {
    if (i == kMaxRecordIndex) TooFar(game.RecordFileName, Fault::RecordsBeforeName);
    ++i;
  }
  if (name.size() <= kNameWidth) return {i, i < lines.size() && IsOwnLine(lines[i], name)};
  // A long name's own line has for its key the name's first 20 bytes, which
  // sort before the whole name, so the scan has passed it: look everywhere.
  for (size_t j = 0; j < lines.size(); ++j) {
    if (!IsOwnLine(lines[j], name)) continue;
    if (j > kMaxRecordIndex) TooFar(game.RecordFileName, Fault::RecordLineTooFar);
    return {j, true};
  }
  return {i, false};
}

int32_t RecordedTime(const Game& game, size_t at, size_t nameSize) {
  const std::string_view field = TimeField(game.RecordLines[at], nameSize);
  int32_t seconds;
  if (!ParseTime(field, seconds)) {
    ConvertError e(Fault::RecordTimeNotNumber, {std::string(field)});
    e.SetFile(game.RecordFileName);
    e.SetLine(static_cast<int>(at) + 1);
    throw e;
  }
  return seconds;
}

// The name's bytes as the record file holds them. A line break would split
// its line in two, so that the time written could never be found again.
std::string RecordName(const std::string& name) {
  std::string bytes = ToShiftJis(name);
  if (bytes.find_first_of("\r\n") != std::string::npos) {
    throw ConvertError(Fault::NameHoldsLineBreak, {name});
  }
  return bytes;
}

void WriteRecords(const std::string& path, const std::vector<std::string>& lines) {
  ReplaceFile(path, [&](std::FILE* out) { return WriteCrLfLines(out, lines); });
}

}  // namespace

void LoadRecords(Game& game) {
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::current_path(ec);
  if (ec) {
    InOutError e(Fault::NoCurrentFolder, {}, ec.value());
    e.SetFile(kRecordFile);
    throw e;
  }
  const std::string path = (folder / kRecordFile).string();
  struct stat st;
  if (stat(path.c_str(), &st) == 0) {
    game.RecordLines = ReadLines(path);
  } else if (errno == ENOENT) {
    // The lines held so far (none at start-up) become this folder's records.
    WriteRecords(path, game.RecordLines);
  } else {
    InOutError e(Fault::CannotOpen, {}, errno);
    e.SetFile(path);
    throw e;
  }
  game.RecordFileName = path;
}

void FindRecord(Game& game) {
  const std::string name = RecordName(game.PuzzleName);
  const Place place = Locate(game, name);
  if (place.found) {
    game.clock.BestSeconds = RecordedTime(game, place.index, name.size());
  } else {
    game.RecordLines.insert(game.RecordLines.begin() + static_cast<ptrdiff_t>(place.index),
                            RecordLine(name, game.clock.BestSeconds));
  }
  game.RecordIndex = static_cast<uint16_t>(place.index);
}

std::string RecordStamp(const std::tm& local) {
  char text[96];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return std::string(text).substr(0, kStampWidth);
}

void StoreBestTime(Game& game, const std::tm& localNow) {
  if (game.RecordFileName.empty()) {
    InOutError e(Fault::NoRecordFile);
    e.SetFile(kRecordFile);
    throw e;
  }
  const std::string name = RecordName(game.PuzzleName);
  std::vector<std::string>& lines = game.RecordLines;
  // RecordIndex comes from the last lookup. A failed open or lookup since,
  // or no lookup at all (the built-in puzzle), leaves it on some other
  // puzzle's line, which must never be overwritten.
  size_t at = game.RecordIndex;
  if (at >= lines.size() || !IsOwnLine(lines[at], name)) {
    const Place place = Locate(game, name);
    if (!place.found) {
      lines.insert(lines.begin() + static_cast<ptrdiff_t>(place.index),
                   RecordLine(name, kNoBestTime));
    }
    at = place.index;
    game.RecordIndex = static_cast<uint16_t>(at);
  }
  // The line may hold a better time than the puzzle was named with, from a
  // record file loaded since (an open that failed later); that record stands.
  int32_t recorded;
  if (ParseTime(TimeField(lines[at], name.size()), recorded) &&
      recorded <= game.clock.ElapsedSeconds) {
    game.clock.BestSeconds = recorded;
    return;
  }
  const std::string stamp = RecordStamp(localNow);
  const std::string before = lines[at];
  const int32_t bestBefore = game.clock.BestSeconds;
  game.clock.BestSeconds = game.clock.ElapsedSeconds;
  lines[at] = RecordLine(name, game.clock.BestSeconds) +
              std::string(kStampWidth - stamp.size(), ' ') + stamp;
  try {
    WriteRecords(game.RecordFileName, lines);
  } catch (...) {
    // What is in memory stays what is on disk, so that a later solve of
    // this puzzle that beats the stored time tries the write again.
    lines[at] = before;
    game.clock.BestSeconds = bestBefore;
    throw;
  }
  // The answer goes in the current folder, named in full so that an error
  // says where.
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::current_path(ec);
  const std::string answer = game.PuzzleName + "_Kotae.txt";
  SavePuzzleFile(*game.board, game.clock, ec ? answer : (folder / answer).string(), true);
}

}  // namespace files
