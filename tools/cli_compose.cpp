// tesuna-cli check and repair: the draft loaded as a problem, then one line
// per finding or per change.
#include "tools/cli_compose.h"

#include <cstdio>
#include <string>
#include <vector>

#include "compose/house_rules.h"
#include "compose/repairs.h"
#include "compose/stalls.h"
#include "files/position.h"
#include "files/puzzle_writer.h"
#include "logic/logic_solver.h"
#include "model/errors.h"
#include "solver/solve_report.h"
#include "solver/solver.h"
#include "tools/puzzle_source.h"

using namespace model;
using namespace compose;

namespace {

// Statuses 0 and 1 are left for the result of a check or repair, so a script can tell a broken
// rule from wrong usage or a draft that did not load.
constexpr int kUsageExit = 2;
constexpr int kLoadFailedExit = 4;
// The window's "検証" allows as many: a check that gives up sooner would
// call drafts unknown that the window settles.
constexpr uint64_t kCheckNodeLimit = 500000;

// Gives the indexes as they are stored, with no offset added: Row 3, Col 5 becomes "3,5".
std::string At(const CellIndex& c) {
  return std::to_string(c.Row) + "," + std::to_string(c.Col);
}

}  // namespace

int CheckCommand(int argc, char** argv) {
  std::vector<MagazineSize> sizes = DefaultMagazineSizes();
  std::string file;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    // A "--sizes" with nothing after it fails this test and, as it starts with "--", ends as a
    // usage error below.
    if (arg == "--sizes" && i + 1 < argc) {
      if (!ParseMagazineSizes(argv[++i], sizes)) return kUsageExit;
    } else if (arg == "--any-size") {
      // Options act in the order given, so an --any-size after --sizes discards that LIST.
      sizes.clear();
    } else if ((arg.compare(0, 2, "--") != 0 || arg == "--builtin") && file.empty()) {
      // "--builtin" is the one name with two leading dashes taken as the file. A second file finds
      // this already filled and is a usage error.
      file = arg;
    } else {
      return kUsageExit;
    }
  }
  if (file.empty()) return kUsageExit;
  files::Position game;
  if (!LoadOrReport(game, file, false)) return kLoadFailedExit;
  const Board& b = *game.board;
  solver::Solver exact;
  const solver::SolveResult result = exact.Solve(b, kCheckNodeLimit);
  std::printf("solutions %s\n", solver::CountText(result.Count));
  // Checked whatever the solution count, so a draft with no solution or several still gets its
  // findings.
  const std::vector<RuleFinding> findings = CheckHouseRules(b, sizes);
  std::printf("house rules %s\n", findings.empty() ? "kept" : "broken");
  for (const RuleFinding& f : findings) std::printf("%s\n", RuleFindingText(f, b).c_str());
  // A search that stopped at the node limit without settling the count skips this block too.
  if (result.Count == solver::SolutionCount::One) {
    logic::LogicSolver logic;
    const int grade = logic.Solve(b, false).Grade;
    // A grade of 0 or less is printed as "-", which keeps the line in place for whoever parses the
    // output.
    if (grade > 0) {
      std::printf("grade %d\n", grade);
    } else {
      std::printf("grade -\n");
    }
    const StallReport stalls = FindStalls(logic, b);
    std::printf("stalled %zu\n", stalls.Stalled.size());
    for (const CellIndex& c : stalls.Stalled) {
      std::printf("%s: no technique settles it without a trial\n", At(c).c_str());
    }
    for (const LogicPart& p : stalls.Parts) {
      std::printf("%s: a part of %zu cells that needs %s\n", At(p.Cells.front()).c_str(),
                  p.Cells.size(), logic::EnglishName(p.Need));
    }
  }
  // Findings alone decide the status: a draft with several solutions but no finding still exits 0.
  return findings.empty() ? 0 : 1;
}

int RepairCommand(int argc, char** argv) {
  RepairOptions options;
  std::vector<std::string> names;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--symmetric") {
      options.Symmetric = true;
    } else if (arg.compare(0, 2, "--") == 0 && arg != "--builtin") {
      // A lone "-" is not caught here, since OUT may be "-" for standard output.
      return kUsageExit;
    } else {
      names.push_back(arg);
    }
  }
  // The size is tested first, so that names[1] exists when it is looked at.
  if (names.size() != 2 || names[1].empty()) return kUsageExit;
  files::Position game;
  if (!LoadOrReport(game, names[0], false)) return kLoadFailedExit;
  Board& b = *game.board;
  solver::Solver exact;
  // The first repair is all that is written.
  options.PerKind = 1;
  const RepairResult result = ProposeRepairs(exact, b, options);
  // Every outcome but Found returns from this switch, so front() below is reached only when a
  // repair was reported.
  switch (result.Outcome) {
    case RepairOutcome::AlreadyUnique:
      std::printf("unique already\n");
      return 0;
    case RepairOutcome::TooHard:
      std::printf("no repair: the search ran out before the draft was settled\n");
      return 1;
    case RepairOutcome::NoneFound:
    case RepairOutcome::Cancelled:
      std::printf("no repair of one or two changes\n");
      return 1;
    case RepairOutcome::Found:
      break;
  }
  // A reference into result, which must stay alive and unchanged until RepairText at the end.
  const Repair& repair = result.Repairs.front();
  // Changes game's own board, so it must come before either way of writing.
  ApplyRepair(b, repair);
  try {
    if (names[1] != "-") {
      files::SavePuzzleFile(b, game.clock, names[1], false);
    } else if (!files::WritePuzzleText(stdout, b, game.clock, false) || std::fflush(stdout) != 0) {
      std::fprintf(stderr, "error: cannot write to standard output\n");
      return kLoadFailedExit;
    }
  } catch (const TesunaError& e) {
    std::fprintf(stderr, "error: %s\n", e.what());
    // The status for a failed load also stands for an OUT that cannot be written.
    return kLoadFailedExit;
  }
  // With OUT "-" the puzzle is the output; what changed goes beside it.
  std::fprintf(names[1] == "-" ? stderr : stdout, "repair %d: %s\n", repair.Steps,
               RepairText(repair).c_str());
  return 0;
}
