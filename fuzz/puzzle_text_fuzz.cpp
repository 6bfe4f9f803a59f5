// Fuzz target: the puzzle text reader, with and without the progress
// section. Whatever it accepts must draw on an off-screen surface and write
// without fault, and the written text must read back to the same board.
// A small board the exact solver refuses by its sums alone must not be
// solved by the logic solver, which searches without those shortcuts.
#include <QGuiApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "drawing/board_painter.h"
#include "drawing/colors.h"
#include "files/puzzle_reader.h"
#include "files/puzzle_writer.h"
#include "files/text_file.h"
#include "fuzz/fuzz_support.h"
#include "logic/logic_solver.h"
#include "model/board_geometry.h"
#include "model/errors.h"
#include "solver/solver.h"

using namespace model;
using namespace files;
using namespace drawing;
using namespace solver;
using namespace logic;

namespace {

constexpr int kWidth = 320, kHeight = 240;

// One application and one surface for the whole run, as in the program.
// Both are destroyed at exit, the surface first: an application left alive
// keeps fontconfig's cache, which LeakSanitizer reports as a leak.
struct Offscreen {
  static int argc;
  static char* argv[2];
  QGuiApplication app{argc, argv};
  TMyImage2 image{kWidth, kHeight};
};
char kProgramName[] = "puzzle_text_fuzz";
int Offscreen::argc = 1;
char* Offscreen::argv[2] = {kProgramName, nullptr};

TMyImage2& Surface() {
  static const bool offscreenPlatform = qputenv("QT_QPA_PLATFORM", "offscreen");
  static Offscreen offscreen;
  (void)offscreenPlatform;
  return offscreen.image;
}

std::string Written(const game::Game& game, bool withProgress) {
  char* data = nullptr;
  size_t size = 0;
  std::FILE* out = open_memstream(&data, &size);
  FUZZ_CHECK(out, "open_memstream");
  bool ok = false;
  try {
    ok = WritePuzzleText(out, *game.board, game.clock, withProgress, game.marks.get());
  } catch (const TesunaError& e) {
    std::fprintf(stderr, "the writer raised: %s\n", e.what());
  }
  std::fclose(out);
  std::string text(data, size);
  std::free(data);
  FUZZ_CHECK(ok, "a board the reader accepted does not write");
  return text;
}

void Draw(const Board& b) {
  TMyImage2& image = Surface();
  PrepareBoardSurface(image, FitUnit(b, kWidth, kHeight));
  try {
    DrawBoard(image, b, image.Unit);
  } catch (const TesunaError& e) {
    std::fprintf(stderr, "drawing raised: %s\n", e.what());
    FUZZ_CHECK(false, "a board the reader accepted does not draw");
  }
}

void CheckSameBoard(const game::Game& first, const game::Game& again, bool withProgress) {
  const Board &x = *first.board, &y = *again.board;
  CheckSameLayout(x, y, withProgress);
  if (!withProgress) return;
  FUZZ_CHECK(x.MoveCount == y.MoveCount, "the move count changed");
  for (int i = 1; i <= x.MoveCount; ++i) {
    const TMove &m = x.Moves[i], &n = y.Moves[i];
    FUZZ_CHECK(
        m.Row == n.Row && m.Col == n.Col && m.OldDigit == n.OldDigit && m.NewDigit == n.NewDigit,
        "a move changed");
  }
  FUZZ_CHECK(x.SolvedCount == y.SolvedCount, "the solved-run count changed");
  FUZZ_CHECK(first.clock.ElapsedSeconds == again.clock.ElapsedSeconds, "the time changed");
}

// Small enough that the logic solver's trials settle it quickly.
constexpr int kSmallBoardCells = 100;

void CheckSumInvariants(const Board& b) {
  if (b.Rows * b.Cols > kSmallBoardCells) return;
  static solver::Solver exact;
  static logic::LogicSolver logic;
  const solver::SolveResult result = exact.Solve(b, 100000);
  bool byInvariant = false;
  for (const solver::Finding& f : result.Findings) {
    byInvariant |= f.Kind == solver::FindingKind::SumTotalsDiffer ||
                   f.Kind == solver::FindingKind::BlockSumsDiffer;
  }
  if (!byInvariant) return;
  FUZZ_CHECK(result.Count == solver::SolutionCount::None && result.Nodes == 0,
             "a board refused by its sums was searched");
  FUZZ_CHECK(logic.Solve(b, false).Outcome != logic::LogicOutcome::Solved,
             "the logic solver solves a board refused by its sums");
}

void RoundTrip(const Lines& lines, bool withProgress) {
  static game::Game games[2];
  LoadObserver quiet;
  game::Game& first = Fresh(games[0]);
  try {
    LoadPuzzleFromLines(first, quiet, lines, withProgress);
  } catch (const TesunaError&) {
    return;  // refused: the reader's own tests check what it says
  }
  Draw(*first.board);
  if (!withProgress) CheckSumInvariants(*first.board);
  const std::string text = Written(first, withProgress);
  game::Game& again = Fresh(games[1]);
  try {
    LoadPuzzleFromLines(again, quiet, SplitLines(text), withProgress);
  } catch (const TesunaError& e) {
    std::fprintf(stderr, "reading back raised: %s\n", e.what());
    FUZZ_CHECK(false, "a written text does not read back");
  }
  CheckSameBoard(first, again, withProgress);
  FUZZ_CHECK(Written(again, withProgress) == text, "writing again gives another text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Lines lines = SplitLines(std::string_view(reinterpret_cast<const char*>(data), size));
  RoundTrip(lines, false);
  RoundTrip(lines, true);
  return 0;
}
