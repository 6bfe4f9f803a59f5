// tesuna-cli generate: the options, then one generated puzzle per file.
#include "tools/cli_generate.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "files/puzzle_writer.h"
#include "generate/generator.h"
#include "model/clock.h"
#include "model/errors.h"

using namespace model;
using namespace files;
using namespace solver;
using namespace generate;

namespace {

constexpr int kFailedExit = 1;
constexpr int kUsageExit = 2;
constexpr uint64_t kMaxCount = 100000;

// A whole decimal number from lo to hi, nothing else in the text.
bool ParseNumber(const char* text, uint64_t lo, uint64_t hi, uint64_t& value) {
  if (*text < '0' || *text > '9') return false;
  char* end = nullptr;
  errno = 0;
  const unsigned long long n = std::strtoull(text, &end, 10);
  if (*end != '\0' || errno != 0 || n < lo || n > hi) return false;
  value = n;
  return true;
}

struct GenerateArgs {
  uint64_t rows = 0, cols = 0, grade = 0, seed = 1, count = 1;
  std::string outDir;
};

bool Parse(int argc, char** argv, GenerateArgs& args) {
  int positional = 0;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--grade" && hasValue) {
      if (!ParseNumber(argv[++i], 1, 5, args.grade)) return false;
    } else if (arg == "--seed" && hasValue) {
      if (!ParseNumber(argv[++i], 0, UINT64_MAX, args.seed)) return false;
    } else if (arg == "--count" && hasValue) {
      if (!ParseNumber(argv[++i], 1, kMaxCount, args.count)) return false;
    } else if (arg.size() > 1 && arg[0] == '-') {
      return false;
    } else if (positional == 0) {
      if (!ParseNumber(argv[i], 3, kMaxBoardSize, args.rows)) return false;
      ++positional;
    } else if (positional == 1) {
      if (!ParseNumber(argv[i], 3, kMaxBoardSize, args.cols)) return false;
      ++positional;
    } else if (positional == 2 && !arg.empty()) {
      args.outDir = arg;
      ++positional;
    } else {
      return false;
    }
  }
  return positional == 3;
}

}  // namespace

int GenerateCommand(int argc, char** argv) {
  GenerateArgs args;
  if (!Parse(argc, argv, args)) return kUsageExit;
  std::string dir = args.outDir;
  if (dir.back() != '/') dir += '/';
  auto board = std::make_unique<Board>();
  generate::Generator generator;
  for (uint64_t n = 1; n <= args.count; ++n) {
    generate::GeneratorOptions options;
    options.Rows = static_cast<int>(args.rows);
    options.Cols = static_cast<int>(args.cols);
    options.Grade = static_cast<int>(args.grade);
    // Puzzle n of a seed is the same whatever the count, so one file of a
    // batch can be made again alone.
    options.Seed = args.seed * 0x100000001B3ull + n;
    const std::string name = "Tesuna" + std::to_string(args.rows) + "x" +
                             std::to_string(args.cols) + "s" + std::to_string(args.seed) + "n" +
                             std::to_string(n);
    const std::string path = dir + name + ".txt";
    const generate::GenerateResult result = generator.Generate(*board, options);
    if (result.Outcome == generate::GenerateOutcome::Failed) {
      std::fprintf(stderr, "error: %s: no puzzle with one solution found\n", path.c_str());
      return kFailedExit;
    }
    try {
      SavePuzzleFile(*board, Clock{}, path, false);
    } catch (const TesunaError& e) {
      std::fprintf(stderr, "error: %s\n", e.what());
      return kFailedExit;
    }
    std::printf("%s grade %d\n", path.c_str(), result.Grade);
    if (result.Outcome == generate::GenerateOutcome::Nearest) {
      std::fprintf(stderr, "note: %s: grade %d asked, grade %d is the nearest found\n",
                   path.c_str(), options.Grade, result.Grade);
    }
    std::fflush(stdout);
  }
  return 0;
}
