// The composer's checks: house rules on small boards drawn as rows, where
// the logic solver stalls on published puzzles, and repairs that make
// drafts unique.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board_rows.h"
#include "compose/house_rules.h"
#include "compose/repairs.h"
#include "compose/stalls.h"
#include "files/position.h"
#include "files/puzzle_reader.h"
#include "files/text_file.h"
#include "logic/logic_solver.h"
#include "model/clue_edits.h"
#include "solver/solver.h"

using namespace model;
using namespace compose;

namespace fs = std::filesystem;

namespace {

// Row and Col count the clue row and column that BoardFromRows puts before the drawing, so the
// first character drawn is cell (2, 2).
struct Expected {
  HouseRule Rule;
  int Row, Col;  // the finding's first cell
};

// Findings holds everything CheckHouseRules must report for Rows, in the order it reports it; an
// empty list means no finding at all.
struct RuleCase {
  const char* Name;
  std::vector<std::string> Rows;
  std::vector<Expected> Findings;
  int DownSumAtCorner = 0;  // a down sum on (1, 1), over the black (2, 1)
};

TEST(HouseRulesTest, FindsEachRuleWithItsCells) {
  // In the neck case the middle row drawn is row 3 of the board. Taking out (3, 3), (3, 4) or (3,
  // 5) parts the two blocks, so each is a CutCell; (3, 4) also has a black cell above and below
  // it, which makes its down run one cell long.
  const std::vector<RuleCase> cases = {
      {"a square of white cells keeps every rule", {"...", "...", "..."}, {}},
      {"a black cell without its half-turn partner",
       {"#..", "...", "..."},
       {{HouseRule::Asymmetric, 2, 2}}},
      {"two blocks joined by a neck, its middle cell alone down",
       {"..#..", ".....", "..#.."},
       {{HouseRule::CutCell, 3, 3},
        {HouseRule::CutCell, 3, 4},
        {HouseRule::CutCell, 3, 5},
        {HouseRule::ShortRun, 3, 4}}},
      {"two areas: the later one is cut off", {"..#..", "..#.."}, {{HouseRule::WhiteSplit, 2, 5}}},
      {"ten white cells in a row",
       {"..........", ".........."},
       {{HouseRule::LongRun, 2, 2}, {HouseRule::LongRun, 3, 2}}},
      {"a down sum over a black cell",
       {"...", "...", "..."},
       {{HouseRule::ClueWithoutRun, 1, 1}},
       17},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::unique_ptr<Board> b = BoardFromRows(c.Rows);
    b->Cells[1][1].DownSum = static_cast<uint8_t>(c.DownSumAtCorner);
    // The board's own size is the only one listed, so no Size finding joins those of the case.
    const std::vector<RuleFinding> found = CheckHouseRules(*b, {{b->Rows, b->Cols}});
    // The loop pairs the two lists by index, so a differing count has to end the test before
    // c.Findings is read past its end.
    ASSERT_EQ(found.size(), c.Findings.size());
    for (size_t i = 0; i < found.size(); ++i) {
      EXPECT_EQ(found[i].Rule, c.Findings[i].Rule) << i;
      ASSERT_FALSE(found[i].Cells.empty());
      EXPECT_EQ(found[i].Cells[0].Row, c.Findings[i].Row) << i;
      EXPECT_EQ(found[i].Cells[0].Col, c.Findings[i].Col) << i;
      const std::string at =
          std::to_string(c.Findings[i].Row) + "," + std::to_string(c.Findings[i].Col) + ":";
      // rfind from position 0 can match only at the start: the text has to open with the first
      // cell, as in "2,2:".
      EXPECT_EQ(RuleFindingText(found[i], *b).rfind(at, 0), 0u) << RuleFindingText(found[i], *b);
    }
  }
}

TEST(HouseRulesTest, NamesTheCellsOfEachFinding) {
  // The partner of an asymmetric black cell, and every cell cut off.
  const std::unique_ptr<Board> b = BoardFromRows({"#...", "....", "##..", "##.."});
  // The drawing fills rows and columns 2 to 5, so a half turn takes the black (2, 2) to (5, 5),
  // which is white. The lower black cells lack partners too, but the finding for (2, 2) is
  // expected first.
  const std::vector<RuleFinding> found = CheckHouseRules(*b, {});
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found[0].Rule, HouseRule::Asymmetric);
  ASSERT_EQ(found[0].Cells.size(), 2u);
  EXPECT_EQ(found[0].Cells[1].Row, 5);
  EXPECT_EQ(found[0].Cells[1].Col, 5);
  // Both areas start with 6 cells. In the case table a tie names the later area, so it takes the
  // extra black cell to make the left one the part cut off.
  const std::unique_ptr<Board> split = BoardFromRows({"..#..", "..#..", "..#.."});
  split->Cells[3][3].Kind = ckBlack;  // the left area, 5 cells, is the smaller
  const std::vector<RuleFinding> parts = CheckHouseRules(*split, {});
  // The added black (3, 3) has a white partner at (3, 5) and so breaks symmetry as well; the split
  // is therefore looked up by its rule, not by its place in the list.
  const auto cut = std::find_if(parts.begin(), parts.end(), [](const RuleFinding& f) {
    return f.Rule == HouseRule::WhiteSplit;
  });
  ASSERT_NE(cut, parts.end());
  EXPECT_EQ(cut->Cells.size(), 5u);
  EXPECT_EQ(cut->Cells[0].Col, 2);
}

TEST(HouseRulesTest, TakesTheSizesListed) {
  const std::unique_ptr<Board> b = BoardFromRows({"...", "...", "..."});
  // Looking at the last finding is enough: the white square breaks none of the other rules, so
  // whatever is reported is about its size.
  const auto sized = [&](const std::vector<MagazineSize>& sizes) {
    const std::vector<RuleFinding> found = CheckHouseRules(*b, sizes);
    return !found.empty() && found.back().Rule == HouseRule::Size;
  };
  EXPECT_TRUE(sized(DefaultMagazineSizes()));
  // The board is 4x4, clue row and column included. A listed size has to match in both numbers at
  // once, so 4x5 and 5x4 together do not admit it.
  EXPECT_TRUE(sized({{4, 5}, {5, 4}}));
  EXPECT_FALSE(sized({{12, 12}, {4, 4}}));
  // An empty list switches the size check off instead of refusing every board.
  EXPECT_FALSE(sized({}));
  EXPECT_EQ(RuleFindingText(CheckHouseRules(*b, {{5, 5}}).back(), *b),
            "size 4x4: not among the sizes taken");
}

TEST(HouseRulesTest, ReadsSizeLists) {
  const std::vector<std::pair<const char*, bool>> cases = {
      {"12x12", true},    {"12x12,22x32", true}, {"126x3", true},  {"12x", false},
      {"x12", false},     {"12x12,", false},     {"2x5", false},   {"127x12", false},
      {"12x12x3", false}, {"", false},           {"1a2x12", false}};
  for (const auto& [text, good] : cases) {
    // The entry put in beforehand shows what parsing does to the list: a good text replaces it, so
    // "12x12,22x32" gives 2 sizes and not 3, while a refused text leaves the count at 1.
    std::vector<MagazineSize> sizes{{9, 9}};
    EXPECT_EQ(ParseMagazineSizes(text, sizes), good) << text;
    EXPECT_EQ(sizes.size(), good ? 1u + std::count(text, text + std::strlen(text), ',') : 1u)
        << text;
  }
}

fs::path Janko() {
  const fs::path dir = fs::path(TESUNA_PUZZLES) / "janko";
  // ADD_FAILURE is used because the fatal ASSERT macros need a function returning void; the test
  // is marked as failed and goes on with the path.
  if (!fs::is_directory(dir)) ADD_FAILURE() << "the published puzzles are not at " << dir;
  return dir;
}

class ComposeTest : public ::testing::Test {
 protected:
  files::Position g;
  // Bound once, when the fixture is built, so g has to be declared before it, and loading has to
  // fill this same board for the tests to see the puzzle through b.
  Board& b = *g.board;
  files::LoadObserver host;
  solver::Solver exact;
  logic::LogicSolver logic;

  void Load(const files::Lines& lines) { files::LoadPuzzleFromLines(g, host, lines, false); }
  void LoadJanko(const char* name) { Load(files::ReadLines((Janko() / name).string())); }
};

TEST_F(ComposeTest, StalledCellsAreWhatATrialMustSettle) {
  LoadJanko("134_12x16.txt");
  const solver::SolveResult solution = exact.Solve(b);
  ASSERT_EQ(solution.Count, solver::SolutionCount::One);
  const StallReport report = FindStalls(logic, b);
  ASSERT_FALSE(report.Stalled.empty());
  ASSERT_FALSE(report.Parts.empty());
  EXPECT_EQ(report.Parts.front().Need, logic::Technique::Trial);
  // Every stalled cell is in a part that needs a trial.
  for (const CellIndex& c : report.Stalled) {
    bool inTrialPart = false;
    for (const LogicPart& p : report.Parts) {
      for (const CellIndex& x : p.Cells)
        inTrialPart |= x.Row == c.Row && x.Col == c.Col && p.Need == logic::Technique::Trial;
    }
    EXPECT_TRUE(inTrialPart) << c.Row << "," << c.Col;
  }
  // Given the stalled cells, the techniques finish without a trial; given
  // all but one, they stall again (the set is no larger than it must be
  // is not claimed, but it is where the trial goes).
  for (const CellIndex& c : report.Stalled)
    b.Cells[c.Row][c.Col].Digit = solution.Digits[c.Row][c.Col];
  // With no trials allowed, reaching Solved shows that the techniques alone finish the board once
  // the stalled cells are filled in.
  logic.LimitTrials(0);
  EXPECT_EQ(logic.Solve(b, true).Outcome, logic::LogicOutcome::Solved);
  logic.LimitTrials(logic::kDefaultTrials);
}

TEST_F(ComposeTest, APuzzleSolvedByTechniquesDoesNotStall) {
  LoadJanko("001_10x12.txt");
  const StallReport report = FindStalls(logic, b);
  EXPECT_TRUE(report.Stalled.empty());
  for (const LogicPart& p : report.Parts) {
    EXPECT_NE(p.Need, logic::Technique::Trial);
    // The comparison relies on the order of Technique's enumerators: a part is reported only for
    // something harder than CrossSingle.
    EXPECT_GT(p.Need, logic::Technique::CrossSingle);
  }
}

// Applies repair to b and checks that it leaves one solution, its answer.
void ExpectRepairs(solver::Solver& exact, const Board& draft, const RepairResult& result) {
  ASSERT_EQ(result.Outcome, RepairOutcome::Found);
  ASSERT_FALSE(result.Repairs.empty());
  auto fixed = std::make_unique<Board>();
  // The repairs are alternatives, not steps of one repair, so each is applied to a fresh copy of
  // the draft.
  for (const Repair& r : result.Repairs) {
    SCOPED_TRACE(RepairText(r));
    *fixed = draft;
    ApplyRepair(*fixed, r);
    const solver::SolveResult got = exact.Solve(*fixed);
    ASSERT_EQ(got.Count, solver::SolutionCount::One);
    // Answer is one flat array with kGridSize cells to a row, whatever the board's own width,
    // while Digits is indexed by row and column.
    for (int row = 1; row <= fixed->Rows; ++row) {
      for (int col = 1; col <= fixed->Cols; ++col)
        EXPECT_EQ(got.Digits[row][col], r.Answer[row * kGridSize + col]);
    }
  }
  // Repairs come with the fewest cells first, ties allowed; the tests below rely on this when they
  // take front() as the smallest.
  for (size_t i = 1; i < result.Repairs.size(); ++i)
    EXPECT_LE(result.Repairs[i - 1].Cells.size(), result.Repairs[i].Cells.size());
}

// Whether some single sum, changed, leaves draft with one solution.
bool OneSumDoes(solver::Solver& exact, const Board& draft) {
  auto work = std::make_unique<Board>(draft);
  for (int r = 1; r <= draft.Rows; ++r) {
    for (int c = 1; c <= draft.Cols; ++c) {
      for (uint8_t* sum : {&work->Cells[r][c].DownSum, &work->Cells[r][c].AcrossSum}) {
        // A zero means the cell has no sum in that direction; only sums already there are varied,
        // and no clue is added.
        if (*sum == 0) continue;
        const uint8_t was = *sum;
        for (int s = 1; s <= kMaxSum; ++s) {
          *sum = static_cast<uint8_t>(s);
          // The draft's own value is skipped, as it would be no change. Returning here leaves the
          // sum altered, which touches only the local copy.
          if (s != was && exact.Solve(*work).Count == solver::SolutionCount::One) return true;
        }
        *sum = was;
      }
    }
  }
  return false;
}

TEST_F(ComposeTest, RepairsATwoSolutionDraftWithTheFewestCells) {
  // 1 2 over 2 1 and its mirror: every sum 3.
  Load({"   3   3", "003030", "03....", "03...."});
  ASSERT_EQ(exact.Solve(b).Count, solver::SolutionCount::Several);
  const RepairResult result = ProposeRepairs(exact, b, {});
  ExpectRepairs(exact, b, result);
  // No one sum does it (the across and down totals would differ), so two
  // cells are the fewest.
  EXPECT_FALSE(OneSumDoes(exact, b));
  // Two cells do suffice: with the top across sum and the left down sum at 4, only 3 1 over 1 2
  // fits.
  EXPECT_EQ(result.Repairs.front().Cells.size(), 2u);
  EXPECT_EQ(result.Repairs.front().Steps, 2);
}

// The across sums total 7 and the down sums 6, so nothing fits. Lowering the 4 to 3 would give the
// two solutions of the test above and is no repair, but raising the left down sum to 4 leaves only
// 1 2 over 3 1.
TEST_F(ComposeTest, RepairsANoSolutionDraftWithOneSum) {
  Load({"   3   3", "003030", "03....", "04...."});
  ASSERT_EQ(exact.Solve(b).Count, solver::SolutionCount::None);
  const RepairResult result = ProposeRepairs(exact, b, {});
  ExpectRepairs(exact, b, result);
  EXPECT_EQ(result.Repairs.front().Cells.size(), 1u);
  // The text opens with row, comma and column, one digit each on this small board, so the colon is
  // at index 3, as in "1,2: ".
  EXPECT_EQ(RepairText(result.Repairs.front()).find(": "), 3u);
}

// A published puzzle made ambiguous: a digit of its solution raised by
// one in the sums of both its runs, at the first cell where that leaves
// several solutions. Returns false when no cell does.
bool MakeAmbiguous(solver::Solver& exact, Board& b) {
  const solver::SolveResult solution = exact.Solve(b);
  for (int r = 2; r <= b.Rows; ++r) {
    for (int c = 2; c <= b.Cols; ++c) {
      if (b.Cells[r][c].Kind != ckWhite) continue;
      // The walks go left and up from the white cell to the first cell that is not white, which
      // holds the sum of its run. The clue column and row stop them at the latest.
      int ar = r, ac = c, dr = r, dc = c;
      while (b.Cells[ar][ac].Kind == ckWhite) --ac;
      while (b.Cells[dr][dc].Kind == ckWhite) --dr;
      // Both sums go up together, since raising only one would make the across and down totals
      // differ and leave no solution at all.
      ++b.Cells[ar][ac].AcrossSum;
      ++b.Cells[dr][dc].DownSum;
      // A 9 cannot be raised, so the costly solve is skipped for it and the sums are put back
      // below. On success they stay raised: that board is the draft the caller wanted.
      if (solution.Digits[r][c] < 9 && exact.Solve(b).Count == solver::SolutionCount::Several)
        return true;
      --b.Cells[ar][ac].AcrossSum;
      --b.Cells[dr][dc].DownSum;
    }
  }
  return false;
}

TEST_F(ComposeTest, BlackensSymmetricallyWhenAsked) {
  LoadJanko("002_10x12.txt");
  ASSERT_TRUE(MakeAmbiguous(exact, b));
  RepairOptions options;
  options.Symmetric = true;
  const RepairResult result = ProposeRepairs(exact, b, options);
  ExpectRepairs(exact, b, result);
  auto fixed = std::make_unique<Board>();
  int blackened = 0;
  for (const Repair& r : result.Repairs) {
    SCOPED_TRACE(RepairText(r));
    *fixed = b;
    ApplyRepair(*fixed, r);
    for (const CellChange& c : r.Cells) {
      if (c.After.Kind != c.Before.Kind) {
        ++blackened;
        // The partner is looked up on the repaired board, so it may have been black already or
        // have been blackened by the same repair.
        const CellIndex p = SymmetricPartner(*fixed, c.Row, c.Col);
        EXPECT_EQ(fixed->Cells[p.Row][p.Col].Kind, ckBlack);
      }
    }
  }
  // Without this the test would also pass if every repair changed sums alone, as the symmetry
  // check above would then never run.
  EXPECT_GT(blackened, 0);
}

TEST_F(ComposeTest, RepairsPublishedPuzzlesWithOneClueChanged) {
  for (const char* name : {"001_10x12.txt", "134_12x16.txt", "500_12x16.txt"}) {
    SCOPED_TRACE(name);
    LoadJanko(name);
    // The puzzle has to be unique as published, so that what is repaired below is the change made
    // here and nothing else.
    ASSERT_EQ(ProposeRepairs(exact, b, {}).Outcome, RepairOutcome::AlreadyUnique);
    // The first across sum that can take one more.
    bool changed = false;
    for (int r = 1; r <= b.Rows && !changed; ++r) {
      for (int c = 1; c <= b.Cols && !changed; ++c) {
        if (b.Cells[r][c].AcrossSum > 0 && b.Cells[r][c].AcrossSum < 17) {
          ++b.Cells[r][c].AcrossSum;
          changed = true;
        }
      }
    }
    ASSERT_TRUE(changed);
    // One across sum raised by one puts the across total one above the down total, so the draft
    // has no solution.
    ASSERT_NE(exact.Solve(b).Count, solver::SolutionCount::One);
    const RepairResult result = ProposeRepairs(exact, b, {});
    ExpectRepairs(exact, b, result);
    // Setting the raised sum back restores the unique puzzle, so a repair of one cell is known to
    // exist.
    EXPECT_EQ(result.Repairs.front().Cells.size(), 1u);
  }
}

TEST_F(ComposeTest, StopsWhenCancelled) {
  Load({"   3   3", "003030", "03....", "03...."});
  // Set before the call, so the search is cancelled from its start; the same draft gets repairs in
  // the test above when nothing cancels it. The options hold only a pointer, so the flag has to
  // outlive the call.
  const std::atomic<bool> cancel{true};
  RepairOptions options;
  options.Cancel = &cancel;
  const RepairResult result = ProposeRepairs(exact, b, options);
  EXPECT_EQ(result.Outcome, RepairOutcome::Cancelled);
  EXPECT_TRUE(result.Repairs.empty());
}

}  // namespace
