// The open, save and new commands without their dialogs: what happens once
// the user has confirmed and chosen, and the texts the window asks with.
#pragma once

#include <cstdint>
#include <string>

#include "files/puzzle_reader.h"
#include "model/game.h"
#include "model/host.h"

// Asked by the window before Open and New discard unsaved changes.
extern const char kAskOpenUnsaved[];
extern const char kAskNewUnsaved[];

// The sizes a new board may have, by the item of the size chooser.
constexpr int kBoardSizeCount = 4;
struct BoardSize {
  uint8_t Rows, Cols;  // clue row and column included
};
extern const BoardSize BoardSizes[kBoardSizeCount];
// What follows "Tesuna" in the file names of each size: "", "G", "H", "S".
extern const char* const SizeLetters[kBoardSizeCount];
// The items of the size chooser.
extern const char* const SizeCaptions[kBoardSizeCount];

// Reads the file at path into memo, loads the current folder's records,
// parses memo (with its progress when withProgress), names the puzzle after
// path, clears Dirty, stops the clock and shows the loaded time.
// Precondition: the current folder is path's folder.
// An unreadable file raises InOutError before anything changes; a later
// failure stops there, leaving the name, caption and Dirty as they were.
void OpenPuzzleFile(Game& game, Host& host, Lines& memo, const std::string& path,
                    bool withProgress);

// What the save dialog offers: the name, or the name and "_" for a position.
// Precondition: none.
std::string SaveDialogFileName(const Game& game, bool withProgress);

// Writes the problem, or the position with its progress, to path; a plain
// save then names the puzzle after path. Precondition: none. A failed write
// raises InOutError and keeps the earlier file, the name and Dirty.
void SavePuzzleAs(Game& game, Host& host, const std::string& path, bool withProgress);

// Lays out an empty board of size index without runs, moves or time (the
// clock stopped), fits and draws it, names it "Tesuna" + letter + "*",
// marks it unsaved and enables the problem's save.
// Precondition: 0 <= index < kBoardSizeCount, else RangeError.
void NewBoard(Game& game, Host& host, int index);
