// What a hint shows: the Japanese sentences of the panel and the cells and
// runs marked on the board.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "logic/logic_solver.h"

namespace ui {

// The marks of a hint. The sentences name them by colour: the cell the step
// is about yellow (red for a wrong digit), the cells that justify it light
// blue, the runs outlined in orange, the block of a block sum in green.
struct HintMarks {
  std::vector<logic::CellRef> Focus;    // the cell the step changes
  std::vector<logic::CellRef> Support;  // the cells that justify it
  std::vector<logic::RunRef> Runs;
  std::optional<logic::BlockRef> Block;  // whole rows or columns
  bool Wrong = false;                    // Focus holds a wrong digit
};

// The name the window gives a technique (UTF-8); tesuna-cli has the
// English one, logic::EnglishName. Precondition: t is one of the enumerators.
const char* TechniqueNameJa(logic::Technique t);

// One or two sentences (UTF-8) that give the reason of the hint, the
// technique's Japanese name first. Precondition: none.
std::string HintTextJa(const logic::Hint& hint);

// Precondition: none; a hint without a step or wrong digit marks nothing.
HintMarks HintMarksOf(const logic::Hint& hint);

// The first look at a step or a wrong digit, before its cells: the
// technique and the run or block it applies to (for a wrong digit, the
// across run that holds it), outlined on board, and the sentence that names
// them. Precondition: board is the position the hint was found on.
std::string HintPlaceJa(const logic::Hint& hint);
HintMarks HintPlaceMarksOf(const logic::Hint& hint, const model::Board& board);

}  // namespace ui
