// The palettes, one per theme, and the two sets of aid colours.
#include "drawing/palette.h"

namespace drawing {

namespace {

// Colours here are 0x00BBGGRR; RGB() keeps the table readable as the
// familiar red, green, blue.
constexpr TColor RGB(uint32_t r, uint32_t g, uint32_t b) {
  return r | (g << 8) | (b << 16);
}

// The classic picture's, which pale fills keep the black digits readable on.
constexpr HighlightColors kStandardHighlight = {
    clHighlightCell, clHighlightRun, clSameDigit, clFlash, clHighlightRun, clClueDone, clGray};
// On the dark cells the light digits need dark fills: the same hues, deep.
constexpr HighlightColors kStandardHighlightDark = {
    RGB(128, 96, 16),   RGB(72, 70, 40),   RGB(36, 66, 104),  RGB(120, 40, 44),
    RGB(255, 255, 160), RGB(96, 100, 108), RGB(176, 180, 188)};

constexpr AidColors kStandardAids = {
    clGreen,
    clGray,
    clWarning,
    RGB(255, 230, 0),
    RGB(200, 160, 0),
    RGB(230, 0, 0),
    RGB(255, 0, 0),
    RGB(0, 190, 255),
    RGB(255, 140, 0),
    RGB(0, 160, 60),
    kStandardHighlight,
    clTrial,
    // grey, orange, magenta, violet, blue, brown, green, teal, dark red, olive
    {0x707070, 0x008CFF, 0xD000D0, 0xFF3C8C, 0xE06000, 0x206090, 0x00B000, 0x909000, 0x2000A0,
     0x008080},
};

// Okabe and Ito's eight: black, orange, sky blue, bluish green, yellow,
// blue, vermillion, reddish purple. Mistakes take vermillion, the hint's
// cells yellow and sky blue, and no two aids that show together share one.
constexpr TColor kOrange = RGB(230, 159, 0), kSky = RGB(86, 180, 233),
                 kBluishGreen = RGB(0, 158, 115), kYellow = RGB(240, 228, 66),
                 kBlue = RGB(0, 114, 178), kVermillion = RGB(213, 94, 0),
                 kPurple = RGB(204, 121, 167);

// The lit cell orange, its runs a pale yellow and its twins a pale sky blue,
// the flash a pale vermillion; and deep shades of them on the dark cells.
constexpr HighlightColors kOkabeItoHighlight = {
    kOrange, RGB(248, 242, 170), RGB(187, 225, 246), RGB(238, 180, 140), kYellow, clClueDone,
    clGray};
constexpr HighlightColors kOkabeItoHighlightDark = {
    RGB(136, 94, 0), RGB(78, 74, 26),   RGB(26, 72, 100),  RGB(124, 56, 10),
    kYellow,         RGB(96, 100, 108), RGB(176, 180, 188)};

constexpr AidColors kOkabeItoAids = {
    kBluishGreen,        // cursor
    RGB(110, 110, 110),  // marks
    kVermillion,         // warning
    kYellow,             // focus
    kOrange,             // its frame
    kVermillion,         // wrong
    kVermillion,         // its frame
    kSky,                // support
    kOrange,             // run line
    kBlue,               // block line
    kOkabeItoHighlight,  // highlight
    kPurple,             // trial
    // The house rules take the yellow of a hint, which never shows with
    // them, and the stalled cells black, which only white cells carry.
    // A repair's cells show alone, and take the sky blue of the hint's support.
    {RGB(110, 110, 110), kOrange, kPurple, kBlue, kSky, kVermillion, kBluishGreen, kYellow,
     RGB(0, 0, 0), kSky},
};

constexpr Palette kClassic = {clMaroon, clAqua,  clBlack, clBlack, clWhite, clWhite, clRed,
                              clBlue,   clWhite, clBlack, clBlack, clOlive, false,   kStandardAids};

// Soft grey-blue around a paper-white board, slate clue cells, sums in a
// muted red and, once met, a muted blue.
constexpr Palette kModern = {RGB(226, 230, 236),
                             RGB(246, 247, 249),
                             RGB(70, 78, 92),
                             RGB(58, 66, 82),
                             RGB(120, 130, 148),
                             RGB(250, 250, 252),
                             RGB(176, 48, 48),
                             RGB(40, 90, 170),
                             RGB(255, 255, 255),
                             RGB(150, 158, 170),
                             RGB(30, 34, 42),
                             RGB(120, 130, 148),
                             true,
                             kStandardAids};

// Light on dark: the cells a dim grey so that the digits stand out without
// glare, the clue cells darker still.
constexpr Palette kDark = {RGB(24, 26, 30),
                           RGB(36, 39, 45),
                           RGB(12, 13, 16),
                           RGB(18, 20, 24),
                           RGB(80, 86, 96),
                           RGB(58, 62, 72),
                           RGB(255, 140, 130),
                           RGB(130, 180, 255),
                           RGB(48, 52, 60),
                           RGB(86, 92, 104),
                           RGB(232, 234, 238),
                           RGB(120, 126, 136),
                           true,
                           kStandardAids};

}  // namespace

Palette MakePalette(Theme Theme, AidScheme Scheme) {
  Palette p = Theme == Theme::Modern ? kModern : Theme == Theme::Dark ? kDark : kClassic;
  if (Scheme == AidScheme::OkabeIto) p.Aids = kOkabeItoAids;
  if (Theme == Theme::Dark) {
    p.Aids.Highlight =
        Scheme == AidScheme::OkabeIto ? kOkabeItoHighlightDark : kStandardHighlightDark;
  }
  return p;
}

const Palette& ClassicPalette() {
  return kClassic;
}

}  // namespace drawing
