// The url and from-url commands.
#include "tools/cli_url.h"

#include <cstdio>

#include "files/position.h"
#include "files/puzzle_reader.h"
#include "files/puzzle_writer.h"
#include "files/puzzlink.h"
#include "model/errors.h"
#include "tools/puzzle_source.h"

using namespace model;
using namespace files;

int PrintPuzzLinkUrl(const std::string& file) {
  files::Position game;
  std::string url;
  int lost = 0;
  try {
    LoadPuzzleSource(game, file, false);
    url = EncodePuzzLink(*game.board, &lost);
  } catch (const TesunaError& e) {
    std::fprintf(stderr, "error: %s\n", e.what());
    return 1;
  }
  // Such sums head no white cell, so the puzzle plays the same without
  // them; a composer comparing files should still know they went.
  if (lost > 0) {
    std::fprintf(stderr, "note: %d %s in the clue row or column %s no white cell and %s left out\n",
                 lost, lost == 1 ? "sum" : "sums", lost == 1 ? "heads" : "head",
                 lost == 1 ? "is" : "are");
  }
  std::printf("%s\n", url.c_str());
  return 0;
}

int WriteFromPuzzLinkUrl(const std::string& url, const std::string& out) {
  files::Position game;
  try {
    // Through the text, as a file is read: an address holding a whole file
    // with answers writes the position.
    const LinkedPuzzle linked = ReadPuzzLink(url);
    LoadObserver quiet;
    LoadPuzzleFromLines(game, quiet, linked.Text, linked.Position);
    if (out != "-") {
      SavePuzzleFile(*game.board, game.clock, out, linked.Position);
      return 0;
    }
    if (!WritePuzzleText(stdout, *game.board, game.clock, linked.Position) ||
        std::fflush(stdout) != 0) {
      std::fprintf(stderr, "error: cannot write to standard output\n");
      return 1;
    }
  } catch (const TesunaError& e) {
    std::fprintf(stderr, "error: %s\n", e.what());
    return 1;
  }
  return 0;
}
