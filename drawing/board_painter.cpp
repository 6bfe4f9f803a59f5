// Board painting through the surface's world primitives.
#include "drawing/board_painter.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "drawing/smooth_painter.h"
#include "model/board_geometry.h"
#include "model/errors.h"
#include "model/mistakes.h"

using namespace model;
namespace drawing {

const std::string DigitText[10] = {"  ", "１", "２", "３", "４", "５", "６", "７", "８", "９"};

namespace {

void CheckGridIndex(int value, Fault what) {
  if (value < 0 || value > kGridSize - 1) {
    throw RangeError(what, {value});
  }
}

// A clue sum on its white disc; blue once the digits shown after it meet
// it (ClueMet). With mistakes shown, a run that breaks its clue has its
// disc, and the box of its number, in the warning colour. With highlighting,
// a run full and right has its clue greyed, and any other shows what it
// still needs in small yellow figures, the sum over the cells left, in the
// free corner of its half of the cell: (NX, NY).
void DrawSum(TMyImage2& Image, const Board& b, int Sum, int Run, bool solved, double X, double Y,
             const MistakeView* mistakes, const Palette& p,
             const HighlightView* highlight = nullptr, double NX = 0, double NY = 0) {
  const bool warn = mistakes && Run != 0 && model::RunBreaksClue(b.Runs[Run]);
  if (highlight && Run != 0) {
    const RunNeeds needs = NeedsOfRun(b, Run);
    if (needs.Done() && !warn) {
      Image.SetFontColor(p.Aids.Highlight.DoneSum);
      Image.SetBrushColor(p.Aids.Highlight.Done);
      Image.FillDiscW(X, Y, 0.45);
      Image.TextOutW(0, 0, X, Y, std::to_string(Sum));
      Image.SetBrushColor(p.Disc);
      return;
    }
    const int size = Image.Picture().Font.Size;
    DrawSum(Image, b, Sum, Run, solved, X, Y, mistakes, p);
    // Below 5 points (7 pixels) the figures are a smudge, as a pencil mark.
    if (size * 3 / 4 < 5) return;
    Image.SetFontSize(size * 3 / 4);
    Image.SetFontColor(p.Aids.Highlight.Need);
    Image.SetBrushColor(p.ClueCell);  // the box of the figures, on the clue cell
    Image.TextOutW(0, 0, NX, NY, std::to_string(needs.Sum) + "/" + std::to_string(needs.Cells));
    Image.SetBrushColor(p.Disc);
    Image.SetFontSize(size);
    return;
  }
  Image.SetFontColor(solved ? p.SumMet : p.Sum);
  if (warn) Image.SetBrushColor(p.Aids.Warning);
  Image.FillDiscW(X, Y, 0.45);
  Image.TextOutW(0, 0, X, Y, std::to_string(Sum));
  if (warn) Image.SetBrushColor(p.Disc);
}

// The pencil marks of an empty white cell centred on (x0, y0). Half-width
// digits at two fifths of the cell's font: the nine fit the cell's square
// without touching its outline.
void DrawMarks(TMyImage2& Image, uint16_t digits, double x0, double y0, int CellFontSize,
               TColor color) {
  static const std::string kMarkText[10] = {"", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  const int size = CellFontSize * 2 / 5;
  // Below 5 points (7 pixels) a mark is a smudge, no help to read.
  if (digits == 0 || size < 5) return;
  Image.SetFontSize(size);
  Image.SetFontColor(color);
  for (int d = 1; d <= 9; ++d) {
    if (!(digits & (1u << d))) continue;
    const double x = x0 + (((d - 1) % 3) - 1) * (2.0 / 3.0);
    const double y = y0 + (((d - 1) / 3) - 1) * (2.0 / 3.0);
    Image.TextOutW(0, 0, x, y, kMarkText[d]);
  }
}

// Whether any pixel of cell (r, c) lies in the picture. A cell wholly outside
// draws nothing, so a full redraw skips it: a large board at a large zoom
// then redraws as quickly as the part of it that shows.
bool CellShows(TMyImage2& Image, const Board& b, int r, int c) {
  const auto [x0, y0] = CellCentre(b, r, c);
  int32_t left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
  for (const double dx : {-1.0, 1.0}) {
    for (const double dy : {-1.0, 1.0}) {
      int32_t sx, sy;
      Image.WorldToScreen(sx, sy, x0 + dx, y0 + dy);
      left = std::min(left, sx), right = std::max(right, sx);
      top = std::min(top, sy), bottom = std::max(bottom, sy);
    }
  }
  return right >= 0 && bottom >= 0 && left < Image.Width() && top < Image.Height();
}

// The cells of a board in order of rows, and whether each shows.
struct Showing {
  int Cols = 0;
  std::vector<uint8_t> Shows;
  std::vector<int32_t> RowEdges;  // the pixel rows of the cells' edges, top first
  bool At(int r, int c) const { return Shows[static_cast<size_t>(r * (Cols + 2) + c)] != 0; }
};

// The pixels, inclusive, of the base of the board when the cells about to be
// drawn paint every one of them that lies in the picture; nothing when they
// may not, or when drawing them may fail half-way. Each cell paints its
// square, outline included, before anything reads a pixel of it, and
// neighbours share the pixels of their common edge; so the background
// under the cells is never seen, and a redraw of a large picture need not
// lay it first. Fills the flags of the cells that show, when the answer is
// a rectangle.
std::optional<TRect> CellsCoverBase(TMyImage2& Image, const Board& b, Showing& showing) {
  const int lastRow = b.Rows + 1, lastCol = b.Cols + 1;
  if (lastRow < 0 || lastRow > kGridSize - 1 || lastCol < 0 || lastCol > kGridSize - 1) {
    return std::nullopt;
  }
  const Canvas& canvas = Image.canvas();
  // The squares are those of FillRectW's upright path with a solid brush and
  // a thin pen, which DrawCell sets.
  if (Image.Axes[0][1] != 0 || Image.Axes[1][0] != 0 || canvas.Brush.Style != bsSolid) {
    return std::nullopt;
  }
  try {
    // The pixels of the cells' edges across and down, world x and y from
    // -Cols - 1 and -Rows - 1 in steps of 2, as CellCentre places them.
    std::vector<int32_t> xs(static_cast<size_t>(lastCol) + 2), ys(static_cast<size_t>(lastRow) + 2);
    for (int k = 0; k <= lastCol + 1; ++k) {
      int32_t y;
      Image.WorldToPicture(xs[static_cast<size_t>(k)], y, 2 * k - 1 - b.Cols, -1 - b.Rows);
    }
    for (int k = 0; k <= lastRow + 1; ++k) {
      int32_t x;
      Image.WorldToPicture(x, ys[static_cast<size_t>(k)], -1 - b.Cols, 2 * k - 1 - b.Rows);
    }
    // Every square at least a pixel across, so that its outline covers its
    // edges, and far from the ends of the pixels' range, so that no text
    // in it overflows.
    constexpr int32_t kFar = int32_t{1} << 30;
    auto even = [&](const std::vector<int32_t>& edges) {
      const bool up = edges.back() > edges.front();
      for (size_t k = 0; k + 1 < edges.size(); ++k) {
        if (up ? edges[k + 1] <= edges[k] : edges[k + 1] >= edges[k]) return false;
      }
      return std::abs(edges.front()) < kFar && std::abs(edges.back()) < kFar;
    };
    if (!even(xs) || !even(ys)) return std::nullopt;
    auto inPicture = [](int32_t a, int32_t b, int32_t size) {
      return std::max(a, b) >= 0 && std::min(a, b) < size;
    };
    showing.Cols = b.Cols;
    showing.RowEdges = ys;
    showing.Shows.assign(static_cast<size_t>((lastRow + 1) * (lastCol + 1)), 0);
    for (int r = 0; r <= lastRow; ++r) {
      const size_t ri = static_cast<size_t>(r);
      const bool rowIn = inPicture(ys[ri], ys[ri + 1], canvas.Height());
      for (int c = 0; c <= lastCol; ++c) {
        const size_t ci = static_cast<size_t>(c);
        const bool shows = CellShows(Image, b, r, c);
        showing.Shows[ri * static_cast<size_t>(lastCol + 1) + ci] = shows;
        if (!rowIn || !inPicture(xs[ci], xs[ci + 1], canvas.Width())) continue;
        const TCell& cell = b.Cells[r][c];
        if (!shows || cell.Kind > ckWhite || (cell.Kind == ckWhite && cell.Digit > 9)) {
          return std::nullopt;
        }
      }
    }
    return TRect{std::min(xs.front(), xs.back()), std::min(ys.front(), ys.back()),
                 std::max(xs.front(), xs.back()) + 1, std::max(ys.front(), ys.back()) + 1};
  } catch (const TesunaError&) {
    return std::nullopt;  // the ordinary way raises it where it always has
  }
}

// DrawBackground for a picture whose base the cells will cover: the base's
// border and the maroon around it, with the drawing state DrawBackground
// leaves.
void DrawBackgroundAround(TMyImage2& Image, const Board& b, const TRect& base, const Palette& p) {
  Canvas& c = Image.canvas();
  const TBrush kept = c.Brush;
  c.Brush = {p.Frame, bsSolid};
  const int32_t w = c.Width(), h = c.Height();
  c.FillRectPast({0, 0, w, base.Top});
  c.FillRectPast({0, base.Bottom, w, h});
  c.FillRectPast({0, base.Top, base.Left, base.Bottom});
  c.FillRectPast({base.Right, base.Top, w, base.Bottom});
  c.Brush = kept;
  Image.SetPenWidth(4);
  Image.SetPenColor(p.Border);
  Image.SetBrushColor(p.Base);
  Image.RectangleW(-1 - b.Cols, b.Cols + 3, -1 - b.Rows, b.Rows + 3);
  Image.SetPenWidth(1);
  Image.SetFontColor(p.Border);
}

}  // namespace

// Whether white cell (r, c) shares a run with the highlighted cell (R, C).
static bool SharesRun(const Board& b, int r, int c, int R, int C) {
  const TCell& cell = b.Cells[r][c];
  const TCell& lit = b.Cells[R][C];
  return (cell.AcrossRun != 0 && cell.AcrossRun == lit.AcrossRun) ||
         (cell.DownRun != 0 && cell.DownRun == lit.DownRun);
}

TColor HighlightFill(const Board& b, int r, int c, const HighlightView& h,
                     const HighlightColors& colors, TColor plain) {
  if (r == h.FlashRow && c == h.FlashCol) return colors.Flash;
  if (h.Row < 0 || h.Row >= kGridSize || h.Col < 0 || h.Col >= kGridSize) return plain;
  const TCell& lit = b.Cells[h.Row][h.Col];
  if (lit.Kind != ckWhite) return plain;
  if (r == h.Row && c == h.Col) return colors.Cell;
  if (lit.Digit != 0 && b.Cells[r][c].Digit == lit.Digit) return colors.Twin;
  return SharesRun(b, r, c, h.Row, h.Col) ? colors.Run : plain;
}

RunNeeds NeedsOfRun(const Board& b, int Run) {
  const TRun& run = b.Runs[Run];
  RunNeeds needs;
  needs.Sum = run.Target - run.Total;
  const bool across = run.FirstRow == run.LastRow;
  for (int k = 0; k < run.Length; ++k) {
    const int r = run.FirstRow + (across ? 0 : k), c = run.FirstCol + (across ? k : 0);
    if (b.Cells[r][c].Digit == 0) ++needs.Cells;
  }
  return needs;
}

void DrawBackground(TMyImage2& Image, const Board& b, const Palette* colors) {
  const Palette& p = colors ? *colors : ClassicPalette();
  if (p.Smooth) {
    SmoothBackground(Image, b, p);
    return;
  }
  const int rows = b.Rows, cols = b.Cols;
  Image.Clear(p.Frame);
  Image.SetPenWidth(4);
  Image.SetPenColor(p.Border);
  Image.SetBrushColor(p.Base);
  Image.FillRectW(-1 - cols, cols + 3, -1 - rows, rows + 3);
  Image.SetPenWidth(1);
  Image.SetFontColor(p.Border);
  for (int i = 0; i <= rows; ++i) {
    Image.LineW(1 - cols, 2 * i + 1 - rows, cols + 1, 2 * i + 1 - rows);
  }
  for (int j = 0; j <= cols; ++j) {
    Image.LineW(2 * j + 1 - cols, 1 - rows, 2 * j + 1 - cols, rows + 1);
  }
}

void DrawCell(TMyImage2& Image, const Board& b, int Row, int Col, int CellFontSize,
              const PlayAids& aids) {
  const MistakeView* mistakes = aids.Mistakes;
  const Palette& p = aids.Colors ? *aids.Colors : ClassicPalette();
  CheckGridIndex(Row, Fault::PaintRowOutside);
  CheckGridIndex(Col, Fault::PaintColumnOutside);
  const TCell& cell = b.Cells[Row][Col];
  if (cell.Kind == ckWhite && cell.Digit > 9) {
    throw RangeError(Fault::PaintDigitAbove9, {cell.Digit});
  }
  if (p.Smooth) {
    SmoothCell(Image, b, Row, Col, aids, p);
    return;
  }
  const auto [x0, y0] = CellCentre(b, Row, Col);
  Image.SetPenWidth(1);
  switch (cell.Kind) {
    case ckOutside:
      Image.SetPenColor(p.Base);
      Image.SetBrushColor(p.Base);
      Image.FillRectangleW(true, x0 - 1, x0 + 1, y0 - 1, y0 + 1);
      break;
    case ckBlack:
      Image.SetPenColor(p.ClueLine);
      Image.SetBrushColor(p.ClueCell);
      Image.FillRectW(x0 - 1, x0 + 1, y0 - 1, y0 + 1);
      Image.SetPenColor(p.ClueLine);
      Image.LineW(x0 - 1, y0 - 1, x0 + 1, y0 + 1);
      Image.SetFontSize(CellFontSize / 2);
      Image.SetBrushColor(p.Disc);
      // The down sum sits under the diagonal, the across sum over it.
      if (cell.DownSum > 0) {
        DrawSum(Image, b, cell.DownSum, cell.DownRun, ClueMet(b, Row, Col, false), x0 - 0.45,
                y0 + 0.45, mistakes, p, aids.Highlight, x0 + 0.45, y0 + 0.78);
      }
      if (cell.AcrossSum > 0) {
        DrawSum(Image, b, cell.AcrossSum, cell.AcrossRun, ClueMet(b, Row, Col, true), x0 + 0.45,
                y0 - 0.45, mistakes, p, aids.Highlight, x0 - 0.45, y0 - 0.78);
      }
      break;
    case ckWhite:
      Image.SetPenColor(p.CellLine);
      // The digit's box is filled with the brush too, so that the fill
      // shows whole around it.
      Image.SetBrushColor(
          aids.Highlight ? HighlightFill(b, Row, Col, *aids.Highlight, p.Aids.Highlight, p.Cell)
                         : p.Cell);
      // The fill covers the whole square, so no trace of an old digit stays.
      Image.FillRectW(x0 - 1, x0 + 1, y0 - 1, y0 + 1);
      Image.SetFontSize(CellFontSize);
      if (mistakes && mistakes->Solution && model::DigitDiffers(b, mistakes->Solution, Row, Col)) {
        Image.SetFontColor(p.Aids.Warning);
      } else if (aids.TrialBase && cell.Digit != aids.TrialBase[Row][Col]) {
        Image.SetFontColor(p.Aids.Trial);
      } else {
        Image.SetFontColor(p.Digit);
      }
      Image.TextOutW(0, 0, x0, y0, DigitText[cell.Digit]);
      // A placed digit hides the marks; they show again once it is erased.
      if (aids.Marks && cell.Digit == 0) {
        DrawMarks(Image, aids.Marks->Digits[Row][Col], x0, y0, CellFontSize, p.Aids.Marks);
      }
      Image.SetBrushColor(p.Cell);
      if (Row == aids.CursorRow && Col == aids.CursorCol) {
        // Inside the cell's outline, so that redrawing the cell wipes it.
        Image.SetPenColor(p.Aids.Cursor);
        Image.SetPenWidth(std::max(2, Image.Unit / 8));
        Image.RectangleW(x0 - 0.8, x0 + 0.8, y0 - 0.8, y0 + 0.8);
        Image.SetPenWidth(1);
      }
      break;
    default:
      break;
  }
}

void PrepareBoardSurface(TMyImage2& Image, int Unit, const Palette* colors) {
  const Palette& p = colors ? *colors : ClassicPalette();
  Image.SetOrigin(Image.Width() / 2, Image.Height() / 2);
  Image.Clear(p.Frame);
  Image.SetUnit(Unit);
  Image.ResetAxes();
  Image.ScaleAxes(1, -1);
  Image.SetFontColor(p.Caption);
  Image.SetFontStyle(fsBold);
}

void DrawBoard(TMyImage2& Image, const Board& b, int CellFontSize, const PlayAids& aids) {
  // Kept between redraws so that one allocates nothing.
  thread_local Showing showing;
  const Palette& p = aids.Colors ? *aids.Colors : ClassicPalette();
  // The smooth painter lays its own background and skips nothing: the
  // classic picture's shortcut rests on its exact squares.
  const std::optional<TRect> base = p.Smooth ? std::nullopt : CellsCoverBase(Image, b, showing);
  if (base) {
    DrawBackgroundAround(Image, b, *base, p);
  } else {
    DrawBackground(Image, b, &p);
  }
  const int lastRow = b.Rows + 1, lastCol = b.Cols + 1;
  CheckGridIndex(lastRow, Fault::PaintLastRowOutside);
  CheckGridIndex(lastCol, Fault::PaintLastColumnOutside);
  for (int r = 0; r <= lastRow; ++r) {
    if (base) {
      // Square by square, a row of cells would reach the memory of the
      // picture a few pixels at a time, and wait for it at every line of
      // every square; asked for line by line it comes at the memory's pace.
      const int32_t top = showing.RowEdges[static_cast<size_t>(r)];
      const int32_t bottom = showing.RowEdges[static_cast<size_t>(r) + 1];
      Image.canvas().Prefetch(
          {base->Left, std::min(top, bottom), base->Right, std::max(top, bottom) + 1});
    }
    for (int c = 0; c <= lastCol; ++c) {
      if (base ? showing.At(r, c) : CellShows(Image, b, r, c)) {
        DrawCell(Image, b, r, c, CellFontSize, aids);
      }
    }
  }
  if (p.Smooth) {
    SmoothFrame(Image, b, p);
    return;
  }
  Image.SetPenColor(p.Border);
  Image.SetPenWidth(2);
  Image.RectangleW(1 - b.Cols, b.Cols + 1, 1 - b.Rows, b.Rows + 1);
}

}  // namespace drawing
