// The window's Japanese text of the solver's answer: its first line and the
// cut of long lists.
#include "ui/solve_report_ja.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

using namespace model;
using namespace ui;
using namespace solver;

using namespace solver;

namespace {

TEST(SolveReport, JapaneseTextStartsWithTheAnswer) {
  SolveResult result;
  const std::pair<SolutionCount, const char*> heads[] = {
      {SolutionCount::One, "解は一つです"},
      {SolutionCount::None, "解がありません"},
      {SolutionCount::Several, "解が複数あります"},
      {SolutionCount::Unknown, "探索が打ち切られました"},
  };
  for (const auto& [count, head] : heads) {
    result.Count = count;
    EXPECT_EQ(SolveReportJa(result).rfind(head, 0), 0u) << head;
  }
  result.Count = SolutionCount::None;
  result.Findings.push_back(Finding{FindingKind::ImpossibleSum, true, 3, 5, 46, 2});
  EXPECT_NE(SolveReportJa(result).find("\n(3, 5) の横の和 46 は作れません"), std::string::npos);
  Finding totals{FindingKind::SumTotalsDiffer, true, 2, 2, 0, 0};
  totals.AcrossTotal = 6;
  totals.DownTotal = 7;
  result.Findings.push_back(totals);
  EXPECT_NE(SolveReportJa(result).find("\n(2, 2) を含む区画の横の和の合計は 6、縦の和の合計は 7"),
            std::string::npos);
  Finding block{FindingKind::BlockSumsDiffer, false, 0, 3, 0, 0};
  block.Last = 5;
  block.AcrossTotal = 60;
  block.Low = 40;
  block.High = 55;
  result.Findings.push_back(block);
  EXPECT_NE(SolveReportJa(result).find("\n3 列目〜5 列目の白マスは縦の和では合計 60 "
                                       "ですが、横の和からは 40〜55 にしかなりません"),
            std::string::npos);
}

TEST(SolveReport, LongListsAreCut) {
  SolveResult result;
  result.Count = SolutionCount::Several;
  for (int i = 0; i < kReportListLimit + 5; ++i) {
    result.Differences.push_back(CellDifference{2, static_cast<uint8_t>(2 + i), 1, 2});
  }
  const std::string text = SolveReportJa(result);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), kReportListLimit + 2);
  EXPECT_NE(text.find("ほか 5 件"), std::string::npos);
}

}  // namespace
