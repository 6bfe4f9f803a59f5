// The solver: counts on small boards, each structural fault, the built-in
// puzzle and a sample of published ones, every solution checked against
// the rules without the solver's help.
#include "solver/solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "files/builtin.h"
#include "files/position.h"
#include "files/puzzle_reader.h"
#include "files/puzzle_writer.h"
#include "files/text_file.h"
#include "model/moves.h"
#include "temp_folder.h"

using namespace model;
using namespace files;
using namespace solver;

namespace fs = std::filesystem;
using namespace solver;

namespace {

// The rules, checked on runs built by the move engine's own BuildRuns: every
// white cell holds 1 to 9, and every run adds up to its clue without a
// repeat. Returns what is wrong, or "" for a solution.
std::string RuleBreak(const Board& b, const uint8_t (&digits)[kGridSize][kGridSize]) {
  for (int r = 1; r <= b.Rows; ++r) {
    for (int c = 1; c <= b.Cols; ++c) {
      const int d = digits[r][c];
      if (b.Cells[r][c].Kind == ckWhite && (d < 1 || d > 9)) {
        return "cell " + std::to_string(r) + "," + std::to_string(c) + " holds " +
               std::to_string(d);
      }
    }
  }
  for (int k = 1; k <= b.RunCount; ++k) {
    const TRun& run = b.Runs[k];
    int sum = 0;
    unsigned used = 0;
    for (int r = run.FirstRow; r <= run.LastRow; ++r) {
      for (int c = run.FirstCol; c <= run.LastCol; ++c) {
        if (used & (1u << digits[r][c])) return "a repeat in run " + std::to_string(k);
        used |= 1u << digits[r][c];
        sum += digits[r][c];
      }
    }
    if (sum != run.Target) return "run " + std::to_string(k) + " adds up to " + std::to_string(sum);
  }
  return "";
}

class SolverTest : public ::testing::Test {
 protected:
  files::Position g;
  Board& b = *g.board;
  LoadObserver host;
  Solver solver;

  void Load(const Lines& lines) { LoadPuzzleFromLines(g, host, lines, false); }

  // Every answer is checked: a solution against the rules, two solutions
  // each, and that they really differ where the result says.
  SolveResult SolveChecked(uint64_t limit = 0) { return SolveCheckedBy(solver, limit); }

  SolveResult SolveCheckedBy(Solver& by, uint64_t limit = 0) {
    SolveResult result = by.Solve(b, limit);
    if (result.Count == SolutionCount::One || result.Count == SolutionCount::Several) {
      EXPECT_EQ(RuleBreak(b, result.Digits), "");
    }
    if (result.Count == SolutionCount::Several) {
      // The second solution is the first with the differing cells changed.
      EXPECT_FALSE(result.Differences.empty());
      SolveResult second = result;
      for (const CellDifference& d : result.Differences) {
        EXPECT_EQ(result.Digits[d.Row][d.Col], d.First);
        EXPECT_NE(d.First, d.Second);
        second.Digits[d.Row][d.Col] = d.Second;
      }
      EXPECT_EQ(RuleBreak(b, second.Digits), "");
    } else {
      EXPECT_TRUE(result.Differences.empty());
    }
    return result;
  }
};

// Two across runs and two down runs of 3 over a 2 x 2 block: 1 2 / 2 1 and
// 2 1 / 1 2 both fit.
const Lines kTwoSolutions = {"   3   3", "003030", "03....", "03...."};
// Across 3 and 5, down 4 and 4: the totals agree, but 1 2 over the first
// row repeats a digit in one of the columns either way.
const Lines kNoSolution = {"   3   3", "004040", "03....", "05...."};

TEST_F(SolverTest, TwoSolutionsReportTheCellsThatDiffer) {
  Load(kTwoSolutions);
  const SolveResult result = SolveChecked();
  ASSERT_EQ(result.Count, SolutionCount::Several);
  ASSERT_EQ(result.Differences.size(), 4u);
  const int cells[4][2] = {{2, 2}, {2, 3}, {3, 2}, {3, 3}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(result.Differences[i].Row, cells[i][0]);
    EXPECT_EQ(result.Differences[i].Col, cells[i][1]);
  }
  EXPECT_TRUE(result.Findings.empty());
}

// SolveChecked holds each solution to the rules, so a count of one also
// proves the digits right.
TEST_F(SolverTest, CountsOnFaultlessSmallBoards) {
  const struct {
    const char* name;
    Lines lines;
    SolutionCount count;
  } cases[] = {
      {"no solution", kNoSolution, SolutionCount::None},
      {"one cell with a sum of 3", {"   2   2", "0030", "03.."}, SolutionCount::One},
      {"two solutions", kTwoSolutions, SolutionCount::Several},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.lines);
    const SolveResult result = SolveChecked();
    EXPECT_EQ(result.Count, c.count);
    EXPECT_TRUE(result.Findings.empty());
  }
}

struct TotalsCase {
  const char* name;
  Lines lines;
  SolutionCount count;
  int row, col, across, down;  // the SumTotalsDiffer finding; row 0 for none
};

TEST_F(SolverTest, RegionTotalsThatDifferNeedNoSearch) {
  const TotalsCase cases[] = {
      // kTwoSolutions with one down clue raised to 4.
      {"one block", {"   3   3", "003040", "03....", "03...."}, SolutionCount::None, 2, 2, 6, 7},
      // Two blocks apart: the left one is fine, the right one's across sums
      // were raised to 4 each.
      {"second of two regions",
       {"   3   6", "003030003030", "03....04....", "03....04...."},
       SolutionCount::None,
       2,
       5,
       8,
       6},
      // (3, 2) has no across clue, so the totals 1 and 3 may differ: its
      // digit counts in the down total only.
      {"uncovered cell", {"   3   2", "0030", "01..", "00.."}, SolutionCount::One, 0, 0, 0, 0},
  };
  for (const TotalsCase& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.lines);
    const SolveResult result = SolveChecked();
    EXPECT_EQ(result.Count, c.count);
    const auto differ =
        std::find_if(result.Findings.begin(), result.Findings.end(),
                     [](const Finding& f) { return f.Kind == FindingKind::SumTotalsDiffer; });
    if (c.row == 0) {
      EXPECT_EQ(differ, result.Findings.end());
      continue;
    }
    EXPECT_EQ(result.Nodes, 0u);
    ASSERT_EQ(result.Findings.size(), 1u);
    EXPECT_EQ(differ->Row, c.row);
    EXPECT_EQ(differ->Col, c.col);
    EXPECT_EQ(differ->AcrossTotal, c.across);
    EXPECT_EQ(differ->DownTotal, c.down);
  }
}

TEST_F(SolverTest, BlocksTheCrossingRunsCannotFill) {
  struct Case {
    const char* name;
    Lines lines;
    bool rows;
    int first, last, total, low, high;
  };
  const Case cases[] = {
      // The region's totals agree (54), but row 2's across 24 needs 7 8 9,
      // and the down 6 of column 4 gives its first cell at most 3.
      {"a row",
       {"   4   4", "00O0O060", "0O......", "0F......", "0F......"},
       true,
       2,
       2,
       24,
       15,
       21},
      // Totals 32 and every row passes, but columns 2 to 4 hold down sums
      // of 15, while the across 12 and 20 leave them at least 6 and 11 when
      // their cells in column 5 take 9 at most.
      {"columns", {"   3   5", "00505050H0", "0C........", "0K........"}, false, 2, 4, 15, 17, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.lines);
    const SolveResult result = SolveChecked();
    EXPECT_EQ(result.Count, SolutionCount::None);
    EXPECT_EQ(result.Nodes, 0u);
    ASSERT_EQ(result.Findings.size(), 1u);
    const Finding& f = result.Findings[0];
    EXPECT_EQ(f.Kind, FindingKind::BlockSumsDiffer);
    EXPECT_EQ(f.Across, c.rows);
    EXPECT_EQ(c.rows ? f.Row : f.Col, c.first);
    EXPECT_EQ(f.Last, c.last);
    EXPECT_EQ(f.AcrossTotal, c.total);
    EXPECT_EQ(f.Low, c.low);
    EXPECT_EQ(f.High, c.high);
  }
}

// Without the checks of the totals, the search itself must find that no
// digits meet these clues.
TEST_F(SolverTest, WithoutTheTotalsTheSearchStillFindsNoSolution) {
  const Lines boards[] = {
      {"   3   3", "003040", "03....", "03...."},
      {"   4   4", "00O0O060", "0O......", "0F......", "0F......"},
      {"   3   5", "00505050H0", "0C........", "0K........"},
  };
  solver.CheckClueTotals(false);
  for (const Lines& lines : boards) {
    SCOPED_TRACE(lines[1]);
    Load(lines);
    const SolveResult result = SolveChecked();
    EXPECT_EQ(result.Count, SolutionCount::None);
    EXPECT_TRUE(result.Findings.empty());
  }
}

// Digits already on the board count only when they are asked to be kept;
// then a kept digit is a given that narrows the count.
TEST_F(SolverTest, KeptDigitsNarrowTheCount) {
  struct Kept {
    int row, col, digit;
  };
  const struct {
    const char* name;
    std::vector<Kept> kept;
    SolutionCount count;
  } cases[] = {
      {"nothing kept", {}, SolutionCount::Several},
      {"a 1 top left", {{2, 2, 1}}, SolutionCount::One},
      {"a 2 bottom left", {{3, 2, 2}}, SolutionCount::One},
      {"a digit no sum of 3 takes", {{2, 2, 3}}, SolutionCount::None},
      {"two that belong to different solutions", {{2, 2, 1}, {3, 3, 2}}, SolutionCount::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Load(kTwoSolutions);
    for (const Kept& k : c.kept) b.Cells[k.row][k.col].Digit = static_cast<uint8_t>(k.digit);
    // Plain solving reads no digit, which may be stale.
    EXPECT_EQ(solver.Solve(b).Count, SolutionCount::Several);
    const SolveResult result = solver.SolveKeeping(b);
    EXPECT_EQ(result.Count, c.count);
    if (result.Count != SolutionCount::One) continue;
    EXPECT_EQ(RuleBreak(b, result.Digits), "");
    for (const Kept& k : c.kept) EXPECT_EQ(result.Digits[k.row][k.col], k.digit);
  }
}

TEST_F(SolverTest, NodeLimitAnswersUnknown) {
  Load(kTwoSolutions);
  // The block needs a branch for its first solution and another for its
  // second: one node is not enough.
  EXPECT_EQ(SolveChecked(1).Count, SolutionCount::Unknown);
  EXPECT_EQ(SolveChecked(2).Count, SolutionCount::Several);
}

struct FaultCase {
  const char* name;
  Lines lines;
  Finding want;  // the first finding
  SolutionCount count;
};

TEST_F(SolverTest, EachStructuralFault) {
  using K = FindingKind;
  const FaultCase cases[] = {
      // (2, 1) across 3 is followed by the black (2, 2).
      {"empty run",
       {"   3   3", "000030", "0300..", "0002.."},
       {K::EmptyRun, true, 2, 1, 3, 0},
       SolutionCount::None},
      // No two distinct digits add up to 2.
      {"impossible sum",
       {"   3   3", "003040", "02....", "00...."},
       {K::ImpossibleSum, true, 2, 1, 2, 2},
       SolutionCount::None},
      // (2, 3) carries an across sum in the last column; the rest is fine.
      {"clue in the last column",
       {"   2   3", "003000", "03..05"},
       {K::ClueFormsNoRun, true, 2, 3, 5, 0},
       SolutionCount::One},
      // (3, 1) carries a down sum in the last row.
      {"clue in the last row",
       {"   3   2", "0030", "01..", "32.."},
       {K::ClueFormsNoRun, false, 3, 1, 3, 0},
       SolutionCount::One},
      // Row 3 has no across clue: (3, 2) follows its down run only.
      {"white cell without an across run",
       {"   3   2", "0030", "01..", "00.."},
       {K::NoAcrossRun, true, 3, 2, 0, 0},
       SolutionCount::One},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.lines);
    const SolveResult result = SolveChecked();
    EXPECT_EQ(result.Count, c.count);
    ASSERT_FALSE(result.Findings.empty());
    const Finding& f = result.Findings[0];
    EXPECT_EQ(f.Kind, c.want.Kind);
    EXPECT_EQ(f.Across, c.want.Across);
    EXPECT_EQ(f.Row, c.want.Row);
    EXPECT_EQ(f.Col, c.want.Col);
    EXPECT_EQ(f.Sum, c.want.Sum);
    EXPECT_EQ(f.Length, c.want.Length);
  }
}

TEST_F(SolverTest, UncoveredCellIsFreeButStillNeedsADigit) {
  // (3, 2) has a down run but no across run; (3, 3) has neither and takes
  // any digit, so there are several solutions.
  Load({"   3   3", "003000", "01..00", "00...."});
  const SolveResult result = SolveChecked();
  EXPECT_EQ(result.Count, SolutionCount::Several);
  ASSERT_EQ(result.Findings.size(), 3u);
  EXPECT_EQ(result.Findings[0].Kind, FindingKind::NoAcrossRun);
  EXPECT_EQ(result.Findings[0].Col, 2);
  EXPECT_EQ(result.Findings[1].Kind, FindingKind::NoAcrossRun);
  EXPECT_EQ(result.Findings[2].Kind, FindingKind::NoDownRun);
  EXPECT_EQ(result.Findings[2].Col, 3);
  EXPECT_EQ(result.Digits[3][2], 2);
  ASSERT_EQ(result.Differences.size(), 1u);
  EXPECT_EQ(result.Differences[0].Row, 3);
  EXPECT_EQ(result.Differences[0].Col, 3);
}

TEST_F(SolverTest, EditedBoardFaultsTheLoaderWouldRefuse) {
  // Edits leave the runs as the last load built them; the solver derives
  // its own. A row of 11 white cells, and a sum of 46.
  b.Rows = 3;
  b.Cols = 12;
  InitGrid(b);
  for (int c = 2; c <= 12; ++c) b.Cells[1][c].DownSum = 3;
  for (int c = 2; c <= 12; ++c) b.Cells[3][c].Kind = ckBlack;
  b.Cells[2][1].AcrossSum = 45;
  b.Cells[3][1].AcrossSum = 46;
  const SolveResult result = SolveChecked();
  EXPECT_EQ(result.Count, SolutionCount::None);
  ASSERT_EQ(result.Findings.size(), 2u);
  EXPECT_EQ(result.Findings[0].Kind, FindingKind::RunTooLong);
  EXPECT_EQ(result.Findings[0].Length, 11);
  EXPECT_EQ(result.Findings[1].Kind, FindingKind::EmptyRun);
  EXPECT_EQ(result.Findings[1].Sum, 46);
}

TEST_F(SolverTest, BuiltinHasOneSolutionThatReplaysToACompletedBoard) {
  LoadPuzzleFromLines(g, host, BuiltinPuzzleLines(), true);
  // Digits in play, some of them wrong, must not matter, and the board must
  // come back untouched.
  PlaceDigit(b, host, 2, 2, 2);
  PlaceDigit(b, host, 2, 3, 9);
  std::vector<char> before(sizeof(Board));
  std::memcpy(before.data(), &b, sizeof(Board));
  const SolveResult result = SolveChecked();
  ASSERT_EQ(result.Count, SolutionCount::One);
  EXPECT_TRUE(result.Findings.empty());
  EXPECT_EQ(std::memcmp(before.data(), &b, sizeof(Board)), 0);

  ResetPlay(b);
  PlaceSolution(b, host, result.Digits);
  EXPECT_EQ(b.MoveCount, 509);
  TempFolder folder;
  const fs::path file = folder.path / "solved.txt";
  SavePuzzleFile(b, g.clock, file.string(), true);
  files::Position replayed;
  LoadPuzzleFromLines(replayed, host, ReadLines(file.string()), true);
  EXPECT_EQ(replayed.board->MoveCount, 509);
  EXPECT_EQ(replayed.board->SolvedCount, replayed.board->RunCount);
}

TEST_F(SolverTest, PublishedPuzzles) {
  const fs::path root = TESUNA_PUZZLES;
  // A missing folder fails rather than skips, so CI cannot pass without them.
  ASSERT_TRUE(fs::is_directory(root / "janko")) << "the published puzzles are not at " << root;
  std::vector<fs::path> janko;
  for (const auto& entry : fs::directory_iterator(root / "janko")) janko.push_back(entry.path());
  std::sort(janko.begin(), janko.end());
  std::vector<fs::path> sample;
  for (size_t i = 0; i < janko.size(); i += 25) sample.push_back(janko[i]);
  sample.push_back(root / "large" / "15x15.txt");
  sample.push_back(root / "large" / "book.txt");
  for (const fs::path& file : sample) {
    SCOPED_TRACE(file.string());
    Load(ReadLines(file.string()));
    EXPECT_EQ(SolveChecked().Count, SolutionCount::One);
  }
  // A composer's typo: one across sum of a large puzzle raised by 1 where
  // its run still has combinations. Every run stays feasible, so only the
  // totals can tell at once.
  Load(ReadLines((root / "large" / "30x30.txt").string()));
  bool raised = false;
  for (int r = 1; r <= b.Rows && !raised; ++r) {
    for (int c = 1; c < b.Cols && !raised; ++c) {
      const int sum = b.Cells[r][c].AcrossSum;
      if (b.Cells[r][c].Kind != ckBlack || sum == 0) continue;
      int length = 0;
      while (c + length + 1 <= b.Cols && b.Cells[r][c + length + 1].Kind == ckWhite) ++length;
      if (sum + 1 > length * (19 - length) / 2) continue;  // above the largest sum
      b.Cells[r][c].AcrossSum = static_cast<uint8_t>(sum + 1);
      raised = true;
    }
  }
  ASSERT_TRUE(raised);
  const SolveResult typo = SolveChecked(1000);
  EXPECT_EQ(typo.Count, SolutionCount::None);
  EXPECT_EQ(typo.Nodes, 0u);
  ASSERT_EQ(typo.Findings.size(), 1u);
  EXPECT_EQ(typo.Findings[0].Kind, FindingKind::SumTotalsDiffer);
  EXPECT_EQ(typo.Findings[0].AcrossTotal, typo.Findings[0].DownTotal + 1);

  // The one published puzzle with more than one solution.
  Load(ReadLines((root / "janko" / "257_24x28.txt").string()));
  EXPECT_EQ(SolveChecked().Count, SolutionCount::Several);
}

// A random board of size x size (its first row and column the clue border):
// cells black by chance or where a run would pass 9, each white cell a
// random digit its runs so far lack (black when none is left), and the clues
// the sums. small keeps the digits low, which leaves several solutions.
void MakeRandomBoard(Board& b, std::mt19937& random, int size, int blackPercent, bool small) {
  b.Rows = b.Cols = static_cast<uint8_t>(size);
  InitGrid(b);
  uint8_t digit[kGridSize][kGridSize] = {};
  for (int r = 1; r <= size; ++r) {
    for (int c = 1; c <= size; ++c) {
      TCell& cell = b.Cells[r][c];
      cell.Kind = ckBlack;
      if (r == 1 || c == 1 || static_cast<int>(random() % 100) < blackPercent) continue;
      unsigned used = 0;
      int across = 0, down = 0;
      for (int cc = c - 1; digit[r][cc] != 0; --cc, ++across) used |= 1u << digit[r][cc];
      for (int rr = r - 1; digit[rr][c] != 0; --rr, ++down) used |= 1u << digit[rr][c];
      if (across == 9 || down == 9) continue;
      std::vector<int> free;
      for (int d = 1; d <= (small ? 6 : 9); ++d) {
        if (!(used & (1u << d))) free.push_back(d);
      }
      if (free.empty()) continue;
      digit[r][c] = static_cast<uint8_t>(free[random() % free.size()]);
      cell.Kind = ckWhite;
    }
  }
  for (int r = 1; r <= size; ++r) {
    for (int c = 1; c <= size; ++c) {
      if (b.Cells[r][c].Kind != ckBlack) continue;
      int across = 0, down = 0;
      for (int cc = c + 1; cc <= size && digit[r][cc] != 0; ++cc) across += digit[r][cc];
      for (int rr = r + 1; rr <= size && digit[rr][c] != 0; ++rr) down += digit[rr][c];
      b.Cells[r][c].AcrossSum = static_cast<uint8_t>(across);
      b.Cells[r][c].DownSum = static_cast<uint8_t>(down);
    }
  }
}

// Moves one across sum up by one and one down by one (perhaps the same),
// so that the totals still agree and only a search can find that no
// solution is left; false when the board has fewer than two to move.
bool MoveAnAcrossSum(Board& b, std::mt19937& random) {
  std::vector<TCell*> across;
  for (int r = 1; r <= b.Rows; ++r) {
    for (int c = 1; c <= b.Cols; ++c) {
      if (b.Cells[r][c].AcrossSum > 3 && b.Cells[r][c].AcrossSum < 42) {
        across.push_back(&b.Cells[r][c]);
      }
    }
  }
  if (across.size() < 2) return false;
  ++across[random() % across.size()]->AcrossSum;
  --across[random() % across.size()]->AcrossSum;
  return true;
}

// Keeps every other white cell at the digit of a solution.
void KeepHalfOf(Board& b, const SolveResult& solution) {
  for (int r = 1; r <= b.Rows; ++r) {
    for (int c = 1; c <= b.Cols; ++c) {
      if (b.Cells[r][c].Kind == ckWhite && (r + c) % 2 == 0)
        b.Cells[r][c].Digit = solution.Digits[r][c];
    }
  }
}

// What the sums of closed blocks fix narrows the search but never changes
// an answer: published puzzles and random boards, some with one across sum
// moved onto another (the totals still agree, but the solution is gone),
// solved with and without them.
// Two ways of solving one board agree on the count, and on the digits of a
// single solution.
void ExpectSameAnswer(const SolveResult& one, const SolveResult& other) {
  EXPECT_EQ(one.Count, other.Count);
  if (one.Count == SolutionCount::One) {
    EXPECT_EQ(std::memcmp(one.Digits, other.Digits, sizeof one.Digits), 0);
  }
}

TEST_F(SolverTest, SumFactsChangeNoAnswer) {
  std::vector<Lines> published;
  std::vector<fs::path> janko;
  for (const auto& entry : fs::directory_iterator(fs::path(TESUNA_PUZZLES) / "janko")) {
    janko.push_back(entry.path());
  }
  std::sort(janko.begin(), janko.end());
  for (size_t i = 0; i < janko.size(); i += 20) published.push_back(ReadLines(janko[i].string()));
  Solver without;
  without.UseSumFacts(false);
  // A board neither settles within the limit cannot be compared; few are.
  int narrowed = 0, compared = 0, counts[3] = {0, 0, 0};
  auto compare = [&](const std::string& name) {
    SCOPED_TRACE(name);
    const SolveResult with = SolveChecked(20000);
    const SolveResult plain = without.Solve(b, 20000);
    if (with.Count == SolutionCount::Unknown || plain.Count == SolutionCount::Unknown) return;
    ++compared;
    ExpectSameAnswer(with, plain);
    narrowed += with.Nodes < plain.Nodes;
    ++counts[static_cast<int>(with.Count)];
  };
  for (size_t i = 0; i < published.size(); ++i) {
    Load(published[i]);
    compare("published " + std::to_string(i));
  }
  std::mt19937 random(16);
  for (int i = 0; i < 300; ++i) {
    const int size = 7 + i % 5, black = 10 + i % 4 * 8;
    MakeRandomBoard(b, random, size, black, i % 2 == 1);
    if (i % 3 == 2) {
      // One across sum up by 1 and another down by 1, where both runs can.
      std::vector<TCell*> up, down;
      for (int r = 1; r <= size; ++r) {
        for (int c = 1; c <= size; ++c) {
          TCell& clue = b.Cells[r][c];
          int length = 0;
          while (c + length < size && b.Cells[r][c + length + 1].Kind == ckWhite) ++length;
          if (clue.Kind != ckBlack || length < 2) continue;
          if (clue.AcrossSum < length * (19 - length) / 2) up.push_back(&clue);
          if (clue.AcrossSum > length * (length + 1) / 2) down.push_back(&clue);
        }
      }
      if (up.empty() || down.empty()) continue;
      TCell* raised = up[random() % up.size()];
      TCell* lowered = down[random() % down.size()];
      if (raised == lowered) continue;
      ++raised->AcrossSum;
      --lowered->AcrossSum;
    }
    BuildRuns(b);  // for the rules SolveChecked holds the answers to
    compare("random " + std::to_string(i));
  }
  // The facts must have been there to matter, and every answer met.
  EXPECT_GT(compared, 250);
  EXPECT_GT(narrowed, 0);
  EXPECT_GT(counts[static_cast<int>(SolutionCount::None)], 0);
  EXPECT_GT(counts[static_cast<int>(SolutionCount::One)], 0);
  EXPECT_GT(counts[static_cast<int>(SolutionCount::Several)], 0);
}

// A solver keeps its working buffers from board to board, as the generator
// solves hundreds one after another: nothing of an earlier board may reach
// a later one's search. Each board is solved twice in a row by one solver
// (the facts of the same board again must not look known) and once by a
// fresh solver, on boards growing and shrinking in turn, and the answers,
// solutions and digits tried must all agree.
TEST_F(SolverTest, ReusedSolverSearchesAsAFreshOne) {
  const int sizes[] = {18, 7, 12, 20, 9, 15, 8, 19, 11, 16};
  Solver without;
  without.UseSumFacts(false);
  std::mt19937 random(31);
  int narrowed = 0;
  for (int i = 0; i < 60; ++i) {
    SCOPED_TRACE("board " + std::to_string(i));
    MakeRandomBoard(b, random, sizes[i % 10], 25 + i % 3 * 10, i % 2 == 1);
    BuildRuns(b);
    Solver fresh;
    const SolveResult expected = fresh.Solve(b, 20000);
    for (int again = 0; again < 2; ++again) {
      const SolveResult got = SolveChecked(20000);
      EXPECT_EQ(got.Count, expected.Count);
      EXPECT_EQ(got.Nodes, expected.Nodes);
      EXPECT_EQ(std::memcmp(got.Digits, expected.Digits, sizeof got.Digits), 0);
      EXPECT_EQ(got.Differences.size(), expected.Differences.size());
    }
    narrowed += expected.Nodes != without.Solve(b, 20000).Nodes;
  }
  // Boards whose facts change the search, or a stale fact would go unseen.
  EXPECT_GT(narrowed, 0);
}

// Asking cell by cell for a second solution must give the answer the whole
// search gives; asked at once, it runs on every board whose search for a
// second solution outlasts a restart, as on a few lean boards of 14 to 21
// cells a side (their answers are all 2+: a false "one solution" is the
// fault a cell-by-cell search could make).
TEST_F(SolverTest, CellwiseSecondSearchGivesTheWholeSearchsAnswer) {
  Solver cellwise, whole;
  cellwise.AskCellwiseAfter(1);
  whole.AskCellwiseAfter(0);
  std::mt19937 random(12);
  int compared = 0, tookOtherPath = 0, several = 0;
  for (int i = 0; i < 40; ++i) {
    const int size = 14 + i % 8;
    MakeRandomBoard(b, random, size, 10 + i % 3 * 4, i % 2 == 0);
    SCOPED_TRACE("random " + std::to_string(i));
    const SolveResult asked = cellwise.Solve(b, 200000);
    const SolveResult plain = whole.Solve(b, 200000);
    if (asked.Count == SolutionCount::Unknown || plain.Count == SolutionCount::Unknown) continue;
    ++compared;
    ExpectSameAnswer(asked, plain);
    tookOtherPath += asked.Nodes != plain.Nodes;
    several += asked.Count == SolutionCount::Several;
  }
  EXPECT_GT(compared, 35);
  EXPECT_GT(tookOtherPath, 0);
  EXPECT_GT(several, 0);
}

// What restarts learn cuts out only branches without a new solution: a
// search that learns from its first restart answers as one that never
// learns, on lean boards of 12 to 21 cells a side whose searches restart
// often, some with one across sum moved onto another (so that "none" must
// be proved), some with half their cells kept at a solution's digits. The
// learner also asks cell by cell early, where each question learns nogoods
// of its own that must not outlive it. SolveCheckedBy holds both of its
// solutions to the rules.
TEST_F(SolverTest, LearntNogoodsChangeNoAnswer) {
  Solver learner, plain;
  learner.LearnNogoodsAfter(0);
  learner.AskCellwiseAfter(300);
  plain.LearnNogoodsAfter(UINT64_MAX);
  std::mt19937 random(41);
  int compared = 0, tookOtherPath = 0, counts[3] = {0, 0, 0};
  auto compare = [&](const std::string& name, bool keeping) {
    SCOPED_TRACE(name);
    const SolveResult learnt =
        keeping ? learner.SolveKeeping(b, 300000) : SolveCheckedBy(learner, 300000);
    const SolveResult reference = keeping ? plain.SolveKeeping(b, 300000) : plain.Solve(b, 300000);
    if (learnt.Count == SolutionCount::Unknown || reference.Count == SolutionCount::Unknown) return;
    ++compared;
    ExpectSameAnswer(learnt, reference);
    if (learnt.Nodes > 200) tookOtherPath += learnt.Nodes != reference.Nodes;
    ++counts[static_cast<int>(learnt.Count)];
  };
  for (int i = 0; i < 60; ++i) {
    MakeRandomBoard(b, random, 12 + i % 10, 8 + i % 3 * 5, i % 2 == 0);
    if (i % 3 == 1) {
      if (!MoveAnAcrossSum(b, random)) continue;
    }
    BuildRuns(b);
    compare("random " + std::to_string(i), false);
    if (i % 3 != 0) continue;
    const SolveResult first = plain.Solve(b, 300000);
    if (first.Count != SolutionCount::Several) continue;
    KeepHalfOf(b, first);
    compare("random " + std::to_string(i) + " kept", true);
  }
  EXPECT_GT(compared, 50);
  EXPECT_GT(tookOtherPath, 5);
  EXPECT_GT(counts[static_cast<int>(SolutionCount::None)], 0);
  EXPECT_GT(counts[static_cast<int>(SolutionCount::One)], 0);
  EXPECT_GT(counts[static_cast<int>(SolutionCount::Several)], 0);
}

// CaDiCaL counts as our search does: on a sample of the published puzzles
// and on random boards of 6 to 17 cells a side, some with a sum moved from
// one run to another (the totals still agree, so only a search finds that
// there is no solution), some with half their cells kept at a solution's
// digits. SolveCheckedBy holds both of its solutions to the rules. One to
// three CaDiCaL solvers race by turns: whichever settles first answers.
TEST_F(SolverTest, SatMemberCountsAsOurSearchDoes) {
  Solver own, sat;
  own.SetSearchMode(SearchMode::Own);
  sat.SetSearchMode(SearchMode::SatOnly);
  std::vector<fs::path> janko;
  for (const auto& entry : fs::directory_iterator(fs::path(TESUNA_PUZZLES) / "janko")) {
    janko.push_back(entry.path());
  }
  std::sort(janko.begin(), janko.end());
  int compared = 0, counts[3] = {0, 0, 0};
  auto compare = [&](const std::string& name, bool keeping) {
    SCOPED_TRACE(name);
    sat.UseSatThreads(1 + compared % 3);
    const SolveResult mine = keeping ? own.SolveKeeping(b) : own.Solve(b);
    const SolveResult theirs = keeping ? sat.SolveKeeping(b) : SolveCheckedBy(sat);
    ASSERT_NE(mine.Count, SolutionCount::Unknown);
    ExpectSameAnswer(mine, theirs);
    EXPECT_EQ(theirs.Nodes, 0u);
    ++compared;
    ++counts[static_cast<int>(mine.Count)];
  };
  for (size_t i = 0; i < janko.size(); i += 50) {
    Load(ReadLines(janko[i].string()));
    compare(janko[i].filename().string(), false);
  }
  std::mt19937 random(31);
  for (int i = 0; i < 120; ++i) {
    MakeRandomBoard(b, random, 6 + i % 12, 12 + i % 3 * 8, i % 2 == 1);
    if (i % 4 == 3) {
      if (!MoveAnAcrossSum(b, random)) continue;
    }
    BuildRuns(b);
    compare("random " + std::to_string(i), false);
    if (i % 4 != 2) continue;
    const SolveResult first = own.Solve(b);
    if (first.Count != SolutionCount::Several) continue;
    KeepHalfOf(b, first);
    compare("random " + std::to_string(i) + " kept", true);
  }
  EXPECT_GT(compared, 120);
  EXPECT_GT(counts[static_cast<int>(SolutionCount::None)], 0);
  EXPECT_GT(counts[static_cast<int>(SolutionCount::One)], 0);
  EXPECT_GT(counts[static_cast<int>(SolutionCount::Several)], 0);
}

// A cancel ends a solve with Unknown whoever searches, the SAT member's
// thread joined; the same solver then answers the next solve in full.
TEST_F(SolverTest, CancelEndsTheSolveUnknown) {
  for (SearchMode mode : {SearchMode::Own, SearchMode::Portfolio, SearchMode::SatOnly}) {
    SCOPED_TRACE(static_cast<int>(mode));
    Load(kTwoSolutions);
    std::atomic<bool> cancel{true};
    Solver cancelled;
    cancelled.SetSearchMode(mode);
    cancelled.SetCancel(&cancel);
    const SolveResult stopped = cancelled.Solve(b);
    EXPECT_EQ(stopped.Count, SolutionCount::Unknown);
    EXPECT_EQ(stopped.Nodes, 0u);
    cancel = false;
    EXPECT_EQ(cancelled.Solve(b).Count, SolutionCount::Several);
  }
}

}  // namespace

namespace {

// Puzzles side by side on one board, the second's clue column between
// them: regions that share nothing. Rows below a shorter puzzle are black.
void SideBySide(Board& b, const std::vector<const Board*>& parts) {
  b.Rows = 0;
  b.Cols = 0;
  for (const Board* p : parts) {
    b.Rows = std::max(b.Rows, p->Rows);
    b.Cols = static_cast<uint8_t>(b.Cols + p->Cols);
  }
  InitGrid(b);
  int at = 0;
  for (const Board* p : parts) {
    for (int r = 1; r <= b.Rows; ++r) {
      for (int c = 1; c <= p->Cols; ++c) {
        TCell& cell = b.Cells[r][at + c];
        cell = r <= p->Rows ? p->Cells[r][c] : TCell{};
        if (r > p->Rows) cell.Kind = ckBlack;
        cell.Digit = 0;
      }
    }
    at += p->Cols;
  }
}

}  // namespace

// Large regions searched on threads of their own give what one thread
// gives: the count, the digits, the cells that differ and in which way.
TEST_F(SolverTest, RegionsOnThreadsGiveTheSameAnswer) {
  const fs::path root = TESUNA_PUZZLES;
  ASSERT_TRUE(fs::is_directory(root / "large")) << "the published puzzles are not at " << root;
  const auto loaded = [&](const Lines& lines) {
    Load(lines);
    auto copy = std::make_unique<Board>(b);
    return copy;
  };
  const auto builtin = loaded(BuiltinPuzzleLines());
  // Regions of up to 37 cells, some with two solutions.
  const auto several = loaded(ReadLines((root / "large" / "big.txt").string()));
  // One across sum raised by 1 and one down sum of the same region
  // likewise: the totals agree, the digits cannot meet them.
  auto none = std::make_unique<Board>(*builtin);
  for (int c = 1; c <= none->Cols; ++c) {
    TCell& clue = none->Cells[1][c];
    if (clue.DownSum > 0 && clue.DownSum < 40) {
      ++clue.DownSum;
      break;
    }
  }
  for (int r = 1; r <= none->Rows; ++r) {
    TCell& clue = none->Cells[r][1];
    if (clue.AcrossSum > 0 && clue.AcrossSum < 40) {
      ++clue.AcrossSum;
      break;
    }
  }
  const struct {
    const char* name;
    std::vector<const Board*> parts;
    SolutionCount count;
  } cases[] = {
      {"one and one", {builtin.get(), builtin.get()}, SolutionCount::One},
      {"one and several", {builtin.get(), several.get()}, SolutionCount::Several},
      {"several and several",
       {several.get(), several.get(), several.get()},
       SolutionCount::Several},
      {"none among them", {several.get(), none.get(), builtin.get()}, SolutionCount::None},
  };
  Solver alone, threaded;
  // Regions of 20 cells and more go to threads, the rest stay.
  threaded.UseThreads(4, 20);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SideBySide(b, c.parts);
    const SolveResult one = alone.Solve(b);
    const SolveResult many = threaded.Solve(b);
    EXPECT_EQ(many.Count, c.count);
    EXPECT_EQ(many.Count, one.Count);
    EXPECT_EQ(std::memcmp(many.Digits, one.Digits, sizeof one.Digits), 0);
    ASSERT_EQ(many.Differences.size(), one.Differences.size());
    for (size_t i = 0; i < one.Differences.size(); ++i) {
      const CellDifference &x = many.Differences[i], &y = one.Differences[i];
      EXPECT_TRUE(x.Row == y.Row && x.Col == y.Col && x.First == y.First && x.Second == y.Second)
          << "difference " << i;
    }
    // With a node limit the regions share one budget in order: one thread.
    EXPECT_EQ(threaded.Solve(b, 3).Nodes, alone.Solve(b, 3).Nodes);
  }
}
