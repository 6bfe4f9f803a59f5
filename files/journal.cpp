// The journal's lines: plain ASCII words, so that a torn write shows as a
// line that does not parse rather than as a plausible move.
#include "files/journal.h"

#include <charconv>

#include "files/text_file.h"

namespace files {

namespace {

// The paths and names are kept as they are; a line break in one would end
// the line early, so such a text is written as none.
std::string OneLine(const std::string& text) {
  return text.find_first_of("\r\n") == std::string::npos ? text : std::string();
}

// The next space-separated number of line from pos; false when there is none.
bool NextNumber(std::string_view line, size_t& pos, long long& value) {
  while (pos < line.size() && line[pos] == ' ') ++pos;
  const char* first = line.data() + pos;
  const char* last = line.data() + line.size();
  const auto [end, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || end == first) return false;
  pos = static_cast<size_t>(end - line.data());
  return true;
}

std::optional<JournalEntry> ParseEntry(std::string_view line) {
  if (line.size() < 2 || line[1] != ' ') return std::nullopt;
  JournalEntry e;
  e.What = static_cast<JournalEntry::Kind>(line[0]);
  int count = 0;
  switch (e.What) {
    case JournalEntry::Move:
      count = 4;
      break;
    case JournalEntry::Mark:
    case JournalEntry::Cursor:
      count = 3;
      break;
    case JournalEntry::Undo:
    case JournalEntry::Time:
      count = 1;
      break;
    default:
      return std::nullopt;
  }
  long long v[4] = {};
  size_t pos = 1;
  for (int i = 0; i < count; ++i) {
    if (!NextNumber(line, pos, v[i])) return std::nullopt;
  }
  if (pos != line.size()) return std::nullopt;
  const auto inRange = [](long long x, long long lo, long long hi) { return x >= lo && x <= hi; };
  if (count >= 3) {
    // The grid's rows and columns, the frame included; a digit or a flag.
    if (!inRange(v[0], 0, 127) || !inRange(v[1], 0, 127) || !inRange(v[2], 0, 9)) {
      return std::nullopt;
    }
    e.Row = static_cast<int>(v[0]);
    e.Col = static_cast<int>(v[1]);
    e.Digit = static_cast<int>(v[2]);
  }
  const long long seconds = count == 4 ? v[3] : count == 1 ? v[0] : 0;
  if (!inRange(seconds, 0, INT32_MAX)) return std::nullopt;
  e.Seconds = static_cast<int32_t>(seconds);
  return e;
}

}  // namespace

std::string JournalHead(const JournalGame& game) {
  std::string text = std::string(kJournalMagic) + "\n";
  text += "file " + OneLine(game.File) + "\n";
  text += std::string(game.Unnamed ? "offer " : "name ") + OneLine(game.Name) + "\n";
  text += "position " + std::to_string(game.Position.size()) + "\n";
  for (const std::string& line : game.Position) text += line + "\n";
  return text;
}

std::string JournalLine(const JournalEntry& e) {
  std::string line(1, static_cast<char>(e.What));
  const auto add = [&line](long long v) { line += ' ' + std::to_string(v); };
  switch (e.What) {
    case JournalEntry::Move:
      add(e.Row), add(e.Col), add(e.Digit), add(e.Seconds);
      break;
    case JournalEntry::Mark:
    case JournalEntry::Cursor:
      add(e.Row), add(e.Col), add(e.Digit);
      break;
    case JournalEntry::Undo:
    case JournalEntry::Time:
      add(e.Seconds);
      break;
  }
  return line + "\n";
}

std::optional<JournalGame> ParseJournal(std::string_view text) {
  // A write cut short leaves a last line without its end: that entry was
  // never complete, and everything before it is.
  const size_t lastEnd = text.rfind('\n');
  text = lastEnd == std::string_view::npos ? std::string_view() : text.substr(0, lastEnd + 1);
  const Lines lines = SplitLines(text);
  const auto word = [&lines](size_t i, std::string_view w, std::string& rest) {
    if (i >= lines.size() || lines[i].compare(0, w.size(), w) != 0) return false;
    rest = lines[i].substr(w.size());
    return true;
  };
  JournalGame game;
  std::string count;
  if (lines.empty() || lines[0] != kJournalMagic || !word(1, "file ", game.File)) {
    return std::nullopt;
  }
  if (word(2, "offer ", game.Name)) {
    game.Unnamed = true;
  } else if (!word(2, "name ", game.Name)) {
    return std::nullopt;
  }
  long long n = 0;
  size_t pos = 0;
  if (!word(3, "position ", count) || !NextNumber(count, pos, n) || pos != count.size() || n < 1 ||
      static_cast<unsigned long long>(n) > lines.size() - 4) {
    return std::nullopt;
  }
  game.Position.assign(lines.begin() + 4, lines.begin() + 4 + n);
  for (size_t i = 4 + static_cast<size_t>(n); i < lines.size(); ++i) {
    const std::optional<JournalEntry> e = ParseEntry(lines[i]);
    if (!e) return std::nullopt;
    game.Entries.push_back(*e);
  }
  return game;
}

}  // namespace files
