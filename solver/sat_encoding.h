// A region of the board as clauses for a SAT solver, carrying what
// propagation has already narrowed: the candidates each cell has left and
// the digit sets each run can still take.
#pragma once

#include <cstdint>
#include <vector>

namespace solver {

struct SolverScratch;

struct SatEncoding {
  // Clauses as DIMACS literals, each ended by 0.
  std::vector<int> Clauses;
  int VarCount = 0;
  // The cells of the region in its order; digit d of cell i is variable
  // 9 * i + d (d 1 to 9). Variables of digits a cell no longer has occur
  // in no clause.
  std::vector<int32_t> Cells;
};

// Variable of digit d (1 to 9) of the region's i-th cell.
// Precondition: none.
inline int DigitVar(int32_t i, int d) {
  return 9 * i + d;
}

// Encodes the region: exactly one candidate per cell; per run at most one
// cell per digit, one selector per digit set the run can still take (its
// length and sum, within its cells' candidates, holding every digit placed),
// and "digit d is used in the run" tied both ways to its cells and to the
// selectors of the sets holding d, and what the sets say of two digits at
// once (never both, one brings the other, one or the other). mask gives each cell's candidates, by
// the scratch's cell numbers.
// Precondition: FindRegions has run on s; the region's cells and their runs
// stay as laid out while the encoding is built.
void EncodeRegion(const SolverScratch& s, int32_t region, const uint16_t* mask, SatEncoding& out);

}  // namespace solver
