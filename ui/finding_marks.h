// The findings of "検証" as marks on the board: which kind of mark each
// finding gives, and the colour and the name the board and its legend show.
#pragma once

#include <cstdint>
#include <vector>

#include "compose/house_rules.h"
#include "compose/stalls.h"
#include "drawing/palette.h"
#include "solver/solver.h"

namespace ui {

// In the order the summary and the legend list them.
enum class FindingMark : uint8_t {
  CluelessArea,     // side-by-side white cells, two or more, that no sum reaches
  EmptyRun,         // a sum with no white cell after it
  UnreachableSum,   // no distinct digits add up to it, or a run of more than 9
  UnusedClue,       // a sum that forms no run
  NoRun,            // a white cell without an across or a down run
  TotalsDiffer,     // the first cell of a region whose across and down totals differ
  SolutionsDiffer,  // a cell where two solutions differ
  HouseRule,        // a cell a house rule names (compose/house_rules.h)
  Stalled,          // a cell the logic solver settles only by a trial
  Repaired,         // a cell a repair proposal changes
};
constexpr int kFindingMarkCount = 10;

struct MarkedCell {
  FindingMark Kind;
  int Row, Col;
  // For CluelessArea: the area's number, 0 up, in the order of the areas'
  // first cells; -1 for every other kind.
  int Area = -1;
};

// Every cell the result names, once per kind, by kind in the order above,
// then in the result's order. Findings that name whole rows or columns give
// none. The cells that have neither an across nor a down run are areas
// where two or more touch; an area is a gap in the clues, not a cell's
// fault, so its cells are not also marked one by one, and while there is
// one the cells where solutions differ are not marked: any digit goes there.
// Precondition: none.
std::vector<MarkedCell> MarkedCells(const solver::SolveResult& result);

// Adds the cells of the house rules' findings and the stalled cells, once
// per kind, after those of the solve. Precondition: none.
void AddComposerMarks(std::vector<MarkedCell>& marks,
                      const std::vector<compose::RuleFinding>& rules,
                      const std::vector<model::CellIndex>& stalled);

// The legend's name of a kind (UTF-8) and its colour on the board.
// Precondition: none.
const char* FindingMarkName(FindingMark kind);
// The colour is colors's for the kind, the standard aids' by default.
drawing::TColor FindingMarkColor(FindingMark kind,
                                 const drawing::AidColors& colors = drawing::ClassicPalette().Aids);

}  // namespace ui
