// Wording of the solver's findings in Japanese, for the window.
#include "ui/solve_report_ja.h"

#include <algorithm>
#include <cstddef>
#include <vector>

using namespace model;
using namespace solver;
namespace ui {

using solver::CellDifference;
using solver::Finding;
using solver::FindingKind;
using solver::SolutionCount;
using solver::SolveResult;

namespace {

std::string Num(int n) {
  return std::to_string(n);
}

std::string CellJa(int row, int col) {
  return "(" + Num(row) + ", " + Num(col) + ")";
}

std::string FindingJa(const Finding& f) {
  const std::string cell = CellJa(f.Row, f.Col);
  const std::string dir = f.Across ? "横" : "縦";
  const std::string sum = dir + "の和 " + Num(f.Sum);
  switch (f.Kind) {
    case FindingKind::EmptyRun:
      return cell + " の" + sum + " の後に白マスがありません";
    case FindingKind::ImpossibleSum:
      return cell + " の" + sum + " は作れません（" + Num(f.Length) + " マス）";
    case FindingKind::RunTooLong:
      return cell + " の" + sum + " に白マスが " + Num(f.Length) + " 個続きます（9 個まで）";
    case FindingKind::ClueFormsNoRun:
      return cell + " の" + sum + " は" + (f.Across ? "最後の列" : "最後の行") +
             "にあるので使われません";
    case FindingKind::NoAcrossRun:
    case FindingKind::NoDownRun:
      return cell + " の白マスには" + dir + "の和がありません";
    case FindingKind::BlockSumsDiffer: {
      const int first = f.Across ? f.Row : f.Col;
      const std::string line = f.Across ? " 行目" : " 列目";
      const std::string lines =
          Num(first) + line + (first == f.Last ? "" : "〜" + Num(f.Last) + line);
      return lines + "の白マスは" + (f.Across ? "横" : "縦") + "の和では合計 " +
             Num(f.AcrossTotal) + " ですが、" + (f.Across ? "縦" : "横") + "の和からは " +
             Num(f.Low) + "〜" + Num(f.High) + " にしかなりません";
    }
    case FindingKind::SumTotalsDiffer:
      return cell + " を含む区画の横の和の合計は " + Num(f.AcrossTotal) + "、縦の和の合計は " +
             Num(f.DownTotal) + " で、一致しません";
  }
  return cell;
}

// Appends up to kReportListLimit lines of items, then how many were left out.
template <typename T, typename F>
void AppendList(std::string& text, const std::vector<T>& items, F line) {
  const size_t shown = std::min(items.size(), static_cast<size_t>(kReportListLimit));
  for (size_t i = 0; i < shown; ++i) text += "\n" + line(items[i]);
  if (items.size() > shown) text += "\nほか " + Num(static_cast<int>(items.size() - shown)) + " 件";
}

}  // namespace

std::string SolveReportJa(const SolveResult& result) {
  std::string text;
  switch (result.Count) {
    case SolutionCount::One:
      text = "解は一つです";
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
  AppendList(text, result.Findings, FindingJa);
  if (!result.Differences.empty()) {
    text += "\n二つの解で数字が違うマス:";
    AppendList(text, result.Differences, [](const CellDifference& d) {
      return CellJa(d.Row, d.Col) + " " + Num(d.First) + " と " + Num(d.Second);
    });
  }
  return text;
}

}  // namespace ui
