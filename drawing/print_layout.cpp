// Page layout for printing: plain arithmetic in millimetres.
#include "drawing/print_layout.h"

#include <algorithm>
#include <cstdio>

namespace drawing {

namespace {

// Columns on an upright page; PageSlots divides count by the result, so it must go in evenly. Two
// slots are stacked in one column, and 12 gives 3 columns and 4 rows.
int ColumnsOf(int count) {
  switch (count) {
    case 1:
    case 2:
      return 1;
    case 4:
    case 6:
      return 2;
    default:
      return 3;  // 9 and 12
  }
}

void AddPages(std::vector<PrintPage>& pages, const std::vector<int>& items, int perPage,
              bool solutions) {
  // perPage must be positive, or first never advances. The last page takes what is left: 7 items
  // at 4 to a page give pages of 4 and 3.
  for (size_t first = 0; first < items.size(); first += perPage) {
    PrintPage page;
    page.Solutions = solutions;
    const size_t last = std::min(items.size(), first + perPage);
    page.Items.assign(items.begin() + first, items.begin() + last);
    pages.push_back(page);
  }
}

}  // namespace

bool IsPuzzlesPerPage(int n) {
  return n == 1 || n == 2 || n == 4 || n == 6;
}

int SolutionsPerPage(int perPage) {
  switch (perPage) {
    case 1:
      return 4;
    case 2:
      return 6;
    case 4:
      return 9;
    default:
      return 12;
  }
}

std::string PointsText(double mm) {
  char text[32];
  // A point is 1/72 inch and an inch 25.4 mm, so kMinSumMm comes out as "6.0".
  std::snprintf(text, sizeof text, "%.1f", mm * 72 / 25.4);
  return text;
}

PageSize PageSizeOf(Paper paper, bool landscape) {
  const PageSize portrait =
      paper == Paper::A3 ? PageSize{kA3Width, kA3Height} : PageSize{kA4Width, kA4Height};
  return landscape ? PageSize{portrait.Height, portrait.Width} : portrait;
}

std::vector<MmRect> PageSlots(double pageWidth, double pageHeight, int count) {
  const bool wide = pageWidth > pageHeight;
  // A wide page takes the upright page's row count as its columns: 6 slots go from 2 by 3 to 3
  // across and 2 down. A square page counts as upright.
  const int cols = wide ? count / ColumnsOf(count) : ColumnsOf(count), rows = count / cols;
  // Margins are taken off both sides and gaps only between slots. Six slots on upright A4 are (210
  // - 30 - 8) / 2 = 86 mm wide and (297 - 30 - 16) / 3 = 83.7 mm high.
  const double width = (pageWidth - 2 * kPageMargin - (cols - 1) * kSlotGap) / cols;
  const double height = (pageHeight - 2 * kPageMargin - (rows - 1) * kSlotGap) / rows;
  std::vector<MmRect> slots;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      slots.push_back({kPageMargin + c * (width + kSlotGap), kPageMargin + r * (height + kSlotGap),
                       width, height});
    }
  }
  return slots;
}

GridFit FitGrid(const MmRect& slot, int rows, int cols, double captionHeight, double maxCell) {
  GridFit fit;
  // The tightest of three limits wins. In an 86 x 83.7 mm slot, a 10 x 10 grid with a 7 mm caption
  // and a 10 mm cap gets min(10, 8.6, 7.67) = 7.67 mm cells.
  fit.Cell = std::min({maxCell, slot.Width / cols, (slot.Height - captionHeight) / rows});
  const double width = fit.Cell * cols, height = fit.Cell * rows;
  const double top = slot.Top + (slot.Height - height - captionHeight) / 2;
  fit.Grid = {slot.Left + (slot.Width - width) / 2, top, width, height};
  fit.Caption = {slot.Left, top + height, slot.Width, captionHeight};
  return fit;
}

std::vector<PrintPage> PlanPages(const std::vector<bool>& solved, int perPage, bool withSolutions) {
  std::vector<int> all, withOne;
  // Both lists hold indexes into solved, so a solution page still points at the original puzzle
  // after unsolved ones are skipped.
  for (size_t i = 0; i < solved.size(); ++i) {
    all.push_back(static_cast<int>(i));
    if (solved[i]) withOne.push_back(static_cast<int>(i));
  }
  std::vector<PrintPage> pages;
  AddPages(pages, all, perPage, false);
  if (withSolutions) AddPages(pages, withOne, SolutionsPerPage(perPage), true);
  return pages;
}

}  // namespace drawing
