// Pictures of puzzles for the picture reader's test set: our two styles
// drawn by the programs themselves, a third style of web players drawn
// here, and the harm a scanner or a phone camera does to a picture.
#pragma once

#include <cstdint>
#include <opencv2/core.hpp>
#include <string>
#include <vector>

#include "model/board.h"

namespace pictures {

// What a camera or scanner does to a page, each off at its zero.
struct Harm {
  double Degrees = 0;   // turned counter-clockwise
  double Slant = 0;     // perspective: the top edge narrower by this share of the width
  double Blur = 0;      // Gaussian sigma in pixels
  double Noise = 0;     // Gaussian sigma in grey levels
  int JpegQuality = 0;  // 0 keeps PNG
};

// The board drawn the way web players draw it: white page, thin grey grid
// lines, a thick outer frame, clue cells light grey with a black diagonal
// and small sums in the two triangles, in the font at fontPath.
// Precondition: the board holds its clues (Kind, DownSum, AcrossSum); cell >= 12.
cv::Mat DrawTriangleStyle(const model::Board& b, int cell, const std::string& fontPath);

// The picture tesuna-render draws of puzzle (rows x cols) at that unit
// (pixels per half cell), in grey. Empty when the program fails.
// Precondition: renderExe is the program; folder exists and is writable.
cv::Mat DrawWindowStyle(const std::string& renderExe, const std::string& puzzle, int rows, int cols,
                        int unit, const std::string& folder);

// The first page of tesuna-cli print of puzzle, rasterised by pdftoppm at
// dpi, in grey. Empty when either program fails.
// Precondition: as DrawWindowStyle.
cv::Mat DrawPrintStyle(const std::string& cliExe, const std::string& puzzle, int dpi,
                       const std::string& folder);

// The picture with harm done, on a light grey desk; seed makes the noise.
// Precondition: picture is 8-bit grey.
cv::Mat DoHarm(const cv::Mat& picture, const Harm& harm, uint64_t seed);

// PNG bytes, or JPEG ones at quality 1..100.
// Precondition: picture is 8-bit grey.
std::vector<uint8_t> Encode(const cv::Mat& picture, int jpegQuality);

}  // namespace pictures
