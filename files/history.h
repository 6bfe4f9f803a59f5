// The history of finished games: one line a game in a UTF-8 text file that
// every window and every process of the user appends to.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace files {

extern const char kHistoryFile[];    // "history.txt"
extern const char kHistoryHeader[];  // "# tesuna history 1", the first line

// One finished game. Lines are read back into the same fields, so that a
// line the program wrote always reads.
struct HistoryEntry {
  int64_t When = 0;    // the moment it was solved, in seconds since 1970 (UTC)
  std::string Name;    // the puzzle's name, as the record file keys it
  uint64_t Clues = 0;  // ClueHash (grade_cache.h): names repeat across folders, clues seldom
  int Rows = 0, Cols = 0;
  int Grade = 0;  // 1 to 5; 0 when it is not known
  int32_t Seconds = 0;
  int Hints = 0, Mistakes = 0, Undos = 0;
};

// The line of a game, without its line break: nine fields split by a tab,
//   date  name  clues  size  grade  seconds  hints  mistakes  undos
// the date as 2027-01-02T10:42:53Z, the name with backslash, tab, CR and
// LF written \\, \t, \r and \n, the clues as 16 hexadecimal digits, the
// size as ROWSxCOLS and an unknown grade as "-".
// Precondition: When lies in the years 1 to 9998; counts are not negative.
std::string HistoryLine(const HistoryEntry& entry);

// Reads line back; false for a line of any other shape (a field missing,
// a date that is no day, a number out of range), with entry unspecified.
// Precondition: none.
bool ParseHistoryLine(std::string_view line, HistoryEntry& entry);

// $XDG_DATA_HOME/tesuna/history.txt, or ~/.local/share/tesuna/history.txt
// when that is unset or not absolute, as the base directory rules ask;
// empty without a home either. Precondition: none.
std::string HistoryPath();

// What a history file holds: its games, oldest first as appended, and the
// line numbers (from 1) of the lines that did not read. Lines starting
// with "#" (the header) are neither.
struct HistoryRead {
  std::vector<HistoryEntry> Entries;
  std::vector<size_t> Damaged;
};

// The history at path; a file that is not there is an empty history.
// Precondition: none. A file that cannot be read raises InOutError naming it.
HistoryRead ReadHistory(const std::string& path);
// The history of a file's lines, as ReadHistory reads them. Precondition: none.
HistoryRead ParseHistory(const std::vector<std::string>& lines);

// Adds entry's line at the end of the history at path, making its folder
// and the file (with its header) when they are not there. Under a
// FolderLock it reads the file as it is now and replaces it whole, so that
// two windows or two processes appending at once lose no line, and a
// crash leaves the old file or the new one. Damaged lines stay as they
// are: they are the player's, and may be mended by hand.
// Precondition: none. A failure raises InOutError naming path, with the
// file as it was.
void AppendHistory(const std::string& path, const HistoryEntry& entry);

// The date of when (UTC) as YYYY-MM-DD and its day count since 1970.
// Precondition: when lies in the years 1 to 9998.
std::string DayText(int64_t when);
int64_t DayOf(int64_t when);
// The day count of YYYY-MM-DD; false for a text that is no day of the
// years 1 to 9998, the years a history line may hold.
// Precondition: none.
bool ParseDay(std::string_view text, int64_t& day);

}  // namespace files
