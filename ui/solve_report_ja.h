// The solver's answer as the Japanese text of the window's message box.
#pragma once

#include <string>

#include "solver/solver.h"

namespace ui {

// The message box text (UTF-8): the answer on the first line ("解は一つです",
// "解がありません", "解が複数あります" or "探索が打ち切られました"), then the
// findings and, with several solutions, the cells that differ, each with the
// cell as (行, 列). Long lists are cut after kReportListLimit entries each
// with a line saying how many more there are.
// Precondition: none.
std::string SolveReportJa(const solver::SolveResult& result);

constexpr int kReportListLimit = 20;

}  // namespace ui
