// The candidates of pencil marks: the digits a run and a cell may still take,
// from the digit-set tables and the digits already placed.
#pragma once

#include <cstdint>

#include "model/board.h"
#include "model/marks.h"

namespace solver {

// The digits of every set of run.Length distinct digits adding up to
// run.Target that holds all the digits placed in the run, less those
// placed digits (bit d = digit d). Precondition: run's play state (Free) is
// in step with the board, as the move engine keeps it.
uint16_t RunCandidates(const model::TRun& run);

// Sets the marks of every empty cell of b that takes digits (IsPlayCell) to
// the digits both its runs
// still allow (RunCandidates), and leaves the marks of filled cells alone.
// A cell missing a run in one direction is held only by the other.
// Precondition: b's runs are built.
void FillCandidates(const model::Board& b, model::Marks& m);

}  // namespace solver
