// The techniques of the logic solver and the record of one step: what a
// person would say to justify a digit placed or digits crossed out.
#pragma once

#include <cstdint>

namespace logic {

// Simplest first: the solver always looks for a step of the first technique
// before trying the next one.
enum class Technique : uint8_t {
  RunCombinations,       // a cell keeps the digits of its run's possible combinations
  CrossSingle,           // the across and down candidates of a cell meet in one digit
  HiddenSingle,          // a digit every combination needs fits only one cell of the run
  CombinationExclusion,  // a combination that some cell of the run cannot take is dropped
  LockedSubset,          // k cells of a run share k candidates: no other cell takes them
  CombinationPlacement,  // a digit that no filling of the run's open cells gives this cell
  BlockSum,  // a block of whole rows (or columns) fixes the sum of the cells its runs share
  Trial,     // assuming the digit leads to a contradiction
};
constexpr int kTechniqueCount = 8;

// The command-line name (kebab-case); the window's Japanese names are with
// its other texts in ui/. Precondition: t is one of the enumerators.
const char* EnglishName(Technique t);

// A run as the step's text names it: its clue cell, direction, sum and
// length, and its digits when the step was taken.
struct RunRef {
  uint8_t ClueRow, ClueCol;
  bool Across;
  uint8_t Sum, Length;
  uint16_t Placed = 0;   // digits placed in the run
  uint16_t Allowed = 0;  // digits its combinations that hold Placed leave for its open cells
};

struct CellRef {
  uint8_t Row, Col;
};

// For BlockSum: the block of whole rows (Rows) or columns from First to
// Last, and whether the step's cells are the parts of the runs crossing it
// that lie inside the block or those that stick out of it.
struct BlockRef {
  bool Rows = true;
  bool Outside = false;
  uint8_t First = 0, Last = 0;
};

// One deduction. A step changes one cell: it places Placed there, or, with
// Placed 0, removes Removed from the cell's candidates.
struct Step {
  Technique Tech = Technique::RunCombinations;
  uint8_t Row = 0, Col = 0;
  uint8_t Placed = 0;
  uint16_t Removed = 0;  // bit d = digit d
  // The digits the reasoning is about: the run's possible digits for
  // RunCombinations, CombinationExclusion and CombinationPlacement (there the
  // digits the cell can still take), the digit placed for the
  // singles, the locked digits for LockedSubset, the assumed digit for Trial,
  // the digits that make up Total with the other open cell for BlockSum.
  uint16_t Digits = 0;
  // The runs that justify the step: the cell's two runs for CrossSingle and
  // Trial, the crossing runs of the open cells for BlockSum, the one run
  // examined otherwise.
  RunRef Runs[2] = {};
  uint8_t RunCount = 0;
  // The cells that justify it: the run's placed cells for RunCombinations,
  // the run's other open cells for HiddenSingle, CombinationExclusion and
  // CombinationPlacement,
  // the locked cells for LockedSubset, for BlockSum the other cells whose
  // sum with this one the block fixes, and for Trial the cell where the
  // assumption ran into a contradiction.
  CellRef Cells[9] = {};
  uint8_t CellCount = 0;
  // With BlockSum: the block, and the sum of this cell and Cells.
  BlockRef Block;
  uint8_t Total = 0;
};

}  // namespace logic
