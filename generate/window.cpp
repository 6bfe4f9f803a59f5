// Cutting a window with its surroundings out of a filled board.
#include "generate/window.h"

#include <algorithm>

using namespace model;

namespace generate {

namespace {

// A run through the window reaches at most this far beyond it, its clue
// included.
constexpr int kReach = kMaxRunLength;

bool Inside(const Window& w, int r, int c) {
  return r >= w.Row0 && r <= w.Row1 && c >= w.Col0 && c <= w.Col1;
}

}  // namespace

CropShift CropAround(const Board& b, const Window& w, Board& crop) {
  // Row and column 1 of the crop are clues only, even when the board has
  // white cells there: they lie beyond the reach of the window's runs.
  const int top = std::max(1, w.Row0 - kReach), left = std::max(1, w.Col0 - kReach);
  const int bottom = std::min<int>(b.Rows, w.Row1 + kReach);
  const int right = std::min<int>(b.Cols, w.Col1 + kReach);
  const CropShift shift{top - 1, left - 1};
  crop.Rows = static_cast<uint8_t>(bottom - shift.RowShift);
  crop.Cols = static_cast<uint8_t>(right - shift.ColShift);
  const auto white = [&](int r, int c) {
    return r > 1 && c > 1 && r <= crop.Rows && c <= crop.Cols &&
           b.Cells[r + shift.RowShift][c + shift.ColShift].Kind == ckWhite;
  };
  for (int r = 1; r <= crop.Rows; ++r) {
    for (int c = 1; c <= crop.Cols; ++c) {
      TCell& to = crop.Cells[r][c];
      const int br = r + shift.RowShift, bc = c + shift.ColShift;
      to.AcrossSum = to.DownSum = 0;
      to.Digit = 0;
      if (white(r, c)) {
        to.Kind = ckWhite;
        if (!Inside(w, br, bc)) to.Digit = b.Cells[br][bc].Digit;
        continue;
      }
      to.Kind = ckBlack;
      int across = 0, down = 0;
      for (int k = c + 1; white(r, k); ++k) across += b.Cells[br][k + shift.ColShift].Digit;
      for (int k = r + 1; white(k, c); ++k) down += b.Cells[k + shift.RowShift][bc].Digit;
      to.AcrossSum = static_cast<uint8_t>(across);
      to.DownSum = static_cast<uint8_t>(down);
    }
  }
  return shift;
}

}  // namespace generate
