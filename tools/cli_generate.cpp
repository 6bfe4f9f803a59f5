// tesuna-cli generate: the options, then one generated puzzle per file.
#include "tools/cli_generate.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "files/puzzle_writer.h"
#include "generate/batch.h"
#include "generate/generator.h"
#include "model/clock.h"
#include "model/errors.h"
#include "tools/cli_jobs.h"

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
  int jobs = 0;  // 0: the machine's cores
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
    } else if (arg == "--jobs" && hasValue) {
      if (!ParseJobs(argv[++i], args.jobs)) return false;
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
  generate::GeneratorOptions options;
  options.Rows = static_cast<int>(args.rows);
  options.Cols = static_cast<int>(args.cols);
  options.Grade = static_cast<int>(args.grade);
  options.Seed = args.seed;
  int status = 0;
  generate::GenerateBatch(
      options, static_cast<size_t>(args.count), JobsOrCores(args.jobs),
      [&](size_t i, Board& board, const generate::GenerateResult& result) {
        const std::string name = "Tesuna" + std::to_string(args.rows) + "x" +
                                 std::to_string(args.cols) + "s" + std::to_string(args.seed) + "n" +
                                 std::to_string(i + 1);
        const std::string path = dir + name + ".txt";
        if (result.Outcome == generate::GenerateOutcome::Failed) {
          std::fprintf(stderr, "error: %s: no puzzle with one solution found\n", path.c_str());
          status = kFailedExit;
          return false;
        }
        try {
          SavePuzzleFile(board, Clock{}, path, false);
        } catch (const TesunaError& e) {
          std::fprintf(stderr, "error: %s\n", e.what());
          status = kFailedExit;
          return false;
        }
        std::printf("%s grade %d\n", path.c_str(), result.Grade);
        if (result.Outcome == generate::GenerateOutcome::Nearest) {
          std::fprintf(stderr, "note: %s: grade %d asked, grade %d is the nearest found\n",
                       path.c_str(), options.Grade, result.Grade);
        }
        std::fflush(stdout);
        return true;
      });
  return status;
}
