// Loading a folder of the published puzzles.
#include "bench/published_puzzles.h"

#include <algorithm>
#include <filesystem>

#include "files/position.h"
#include "files/puzzle_reader.h"
#include "files/text_file.h"

using namespace model;
using namespace files;

std::vector<PublishedPuzzle> LoadPublishedFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<PublishedPuzzle> puzzles;
  const fs::path dir = fs::path(TESUNA_PUZZLES) / folder;
  if (!fs::is_directory(dir)) return puzzles;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path());
  // Directory iteration has no specified order; sorting makes the list, and whatever benchmarks
  // pick from it by position, repeatable.
  std::sort(files.begin(), files.end());
  files::Position game;
  LoadObserver quiet;
  for (const fs::path& file : files) {
    LoadPuzzleFromLines(game, quiet, ReadLines(file.string()), false);
    // game is reused for the next file, so each puzzle needs its own copy of the board.
    puzzles.push_back(
        PublishedPuzzle{file.filename().string(), std::make_unique<Board>(*game.board)});
  }
  return puzzles;
}

const std::vector<PublishedPuzzle>& JankoPuzzles() {
  // An empty result is kept too: a folder that appears later in the run is not noticed.
  static const std::vector<PublishedPuzzle> puzzles = LoadPublishedFolder("janko");
  return puzzles;
}
