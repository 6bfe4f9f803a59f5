// The best-time records: "RecTesuna.txt" in the current folder, one
// fixed-width Shift-JIS line per puzzle name, kept in name order by
// inserting each new line at its place.
#pragma once

#include <cstddef>
#include <ctime>
#include <string>

#include "model/game.h"

namespace files {

extern const char kRecordFile[];  // "RecTesuna.txt"

// Line layout in bytes: the name, blank-padded; the time, right-aligned;
// the stamp of a best time, right-aligned. A longer name pushes the rest right.
constexpr size_t kNameWidth = 20;
constexpr size_t kTimeWidth = 10;
constexpr size_t kStampWidth = 20;

// Makes "RecTesuna.txt" of the current folder the record file: reads its
// lines as they are, or creates it from the lines already held.
// Precondition: none. A file that cannot be read or created raises
// InOutError naming it, and the lines and the file name stay as they were.
void LoadRecords(model::Game& game);

// Looks up PuzzleName: takes BestSeconds from its line, or inserts (in
// memory only) a line holding BestSeconds at its place; sets RecordIndex.
// Precondition: BestSeconds is kNoBestTime. A name that Shift-JIS cannot
// hold or that has a line break, or a time on the line that is not a whole
// number, raises ConvertError (the latter with the file and line); a place
// past index 65535 raises OverflowError. RecordIndex then keeps its value.
void FindRecord(model::Game& game);

// The stamp written with a best time, e.g. "2026/12/15 14:03:22"; at most
// 20 bytes. Precondition: local is a broken-down local time.
std::string RecordStamp(const std::tm& local);

// Makes ElapsedSeconds PuzzleName's best time: rewrites its line with the
// stamp of localNow, replaces the record file and writes the answer file
// PuzzleName + "_Kotae.txt" in the current folder.
// Precondition: ElapsedSeconds < BestSeconds and LoadRecords has succeeded.
// A line that already holds a time no worse is kept and nothing is written.
// A name FindRecord refuses raises its ConvertError and writes nothing.
// Write failures raise InOutError and leave the files as they were.
void StoreBestTime(model::Game& game, const std::tm& localNow);

}  // namespace files
