// The composer's parts of "検証": the house rules broken, by rule with
// their first cells, and where the logic solver stalls.
#include "ui/compose_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/board_rows.h"
#include "ui/finding_marks.h"
#include "ui/hint_text.h"

using namespace compose;
using namespace ui;

namespace {

TEST(ComposeText, HouseRulesByRuleWithTheirFirstCells) {
  // An empty list of sizes sets no size rule, so a small 3 x 3 board passes. Its runs are all
  // three cells long.
  const std::unique_ptr<model::Board> kept = BoardFromRows({"...", "...", "..."});
  EXPECT_EQ(HouseRulesJa(CheckHouseRules(*kept, {}), *kept), "作法: 守られています");
  // Five cells alone down in a row of ten, and a size not taken.
  const std::unique_ptr<model::Board> b = BoardFromRows({"#.#.#.#.#.", "..........", ".#.#.#.#.#"});
  // Rows and columns count the clue row and column, so the first character of the first string is
  // cell (2, 2). The first and last strings each hold five white cells alone across, ten in all,
  // while every run down has two cells. The size is likewise 4 × 11 for 3 x 10 white or black
  // cells, which the one size given, 12 x 12, does not match.
  const std::string text = HouseRulesJa(CheckHouseRules(*b, {{12, 12}}), *b);
  EXPECT_EQ(text.rfind("作法:\n", 0), 0u) << text;
  // The count covers all ten runs, but only the first three cells are listed before "ほか".
  EXPECT_NE(text.find("一マスだけの列 10 件: (2, 3) (2, 5) (2, 7) ほか"), std::string::npos)
      << text;
  EXPECT_NE(text.find("十マス以上の列 1 件: (3, 2)"), std::string::npos) << text;
  EXPECT_NE(text.find("載らない大きさ 4 × 11"), std::string::npos) << text;
}

TEST(ComposeText, StallsNameTheCellsAndTheHardestParts) {
  EXPECT_EQ(StallsJa({}), "");
  StallReport report;
  report.Stalled = {{4, 5}, {4, 6}};
  report.Parts = {{logic::Technique::Trial, {{4, 5}, {4, 6}}},
                  {logic::Technique::LockedSubset, {{2, 2}}},
                  {logic::Technique::HiddenSingle, {{7, 7}}}};
  // The limit of 2 applies to the parts, not to the stalled cells: two parts are written out by
  // first cell and cell count, and the third is only counted in "ほか 1 か所".
  const std::string text = StallsJa(report, 2);
  EXPECT_EQ(
      text,
      std::string("試行なしでは決まらないマス 2 個: (4, 5) (4, 6)\n難所:\n(4, 5) から 2 マス: ") +
          TechniqueNameJa(logic::Technique::Trial) + "\n(2, 2) から 1 マス: " +
          TechniqueNameJa(logic::Technique::LockedSubset) + "\nほか 1 か所");
}

TEST(ComposeText, RuleCellsAreMarkedOnceAndStalledCellsApart) {
  std::vector<MarkedCell> marks;
  const std::vector<RuleFinding> rules = {{HouseRule::Asymmetric, false, {{2, 2}, {4, 4}}},
                                          {HouseRule::CutCell, false, {{4, 4}}},
                                          {HouseRule::Size, false, {}}};
  // Cell (4, 4) breaks two rules but gets one mark, and the size finding has no cells to mark.
  // That leaves (2, 2), (4, 4) and the stalled (3, 3), in that order.
  AddComposerMarks(marks, rules, {{3, 3}});
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[0].Kind, FindingMark::HouseRule);
  EXPECT_EQ(marks[1].Row, 4);
  EXPECT_EQ(marks[2].Kind, FindingMark::Stalled);
  EXPECT_EQ(marks[2].Col, 3);
  // Both kinds can be on the board together, so neither name nor colour may coincide.
  EXPECT_STRNE(FindingMarkName(FindingMark::HouseRule), FindingMarkName(FindingMark::Stalled));
  EXPECT_NE(FindingMarkColor(FindingMark::HouseRule), FindingMarkColor(FindingMark::Stalled));
}

}  // namespace
