// A magazine's house rules for a draft, beyond what a solver needs: the
// black cells symmetric, the white cells one area without a cell that cuts
// it, runs of 2 to 9 cells, every sum heading a run, and a size it prints.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/board.h"
#include "model/board_geometry.h"

namespace compose {

// In the order a check reports them.
enum class HouseRule : uint8_t {
  Asymmetric,      // a black cell whose half-turn partner is white
  WhiteSplit,      // the white cells of an area cut off from the largest one
  CutCell,         // a white cell whose removal cuts its area in two
  ShortRun,        // one white cell alone between black cells, across or down
  LongRun,         // more than 9 white cells in a row
  ClueWithoutRun,  // a sum that heads no white cell
  Size,            // the board's size is not among those taken
};
constexpr int kHouseRuleCount = 7;

struct MagazineSize {
  int Rows, Cols;  // clue row and column included
};

// The sizes taken unless told otherwise: those "新規" lays out (12 x 12,
// 16 x 16, 22 x 32, 32 x 42), the ones a draft of this program starts
// from and puzzle books print.
const std::vector<MagazineSize>& DefaultMagazineSizes();

struct RuleFinding {
  HouseRule Rule;
  bool Across = false;  // for ShortRun, LongRun and ClueWithoutRun
  // The cells it is about, row-major: the black cell first and then its
  // white partner for Asymmetric, the run's cells for the runs, the clue
  // cell for ClueWithoutRun, the whole cut-off area for WhiteSplit; none
  // for Size.
  std::vector<model::CellIndex> Cells;
};

// Every finding, by rule in the order above, then row-major. The cells'
// kinds and sums are read, not the runs, so a board being edited is
// checked as it stands. An empty sizes list takes any size.
// Precondition: b.Rows and b.Cols are at most 126.
std::vector<RuleFinding> CheckHouseRules(const model::Board& b,
                                         const std::vector<MagazineSize>& sizes);

// One English line without its end, the cells as row,col, e.g.
// "5,7: a white cell whose removal cuts the white cells in two".
// Precondition: finding comes from CheckHouseRules of b.
std::string RuleFindingText(const RuleFinding& finding, const model::Board& b);

// "12x12,16x16" and the like; false (and sizes as they were) when a part
// does not read as ROWSxCOLS of 3 to 126 each. Precondition: none.
bool ParseMagazineSizes(const std::string& text, std::vector<MagazineSize>& sizes);

}  // namespace compose
