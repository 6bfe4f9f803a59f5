// Solver results in words: English lines for the command line.
#pragma once

#include <string>

#include "solver/solver.h"

namespace solver {

// The count as the command line prints it: "0", "1", "2+" or "unknown".
// Precondition: none.
const char* CountText(SolutionCount count);

// One line without its end, e.g. "3,5: no 2 distinct digits add up to the across sum 46".
// Precondition: none.
std::string FindingText(const Finding& finding);

// One line without its end, e.g. "4,6: 3 in one solution, 5 in the other".
// Precondition: none.
std::string DifferenceText(const CellDifference& difference);

}  // namespace solver
