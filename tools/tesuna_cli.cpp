// tesuna-cli: the puzzle core on the command line, for composers checking
// their files and for tests that run real puzzles through the same reader,
// move engine and writer as the window.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "files/position.h"
#include "files/puzzle_writer.h"
#include "files/pzprv3.h"
#include "model/errors.h"
#include "model/moves.h"
#include "solver/solve_report.h"
#include "solver/solver.h"
#include "tools/cli_compose.h"
#include "tools/cli_generate.h"
#include "tools/cli_image.h"
#include "tools/cli_logic.h"
#include "tools/cli_print.h"
#include "tools/cli_url.h"
#include "tools/puzzle_source.h"

using namespace model;
using namespace files;
using namespace solver;

namespace {

constexpr int kUsageExit = 2;

const char kUsage[] =
    "usage: tesuna-cli info FILE\n"
    "       tesuna-cli replay FILE\n"
    "       tesuna-cli write [--with-progress | --pzprv3] FILE\n"
    "       tesuna-cli solve [--limit N] [--write OUT] FILE\n"
    "       tesuna-cli solve [--limit N] FILE FILE...\n"
    "       tesuna-cli url FILE\n"
    "       tesuna-cli from-url URL OUT\n"
    "       tesuna-cli from-image IMAGE OUT\n"
    "       tesuna-cli logic FILE\n"
    "       tesuna-cli hint FILE\n"
    "       tesuna-cli check [--sizes RxC,RxC... | --any-size] FILE\n"
    "       tesuna-cli repair [--symmetric] FILE OUT\n"
    "       tesuna-cli print [--pdf OUT | --svg OUT] [--per-page N] [--paper A4|A3]\n"
    "                        [--landscape] [--with-solutions] FILE...\n"
    "       tesuna-cli generate ROWS COLS [--grade G] [--seed S] [--count K] OUTDIR\n"
    "       tesuna-cli --help | --version\n"
    "FILE is a puzzle text, - for standard input, or --builtin.\n"
    "FILE may also be a puzz.link (pzprv3) file; write --pzprv3 writes one, with\n"
    "the digits of a position as its answers.\n"
    "from-url writes to the file OUT, or to standard output for -; it reads the\n"
    "player's, the editor's (kakuro_edit) and kakuro_play links, and a link\n"
    "holding a whole pzprv3 file, whose answers it writes as a position.\n"
    "from-image reads a PNG or JPEG picture to the file OUT or to standard output\n"
    "for -, and names doubtful sums in notes.\n"
    "solve exits 0 for one solution, 1 for none, 3 for several, 5 when N search\n"
    "nodes ran out, 4 when a file does not load; with several files, the worst\n"
    "of them in the order 4, 1, 3, 5, 0.\n"
    "logic and hint exit 0, 3 when stuck, 4 when the file does not load.\n"
    "check lists the house rules FILE breaks and, for a unique puzzle, where\n"
    "the logic solver stalls; sizes taken by default: 12x12,16x16,22x32,32x42.\n"
    "It exits 0 when every rule holds, 1 when one does not, 4 when FILE does\n"
    "not load. repair writes to OUT (- for standard output) the first repair\n"
    "that gives FILE one solution and prints its changes; it exits 0, 1 when\n"
    "none was found, 4 when FILE does not load or OUT is not written.\n"
    "print draws N puzzles (1, 2, 4 or 6, default 1) to an A4 or A3 page, as PDF\n"
    "on standard output, into the PDF file OUT, or into one SVG file a page (OUT,\n"
    "then OUT with -2, -3... before its extension); the solutions follow on\n"
    "pages of their own. OUT - is standard output (one page only for SVG).\n"
    "No sum prints below 6 pt: fewer puzzles go to a page, or the page is\n"
    "turned, and a note says so.\n"
    "generate writes OUTDIR/TesunaROWSxCOLSsSnN.txt for N = 1..K; exit 1 when one fails.\n"
    "--NAME=VALUE is read as --NAME VALUE. --help (also after a command) prints\n"
    "this text, --version the version. Usage errors exit 2.\n";

// A usage error: the text goes to standard error, beside the error output.
int Usage() {
  std::fputs(kUsage, stderr);
  return kUsageExit;
}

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

// Loads file as a problem; a file that does not load prints its error line
// and gives false.
bool LoadProblem(files::Position& game, const std::string& file) {
  try {
    LoadPuzzleSource(game, file, false);
    return true;
  } catch (const TesunaError& e) {
    std::fprintf(stderr, "error: %s\n", e.what());
    return false;
  }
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
  if (!LoadProblem(game, file)) return kLoadFailedExit;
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

int SolveManyFiles(files::Position& game, Solver& solver, const SolveOptions& options) {
  int worst = 0;
  for (const std::string& file : options.files) {
    int status = kLoadFailedExit;
    if (LoadProblem(game, file)) {
      const SolutionCount count = solver.Solve(*game.board, options.limit).Count;
      std::printf("%s: solutions %s\n", file.c_str(), CountText(count));
      status = ExitStatusOf(count);
    } else {
      std::printf("%s: error\n", file.c_str());
    }
    if (Severity(status) > Severity(worst)) worst = status;
  }
  return worst;
}

int Solve(int argc, char** argv) {
  SolveOptions options;
  if (!ParseSolve(argc, argv, options)) return Usage();
  files::Position game;
  Solver solver;
  return options.files.size() == 1 ? SolveOneFile(game, solver, options)
                                   : SolveManyFiles(game, solver, options);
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
  if (argc >= 2 && std::strcmp(argv[1], "print") == 0) return PrintCommand(argc, argv, Usage);
  if (argc >= 2 && std::strcmp(argv[1], "generate") == 0) {
    const int status = GenerateCommand(argc, argv);
    return status == kUsageExit ? Usage() : status;
  }
  if (argc < 3) return Usage();
  const std::string command = argv[1];
  if (command == "url" && argc == 3) return PrintPuzzLinkUrl(argv[2]);
  if (command == "from-url" && argc == 4) return WriteFromPuzzLinkUrl(argv[2], argv[3]);
  if (command == "from-image" && argc == 4) return WriteFromImage(argv[2], argv[3]);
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
  if (!WritePuzzleText(stdout, b, game.clock, withProgress, game.marks.get()) ||
      std::fflush(stdout) != 0) {
    std::fprintf(stderr, "error: cannot write to standard output\n");
    return 1;
  }
  return 0;
}
