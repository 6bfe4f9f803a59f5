// tesuna-cli: the puzzle core on the command line, for composers checking
// their files and for tests that run real puzzles through the same reader,
// move engine and writer as the window.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "files/position.h"
#include "files/puzzle_writer.h"
#include "files/pzprv3.h"
#include "model/errors.h"
#include "model/moves.h"
#include "solver/in_order.h"
#include "solver/solve_report.h"
#include "solver/solver.h"
#include "tools/cli_compose.h"
#include "tools/cli_generate.h"
#include "tools/cli_jobs.h"
#include "tools/cli_logic.h"
#include "tools/cli_stats.h"
#include "tools/cli_url.h"
#include "tools/cli_usage.h"
#include "tools/puzzle_source.h"

using namespace model;
using namespace files;
using namespace solver;

namespace {

// Asked for: the text is the output.
int Help() {
  return std::fputs(kUsage, stdout) < 0 || std::fflush(stdout) != 0;
}

// The arguments with each "--NAME=VALUE" split into "--NAME" and "VALUE",
// as most tools read options.
std::vector<std::string> SplitOptionValues(int argc, char** argv) {
  std::vector<std::string> words;
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    const size_t equals = arg.find('=');
    if (i > 0 && arg.compare(0, 2, "--") == 0 && equals != std::string::npos && equals > 2) {
      words.push_back(arg.substr(0, equals));
      words.push_back(arg.substr(equals + 1));
    } else {
      words.push_back(arg);
    }
  }
  return words;
}

// The folder this program was started from, with its slash; empty when
// the system does not say.
std::string OwnFolder() {
  std::string path(4096, '\0');
  const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
  if (n <= 0 || static_cast<size_t>(n) >= path.size()) return "";
  path.resize(static_cast<size_t>(n));
  return path.substr(0, path.rfind('/') + 1);
}

// Printing needs Qt's Gui and Svg, whose loading costs every command ten
// times what solving a puzzle does: it lives in a helper of its own, which
// print is handed to with the same arguments; reading a picture needs
// OpenCV, and lives in one too. The helpers sit beside this program in the
// build tree and in lib/tesuna (TESUNA_PRINT_HELPER, TESUNA_IMAGE_HELPER,
// from the program's folder) once installed. Returns only when the helper
// cannot start.
int HandTo(const char* name, const char* installed, const char* what, char** argv) {
  const std::string folder = OwnFolder();
  const std::string candidates[] = {folder + name, folder + installed};
  int error = ENOENT;
  for (const std::string& helper : candidates) {
    if (folder.empty()) break;
    execv(helper.c_str(), argv);
    // A helper that is there but cannot run says more than one that is not.
    if (errno != ENOENT) error = errno;
  }
  std::fprintf(stderr, "error: cannot start %s to %s: %s\n", name, what, std::strerror(error));
  return 1;
}

int Print(char** argv) {
  return HandTo("tesuna-cli-print", TESUNA_PRINT_HELPER, "print", argv);
}

int Info(const files::Position& game) {
  const Board& b = *game.board;
  int across = 0;
  for (int k = 1; k <= b.RunCount; ++k) across += b.Runs[k].FirstRow == b.Runs[k].ClueRow;
  int white = 0;
  for (int r = 1; r <= b.Rows; ++r) {
    for (int c = 1; c <= b.Cols; ++c) white += b.Cells[r][c].Kind == ckWhite;
  }
  std::printf("size %d %d\nruns %d across %d down %d\nwhite %d\n", b.Rows, b.Cols, b.RunCount,
              across, b.RunCount - across, white);
  return 0;
}

struct SolveOptions {
  uint64_t limit = 0;  // 0: no limit
  int jobs = 0;        // 0: the machine's cores
  std::string writeTo;
  std::vector<std::string> files;
};

constexpr int kLoadFailedExit = 4;

int ExitStatusOf(SolutionCount count) {
  switch (count) {
    case SolutionCount::One:
      return 0;
    case SolutionCount::None:
      return 1;
    case SolutionCount::Several:
      return 3;
    case SolutionCount::Unknown:
      return 5;
  }
  return 5;
}

// How bad an exit status is when several files share one: a file that does
// not load, then none, several, unknown, one.
int Severity(int status) {
  switch (status) {
    case kLoadFailedExit:
      return 4;
    case 1:
      return 3;
    case 3:
      return 2;
    case 5:
      return 1;
  }
  return 0;
}

bool ParseSolve(int argc, char** argv, SolveOptions& options) {
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--limit" && i + 1 < argc) {
      char* end = nullptr;
      const char* text = argv[++i];
      const unsigned long long n = std::strtoull(text, &end, 10);
      if (*text < '0' || *text > '9' || *end != '\0' || n == 0) return false;
      options.limit = n;
    } else if (arg == "--jobs" && i + 1 < argc) {
      if (!ParseJobs(argv[++i], options.jobs)) return false;
    } else if (arg == "--write" && i + 1 < argc && options.writeTo.empty()) {
      options.writeTo = argv[++i];
      if (options.writeTo.empty()) return false;
    } else if (arg.size() > 2 && arg.compare(0, 2, "--") == 0 && arg != "--builtin") {
      return false;
    } else {
      options.files.push_back(arg);
    }
  }
  return !options.files.empty() && (options.writeTo.empty() || options.files.size() == 1);
}

// The solution as a position: one move per white cell, row by row, at 0 s.
void WriteSolution(files::Position& game, const SolveResult& result, const std::string& out) {
  MoveObserver quiet;
  Board& b = *game.board;
  game.clock = Clock{};
  ResetPlay(b);
  PlaceSolution(b, quiet, result.Digits);
  SavePuzzleFile(b, game.clock, out, true);
}

int SolveOneFile(files::Position& game, Solver& solver, const SolveOptions& options) {
  const std::string& file = options.files[0];
  if (!LoadOrReport(game, file, false)) return kLoadFailedExit;
  const SolveResult result = solver.Solve(*game.board, options.limit);
  std::printf("solutions %s\n", CountText(result.Count));
  for (const Finding& f : result.Findings) std::printf("%s\n", FindingText(f).c_str());
  for (const CellDifference& d : result.Differences) {
    std::printf("%s\n", DifferenceText(d).c_str());
  }
  if (result.Count == SolutionCount::One && !options.writeTo.empty()) {
    try {
      WriteSolution(game, result, options.writeTo);
    } catch (const TesunaError& e) {
      std::fprintf(stderr, "error: %s\n", e.what());
      return kLoadFailedExit;
    }
  }
  return ExitStatusOf(result.Count);
}

// What solving one of several files gives: its line, and the error of a
// file that does not load, printed in the files' order whichever thread
// solved it.
struct FileAnswer {
  std::string line, error;
  int status = kLoadFailedExit;
};

FileAnswer SolveListedFile(files::Position& game, Solver& solver, const std::string& file,
                           uint64_t limit, bool loaded) {
  FileAnswer answer;
  if (!loaded) {
    try {
      LoadPuzzleSource(game, file, false);
      loaded = true;
    } catch (const TesunaError& e) {
      answer.error = std::string("error: ") + e.what() + "\n";
    }
  }
  if (!loaded) {
    answer.line = file + ": error\n";
    return answer;
  }
  const SolutionCount count = solver.Solve(*game.board, limit).Count;
  answer.line = file + ": solutions " + CountText(count) + "\n";
  answer.status = ExitStatusOf(count);
  return answer;
}

int SolveManyFiles(const SolveOptions& options) {
  const std::vector<std::string>& files = options.files;
  // Standard input is read here, in the files' order, so that a second "-"
  // finds it read to its end as it would one file after another.
  std::vector<std::unique_ptr<files::Position>> fromInput(files.size());
  std::vector<std::string> inputErrors(files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    if (files[i] != "-") continue;
    fromInput[i] = std::make_unique<files::Position>();
    try {
      LoadPuzzleSource(*fromInput[i], files[i], false);
    } catch (const TesunaError& e) {
      inputErrors[i] = e.what();
      fromInput[i].reset();
    }
  }
  int worst = 0;
  const int jobs = JobsOrCores(options.jobs);
  RunInOrder<FileAnswer>(
      files.size(), jobs,
      [&](size_t i, const std::atomic<bool>&) {
        // A solver's scratch is a few MB: one a thread, not one a file.
        thread_local files::Position game;
        thread_local Solver solver;
        // The files' threads share the cores with the SAT solvers a hard
        // board starts.
        solver.UseSatThreads(
            std::max(1, jobs / static_cast<int>(std::min<size_t>(jobs, files.size()))));
        if (files[i] == "-" && !fromInput[i]) {
          FileAnswer failed;
          failed.error = "error: " + inputErrors[i] + "\n";
          failed.line = files[i] + ": error\n";
          return failed;
        }
        files::Position& from = fromInput[i] ? *fromInput[i] : game;
        return SolveListedFile(from, solver, files[i], options.limit, fromInput[i] != nullptr);
      },
      [&](size_t, const FileAnswer& answer) {
        std::fputs(answer.error.c_str(), stderr);
        std::fputs(answer.line.c_str(), stdout);
        if (Severity(answer.status) > Severity(worst)) worst = answer.status;
        return true;
      });
  return worst;
}

int Solve(int argc, char** argv) {
  SolveOptions options;
  if (!ParseSolve(argc, argv, options)) return Usage();
  if (options.files.size() > 1) return SolveManyFiles(options);
  files::Position game;
  Solver solver;
  // One file alone: its large regions, if it has several, go to threads.
  solver.UseThreads(JobsOrCores(options.jobs));
  solver.UseSatThreads(options.jobs > 0 ? options.jobs : solver::DefaultSatThreads());
  return SolveOneFile(game, solver, options);
}

// The board as the engine's file, on standard output.
int WritePzprv3(const Board& b) {
  std::string text;
  int lost = 0;
  try {
    text = Pzprv3Text(b, true, &lost);
  } catch (const TesunaError& e) {
    std::fprintf(stderr, "error: %s\n", e.what());
    return 1;
  }
  // As for an address: the puzzle plays the same without them, but a
  // composer comparing files should know they went.
  if (lost > 0) {
    std::fprintf(stderr, "note: %d %s in the clue row or column %s no place in a pzprv3 file\n",
                 lost, lost == 1 ? "sum" : "sums", lost == 1 ? "has" : "have");
  }
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "error: cannot write to standard output\n");
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> words = SplitOptionValues(argc, argv);
  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  argc = static_cast<int>(words.size());
  argv = pointers.data();
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) return Help();
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0)
    return std::puts("tesuna-cli " TESUNA_VERSION) < 0;
  if (argc >= 2 && std::strcmp(argv[1], "solve") == 0) return Solve(argc, argv);
  if (argc == 3 && std::strcmp(argv[1], "logic") == 0) return LogicCommand(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "hint") == 0) return HintCommand(argv[2]);
  if (argc >= 2 && std::strcmp(argv[1], "check") == 0) {
    const int status = CheckCommand(argc, argv);
    return status == kUsageExit ? Usage() : status;
  }
  if (argc >= 2 && std::strcmp(argv[1], "repair") == 0) {
    const int status = RepairCommand(argc, argv);
    return status == kUsageExit ? Usage() : status;
  }
  if (argc >= 2 && std::strcmp(argv[1], "stats") == 0) return StatsCommand(argc, argv, Usage);
  if (argc >= 2 && std::strcmp(argv[1], "print") == 0) return Print(argv);
  if (argc == 4 && std::strcmp(argv[1], "from-image") == 0)
    return HandTo("tesuna-cli-image", TESUNA_IMAGE_HELPER, "read the picture", argv);
  if (argc >= 2 && std::strcmp(argv[1], "generate") == 0) {
    const int status = GenerateCommand(argc, argv);
    return status == kUsageExit ? Usage() : status;
  }
  if (argc < 3) return Usage();
  const std::string command = argv[1];
  if (command == "url" && argc == 3) return PrintPuzzLinkUrl(argv[2]);
  if (command == "from-url" && argc == 4) return WriteFromPuzzLinkUrl(argv[2], argv[3]);
  std::string file = argv[2];
  bool withProgress = false;
  bool pzprv3 = false;
  if (command == "write") {
    file.clear();
    for (int i = 2; i < argc; ++i) {
      const std::string arg = argv[i];
      if (arg == "--with-progress" && !withProgress) {
        withProgress = true;
      } else if (arg == "--pzprv3" && !pzprv3) {
        pzprv3 = true;
      } else if (file.empty() && !arg.empty() &&
                 (arg == "-" || arg[0] != '-' || arg == "--builtin")) {
        file = arg;
      } else {
        return Usage();
      }
    }
    if (file.empty()) return Usage();
    // The engine's file holds answers, not moves: a position's digits.
    withProgress = withProgress || pzprv3;
  } else if (argc != 3 || (command != "info" && command != "replay")) {
    return Usage();
  }
  files::Position game;
  try {
    LoadPuzzleSource(game, file, command == "replay" || withProgress);
  } catch (const TesunaError& e) {
    std::fprintf(stderr, "error: %s\n", e.what());
    return 1;
  }
  const Board& b = *game.board;
  if (command == "info") return Info(game);
  if (command == "replay") {
    std::printf("moves %d\nsolved %d/%d\n", b.MoveCount, b.SolvedCount, b.RunCount);
    return 0;
  }
  if (pzprv3) return WritePzprv3(b);
  if (!WritePuzzleText(stdout, b, game.clock, withProgress, game.marks.get(), &game.aids) ||
      std::fflush(stdout) != 0) {
    std::fprintf(stderr, "error: cannot write to standard output\n");
    return 1;
  }
  return 0;
}
