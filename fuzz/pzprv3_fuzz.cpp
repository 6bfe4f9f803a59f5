// Fuzz target: the pzprv3 reader. Whatever it accepts must load as a
// position, write as a pzprv3 file with every sum kept, and read back to the
// same board with the same digits; the written file must write again to
// itself, and read the same in a link as the engine makes one.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "files/puzzle_reader.h"
#include "files/puzzlink.h"
#include "files/pzprv3.h"
#include "files/text_file.h"
#include "fuzz/fuzz_support.h"
#include "model/errors.h"

using namespace model;
using namespace files;

namespace {

std::string Written(const Board& b) {
  int lost = -1;
  std::string text;
  try {
    text = Pzprv3Text(b, true, &lost);
  } catch (const TesunaError& e) {
    std::fprintf(stderr, "writing raised: %s\n", e.what());
    FUZZ_CHECK(false, "a board read from a pzprv3 file does not write as one");
  }
  FUZZ_CHECK(lost == 0, "a board read from a pzprv3 file has sums the file cannot hold");
  return text;
}

// The link the engine makes of a file: each line escaped as
// encodeURIComponent does, the lines joined by '/'.
std::string FileLink(const std::string& file) {
  static const char hex[] = "0123456789ABCDEF";
  std::string link = "https://puzz.link/p?";
  for (unsigned char ch : file) {
    const bool plain = (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') ||
                       (ch >= 'A' && ch <= 'Z') || std::strchr("-_.!~*'()", ch) != nullptr;
    if (ch == '\n') {
      link += '/';
    } else if (plain && ch != '\0') {
      link += static_cast<char>(ch);
    } else {
      link += {'%', hex[ch >> 4], hex[ch & 15]};
    }
  }
  return link;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static game::Game games[2];
  const std::string text(reinterpret_cast<const char*>(data), size);
  const Lines lines = SplitLines(text);
  // Only what reads as the engine's file: our own text has its own target.
  if (!IsPzprv3Text(lines)) return 0;
  game::Game& first = Fresh(games[0]);
  LoadObserver quiet;
  try {
    LoadPuzzleFromLines(first, quiet, lines, true);
  } catch (const TesunaError&) {
    return 0;  // refused: the reader's own tests check what it says
  }
  const std::string written = Written(*first.board);

  game::Game& again = Fresh(games[1]);
  try {
    LoadPuzzleFromLines(again, quiet, SplitLines(written), true);
  } catch (const TesunaError& e) {
    std::fprintf(stderr, "reading back raised: %s\n", e.what());
    FUZZ_CHECK(false, "a written pzprv3 file does not read back");
  }
  CheckSameLayout(*first.board, *again.board, true);
  FUZZ_CHECK(Written(*again.board) == written, "writing again gives another file");

  try {
    const LinkedPuzzle linked = ReadPuzzLink(FileLink(written));
    FUZZ_CHECK(linked.Text == PuzzleTextFromPzprv3(SplitLines(written)),
               "the file in a link reads otherwise");
  } catch (const TesunaError& e) {
    std::fprintf(stderr, "reading the file's link raised: %s\n", e.what());
    FUZZ_CHECK(false, "a written pzprv3 file does not read in a link");
  }
  return 0;
}
