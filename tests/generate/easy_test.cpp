// The easiest grade's check of a filling: what the runs' combinations and
// the crossings alone leave open, against the logic solver on the published
// puzzles.
#include "generate/easy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board_rows.h"
#include "files/position.h"
#include "files/puzzle_reader.h"
#include "files/text_file.h"
#include "logic/logic_solver.h"

using namespace model;
using namespace solver;
using namespace generate;
using namespace logic;

namespace fs = std::filesystem;

namespace {

TEST(EasyCheckTest, CountsWhatTheSimplestTechniquesLeave) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    int spare;
    size_t open;
  };
  const Case cases[] = {
      // 3 = 1 + 2 across meets 4 = 1 + 3 down in the 1; the rest follows.
      {"opened where two sets meet in one digit", {"12", "34"}, 0, 0},
      // Every run is 4 = 1 + 3: the digits may swap round.
      {"two solutions", {"13", "31"}, 4, 4},
      // Apart, the first block settles and the second cannot.
      {"one block settled, one open", {"12##", "34##", "##13", "##31"}, 4, 4},
  };
  EasyCheck check;
  for (const Case& c : cases) {
    const std::unique_ptr<Board> b = BoardFromRows(c.rows);
    check.Index(*b);
    EXPECT_EQ(check.Shortfall(*b), c.spare) << c.name;
    EXPECT_EQ(check.Open().size(), c.open) << c.name;
  }
}

// On the published puzzles with their solutions filled in, the check places
// every digit exactly when the logic solver needs no technique past the
// runs' combinations and the crossings.
TEST(EasyCheckTest, AgreesWithTheLogicSolverOnPublishedPuzzles) {
  const fs::path dir = fs::path(TESUNA_PUZZLES) / "janko";
  ASSERT_TRUE(fs::is_directory(dir)) << "the published puzzles are not at " << dir;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  files::Position g;
  files::LoadObserver host;
  LogicSolver logic;
  EasyCheck check;
  int easy = 0, harder = 0;
  for (size_t i = 0; i < files.size(); i += 11) {
    SCOPED_TRACE(files[i].filename().string());
    files::LoadPuzzleFromLines(g, host, files::ReadLines(files[i].string()), false);
    Board& b = *g.board;
    const LogicResult r = logic.Solve(b, false);
    ASSERT_EQ(r.Outcome, LogicOutcome::Solved);
    const size_t simple =
        static_cast<size_t>(r.Counts[static_cast<int>(Technique::RunCombinations)] +
                            r.Counts[static_cast<int>(Technique::CrossSingle)]);
    for (int row = 2; row <= b.Rows; ++row) {
      for (int col = 2; col <= b.Cols; ++col) {
        if (b.Cells[row][col].Kind == ckWhite) b.Cells[row][col].Digit = r.Digits[row][col];
      }
    }
    check.Index(b);
    const bool settled = check.Shortfall(b) == 0;
    EXPECT_EQ(settled, simple == r.Steps.size());
    EXPECT_EQ(check.Open().empty(), settled);
    ++(settled ? easy : harder);
  }
  // Both sides of the line are on it.
  EXPECT_GT(easy, 10);
  EXPECT_GT(harder, 10);
}

}  // namespace
