// Findings to marks, with their names and colours.
#include "ui/finding_marks.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace ui {

namespace {

using solver::FindingKind;

std::optional<FindingMark> MarkOf(FindingKind kind) {
  switch (kind) {
    case FindingKind::EmptyRun:
      return FindingMark::EmptyRun;
    case FindingKind::ImpossibleSum:
    case FindingKind::RunTooLong:  // no sum can be reached over ten cells either
      return FindingMark::UnreachableSum;
    case FindingKind::ClueFormsNoRun:
      return FindingMark::UnusedClue;
    case FindingKind::NoAcrossRun:
    case FindingKind::NoDownRun:
      return FindingMark::NoRun;
    case FindingKind::SumTotalsDiffer:
      return FindingMark::TotalsDiffer;
    case FindingKind::BlockSumsDiffer:
      break;
  }
  return std::nullopt;
}

}  // namespace

std::vector<MarkedCell> MarkedCells(const solver::SolveResult& result) {
  // The cells without either run, and the areas of those that touch.
  std::set<std::pair<int, int>> noAcross, clueless;
  for (const solver::Finding& f : result.Findings) {
    if (f.Kind == FindingKind::NoAcrossRun) noAcross.insert({f.Row, f.Col});
  }
  for (const solver::Finding& f : result.Findings) {
    if (f.Kind == FindingKind::NoDownRun && noAcross.count({f.Row, f.Col})) {
      clueless.insert({f.Row, f.Col});
    }
  }
  std::vector<MarkedCell> cells;
  std::map<std::pair<int, int>, int> areaOf;
  int areas = 0;
  for (const std::pair<int, int>& start : clueless) {  // row-major: each area from its first cell
    if (areaOf.count(start)) continue;
    std::vector<std::pair<int, int>> area{start};
    areaOf[start] = areas;
    for (size_t i = 0; i < area.size(); ++i) {
      const auto [row, col] = area[i];
      for (const std::pair<int, int>& next :
           {std::pair{row - 1, col}, {row + 1, col}, {row, col - 1}, {row, col + 1}}) {
        if (clueless.count(next) && !areaOf.count(next)) {
          areaOf[next] = areas;
          area.push_back(next);
        }
      }
    }
    if (area.size() < 2) {
      areaOf[start] = -1;  // a lone cell is marked as a cell without sums
      continue;
    }
    std::sort(area.begin(), area.end());
    for (const auto& [row, col] : area)
      cells.push_back({FindingMark::CluelessArea, row, col, areas});
    ++areas;
  }
  // A white cell without either run is two findings but one marked cell.
  std::set<std::tuple<FindingMark, int, int>> seen;
  for (const solver::Finding& f : result.Findings) {
    const std::optional<FindingMark> mark = MarkOf(f.Kind);
    const auto area = areaOf.find({f.Row, f.Col});
    if (mark == FindingMark::NoRun && area != areaOf.end() && area->second >= 0) continue;
    if (mark && seen.insert({*mark, f.Row, f.Col}).second) cells.push_back({*mark, f.Row, f.Col});
  }
  if (areas == 0) {
    for (const solver::CellDifference& d : result.Differences) {
      cells.push_back({FindingMark::SolutionsDiffer, d.Row, d.Col});
    }
  }
  std::stable_sort(cells.begin(), cells.end(),
                   [](const MarkedCell& a, const MarkedCell& b) { return a.Kind < b.Kind; });
  return cells;
}

void AddComposerMarks(std::vector<MarkedCell>& marks,
                      const std::vector<compose::RuleFinding>& rules,
                      const std::vector<model::CellIndex>& stalled) {
  std::set<std::pair<int, int>> seen;
  for (const compose::RuleFinding& f : rules) {
    for (const model::CellIndex& c : f.Cells) {
      if (seen.insert({c.Row, c.Col}).second)
        marks.push_back({FindingMark::HouseRule, c.Row, c.Col});
    }
  }
  for (const model::CellIndex& c : stalled) marks.push_back({FindingMark::Stalled, c.Row, c.Col});
}

const char* FindingMarkName(FindingMark kind) {
  switch (kind) {
    case FindingMark::CluelessArea:
      return "和のない区画";
    case FindingMark::EmptyRun:
      return "白マスのない和";
    case FindingMark::UnreachableSum:
      return "作れない和";
    case FindingMark::UnusedClue:
      return "使われない和";
    case FindingMark::NoRun:
      return "和のない白マス";
    case FindingMark::TotalsDiffer:
      return "合計の合わない区画";
    case FindingMark::SolutionsDiffer:
      return "解で違うマス";
    case FindingMark::HouseRule:
      return "作法に反するマス";
    case FindingMark::Stalled:
      return "試行の要るマス";
    case FindingMark::Repaired:
      return "修正案で変わるマス";
  }
  return "";
}

// The standard colours, apart from each other and from the board's own
// black, white, red sums and aqua base, are in drawing/palette.cpp.
drawing::TColor FindingMarkColor(FindingMark kind, const drawing::AidColors& colors) {
  const int k = static_cast<int>(kind);
  return k >= 0 && k < kFindingMarkCount ? colors.Findings[k] : drawing::clBlack;
}

}  // namespace ui
