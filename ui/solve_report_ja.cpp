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

std::string SolveReportJa(const SolveResult& result, int grade) {
  std::string text;
  switch (result.Count) {
    case SolutionCount::One:
      text = "解は一つです";
      text += grade > 0 ? std::string("\n難易度: ") + GradeNameJa(grade)
                        : std::string("\n難易度: 判定できません（手筋だけでは解けません）");
      break;
    case SolutionCount::None:
      text = "解がありません";
      break;
    case SolutionCount::Several:
      text = "解が複数あります";
      break;
    case SolutionCount::Unknown:
      text = "探索が打ち切られました（解の数は分かりません）";
      break;
  }
  const std::vector<MarkedCell> cells = MarkedCells(result);
  for (size_t i = 0; i < cells.size();) {
    size_t end = i;
    while (end < cells.size() && cells[end].Kind == cells[i].Kind) ++end;
    text += "\n" + std::string(FindingMarkName(cells[i].Kind)) + " " + Num(int(end - i)) + " 件:";
    for (size_t k = i; k < std::min(end, i + kSummaryCells); ++k) {
      text += " " + CellJa(cells[k].Row, cells[k].Col);
    }
    if (end - i > kSummaryCells) text += " ほか";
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
