// Fuzz target: the record file. The input is a file name, a NUL byte, and
// the bytes of "RecTesuna.txt" (no NUL: no record file at all). The file
// is loaded, the puzzle named after the file name and a best time stored:
// whatever happens, no record line may be lost or changed but the puzzle's
// own, the file on disk is the old one or the new one whole, and a stored
// time is found again after a reload. The target works in a folder of its
// own, made current: give libFuzzer absolute paths (scripts/fuzz does).
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "files/puzzle_name.h"
#include "files/puzzle_reader.h"
#include "files/records.h"
#include "files/text_file.h"
#include "fuzz/fuzz_support.h"
#include "model/errors.h"

using namespace model;
using namespace files;

namespace fs = std::filesystem;

namespace {

// A folder of its own, made once and made current: the records and the
// answer files are relative to it, as in the program.
void EnterFolder() {
  static const bool entered = [] {
    std::string pattern = (fs::temp_directory_path() / "tesuna-fuzz-XXXXXX").string();
    FUZZ_CHECK(mkdtemp(pattern.data()), "mkdtemp");
    fs::current_path(pattern);
    return true;
  }();
  (void)entered;
  for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
}

std::string Slurp(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(".")) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A solved 3 x 4 board, so that an answer file has something to hold.
void LoadBoard(game::Game& game) {
  static const Lines kSolved = {"   3   4",     "00304050",     "06......",     "00......",
                                "   6 9",       "   2   2   2", "   2   3   1", "   2   4   3",
                                "   3   2   1", "   3   3   3", "   3   4   2"};
  LoadObserver quiet;
  LoadPuzzleFromLines(game, quiet, kSolved, true);
}

std::string CrLfText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t nul = input.find('\0');
  const std::string fileName(input.substr(0, nul));
  EnterFolder();
  if (nul != std::string_view::npos) {
    std::ofstream(kRecordFile, std::ios::binary) << input.substr(nul + 1);
  }
  const std::string before = Slurp(kRecordFile);

  static game::Game games[2];
  game::Game& game = Fresh(games[0]);
  LoadBoard(game);
  try {
    LoadRecords(game);
  } catch (const TesunaError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    FUZZ_CHECK(false, "a readable record file does not load");
  }
  FUZZ_CHECK(Slurp(kRecordFile) == before, "loading changed the record file");
  const std::vector<std::string> loaded = game.RecordLines;

  // The naming may fail (a name Shift-JIS cannot hold, a broken time, too
  // many lines); a best time must then still land on no other line.
  game.RecordIndex = static_cast<uint16_t>(size);  // as a lookup of another name left it
  game.clock.BestSeconds = kNoBestTime;
  bool named = true;
  try {
    SetPuzzleName(game.PuzzleName, game, game.clock.BestSeconds, fileName);
  } catch (const TesunaError&) {
    named = false;
  }
  const std::vector<std::string> held = game.RecordLines;
  FUZZ_CHECK(held.size() == loaded.size() || held.size() == loaded.size() + 1,
             "the lookup lost or added lines");

  game.clock.ElapsedSeconds = static_cast<int32_t>(size % 7200) - 1;
  std::tm stamp{};
  stamp.tm_year = 126;
  bool stored = true;
  try {
    StoreBestTime(game, game.PuzzleName, *game.board, game.clock, stamp);
  } catch (const TesunaError&) {
    stored = false;
  }
  const std::string after = Slurp(kRecordFile);
  FUZZ_CHECK(after == before || after == CrLfText(game.RecordLines),
             "the record file is neither the old one nor the new one whole");
  for (const std::string& name : Names()) {
    FUZZ_CHECK(name == kRecordFile || name == game.PuzzleName + "_Kotae.txt",
               "a temporary or stray file was left behind");
  }

  // Every line but the puzzle's own is still there, in its order: taking
  // that line out leaves the lines held before (less the one it replaced).
  std::vector<std::string> now = game.RecordLines;
  if (now != held) {
    const size_t at = game.RecordIndex;
    FUZZ_CHECK(at < now.size(), "lines changed, but not at the puzzle's index");
    FUZZ_CHECK(now.size() == held.size() || now.size() == held.size() + 1,
               "storing lost or added more than the puzzle's line");
    std::vector<std::string> others = held;
    if (now.size() == held.size()) others.erase(others.begin() + static_cast<ptrdiff_t>(at));
    now.erase(now.begin() + static_cast<ptrdiff_t>(at));
    FUZZ_CHECK(now == others, "a line other than the puzzle's changed");
  }

  if (!stored || !named) return 0;
  // Reloaded, the name finds the time just stored, or the better one kept.
  game::Game& again = Fresh(games[1]);
  LoadRecords(again);
  again.clock.BestSeconds = kNoBestTime;
  SetPuzzleName(again.PuzzleName, again, again.clock.BestSeconds, fileName);
  FUZZ_CHECK(again.clock.BestSeconds == game.clock.BestSeconds,
             "the stored best time is not found after a reload");
  FUZZ_CHECK(again.clock.BestSeconds <= game.clock.ElapsedSeconds,
             "the best time is worse than the time just played");
  return 0;
}
