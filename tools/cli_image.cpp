// The from-image command.
#include "tools/cli_image.h"

#include <cstdio>
#include <string>
#include <vector>

#include "files/position.h"
#include "files/puzzle_writer.h"
#include "model/errors.h"
#include "scan/picture_file.h"
#include "scan/picture_reader.h"

using namespace model;
using namespace scan;

namespace {

// The file's bytes, refused past the picture limit without reading on, so
// that a device or a huge file costs nothing.
std::vector<uint8_t> ReadPictureBytes(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  // errno is taken straight after fopen, before another call can change it.
  if (!f) throw InOutError(Fault::CannotOpen, {}, errno);
  std::vector<uint8_t> bytes;
  uint8_t chunk[1 << 16];
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
    bytes.insert(bytes.end(), chunk, chunk + got);
    // Tested after each chunk is added, so the vector goes past the limit by at most one chunk of
    // 65536 bytes.
    if (bytes.size() > kMaxPictureBytes) {
      std::fclose(f);
      throw InOutError(Fault::PictureFileTooLarge, {bytes.size(), kMaxPictureBytes});
    }
  }
  // fread gives 0 both at the end and on an error; only ferror tells them apart, and it must be
  // asked before fclose ends the stream.
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  // EIO is given rather than errno, which fclose may have changed by now.
  if (failed) throw InOutError(Fault::CannotRead, {}, EIO);
  return bytes;
}

// Sums 12 and 15 give "12, 15", and an empty list gives empty text. to_string makes digits of each
// uint8_t, which would otherwise be added as a character.
std::string SumList(const std::vector<uint8_t>& sums) {
  std::string text;
  for (uint8_t s : sums) text += (text.empty() ? "" : ", ") + std::to_string(s);
  return text;
}

}  // namespace

// Writes the puzzle first and then tells the doubts on stderr, so that with out "-" standard
// output holds only the puzzle. Doubts do not change the status: it is 1 only when reading or
// writing failed.
int WriteFromImage(const std::string& image, const std::string& out) {
  files::Position game;
  PictureReading reading;
  try {
    try {
      const std::vector<uint8_t> bytes = ReadPictureBytes(image);
      ReadPuzzlePicture(bytes.data(), bytes.size(), *game.board, reading);
    } catch (TesunaError& e) {
      // Only errors from reading get the picture's name. The bare throw passes on the same object,
      // so the outer handler prints it with the name set.
      e.SetFile(image);
      throw;
    }
    if (out != "-") files::SavePuzzleFile(*game.board, game.clock, out, false);
  } catch (const TesunaError& e) {
    std::fprintf(stderr, "error: %s\n", e.what());
    return 1;
  }
  // Output is buffered, so a failed write may show only at the flush; both are tested.
  if (out == "-" && (!files::WritePuzzleText(stdout, *game.board, game.clock, false) ||
                     std::fflush(stdout) != 0)) {
    std::fprintf(stderr, "error: cannot write to standard output\n");
    return 1;
  }
  for (const Doubt& d : reading.Doubts) {
    const char* way = d.Across ? "across" : "down";
    // A Sum of 0 means there is no value to offer; this case must come before the general NotSeen
    // one, which prints the Sum.
    if (d.Kind == DoubtKind::NotSeen && d.Sum == 0) {
      std::fprintf(stderr, "note: %d,%d %s sum not seen\n", d.Row, d.Col, way);
    } else if (d.Kind == DoubtKind::NotSeen) {
      std::fprintf(stderr, "note: %d,%d %s sum not seen, taken as %d: the total of its digits\n",
                   d.Row, d.Col, way, d.Sum);
    } else if (d.Kind == DoubtKind::Rules) {
      std::fprintf(stderr,
                   "note: %d,%d %s sum read as %d, looked like %d: its run cannot hold that\n",
                   d.Row, d.Col, way, d.Sum, d.Seen);
    } else if (d.Sum != d.Seen) {
      // With Sum 16 and Seen 18, and a Kind that is neither NotSeen nor Rules, the note says "read
      // as 16, looked like 18".
      std::fprintf(
          stderr,
          "note: %d,%d %s sum read as %d, looked like %d: only so the puzzle has one solution\n",
          d.Row, d.Col, way, d.Sum, d.Seen);
    } else {
      // Here Sum equals Seen: the reading stands, and Others lists what else it might be.
      std::fprintf(stderr, "note: %d,%d %s sum read as %d, doubtful (or %s)\n", d.Row, d.Col, way,
                   d.Sum, SumList(d.Others).c_str());
    }
  }
  if (reading.UnlikelyGuesses)
    std::fprintf(stderr,
                 "note: the sums changed so that the puzzle has one solution are unlikely "
                 "readings; other sums may be misread too\n");
  if (reading.Count != solver::SolutionCount::One) {
    // One is ruled out above, so the last text covers a count that was not settled.
    const char* count = reading.Count == solver::SolutionCount::None ? "no solution"
                        : reading.Count == solver::SolutionCount::Several
                            ? "several solutions"
                            : "a solution count not known";
    std::fprintf(stderr, "note: the puzzle as read has %s; check the sums named above\n", count);
  }
  return 0;
}
