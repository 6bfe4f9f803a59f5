// Reading a puzzle text (a problem, or a position with its progress) into
// the board, replaying the saved moves through the move engine.
#pragma once

#include <string>
#include <vector>

#include "files/position.h"
#include "model/moves.h"

namespace files {

using Lines = std::vector<std::string>;

// What a load tells whoever keeps the board on view, in this order: the
// size is known, the clues are read, a moment to paint, then with progress
// the play cleared; a problem or a position with its moves is reported
// before any move is replayed; each replayed move then reports as a
// placement does. The defaults do nothing, for a load nobody watches.
struct LoadObserver : model::MoveObserver {
  virtual void BoardSized() {}
  virtual void CluesRead() {}
  virtual void PaintPending() {}
  virtual void PlayCleared() {}
  // position: a position's moves follow; otherwise a problem was loaded.
  virtual void Loaded(bool position) { (void)position; }
};

// The line that opens the pencil marks of a position, after its last move:
// "marks COUNT", then COUNT lines "row col digits". A reader of the plain
// format stops at the last move and never sees them.
inline constexpr char kMarksHeading[] = "marks";

// The line after the marks (or, without marks, after the last move) that
// holds what the game has used of the aids: "aids HINTS MISTAKES UNDOS".
inline constexpr char kAidsHeading[] = "aids";

// Parses lines (the problem text buffer; a line past the end reads as empty)
// into position, with the progress section when WithProgress is set, and
// then, with withMarks, the pencil marks and the aids used that follow the
// moves; its marks and aids are cleared either way. The whole text is tried on the spare first: any
// fault raises its error with the 1-based line, leaves position untouched and reports nothing. Each
// saved move on a cell of the grid replays through PlaceDigit, on a black cell or one beyond the
// board too; only a move past the grid is a fault.
void LoadPuzzleFromLines(Position& position, LoadObserver& observer, const Lines& lines,
                         bool WithProgress, bool withMarks = true);

}  // namespace files
