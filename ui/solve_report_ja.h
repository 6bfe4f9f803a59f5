// The answer of "検証" as the Japanese text of the window's message box.
#pragma once

#include <string>

#include "solver/solver.h"

namespace ui {

// The name of a grade of the logic solver, 1 (やさしい) to 5 (超難問); ""
// for any other value. Precondition: none.
const char* GradeNameJa(int grade);

// The message box text (UTF-8), a short summary beside the marks on the
// board: the answer on the first line ("解は一つです", "解がありません",
// "解が複数あります" or "探索が打ち切られました"); with one solution, the
// grade (0: the logic solver could not finish it); then a line per kind of
// mark with its count and its first kSummaryCells cells as (行, 列); then
// the first finding that names whole rows or columns, and how many more.
// Where areas of white cells have no sums (see MarkedCells), the first
// line says what is missing instead (anyClue: the board has a sum at all),
// and the areas are counted by area.
// Precondition: none.
std::string SolveReportJa(const solver::SolveResult& result, int grade, bool anyClue = true);

constexpr int kSummaryCells = 3;

}  // namespace ui
