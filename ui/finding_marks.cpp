// Findings to marks, with their names and colours.
#include "ui/finding_marks.h"

#include <algorithm>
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
  std::vector<MarkedCell> cells;
  // A white cell without either run is two findings but one marked cell.
  std::set<std::tuple<FindingMark, int, int>> seen;
  for (const solver::Finding& f : result.Findings) {
    const std::optional<FindingMark> mark = MarkOf(f.Kind);
    if (mark && seen.insert({*mark, f.Row, f.Col}).second) cells.push_back({*mark, f.Row, f.Col});
  }
  for (const solver::CellDifference& d : result.Differences) {
    cells.push_back({FindingMark::SolutionsDiffer, d.Row, d.Col});
  }
  std::stable_sort(cells.begin(), cells.end(),
                   [](const MarkedCell& a, const MarkedCell& b) { return a.Kind < b.Kind; });
  return cells;
}

const char* FindingMarkName(FindingMark kind) {
  switch (kind) {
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
  }
  return "";
}

// Apart from each other and from the board's own black, white, red sums
// and aqua base.
drawing::TColor FindingMarkColor(FindingMark kind) {
  switch (kind) {
    case FindingMark::EmptyRun:
      return 0x008CFF;  // orange
    case FindingMark::UnreachableSum:
      return 0xD000D0;  // magenta
    case FindingMark::UnusedClue:
      return 0xFF3C8C;  // violet
    case FindingMark::NoRun:
      return 0xE06000;  // blue
    case FindingMark::TotalsDiffer:
      return 0x206090;  // brown
    case FindingMark::SolutionsDiffer:
      return 0x00B000;  // green
  }
  return drawing::clBlack;
}

}  // namespace ui
