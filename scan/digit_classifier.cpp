// The network whose weights train_digit_classifier wrote at build time.
#include "scan/digit_classifier.h"

#include <algorithm>
#include <cmath>

#include "scan/glyph.h"

namespace scan {

namespace {

#include "digit_weights.inc"

static_assert(sizeof kHiddenWeights / sizeof(float) == size_t(kDigitHidden) * kGlyphFeatures &&
                  sizeof kOutputWeights / sizeof(float) == size_t(kDigitHidden) * 10,
              "the weights were trained for other features");

}  // namespace

std::array<DigitGuess, 10> ClassifyGlyph(const cv::Mat& ink) {
  float features[kGlyphFeatures];
  GlyphFeatures(ink, features);
  float hidden[kDigitHidden];
  for (int h = 0; h < kDigitHidden; ++h) {
    float a = kHiddenBiases[h];
    const float* w = kHiddenWeights + size_t(h) * kGlyphFeatures;
    for (int i = 0; i < kGlyphFeatures; ++i) a += w[i] * features[i];
    hidden[h] = a > 0 ? a : 0;
  }
  float logits[10];
  float top = -1e30f;
  for (int d = 0; d < 10; ++d) {
    float a = kOutputBiases[d];
    const float* w = kOutputWeights + size_t(d) * kDigitHidden;
    for (int h = 0; h < kDigitHidden; ++h) a += w[h] * hidden[h];
    logits[d] = a;
    top = std::max(top, a);
  }
  float total = 0;
  for (float a : logits) total += std::exp(a - top);
  // The cost of a digit is how unlikely the network finds it, -log p: the
  // costs of a sum's two glyphs add up to the cost of the sum.
  std::array<DigitGuess, 10> guesses;
  for (int d = 0; d < 10; ++d) guesses[d] = {d, top + std::log(total) - logits[d]};
  std::sort(guesses.begin(), guesses.end(),
            [](const DigitGuess& a, const DigitGuess& b) { return a.Cost < b.Cost; });
  return guesses;
}

}  // namespace scan
