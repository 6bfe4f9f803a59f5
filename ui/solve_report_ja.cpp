// The answer of "検証" in Japanese, for the window.
#include "ui/solve_report_ja.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "ui/finding_marks.h"

using namespace solver;

namespace ui {

namespace {

std::string Num(int n) {
  return std::to_string(n);
}

std::string CellJa(int row, int col) {
  return "(" + Num(row) + ", " + Num(col) + ")";
}

// The sentence of a finding that names rows or columns rather than cells.
std::string BlockFindingJa(const Finding& f) {
  const int first = f.Across ? f.Row : f.Col;
  const std::string line = f.Across ? " 行目" : " 列目";
  const std::string lines = Num(first) + line + (first == f.Last ? "" : "〜" + Num(f.Last) + line);
  return lines + "の白マスは" + (f.Across ? "横" : "縦") + "の和では合計 " + Num(f.AcrossTotal) +
         " ですが、" + (f.Across ? "縦" : "横") + "の和からは " + Num(f.Low) + "〜" + Num(f.High) +
         " にしかなりません";
}

}  // namespace

const char* GradeNameJa(int grade) {
  static const char* const kNames[] = {"やさしい", "ふつう", "むずかしい", "とてもむずかしい",
                                       "超難問"};
  return grade >= 1 && grade <= 5 ? kNames[grade - 1] : "";
}

namespace {

std::string CountJa(SolutionCount count, int grade) {
  switch (count) {
    case SolutionCount::One:
      return grade > 0
                 ? std::string("解は一つです\n難易度: ") + GradeNameJa(grade)
                 : std::string("解は一つです\n難易度: 判定できません（手筋だけでは解けません）");
    case SolutionCount::None:
      return "解がありません";
    case SolutionCount::Several:
      return "解が複数あります";
    case SolutionCount::Unknown:
      break;
  }
  return "探索が打ち切られました（解の数は分かりません）";
}

}  // namespace

std::string SolveReportJa(const SolveResult& result, int grade, bool anyClue) {
  std::string text;
  const std::vector<MarkedCell> cells = MarkedCells(result);
  // Any digit goes in an area that no sum reaches: the count of solutions
  // says nothing until the sums are there.
  const bool gaps = !cells.empty() && cells.front().Kind == FindingMark::CluelessArea;
  if (gaps) {
    text = anyClue ? "和の届かない白マスの区画があります（黒マスに和を入れてください）"
                   : "和がひとつもありません（黒マスを左クリックして和を入れてください）";
  } else {
    text = CountJa(result.Count, grade);
  }
  for (size_t i = 0; i < cells.size();) {
    size_t end = i;
    while (end < cells.size() && cells[end].Kind == cells[i].Kind) ++end;
    // An area is named once, by its first cell.
    std::vector<const MarkedCell*> named;
    for (size_t k = i; k < end; ++k) {
      if (cells[k].Area < 0 || k == i || cells[k].Area != cells[k - 1].Area) {
        named.push_back(&cells[k]);
      }
    }
    const bool areas = cells[i].Kind == FindingMark::CluelessArea;
    text += "\n" + std::string(FindingMarkName(cells[i].Kind)) + " " + Num(int(named.size())) +
            (areas ? " か所:" : " 件:");
    for (size_t k = 0; k < std::min(named.size(), size_t{kSummaryCells}); ++k) {
      text += " " + CellJa(named[k]->Row, named[k]->Col);
    }
    if (named.size() > kSummaryCells) text += " ほか";
    i = end;
  }
  int blocks = 0;
  for (const Finding& f : result.Findings) {
    if (f.Kind != FindingKind::BlockSumsDiffer) continue;
    if (blocks++ == 0) text += "\n" + BlockFindingJa(f);
  }
  if (blocks > 1) text += "\nほか " + Num(blocks - 1) + " 件（行・列の和の合計）";
  return text;
}

}  // namespace ui
