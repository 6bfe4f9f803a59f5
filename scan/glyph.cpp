// The glyph's features.
#include "scan/glyph.h"

#include <algorithm>
#include <opencv2/imgproc.hpp>

namespace scan {

namespace {

// A 1 fills a square as thinly as an 8 does, so its shape alone tells it
// from a blurred 7 poorly; its narrowness tells it at once, weighted as a
// few pixels' worth.
constexpr float kAspectWeight = 3.0f;

}  // namespace

void GlyphFeatures(const cv::Mat& ink, float* features) {
  const int side = std::max(ink.rows, ink.cols);
  cv::Mat square(side, side, CV_8UC1, cv::Scalar(0));
  ink.copyTo(square(cv::Rect((side - ink.cols) / 2, (side - ink.rows) / 2, ink.cols, ink.rows)));
  cv::Mat small;
  cv::resize(square, small, cv::Size(kGlyphSide, kGlyphSide), 0, 0,
             side >= kGlyphSide ? cv::INTER_AREA : cv::INTER_LINEAR);
  for (int y = 0; y < kGlyphSide; ++y)
    for (int x = 0; x < kGlyphSide; ++x)
      features[y * kGlyphSide + x] = small.at<uint8_t>(y, x) / 255.0f;
  features[kGlyphSide * kGlyphSide] = kAspectWeight * static_cast<float>(ink.cols) / ink.rows;
}

}  // namespace scan
