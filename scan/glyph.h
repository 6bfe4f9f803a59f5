// A digit's shape as the classifier compares it: the ink of one glyph,
// centred in a square and shrunk to a few pixels, and how wide it is. The
// templates made at build time and the reader both go through this, so
// that they measure alike.
#pragma once

#include <opencv2/core.hpp>

namespace scan {

constexpr int kGlyphSide = 12;
// The square's pixels, then the width to height ratio.
constexpr int kGlyphFeatures = kGlyphSide * kGlyphSide + 1;

// Fills features from ink, how strongly each pixel of the glyph's
// bounding box is ink (0 none, 255 full).
// Precondition: ink is CV_8UC1 and not empty; features holds kGlyphFeatures.
void GlyphFeatures(const cv::Mat& ink, float* features);

}  // namespace scan
