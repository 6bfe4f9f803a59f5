// Telling which digit a glyph is, by its nearest templates: digits
// rendered at build time from the fonts Debian ships, at several sizes and
// weights, turned and blurred as cameras do.
#pragma once

#include <array>
#include <opencv2/core.hpp>

namespace scan {

struct DigitGuess {
  int Digit;
  float Cost;  // squared distance to the digit's nearest template
};

// All ten digits, nearest first. Precondition: ink is CV_8UC1, non-zero
// on the glyph's ink, cut to its bounding box, not empty.
std::array<DigitGuess, 10> ClassifyGlyph(const cv::Mat& ink);

}  // namespace scan
