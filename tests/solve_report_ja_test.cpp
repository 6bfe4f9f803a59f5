// The window's Japanese text of the solver's answer: its first line and the
// cut of long lists.
#include "ui/solve_report_ja.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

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
