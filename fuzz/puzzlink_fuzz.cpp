// Fuzz target: the puzz.link address reader. Whatever it accepts must hold
// no sum the address cannot carry, encode to an address that decodes to the
// same board and encodes again to itself, and write as a puzzle text that
// loads to the same board.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/puzzle_reader.h"
#include "files/puzzle_writer.h"
#include "files/puzzlink.h"
#include "files/text_file.h"
#include "fuzz/fuzz_support.h"
#include "model/errors.h"

using namespace model;
using namespace files;

namespace {

std::string Encoded(const Board& b, int& lost) {
  try {
    return EncodePuzzLink(b, &lost);
  } catch (const TesunaError& e) {
    std::fprintf(stderr, "encoding raised: %s\n", e.what());
    FUZZ_CHECK(false, "a decoded board does not encode");
  }
  return {};
}

std::string Written(const Board& b) {
  char* data = nullptr;
  size_t size = 0;
  std::FILE* out = open_memstream(&data, &size);
  FUZZ_CHECK(out, "open_memstream");
  const bool ok = WritePuzzleText(out, b, Clock{}, false);
  std::fclose(out);
  std::string text(data, size);
  std::free(data);
  FUZZ_CHECK(ok, "a decoded board does not write");
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static game::Game games[2];
  const std::string url(reinterpret_cast<const char*>(data), size);
  game::Game& first = Fresh(games[0]);
  try {
    DecodePuzzLink(*first.board, url);
  } catch (const TesunaError&) {
    return 0;  // refused: the reader's own tests check what it says
  }
  int lost = -1;
  const std::string encoded = Encoded(*first.board, lost);
  FUZZ_CHECK(lost == 0, "a decoded board has sums its address cannot hold");

  game::Game& again = Fresh(games[1]);
  try {
    DecodePuzzLink(*again.board, encoded);
  } catch (const TesunaError& e) {
    std::fprintf(stderr, "decoding %s raised: %s\n", encoded.c_str(), e.what());
    FUZZ_CHECK(false, "an encoded address does not decode");
  }
  CheckSameLayout(*first.board, *again.board, false);
  FUZZ_CHECK(Encoded(*again.board, lost) == encoded, "encoding again gives another address");

  game::Game& loaded = Fresh(games[1]);
  LoadObserver quiet;
  try {
    LoadPuzzleFromLines(loaded, quiet, SplitLines(Written(*first.board)), false);
  } catch (const TesunaError& e) {
    std::fprintf(stderr, "loading the written text raised: %s\n", e.what());
    FUZZ_CHECK(false, "a decoded board's text does not load");
  }
  CheckSameLayout(*first.board, *loaded.board, false);
  return 0;
}
