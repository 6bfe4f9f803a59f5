// The published puzzles beside the checkout, loaded once for the benchmarks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/board.h"

struct PublishedPuzzle {
  std::string name;  // the file name, e.g. "001_10x12.txt"
  std::unique_ptr<model::Board> board;
};

// Every puzzle of folder ("janko" or "large") of the published set, sorted
// by name, read as problems. Precondition: none; a missing folder gives an
// empty list, which each benchmark reports as an error.
std::vector<PublishedPuzzle> LoadPublishedFolder(const std::string& folder);

// The janko folder, loaded at the first call and kept for the process.
const std::vector<PublishedPuzzle>& JankoPuzzles();
