// Board painting through the surface's world primitives.
#include "drawing/board_painter.h"

#include <algorithm>
#include <cstdint>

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

// A clue sum on its white disc; blue once the run it heads is solved. Run 0
// (no run yet) is never solved. With mistakes shown, a run that breaks its
// clue has its disc, and the box of its number, in the warning colour.
void DrawSum(TMyImage2& Image, const Board& b, int Sum, int Run, double X, double Y,
             const MistakeView* mistakes) {
  const bool warn = mistakes && Run != 0 && model::RunBreaksClue(b.Runs[Run]);
  Image.SetFontColor(b.Runs[Run].Solved ? clBlue : clRed);
  if (warn) Image.SetBrushColor(clWarning);
  Image.FillDiscW(X, Y, 0.45);
  Image.TextOutW(0, 0, X, Y, std::to_string(Sum));
  if (warn) Image.SetBrushColor(clWhite);
}

// The pencil marks of an empty white cell centred on (x0, y0). Half-width
// digits at two fifths of the cell's font: the nine fit the cell's square
// without touching its outline.
void DrawMarks(TMyImage2& Image, uint16_t digits, double x0, double y0, int CellFontSize) {
  static const std::string kMarkText[10] = {"", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  const int size = CellFontSize * 2 / 5;
  // Below 5 points (7 pixels) a mark is a smudge, no help to read.
  if (digits == 0 || size < 5) return;
  Image.SetFontSize(size);
  Image.SetFontColor(clGray);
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
  return right >= 0 && bottom >= 0 && left < Image.width() && top < Image.height();
}

}  // namespace

void DrawBackground(TMyImage2& Image, const Board& b) {
  const int rows = b.Rows, cols = b.Cols;
  Image.Clear(clMaroon);
  Image.SetPenWidth(4);
  Image.SetPenColor(clBlack);
  Image.SetBrushColor(clAqua);
  Image.FillRectW(-1 - cols, cols + 3, -1 - rows, rows + 3);
  Image.SetPenWidth(1);
  Image.SetFontColor(clBlack);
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
  CheckGridIndex(Row, Fault::PaintRowOutside);
  CheckGridIndex(Col, Fault::PaintColumnOutside);
  const TCell& cell = b.Cells[Row][Col];
  const auto [x0, y0] = CellCentre(b, Row, Col);
  Image.SetPenWidth(1);
  switch (cell.Kind) {
    case ckOutside:
      Image.SetPenColor(clAqua);
      Image.SetBrushColor(clAqua);
      Image.FillRectangleW(true, x0 - 1, x0 + 1, y0 - 1, y0 + 1);
      break;
    case ckBlack:
      Image.SetPenColor(clWhite);
      Image.SetBrushColor(clBlack);
      Image.FillRectW(x0 - 1, x0 + 1, y0 - 1, y0 + 1);
      Image.SetPenColor(clWhite);
      Image.LineW(x0 - 1, y0 - 1, x0 + 1, y0 + 1);
      Image.SetFontSize(CellFontSize / 2);
      Image.SetBrushColor(clWhite);
      // The down sum sits under the diagonal, the across sum over it.
      if (cell.DownSum > 0) {
        DrawSum(Image, b, cell.DownSum, cell.DownRun, x0 - 0.45, y0 + 0.45, mistakes);
      }
      if (cell.AcrossSum > 0) {
        DrawSum(Image, b, cell.AcrossSum, cell.AcrossRun, x0 + 0.45, y0 - 0.45, mistakes);
      }
      break;
    case ckWhite:
      if (cell.Digit > 9) {
        throw RangeError(Fault::PaintDigitAbove9, {cell.Digit});
      }
      Image.SetPenColor(clBlack);
      Image.SetBrushColor(clWhite);
      // The fill covers the whole square, so no trace of an old digit stays.
      Image.FillRectW(x0 - 1, x0 + 1, y0 - 1, y0 + 1);
      Image.SetFontSize(CellFontSize);
      Image.SetFontColor(mistakes && mistakes->Solution &&
                                 model::DigitDiffers(b, mistakes->Solution, Row, Col)
                             ? clWarning
                             : clBlack);
      Image.TextOutW(0, 0, x0, y0, DigitText[cell.Digit]);
      // A placed digit hides the marks; they show again once it is erased.
      if (aids.Marks && cell.Digit == 0) {
        DrawMarks(Image, aids.Marks->Digits[Row][Col], x0, y0, CellFontSize);
      }
      if (Row == aids.CursorRow && Col == aids.CursorCol) {
        // Inside the cell's outline, so that redrawing the cell wipes it.
        Image.SetPenColor(clGreen);
        Image.SetPenWidth(std::max(2, Image.Unit / 8));
        Image.RectangleW(x0 - 0.8, x0 + 0.8, y0 - 0.8, y0 + 0.8);
        Image.SetPenWidth(1);
      }
      break;
    default:
      break;
  }
}

void PrepareBoardSurface(TMyImage2& Image, int Unit) {
  Image.SetOrigin(Image.width() / 2, Image.height() / 2);
  Image.Clear(clMaroon);
  Image.SetUnit(Unit);
  Image.ResetAxes();
  Image.ScaleAxes(1, -1);
  Image.SetFontColor(clOlive);
  Image.SetFontStyle(fsBold);
}

void DrawBoard(TMyImage2& Image, const Board& b, int CellFontSize, const PlayAids& aids) {
  DrawBackground(Image, b);
  const int lastRow = b.Rows + 1, lastCol = b.Cols + 1;
  CheckGridIndex(lastRow, Fault::PaintLastRowOutside);
  CheckGridIndex(lastCol, Fault::PaintLastColumnOutside);
  for (int r = 0; r <= lastRow; ++r) {
    for (int c = 0; c <= lastCol; ++c) {
      if (CellShows(Image, b, r, c)) DrawCell(Image, b, r, c, CellFontSize, aids);
    }
  }
  Image.SetPenColor(clBlack);
  Image.SetPenWidth(2);
  Image.RectangleW(1 - b.Cols, b.Cols + 1, 1 - b.Rows, b.Rows + 1);
}

}  // namespace drawing
