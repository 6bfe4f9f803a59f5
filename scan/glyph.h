// A digit's shape as the classifier sees it: the ink of one glyph, centred
// in a square and shrunk or grown to a few pixels, and how wide it is; and
// where two touching digits may be cut apart. The network trained at build
// time and the reader both go through this, so that they measure alike.
#pragma once

#include <opencv2/core.hpp>
#include <vector>

namespace scan {

constexpr int kGlyphSide = 12;
// The square's pixels, then the width to height ratio.
constexpr int kGlyphFeatures = kGlyphSide * kGlyphSide + 1;
// The classifier's hidden units.
constexpr int kDigitHidden = 64;

// Fills features from ink, how strongly each pixel of the glyph's
// bounding box is ink (0 none, 255 full).
// Precondition: ink is CV_8UC1 and not empty; features holds kGlyphFeatures.
void GlyphFeatures(const cv::Mat& ink, float* features);

// Whether ink is wider than one digit is, so two touching ones.
bool LooksLikeTwo(const cv::Mat& ink);

// The columns of ink's middle where the fewest ink pixels stand, the
// places two touching digits may be cut apart, fewest first: those within
// a pixel of the fewest, at most a few. Precondition: as GlyphFeatures.
std::vector<int> CutsOf(const cv::Mat& ink);

// Ink cut at column x, each side trimmed to its ink. False, and the halves
// untouched, when either side holds none. Precondition: 0 < x < ink.cols.
bool CutAt(const cv::Mat& ink, int x, cv::Mat& left, cv::Mat& right);

}  // namespace scan
