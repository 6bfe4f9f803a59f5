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
  // Faint small sums and bold print alike reach full strength: the shape
  // is what tells a digit, not how dark it came out.
  double low = 0, high = 0;
  cv::minMaxLoc(small, &low, &high);
  const float scale = 1.0f / float(std::max(high, 64.0));
  for (int y = 0; y < kGlyphSide; ++y)
    for (int x = 0; x < kGlyphSide; ++x)
      features[y * kGlyphSide + x] = small.at<uint8_t>(y, x) * scale;
  features[kGlyphSide * kGlyphSide] = kAspectWeight * static_cast<float>(ink.cols) / ink.rows;
}

bool LooksLikeTwo(const cv::Mat& ink) {
  return ink.cols > ink.rows;
}

std::vector<int> CutsOf(const cv::Mat& ink) {
  cv::Mat columns;
  cv::reduce(ink > 127, columns, 0, cv::REDUCE_SUM, CV_32S);
  std::vector<std::pair<int, int>> middle;  // ink, column
  for (int x = std::max(1, ink.cols * 3 / 10); x <= ink.cols * 7 / 10 && x < ink.cols; ++x)
    middle.push_back({columns.at<int>(0, x) / 255, x});
  if (middle.empty()) return {};
  // The middle column first among equals: two digits of one width meet there.
  std::stable_sort(middle.begin(), middle.end(), [&](const auto& a, const auto& b) {
    return a.first != b.first
               ? a.first < b.first
               : std::abs(2 * a.second - ink.cols) < std::abs(2 * b.second - ink.cols);
  });
  std::vector<int> cuts;
  for (const auto& [count, x] : middle)
    if (count <= middle[0].first + 1 && cuts.size() < 4) cuts.push_back(x);
  return cuts;
}

bool CutAt(const cv::Mat& ink, int x, cv::Mat& left, cv::Mat& right) {
  auto trimmed = [](const cv::Mat& part) {
    const cv::Rect box = cv::boundingRect(part > 127);
    return box.area() > 0 ? part(box).clone() : cv::Mat();
  };
  cv::Mat l = trimmed(ink.colRange(0, x)), r = trimmed(ink.colRange(x, ink.cols));
  if (l.empty() || r.empty()) return false;
  left = l;
  right = r;
  return true;
}

}  // namespace scan
