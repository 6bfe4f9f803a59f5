// Fuzz target: the picture reader's entry. Any bytes either raise one of
// its faults or give a board within the limits whose puzzle text loads
// back to the same clues; nothing crashes, and no header makes it decode
// more pixels than the limit.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/puzzle_reader.h"
#include "files/puzzle_writer.h"
#include "files/text_file.h"
#include "fuzz/fuzz_support.h"
#include "model/errors.h"
#include "scan/picture_reader.h"

using namespace model;
using namespace files;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static game::Game games[2];
  game::Game& read = Fresh(games[0]);
  scan::PictureReading reading;
  try {
    scan::ReadPuzzlePicture(data, size, *read.board, reading);
  } catch (const TesunaError& e) {
    const Fault f = e.fault();
    FUZZ_CHECK(f == Fault::PictureFileTooLarge || f == Fault::PictureTooManyPixels ||
                   f == Fault::PictureNotKnown || f == Fault::PictureDamaged ||
                   f == Fault::PictureNoGrid || f == Fault::PictureNoCells ||
                   f == Fault::PictureUnreadable,
               "a picture fails with a fault of another kind");
    return 0;
  }
  const Board& b = *read.board;
  FUZZ_CHECK(b.Rows >= 3 && b.Cols >= 3 && b.Rows <= kMaxBoardSize && b.Cols <= kMaxBoardSize,
             "a board read from a picture is out of size");
  char* text = nullptr;
  size_t length = 0;
  std::FILE* out = open_memstream(&text, &length);
  FUZZ_CHECK(out, "open_memstream");
  const bool ok = WritePuzzleText(out, b, Clock{}, false);
  std::fclose(out);
  const std::string written(text, length);
  std::free(text);
  FUZZ_CHECK(ok, "a board read from a picture does not write");
  game::Game& back = Fresh(games[1]);
  LoadObserver quiet;
  try {
    LoadPuzzleFromLines(back, quiet, SplitLines(written), false);
  } catch (const TesunaError& e) {
    // A layout with a run past 9 cells is a puzzle no file holds: the
    // reader refuses it as it would the file.
    FUZZ_CHECK(e.fault() == Fault::RunTooLong, "a board read from a picture does not load back");
    return 0;
  }
  for (int r = 1; r <= b.Rows; ++r)
    for (int c = 1; c <= b.Cols; ++c) {
      const TCell &p = b.Cells[r][c], &q = back.board->Cells[r][c];
      FUZZ_CHECK(p.Kind == q.Kind && p.DownSum == q.DownSum && p.AcrossSum == q.AcrossSum,
                 "a clue changed on the way through the text");
    }
  return 0;
}
