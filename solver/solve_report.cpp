// Wording of the solver's findings in English, for the command line.
#include "solver/solve_report.h"

#include <string>

using namespace model;

namespace solver {

namespace {

std::string Num(int n) {
  return std::to_string(n);
}

std::string CellEn(int row, int col) {
  return Num(row) + "," + Num(col);
}

}  // namespace

const char* CountText(SolutionCount count) {
  switch (count) {
    case SolutionCount::None:
      return "0";
    case SolutionCount::One:
      return "1";
    case SolutionCount::Several:
      return "2+";
    case SolutionCount::Unknown:
      break;
  }
  return "unknown";
}

std::string FindingText(const Finding& f) {
  const std::string cell = CellEn(f.Row, f.Col) + ": ";
  const std::string dir = f.Across ? "across" : "down";
  const std::string sum = "the " + dir + " sum " + Num(f.Sum);
  switch (f.Kind) {
    case FindingKind::EmptyRun:
      return cell + sum + " has no white cell after it";
    case FindingKind::ImpossibleSum:
      return cell + "no " + Num(f.Length) + " distinct digits add up to " + sum;
    case FindingKind::RunTooLong:
      return cell + sum + " is followed by " + Num(f.Length) + " white cells, more than 9";
    case FindingKind::ClueFormsNoRun:
      return cell + sum + " in the last " + (f.Across ? "column" : "row") + " forms no run";
    case FindingKind::NoAcrossRun:
    case FindingKind::NoDownRun:
      return cell + "no " + dir + " sum covers this white cell";
    case FindingKind::BlockSumsDiffer: {
      const int first = f.Across ? f.Row : f.Col;
      const std::string lines =
          first == f.Last
              ? std::string(f.Across ? "row " : "column ") + Num(first)
              : std::string(f.Across ? "rows " : "columns ") + Num(first) + " to " + Num(f.Last);
      return lines + ": the " + (f.Across ? "across" : "down") + " sums within them add up to " +
             Num(f.AcrossTotal) + ", the " + (f.Across ? "down" : "across") +
             " runs crossing them only to " + Num(f.Low) + " to " + Num(f.High);
    }
    case FindingKind::SumTotalsDiffer:
      return cell + "the across sums of this region add up to " + Num(f.AcrossTotal) +
             ", the down sums to " + Num(f.DownTotal);
  }
  return cell;
}

std::string DifferenceText(const CellDifference& d) {
  return CellEn(d.Row, d.Col) + ": " + Num(d.First) + " in one solution, " + Num(d.Second) +
         " in the other";
}

}  // namespace solver
