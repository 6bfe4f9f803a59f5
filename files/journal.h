// The game in progress as it is written while it is played: a head with the
// position it started from, then a line per move, mark, cursor step and
// clock reading, so that a crash loses at most the line being written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/puzzle_reader.h"

namespace files {

// The first line of every journal, with its version.
inline constexpr char kJournalMagic[] = "tesuna-journal 1";

struct JournalEntry {
  enum Kind : char { Move = 'm', Undo = 'u', Mark = 'k', Cursor = 'c', Time = 't' };
  Kind What = Time;
  int Row = 0, Col = 0;
  int Digit = 0;        // Move, Mark; for Cursor 1 when it is shown
  int32_t Seconds = 0;  // Move, Undo, Time: the clock when it happened
};

struct JournalGame {
  std::string File;  // the file the puzzle came from; empty for none
  std::string Name;  // the puzzle's name as the caption showed it
  bool Unnamed = false;
  Lines Position;  // the position text the entries play on
  std::vector<JournalEntry> Entries;
};

// The head of a journal: magic, file, name and the position's lines, each
// line ended by LF.
std::string JournalHead(const JournalGame& game);
// One entry as its line, LF ended.
std::string JournalLine(const JournalEntry& entry);

// A journal's text back as the game it holds. A last line without its LF is
// one a crash cut short and is dropped; anything else that does not read,
// nullopt: a damaged journal is never half trusted.
std::optional<JournalGame> ParseJournal(std::string_view text);

}  // namespace files
