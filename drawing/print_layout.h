// Where printed puzzles go on a page, in millimetres: the slots of a page,
// a grid fitted into a slot, and which puzzles and solutions each page holds.
#pragma once

#include <string>
#include <vector>

namespace drawing {

struct MmRect {
  double Left = 0, Top = 0, Width = 0, Height = 0;
};

constexpr double kA4Width = 210, kA4Height = 297;
constexpr double kA3Width = 297, kA3Height = 420;

// The papers printed on, and a page of one in millimetres, turned when landscape.
enum class Paper { A4, A3 };
struct PageSize {
  double Width = 0, Height = 0;
};
PageSize PageSizeOf(Paper paper, bool landscape);  // Precondition: none.

// The smallest sum printed: 6 pt. Smaller sums are specks that a solver
// at arm's length misreads, so a print takes fewer puzzles to the page
// rather than go below it.
constexpr double kMinSumMm = 6 * 25.4 / 72;

// A size in millimetres as points with one decimal, "5.3", for the messages
// that say why a print was laid out or refused. Precondition: none.
std::string PointsText(double mm);
constexpr double kPageMargin = 15;  // on every side, wider than any printer's dead border
constexpr double kSlotGap = 8;      // between neighbouring slots

// Whether n puzzles to a page is offered: 1, 2, 4 or 6.
// Precondition: none.
bool IsPuzzlesPerPage(int n);

// How many solutions share a page when the puzzles print perPage to one:
// smaller than the puzzles, as a book's answer pages are (4, 6, 9, 12).
// Precondition: IsPuzzlesPerPage(perPage).
int SolutionsPerPage(int perPage);

// The count slots of a page inside its margins, row by row: 1 is the whole
// area, 2 stacked, 4 two by two, 6 two across and three down, 9 three by
// three, 12 three across and four down; on a page wider than tall the
// rows and columns swap (2 side by side, 6 three across and two down).
// Precondition: count is 1, 2, 4, 6, 9 or 12 and the page is larger than
// its margins and gaps.
std::vector<MmRect> PageSlots(double pageWidth, double pageHeight, int count);

struct GridFit {
  MmRect Grid;     // rows x cols square cells
  MmRect Caption;  // the band right under the grid, as wide as the slot
  double Cell = 0;
};

// The largest grid of rows x cols square cells, at most maxCell wide, that
// fits into slot together with a caption band of captionHeight under it;
// grid and band are centred in the slot as one block.
// Precondition: rows, cols >= 1; captionHeight < slot.Height.
GridFit FitGrid(const MmRect& slot, int rows, int cols, double captionHeight, double maxCell);

struct PrintPage {
  bool Solutions = false;  // a page of solutions rather than of puzzles
  std::vector<int> Items;  // indexes of the puzzles it shows, in order
};

// The pages of a print: every puzzle, perPage to a page, then, when asked,
// the solutions of the puzzles whose solved entry is set on pages of their
// own; a puzzle without a single solution has no place among them.
// Precondition: IsPuzzlesPerPage(perPage).
std::vector<PrintPage> PlanPages(const std::vector<bool>& solved, int perPage, bool withSolutions);

}  // namespace drawing
