// The composer's parts of "検証" in Japanese.
#include "ui/compose_text.h"

#include <algorithm>

#include "ui/hint_text.h"

namespace ui {

namespace {

using compose::HouseRule;

std::string CellJa(const model::CellIndex& c) {
  return "(" + std::to_string(c.Row) + ", " + std::to_string(c.Col) + ")";
}

// A box names this many cells of a kind; the board shows them all.
constexpr size_t kNamed = 3;

}  // namespace

// The switch has no default, so a compiler that warns about unhandled enumerators points at a rule
// added without a name. The empty string after it is reached just for a value outside the
// enumerators.
const char* HouseRuleNameJa(HouseRule rule) {
  switch (rule) {
    case HouseRule::Asymmetric:
      return "点対称でない黒マス";
    case HouseRule::WhiteSplit:
      return "切り離された白マス";
    case HouseRule::CutCell:
      return "白マスを二つに分けるマス";
    case HouseRule::ShortRun:
      return "一マスだけの列";
    case HouseRule::LongRun:
      return "十マス以上の列";
    case HouseRule::ClueWithoutRun:
      return "列のない和";
    case HouseRule::Size:
      return "載らない大きさ";
  }
  return "";
}

// Only neighbouring findings are grouped, so those of one rule must stand together in the list; a
// rule split in two would get two lines and two counts.
std::string HouseRulesJa(const std::vector<compose::RuleFinding>& findings, const model::Board& b) {
  if (findings.empty()) return "作法: 守られています";
  std::string text = "作法:";
  // The loop head has no step: i moves to end, the start of the next rule. With three ShortRun
  // findings and one LongRun, i goes 0, 3, 4. A finding equals itself, so end always passes i and
  // the loop stops.
  for (size_t i = 0; i < findings.size();) {
    size_t end = i;
    while (end < findings.size() && findings[end].Rule == findings[i].Rule) ++end;
    text += "\n" + std::string(HouseRuleNameJa(findings[i].Rule));
    // Cells is not read for the size rule. Findings of the other rules must hold at least one
    // cell, as Cells[0] is taken unchecked.
    if (findings[i].Rule == HouseRule::Size) {
      text += " " + std::to_string(b.Rows) + " × " + std::to_string(b.Cols);
    } else {
      text += " " + std::to_string(end - i) + " 件:";
      for (size_t k = i; k < std::min(end, i + kNamed); ++k)
        text += " " + CellJa(findings[k].Cells[0]);
      if (end - i > kNamed) text += " ほか";
    }
    i = end;
  }
  return text;
}

// Either half may be missing: without parts the stalled cells stand alone, and without stalled
// cells the text starts at the parts. Every part shown needs at least one cell, as front() is
// taken unchecked.
std::string StallsJa(const compose::StallReport& report, size_t maxParts) {
  std::string text;
  if (!report.Stalled.empty()) {
    text = "試行なしでは決まらないマス " + std::to_string(report.Stalled.size()) + " 個:";
    for (size_t k = 0; k < std::min(report.Stalled.size(), kNamed); ++k)
      text += " " + CellJa(report.Stalled[k]);
    if (report.Stalled.size() > kNamed) text += " ほか";
  }
  if (report.Parts.empty()) return text;
  if (!text.empty()) text += "\n";
  text += "難所:";
  for (size_t k = 0; k < std::min(report.Parts.size(), maxParts); ++k) {
    const compose::LogicPart& p = report.Parts[k];
    text += "\n" + CellJa(p.Cells.front()) + " から " + std::to_string(p.Cells.size()) +
            " マス: " + TechniqueNameJa(p.Need);
  }
  // Five parts with maxParts 3 give three lines and then "ほか 2 か所".
  if (report.Parts.size() > maxParts)
    text += "\nほか " + std::to_string(report.Parts.size() - maxParts) + " か所";
  return text;
}

std::string RepairJa(const compose::Repair& repair) {
  std::string text;
  // A sum of 0 stands for no sum, so adding a down sum of 7 reads "縦の和 なし → 7".
  const auto sum = [](int s) { return s > 0 ? std::to_string(s) : std::string("なし"); };
  for (const compose::CellChange& c : repair.Cells) {
    if (!text.empty()) text += "\n";
    const std::string at = CellJa({c.Row, c.Col});
    // A cell turned black lists just the sums it now has, since a white cell has no earlier sum to
    // compare. With neither sum the brackets are left out.
    if (c.Before.Kind == model::ckWhite && c.After.Kind == model::ckBlack) {
      text += at + " を黒マスに";
      std::string sums;
      if (c.After.DownSum) sums += "縦の和 " + sum(c.After.DownSum);
      if (c.After.AcrossSum)
        sums += (sums.empty() ? "" : "，") + std::string("横の和 ") + sum(c.After.AcrossSum);
      if (!sums.empty()) text += "（" + sums + "）";
      continue;
    }
    // The line is built apart from text so that its emptiness tells whether a comma is needed
    // before the across sum.
    std::string line;
    if (c.Before.DownSum != c.After.DownSum)
      line += "縦の和 " + sum(c.Before.DownSum) + " → " + sum(c.After.DownSum);
    if (c.Before.AcrossSum != c.After.AcrossSum)
      line += (line.empty() ? "" : "，") + std::string("横の和 ") + sum(c.Before.AcrossSum) +
              " → " + sum(c.After.AcrossSum);
    text += at + " " + line;
  }
  return text;
}

}  // namespace ui
