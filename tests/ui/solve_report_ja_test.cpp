// The window's summary of "検証": its answer and grade, the count and the
// first cells of each kind of mark, and what names no cell.
#include "ui/solve_report_ja.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "ui/finding_marks.h"

using namespace solver;
using namespace ui;

namespace {

Finding At(FindingKind kind, int row, int col) {
  return Finding{kind, true, static_cast<uint8_t>(row), static_cast<uint8_t>(col), 10, 2};
}

TEST(SolveReport, TheAnswerComesFirstAndAUniquePuzzleHasItsGrade) {
  SolveResult result;
  const std::pair<SolutionCount, const char*> heads[] = {
      {SolutionCount::None, "解がありません"},
      {SolutionCount::Several, "解が複数あります"},
      {SolutionCount::Unknown, "探索が打ち切られました（解の数は分かりません）"},
  };
  for (const auto& [count, head] : heads) {
    result.Count = count;
    EXPECT_EQ(SolveReportJa(result, 3), head);
  }
  result.Count = SolutionCount::One;
  EXPECT_EQ(SolveReportJa(result, 4), "解は一つです\n難易度: とてもむずかしい");
  EXPECT_EQ(SolveReportJa(result, 0),
            "解は一つです\n難易度: 判定できません（手筋だけでは解けません）");
  EXPECT_STREQ(GradeNameJa(1), "やさしい");
  EXPECT_STREQ(GradeNameJa(5), "超難問");
  EXPECT_STREQ(GradeNameJa(6), "");
}

TEST(SolveReport, EachKindIsCountedWithItsFirstCells) {
  SolveResult result;
  result.Count = SolutionCount::None;
  // Listed by the solver row by row; the summary groups them by kind.
  result.Findings = {At(FindingKind::NoAcrossRun, 2, 2),   At(FindingKind::NoDownRun, 2, 2),
                     At(FindingKind::ImpossibleSum, 2, 5), At(FindingKind::NoDownRun, 3, 3),
                     At(FindingKind::RunTooLong, 4, 1),    At(FindingKind::NoAcrossRun, 5, 2),
                     At(FindingKind::NoDownRun, 6, 6)};
  Finding block = At(FindingKind::BlockSumsDiffer, 0, 3);
  block.Across = false;
  block.Last = 5;
  block.AcrossTotal = 60;
  block.Low = 40;
  block.High = 55;
  result.Findings.push_back(block);
  result.Findings.push_back(block);
  EXPECT_EQ(SolveReportJa(result, 0),
            "解がありません\n"
            "作れない和 2 件: (2, 5) (4, 1)\n"
            "和のない白マス 4 件: (2, 2) (3, 3) (5, 2) ほか\n"
            "3 列目〜5 列目の白マスは縦の和では合計 60 ですが、横の和からは 40〜55 "
            "にしかなりません\n"
            "ほか 1 件（行・列の和の合計）");

  const std::vector<ui::MarkedCell> cells = ui::MarkedCells(result);
  ASSERT_EQ(cells.size(), 6u);  // the blocks name no cell
  EXPECT_EQ(cells[0].Kind, ui::FindingMark::UnreachableSum);
  EXPECT_EQ(cells[5].Kind, ui::FindingMark::NoRun);
  EXPECT_EQ(cells[5].Row, 6);
}

TEST(SolveReport, WhiteCellsNoSumReachesAreToldAsAreas) {
  SolveResult result;
  result.Count = SolutionCount::Several;
  // Row by row, as the solver lists them. Without either run: (2, 2),
  // (2, 3) and (3, 3) touch, (5, 5) is alone; (4, 4) lacks its down run only.
  for (const auto& [row, col] : {std::pair{2, 2}, {2, 3}, {3, 3}, {4, 4}, {5, 5}}) {
    if (row != 4) result.Findings.push_back(At(FindingKind::NoAcrossRun, row, col));
    result.Findings.push_back(At(FindingKind::NoDownRun, row, col));
  }
  result.Findings.push_back(At(FindingKind::EmptyRun, 6, 1));
  result.Differences = {{2, 2, 1, 2}, {7, 7, 2, 1}};
  const std::vector<MarkedCell> cells = MarkedCells(result);
  ASSERT_EQ(cells.size(), 6u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(cells[i].Kind, FindingMark::CluelessArea);
    EXPECT_EQ(cells[i].Area, 0);
  }
  EXPECT_EQ(cells[3].Kind, FindingMark::EmptyRun);
  EXPECT_EQ(cells[4].Kind, FindingMark::NoRun);  // the lone cell, as a cell
  EXPECT_EQ(cells[4].Row * 10 + cells[4].Col, 44);
  EXPECT_EQ(cells[5].Row * 10 + cells[5].Col, 55);
  EXPECT_EQ(cells[5].Area, -1);
  const std::string rest =
      "\n和のない区画 1 か所: (2, 2)\n白マスのない和 1 件: (6, 1)\n"
      "和のない白マス 2 件: (4, 4) (5, 5)";
  EXPECT_EQ(SolveReportJa(result, 0),
            "和の届かない白マスの区画があります（黒マスに和を入れてください）" + rest);
  EXPECT_EQ(SolveReportJa(result, 0, false),
            "和がひとつもありません（黒マスを左クリックして和を入れてください）" + rest);

  // Areas are counted one by one, and named by their first cells.
  for (const auto& [row, col] : {std::pair{8, 2}, {8, 3}, {10, 2}, {10, 3}}) {
    result.Findings.push_back(At(FindingKind::NoAcrossRun, row, col));
    result.Findings.push_back(At(FindingKind::NoDownRun, row, col));
  }
  const std::string text = SolveReportJa(result, 0);
  EXPECT_NE(text.find("\n和のない区画 3 か所: (2, 2) (8, 2) (10, 2)\n"), std::string::npos) << text;
}

TEST(SolveReport, CellsWhereTwoSolutionsDifferAreMarked) {
  SolveResult result;
  result.Count = SolutionCount::Several;
  result.Differences = {{2, 2, 1, 2}, {2, 3, 2, 1}};
  EXPECT_EQ(SolveReportJa(result, 0), "解が複数あります\n解で違うマス 2 件: (2, 2) (2, 3)");
}

}  // namespace
