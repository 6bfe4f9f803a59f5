// The best-time records: "RecTesuna.txt" in the current folder, one
// fixed-width Shift-JIS line per puzzle name, kept in name order by
// inserting each new line at its place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "model/board.h"
#include "model/clock.h"

namespace files {

extern const char kRecordFile[];  // "RecTesuna.txt"

// Line layout in bytes: the name, blank-padded; the time, right-aligned;
// the stamp of a best time, right-aligned. A longer name pushes the rest right.
constexpr size_t kNameWidth = 20;
constexpr size_t kTimeWidth = 10;
constexpr size_t kStampWidth = 20;

// The best-time records held: the lines of the record file as its bytes
// (Shift-JIS), the file they go back to, and the current puzzle's line.
struct RecordBook {
  std::vector<std::string> RecordLines;
  std::string RecordFileName;
  uint16_t RecordIndex = 0;
};

// Makes "RecTesuna.txt" of folder (the current folder when empty) the
// record file and reads its lines as they are; a folder without one has no
// records yet. Nothing is written: the file is made by the first best time
// stored there. Precondition: none. A file that cannot be read raises
// InOutError naming it, and the lines and the file name stay as they were.
void LoadRecords(RecordBook& book, const std::string& folder = std::string());

// The name as the record file holds it: its Shift-JIS bytes, with kStandIn
// for each character Shift-JIS cannot hold and each line break, so that
// every name has a line of the file's own format.
// Precondition: none.
std::string RecordName(const std::string& name);

// Looks up puzzleName: takes bestSeconds from its line, or inserts (in
// memory only) a line holding bestSeconds at its place; sets RecordIndex.
// Precondition: bestSeconds is kNoBestTime. A time on the line that is not
// a whole number raises ConvertError with the file and line; a place past
// index 65535 raises OverflowError. RecordIndex then keeps its value.
void FindRecord(RecordBook& book, const std::string& puzzleName, int32_t& bestSeconds);

// The stamp written with a best time, e.g. "2026/12/15 14:03:22"; at most
// 20 bytes. Precondition: local is a broken-down local time.
std::string RecordStamp(const std::tm& local);

// Makes clock's ElapsedSeconds puzzleName's best time. Under a FolderLock it reads
// the record file as it is now (another window may have stored since),
// puts the line with the stamp of localNow in and replaces the file; then
// it writes board as the answer file puzzleName + "_Kotae.txt" beside the
// record file.
// The list held becomes what was read, with that line, and BestSeconds what
// the file holds for the name. Precondition: ElapsedSeconds < BestSeconds
// and LoadRecords has succeeded. A line on disk that already holds a time
// no worse is kept and nothing is written. A record file that cannot be
// read or written raises InOutError and writes nothing; an answer file that
// cannot be written raises its InOutError with the record file as kept
// (TesunaError::kept), since the new best time is then already on disk.
void StoreBestTime(RecordBook& book, const std::string& puzzleName, model::Board& board,
                   model::Clock& clock, const std::tm& localNow);

}  // namespace files
