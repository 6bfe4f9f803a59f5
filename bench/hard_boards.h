// Classes of boards that are hard for an exact solver: random layouts
// filled evenly or with small digits, the same with one sum raised by 1,
// published layouts tiled and refilled, and layouts of long runs.
#pragma once

#include <cstdint>
#include <vector>

#include "model/board.h"

enum class HardClass : uint8_t {
  Even,      // every free digit as likely: sums in the middle of their range
  Small,     // small digits everywhere
  OffByOne,  // Even with one across sum raised by 1 where its run still has combinations
  Tiled,     // a published layout repeated over the board and refilled evenly
  LongRuns,  // few black cells and runs of up to 9, filled evenly
};

// Name of a class for benchmark labels, e.g. "off-by-one".
// Precondition: none.
const char* HardClassName(HardClass kind);

// The layout the tiled class repeats: a published 10 x 12 puzzle, loaded
// once; null when the published puzzles are missing.
// Precondition: none.
const model::Board* PublishedTileLayout();

// Lays out a size x size board of the class in b; blackPercent is the chance
// of a black cell in the random layouts. Tiled repeats the cell kinds of
// layout (its clue row and column included, so tiles stay apart).
// Precondition: 8 <= size <= 126, 0 <= blackPercent <= 100; layout is a laid
// out board when kind is Tiled.
void MakeHardBoard(model::Board& b, HardClass kind, int size, int blackPercent, uint32_t seed,
                   const model::Board* layout = nullptr);

struct HardCase {
  HardClass Kind;
  int Size, BlackPercent;
  uint32_t Seed;
};

// The boards the benchmark and the SAT comparison solve: each random class
// at 8, 16, 32, 64 and 126 with 15, 25 and 35 % black, the tiled and long
// run classes at each size (their black share comes from the layout).
// Precondition: none.
std::vector<HardCase> HardCases();
