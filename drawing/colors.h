// Colours as the board code writes them: 0x00BBGGRR, red in the low byte,
// with the named colours the board uses; the conversion to Qt's 0xAARRGGBB
// happens only where pixels are read or written.
#pragma once

#include <cstdint>

namespace drawing {

using TColor = uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clOlive = 0x008080;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
// The player's aids, in colours the board itself never uses.
constexpr TColor clGreen = 0x008000;  // the frame of the cursor cell
constexpr TColor clGray = 0x808080;   // pencil marks
// Mistakes shown on request: an orange that the board uses for nothing else,
// apart from the red and blue of the clues.
constexpr TColor clWarning = 0x0080FF;
// The digits of a trial under way, apart from the player's settled ones.
constexpr TColor clTrial = 0x800080;
// Highlighting in the classic picture with the program's own aid colours:
// pale fills under the black digits, so that each stays readable, and a grey
// for the clues that need nothing more. The palettes hold the others.
constexpr TColor clHighlightRun = 0xA0FFFF;   // the runs through the highlighted cell
constexpr TColor clHighlightCell = 0x50D8FF;  // the highlighted cell itself
constexpr TColor clSameDigit = 0xFFD8A8;      // the other cells holding its digit
constexpr TColor clFlash = 0x9090FF;          // the cell whose digit refused a move
constexpr TColor clClueDone = 0xC0C0C0;       // the disc of a run that is full and right

// The 0xFFRRGGBB pixel of an opaque picture. The top byte of c is ignored.
constexpr uint32_t ToPixel(TColor c) {
  return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

// The colour of a picture pixel; its alpha byte is ignored.
constexpr TColor FromPixel(uint32_t p) {
  return ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
}

}  // namespace drawing
