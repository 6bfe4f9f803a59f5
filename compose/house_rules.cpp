// The house rules, each a pass over the cells as they stand.
#include "compose/house_rules.h"

#include <algorithm>
#include <cstdlib>

#include "model/clue_edits.h"

namespace compose {

namespace {

using model::Board;
using model::CellIndex;
using model::ckBlack;
using model::ckWhite;

// The passes below ask about cells one step outside 1..Rows and 1..Cols, so Cells must reach that
// far and the cells there must not be white, or the walk in Areas would leave the board.
bool White(const Board& b, int r, int c) {
  return b.Cells[r][c].Kind == ckWhite;
}

constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

// Only the black cell of a mismatched pair reports it, so a pair is not listed twice. Row 1 and
// column 1 are left out, and a partner with row 0 is skipped before its cell is looked up.
void Symmetry(const Board& b, std::vector<RuleFinding>& out) {
  for (int r = 2; r <= b.Rows; ++r) {
    for (int c = 2; c <= b.Cols; ++c) {
      if (b.Cells[r][c].Kind != ckBlack) continue;
      const CellIndex p = model::SymmetricPartner(b, r, c);
      if (p.Row > 0 && White(b, p.Row, p.Col)) {
        out.push_back({HouseRule::Asymmetric, false, {{r, c}, p}});
      }
    }
  }
}

// The white areas (4-neighbours), each cell's area in label, and the cells
// whose removal splits their area: a depth-first walk that keeps, per cell,
// the earliest cell its subtree reaches back to (Tarjan's low links), with
// its own stack so that a 126 x 126 board does not overflow the real one.
void Areas(const Board& b, std::vector<RuleFinding>& out) {
  // The flat index has room for the ring of cells around the board: with 10 columns w is 12, and
  // cell (2, 3) is 27.
  const int w = b.Cols + 2;
  const auto at = [w](int r, int c) { return r * w + c; };
  // In label and order -1 means not yet visited. The order counts visits across all areas, and low
  // starts equal to a cell's order.
  std::vector<int> label((b.Rows + 2) * w, -1), order((b.Rows + 2) * w, -1), low(order);
  std::vector<bool> cut(order.size());
  std::vector<std::vector<CellIndex>> areas;
  // What a recursive call would keep: the cell, the flat index it was reached from (-1 for an
  // area's first cell), the next of the four steps to try, and how many subtrees it has started.
  struct Frame {
    int R, C, Parent, Next, Children;
  };
  std::vector<Frame> stack;
  int clock = 0;
  for (int r = 1; r <= b.Rows; ++r) {
    for (int c = 1; c <= b.Cols; ++c) {
      if (!White(b, r, c) || label[at(r, c)] >= 0) continue;
      const int area = static_cast<int>(areas.size());
      areas.emplace_back();
      stack.push_back({r, c, -1, 0, 0});
      label[at(r, c)] = area;
      order[at(r, c)] = low[at(r, c)] = clock++;
      areas.back().push_back({r, c});
      while (!stack.empty()) {
        Frame& f = stack.back();
        const int self = at(f.R, f.C);
        if (f.Next < 4) {
          const int nr = f.R + kSteps[f.Next][0], nc = f.C + kSteps[f.Next][1];
          // Counted before the push below, so the cell resumes with its next direction. The push
          // may also move the stack's storage, after which f must not be used.
          ++f.Next;
          if (!White(b, nr, nc)) continue;
          const int next = at(nr, nc);
          if (order[next] < 0) {
            ++f.Children;
            label[next] = area;
            order[next] = low[next] = clock++;
            areas.back().push_back({nr, nc});
            stack.push_back({nr, nc, self, 0, 0});
          } else if (next != f.Parent) {
            // A cell visited before, other than the one we came from, is another way back, so its
            // order can lower this cell's low.
            low[self] = std::min(low[self], order[next]);
          }
          continue;
        }
        // Copied, because the pop ends the life of what f refers to.
        const Frame done = f;
        stack.pop_back();
        if (stack.empty()) {
          cut[self] = done.Children > 1;  // the root cuts when it has two subtrees
          break;
        }
        const Frame& up = stack.back();
        const int parent = at(up.R, up.C);
        low[parent] = std::min(low[parent], low[self]);
        // The subtree reaches nothing earlier than the parent, so removing the parent cuts it off.
        // Three white cells in a row get orders 0, 1, 2; the third keeps low 2, which is at least
        // 1, so the middle one is a cut cell. The area's first cell has nothing before it and is
        // judged by its subtrees above.
        if (up.Parent >= 0 && low[self] >= order[parent]) cut[parent] = true;
      }
    }
  }
  if (areas.size() > 1) {
    // The largest area is the puzzle; the others are what is cut off.
    size_t largest = 0;
    // On a tie the area found first, in row order, stays the largest and the later one is
    // reported.
    for (size_t k = 1; k < areas.size(); ++k) {
      if (areas[k].size() > areas[largest].size()) largest = k;
    }
    for (size_t k = 0; k < areas.size(); ++k) {
      if (k == largest) continue;
      // The walk collects cells in the order it visits them; the finding lists them row by row.
      std::sort(areas[k].begin(), areas[k].end(), [](const CellIndex& x, const CellIndex& y) {
        return x.Row != y.Row ? x.Row < y.Row : x.Col < y.Col;
      });
      out.push_back({HouseRule::WhiteSplit, false, areas[k]});
    }
  }
  // Cut cells are reported for every area, the largest and the split-off ones alike.
  for (int r = 1; r <= b.Rows; ++r) {
    for (int c = 1; c <= b.Cols; ++c) {
      if (cut[at(r, c)]) out.push_back({HouseRule::CutCell, false, {{r, c}}});
    }
  }
}

// The maximal stretches of white cells, across then down, by their first cell.
void Runs(const Board& b, std::vector<RuleFinding>& shortRuns, std::vector<RuleFinding>& longRuns) {
  // One loop serves both directions: line picks the row or column, k the place along it, and cell
  // turns the two back into a row and column.
  for (int across = 1; across >= 0; --across) {
    const int lines = across ? b.Rows : b.Cols, span = across ? b.Cols : b.Rows;
    for (int line = 1; line <= lines; ++line) {
      for (int k = 1; k <= span; ++k) {
        const auto cell = [&](int i) { return across ? CellIndex{line, i} : CellIndex{i, line}; };
        const CellIndex first = cell(k);
        const CellIndex before = cell(k - 1);
        // A run starts at a white cell with no white cell before it, so the later cells of a run
        // don't start one again.
        if (!White(b, first.Row, first.Col) || White(b, before.Row, before.Col)) continue;
        RuleFinding run{HouseRule::ShortRun, across == 1, {}};
        for (int i = k; i <= span && White(b, cell(i).Row, cell(i).Col); ++i) {
          run.Cells.push_back(cell(i));
        }
        // Lengths from 2 to kMaxRunLength break no rule and are dropped. A white cell with no
        // white neighbour at all is reported twice, once for each direction.
        if (run.Cells.size() == 1) {
          shortRuns.push_back(run);
        } else if (run.Cells.size() > model::kMaxRunLength) {
          run.Rule = HouseRule::LongRun;
          longRuns.push_back(run);
        }
      }
    }
  }
}

// An across sum needs a white cell to its right and a down sum one below. One black cell can give
// two findings; a sum of 0 is no clue.
void CluesWithoutRuns(const Board& b, std::vector<RuleFinding>& out) {
  for (int r = 1; r <= b.Rows; ++r) {
    for (int c = 1; c <= b.Cols; ++c) {
      const model::TCell& cell = b.Cells[r][c];
      if (cell.Kind != ckBlack) continue;
      if (cell.AcrossSum > 0 && !White(b, r, c + 1))
        out.push_back({HouseRule::ClueWithoutRun, true, {{r, c}}});
      if (cell.DownSum > 0 && !White(b, r + 1, c))
        out.push_back({HouseRule::ClueWithoutRun, false, {{r, c}}});
    }
  }
}

// Compares first cells only, so both findings need at least one cell. An across and a down run
// from the same cell count as equal.
bool RowMajor(const RuleFinding& x, const RuleFinding& y) {
  const CellIndex a = x.Cells.front(), b = y.Cells.front();
  return a.Row != b.Row ? a.Row < b.Row : a.Col < b.Col;
}

std::string At(const CellIndex& c) {
  return std::to_string(c.Row) + "," + std::to_string(c.Col);
}

}  // namespace

// Built on the first call and kept until the program ends, so the reference stays valid.
const std::vector<MagazineSize>& DefaultMagazineSizes() {
  static const std::vector<MagazineSize> sizes{{12, 12}, {16, 16}, {22, 32}, {32, 42}};
  return sizes;
}

// Findings come grouped by rule. The runs are gathered apart and sorted because Runs lists all
// across ones before the down ones, while the reader gets them by place on the board.
std::vector<RuleFinding> CheckHouseRules(const Board& b, const std::vector<MagazineSize>& sizes) {
  std::vector<RuleFinding> out, shortRuns, longRuns;
  Symmetry(b, out);
  Areas(b, out);
  Runs(b, shortRuns, longRuns);
  std::sort(shortRuns.begin(), shortRuns.end(), RowMajor);
  std::sort(longRuns.begin(), longRuns.end(), RowMajor);
  out.insert(out.end(), shortRuns.begin(), shortRuns.end());
  out.insert(out.end(), longRuns.begin(), longRuns.end());
  CluesWithoutRuns(b, out);
  // An empty list takes any size. Rows and columns must match as given: 22x32 in the list does not
  // admit a board of 32x22.
  const bool taken =
      sizes.empty() || std::any_of(sizes.begin(), sizes.end(), [&](const MagazineSize& s) {
        return s.Rows == b.Rows && s.Cols == b.Cols;
      });
  if (!taken) out.push_back({HouseRule::Size, false, {}});
  return out;
}

// Relies on the cells each check stores: two for Asymmetric, at least one for the other rules,
// none for Size, which is why the board is passed in.
std::string RuleFindingText(const RuleFinding& f, const Board& b) {
  const char* way = f.Across ? "across" : "down";
  switch (f.Rule) {
    case HouseRule::Asymmetric:
      return At(f.Cells[0]) + ": a black cell whose half-turn partner " + At(f.Cells[1]) +
             " is white";
    case HouseRule::WhiteSplit:
      return At(f.Cells[0]) + ": " + std::to_string(f.Cells.size()) +
             " white cells cut off from the others";
    case HouseRule::CutCell:
      return At(f.Cells[0]) + ": a white cell whose removal cuts the white cells in two";
    case HouseRule::ShortRun:
      return At(f.Cells[0]) + ": a white cell alone " + way;
    case HouseRule::LongRun:
      return At(f.Cells[0]) + ": " + std::to_string(f.Cells.size()) + " white cells in a row " +
             way + ", more than 9";
    case HouseRule::ClueWithoutRun:
      return At(f.Cells[0]) + ": the " + way + " sum heads no white cell";
    case HouseRule::Size:
      return "size " + std::to_string(b.Rows) + "x" + std::to_string(b.Cols) +
             ": not among the sizes taken";
  }
  return "";
}

// Reads a list such as 12x12,22x32. The parts gather in a list of their own, so sizes is left as
// it was when any part is refused.
bool ParseMagazineSizes(const std::string& text, std::vector<MagazineSize>& sizes) {
  std::vector<MagazineSize> read;
  size_t start = 0;
  // The test includes the end of the text, so an empty text or a comma at the end yields an empty
  // part, which is refused.
  while (start <= text.size()) {
    const size_t comma = std::min(text.find(',', start), text.size());
    const std::string part = text.substr(start, comma - start);
    const size_t x = part.find('x');
    // A part is one to three digits, an x, and one to three digits again. The limit on digits
    // keeps the numbers at 999 or less, so atoi can't overflow.
    if (x == std::string::npos || x == 0 || x + 1 == part.size() ||
        part.find_first_not_of("0123456789x") != std::string::npos ||
        part.find('x', x + 1) != std::string::npos || x > 3 || part.size() - x - 1 > 3)
      return false;
    const int rows = std::atoi(part.substr(0, x).c_str()), cols = std::atoi(part.c_str() + x + 1);
    if (rows < 3 || cols < 3 || rows > model::kMaxBoardSize || cols > model::kMaxBoardSize)
      return false;
    read.push_back({rows, cols});
    start = comma + 1;
  }
  sizes = read;
  return true;
}

}  // namespace compose
