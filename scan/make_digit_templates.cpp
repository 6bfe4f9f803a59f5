// Run at build time: renders the digits 0 to 9 in the fonts Debian ships
// (sans and serif, regular and bold), at several sizes, turned a little,
// blurred, thickened and thinned as print and cameras do, and writes their
// features as a C++ table for the reader's classifier:
//   make_digit_templates OUT.inc FONT...
// Fonts that are missing are skipped; none at all is an error.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <opencv2/freetype.hpp>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "scan/glyph.h"

namespace {

// How strongly each pixel of the picture (dark on light) is ink, cut to
// the bounding box of what a threshold takes for ink, as the reader cuts.
cv::Mat InkOf(const cv::Mat& grey) {
  cv::Mat ink;
  cv::threshold(grey, ink, 0, 255, cv::THRESH_BINARY_INV | cv::THRESH_OTSU);
  const cv::Rect box = cv::boundingRect(ink);
  if (box.area() == 0) return cv::Mat();
  double low = 0, high = 0;
  cv::minMaxLoc(grey, &low, &high);
  cv::Mat strength;
  grey(box).convertTo(strength, CV_8UC1, -255.0 / std::max(1.0, high - low),
                      255.0 * high / std::max(1.0, high - low));
  return strength;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_digit_templates OUT.inc FONT...\n");
    return 2;
  }
  std::vector<std::vector<float>> features;
  std::vector<int> digits;
  int fonts = 0;
  for (int f = 2; f < argc; ++f) {
    if (!std::filesystem::exists(argv[f])) continue;
    ++fonts;
    cv::Ptr<cv::freetype::FreeType2> font = cv::freetype::createFreeType2();
    font->loadFontData(argv[f], 0);
    for (int digit = 0; digit <= 9; ++digit) {
      // The small sizes are rendered as they are, not shrunk from large
      // ones: at 6 to 8 pixels a font's hinting and the smoothing of its
      // edges make shapes of their own, which the sums of small cells have.
      for (int height : {8, 10, 12, 20, 36}) {
        // Drawn large on a roomy canvas, so that turning loses nothing.
        cv::Mat canvas(height * 3, height * 3, CV_8UC3, cv::Scalar::all(255));
        font->putText(canvas, std::to_string(digit), cv::Point(height, height * 2), height,
                      cv::Scalar::all(0), -1, cv::LINE_AA, true);
        cv::Mat grey;
        cv::cvtColor(canvas, grey, cv::COLOR_BGR2GRAY);
        for (double degrees : {-3.0, 0.0, 3.0}) {
          cv::Mat turned;
          const cv::Mat m =
              cv::getRotationMatrix2D(cv::Point2f(grey.cols / 2.0f, grey.rows / 2.0f), degrees, 1);
          cv::warpAffine(grey, turned, m, grey.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                         cv::Scalar(255));
          for (int weight : {-1, 0, 1}) {
            if (weight != 0 && height < 20) continue;
            cv::Mat shaped = turned;
            if (weight != 0) {
              const cv::Mat kernel = cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(3, 3));
              // Ink is dark: dilating the light thins it.
              cv::morphologyEx(turned, shaped, weight < 0 ? cv::MORPH_DILATE : cv::MORPH_ERODE,
                               kernel);
            }
            for (double blur : {0.0, 1.0}) {
              cv::Mat soft = shaped;
              if (blur > 0) cv::GaussianBlur(shaped, soft, cv::Size(0, 0), blur * height / 20);
              const cv::Mat ink = InkOf(soft);
              if (ink.empty()) continue;
              std::vector<float> row(scan::kGlyphFeatures);
              scan::GlyphFeatures(ink, row.data());
              features.push_back(row);
              digits.push_back(digit);
            }
          }
        }
      }
    }
  }
  if (fonts == 0) {
    std::fprintf(stderr, "make_digit_templates: none of the fonts is installed\n");
    return 1;
  }
  std::ofstream out(argv[1]);
  out << "// Made by make_digit_templates from " << fonts << " fonts; do not edit.\n";
  out << "constexpr int kTemplateCount = " << features.size() << ";\n";
  out << "const unsigned char kTemplateDigits[kTemplateCount] = {";
  for (int d : digits) out << d << ',';
  out << "};\n";
  // The pixels as bytes and the ratio in hundredths keep the table small.
  out << "const unsigned short kTemplateFeatures[kTemplateCount][" << scan::kGlyphFeatures
      << "] = {\n";
  for (const std::vector<float>& row : features) {
    out << '{';
    for (int i = 0; i < scan::kGlyphFeatures; ++i)
      out << (i + 1 < scan::kGlyphFeatures ? int(row[i] * 255 + 0.5f) : int(row[i] * 100 + 0.5f))
          << ',';
    out << "},\n";
  }
  out << "};\n";
  return out ? 0 : 1;
}
