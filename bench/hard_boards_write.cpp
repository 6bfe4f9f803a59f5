// Writes every board of the hard benchmark as a puzzle text into a folder,
// CLASS_SIZE_BLACK.txt, for solvers outside the program to time on the same
// boards (scripts/sat_compare).
#include <cstdio>
#include <memory>
#include <string>

#include "bench/hard_boards.h"
#include "files/puzzle_writer.h"
#include "model/clock.h"

using namespace model;
using namespace files;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: hard_boards_write FOLDER\n");
    return 2;
  }
  const Board* layout = PublishedTileLayout();
  auto board = std::make_unique<Board>();
  Clock clock;
  for (const HardCase& c : HardCases()) {
    if (c.Kind == HardClass::Tiled && layout == nullptr) continue;
    MakeHardBoard(*board, c.Kind, c.Size, c.BlackPercent, c.Seed, layout);
    const std::string name = std::string(argv[1]) + "/" + HardClassName(c.Kind) + "_" +
                             std::to_string(c.Size) + "_" + std::to_string(c.BlackPercent) + ".txt";
    std::FILE* out = std::fopen(name.c_str(), "wb");
    if (out == nullptr || !WritePuzzleText(out, *board, clock, false)) {
      std::fprintf(stderr, "cannot write %s\n", name.c_str());
      return 1;
    }
    std::fclose(out);
  }
  return 0;
}
