// The nearest-template classifier over the table make_digit_templates
// wrote at build time.
#include "scan/digit_classifier.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "scan/glyph.h"

namespace scan {

namespace {

#include "digit_templates.inc"

// The table in floats, made once: the bytes keep the source small, the
// floats keep the comparison a plain loop the compiler vectorises.
const std::vector<float>& Templates() {
  static const std::vector<float> table = [] {
    std::vector<float> t(size_t(kTemplateCount) * kGlyphFeatures);
    for (int i = 0; i < kTemplateCount; ++i) {
      for (int j = 0; j + 1 < kGlyphFeatures; ++j)
        t[size_t(i) * kGlyphFeatures + j] = kTemplateFeatures[i][j] / 255.0f;
      t[size_t(i) * kGlyphFeatures + kGlyphFeatures - 1] =
          kTemplateFeatures[i][kGlyphFeatures - 1] / 100.0f;
    }
    return t;
  }();
  return table;
}

}  // namespace

std::array<DigitGuess, 10> ClassifyGlyph(const cv::Mat& ink) {
  float features[kGlyphFeatures];
  GlyphFeatures(ink, features);
  std::array<DigitGuess, 10> guesses;
  for (int d = 0; d < 10; ++d) guesses[d] = {d, std::numeric_limits<float>::max()};
  const float* t = Templates().data();
  for (int i = 0; i < kTemplateCount; ++i, t += kGlyphFeatures) {
    float distance = 0;
    for (int j = 0; j < kGlyphFeatures; ++j) {
      const float d = t[j] - features[j];
      distance += d * d;
    }
    DigitGuess& g = guesses[kTemplateDigits[i]];
    g.Cost = std::min(g.Cost, distance);
  }
  std::sort(guesses.begin(), guesses.end(),
            [](const DigitGuess& a, const DigitGuess& b) { return a.Cost < b.Cost; });
  return guesses;
}

}  // namespace scan
