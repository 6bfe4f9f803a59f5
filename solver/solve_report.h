// Solver results in words: English lines for the command line and the
// Japanese text of the window's message box.
#pragma once

#include <string>

#include "solver/solver.h"

// The count as the command line prints it: "0", "1", "2+" or "unknown".
// Precondition: none.
const char* CountText(SolutionCount count);

// One line without its end, e.g. "3,5: no 2 distinct digits add up to the across sum 46".
// Precondition: none.
std::string FindingText(const Finding& finding);

// One line without its end, e.g. "4,6: 3 in one solution, 5 in the other".
// Precondition: none.
std::string DifferenceText(const CellDifference& difference);

// The message box text (UTF-8): the answer on the first line ("解は一つです",
// "解がありません", "解が複数あります" or "探索が打ち切られました"), then the
// findings and, with several solutions, the cells that differ, each with the
// cell as (行, 列). Long lists are cut after kReportListLimit entries each
// with a line saying how many more there are.
// Precondition: none.
std::string SolveReportJa(const SolveResult& result);

constexpr int kReportListLimit = 20;
