// The board: a fixed 128 x 128 grid of cells, the runs derived from its
// clues and the undo stack of moves. Everything is a fixed array inside one
// record, so nothing is allocated while a puzzle is loaded or played.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace model {

// Cell kinds.
enum : uint8_t { ckOutside = 0, ckBlack = 1, ckWhite = 2 };

constexpr int kGridSize = 128;      // grid indexes 0..127
constexpr int kMaxBoardSize = 126;  // leaves room for the frame at 127
constexpr int kRunTableSize = 65536;
constexpr int kMoveTableSize = 65536;
constexpr int kMaxMoveCount = 65535;
constexpr int kMaxRunLength = 9;
constexpr int kMaxSum = 45;
constexpr uint16_t kAllDigits = 1023;  // bits 0..9: the set {0, ..., 9}

struct TCell {
  uint8_t Kind;
  uint16_t DownRun;    // run below a clue cell, or the down run of a white cell; 0 = none
  uint16_t AcrossRun;  // the same across
  uint8_t DownSum;     // clue of the white cells below a black cell; 0 = no clue
  uint8_t AcrossSum;   // clue of the white cells to its right
  uint8_t Digit;       // 0 = empty
};

struct TRun {
  uint8_t ClueRow, ClueCol;
  uint8_t FirstRow, FirstCol;
  uint8_t LastRow, LastCol;
  uint8_t Length;
  uint8_t Target;
  // Play state: digits still free (bit d = digit d, 0 always in), the sum of
  // the digits in the run and whether it meets Target.
  uint16_t Free;
  uint8_t Total;
  bool Solved;
};

struct TMove {
  uint8_t Row, Col;
  uint8_t OldDigit;  // only undo needs it; the file does not store it
  uint8_t NewDigit;
};

// Everything a load replaces and undo walks back through. About 1.2 MB:
// allocate it once, never on the stack.
struct Board {
  // Fresh memory from calloc is zero without being written: a board made
  // for a small puzzle touches only the pages it uses, which is most of
  // what a short-lived tesuna-cli would otherwise spend.
  static void* operator new(std::size_t size) {
    void* p = std::calloc(1, size);
    if (p == nullptr) throw std::bad_alloc();
    return p;
  }
  static void operator delete(void* p) noexcept { std::free(p); }

  TCell Cells[kGridSize][kGridSize];  // [row][column]
  TRun Runs[kRunTableSize];           // 1..RunCount in use; 0 stands for "no run"
  TMove Moves[kMoveTableSize];        // 1..MoveCount in use, oldest first
  uint8_t Rows;                       // clue row included
  uint8_t Cols;                       // clue column included
  uint16_t RunCount;
  uint16_t SolvedCount;  // runs 1..RunCount whose Solved is set
  uint16_t MoveCount;
  bool Dirty;  // changes since the last load or save
  // The clues have changed since the runs were built: the runs, the solved
  // count and the stack belong to a board that no longer exists.
  bool LayoutChanged;
};

// Lays out an empty Rows x Cols board: black clue row and column, white
// elsewhere, a frame of ckOutside cells around it, and marks the layout
// changed until BuildRuns. Precondition: none; Rows or Cols above 126
// raises RangeError and changes nothing.
void InitGrid(Board& b);

// Whether the across (or else the down) clue of black cell (row, col) is
// met by the digits shown in the white cells after it, as a solved run's
// total meets it. Drawing asks this, not the runs' flags: after clue edits
// the flags belong to runs no longer shown, and a problem loaded without
// its progress keeps those of the game before.
// Precondition: row, col <= 127.
bool ClueMet(const Board& b, int row, int col, bool across);

// Derives the runs and the links from cells to runs out of the clues.
// Precondition: InitGrid has cleared every link since the clues were set.
// A run of more than 9 cells raises RangeError; RunCount then keeps its
// value. Success clears LayoutChanged.
void BuildRuns(Board& b);

}  // namespace model
