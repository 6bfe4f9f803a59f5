// Telling which digit a glyph is, by a small network trained at build time
// on digits rendered from the fonts Debian ships, at sizes from 5 pixels
// up, in several weights, shifted, turned, blurred and noisy as cameras
// make them.
#pragma once

#include <array>
#include <opencv2/core.hpp>

namespace scan {

struct DigitGuess {
  int Digit;
  float Cost;  // -log of the probability the network gives the digit
};

// All ten digits, nearest first. Precondition: ink is CV_8UC1, non-zero
// on the glyph's ink, cut to its bounding box, not empty.
std::array<DigitGuess, 10> ClassifyGlyph(const cv::Mat& ink);

}  // namespace scan
