// Run at build time: renders the digits 0 to 9 in the fonts Debian ships
// (sans and serif, regular and bold), from the 5-pixel glyphs of small web
// cells to large print, each set at a fraction of a pixel, turned, slanted,
// squeezed, blurred, thickened or thinned, noisy and JPEG-compressed as
// print and cameras make them; trains the reader's small network on their
// features and writes its weights as a C++ table:
//   train_digit_classifier OUT.inc FONT...
// Fonts that are missing are skipped; none at all is an error. Every random
// choice comes from fixed seeds, so that a build makes the same table.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <opencv2/freetype.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "scan/glyph.h"

namespace {

constexpr int kInputs = scan::kGlyphFeatures;
constexpr int kHidden = scan::kDigitHidden;
constexpr int kOutputs = 10;

struct Sample {
  std::vector<float> Features;
  int Digit;
};

// How strongly each pixel of the picture (dark on light) is ink, cut to
// the bounding box of what a threshold takes for ink, as the reader cuts.
cv::Mat InkOf(const cv::Mat& grey) {
  cv::Mat ink;
  cv::threshold(grey, ink, 0, 255, cv::THRESH_BINARY_INV | cv::THRESH_OTSU);
  const cv::Rect box = cv::boundingRect(ink);
  if (box.area() == 0) return cv::Mat();
  double low = 0, high = 0;
  cv::minMaxLoc(grey, &low, &high);
  if (high - low < 40) return cv::Mat();
  cv::Mat strength;
  grey(box).convertTo(strength, CV_8UC1, -255.0 / (high - low), 255.0 * high / (high - low));
  return strength;
}

// One or two digits as a picture might show them, drawn at size (the
// font's pixel height) and harmed at random. Two are set closer than the
// font sets them, often touching, as small sums are.
cv::Mat Harmed(cv::freetype::FreeType2& font, int number, int size, cv::RNG& rng) {
  const int side = size * (number >= 10 ? 4 : 3);
  cv::Mat canvas(side, side, CV_8UC3, cv::Scalar::all(255));
  // Drawn at a whole pixel, as a font is hinted at small sizes; the warp
  // below then moves it by a fraction, as a scan or a photo does.
  if (number < 10) {
    font.putText(canvas, std::to_string(number), cv::Point(size, size * 2), size,
                 cv::Scalar::all(0), -1, cv::LINE_AA, true);
  } else {
    int baseline = 0;
    const int advance = font.getTextSize(std::to_string(number / 10), size, -1, &baseline).width;
    const int x = size / 2;
    font.putText(canvas, std::to_string(number / 10), cv::Point(x, size * 2), size,
                 cv::Scalar::all(0), -1, cv::LINE_AA, true);
    // The second digit drawn over the first's white: darkest wins.
    cv::Mat second(canvas.size(), CV_8UC3, cv::Scalar::all(255));
    font.putText(second, std::to_string(number % 10),
                 cv::Point(x + advance - rng.uniform(0, std::max(2, size / 5)), size * 2), size,
                 cv::Scalar::all(0), -1, cv::LINE_AA, true);
    cv::min(canvas, second, canvas);
  }
  cv::Mat grey;
  cv::cvtColor(canvas, grey, cv::COLOR_BGR2GRAY);
  const double turn = rng.uniform(-4.0, 4.0) * CV_PI / 180;
  const double sx = rng.uniform(0.85, 1.12), sy = rng.uniform(0.92, 1.08);
  const double slant = rng.uniform(-0.12, 0.12);
  const double c = std::cos(turn), s = std::sin(turn);
  cv::Mat m = (cv::Mat_<double>(2, 3) << c * sx, -s * sy + slant, 0, s * sx, c * sy, 0);
  const double cx = side / 2.0, cy = side / 2.0;
  m.at<double>(0, 2) =
      cx - m.at<double>(0, 0) * cx - m.at<double>(0, 1) * cy + rng.uniform(-0.5, 0.5);
  m.at<double>(1, 2) =
      cy - m.at<double>(1, 0) * cx - m.at<double>(1, 1) * cy + rng.uniform(-0.5, 0.5);
  cv::warpAffine(grey, grey, m, grey.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                 cv::Scalar(255));
  // Thicker or thinner strokes: at large sizes by a pixel, at small ones,
  // where a pixel is half a stroke, by darkening or lightening the shades.
  const int weight = rng.uniform(0, 4);  // 0 thin, 1 and 2 as drawn, 3 bold
  if (weight != 1 && weight != 2) {
    if (size >= 18) {
      const cv::Mat kernel = cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(3, 3));
      cv::morphologyEx(grey, grey, weight == 0 ? cv::MORPH_DILATE : cv::MORPH_ERODE, kernel);
    } else {
      const double power = weight == 0 ? 0.6 : 1.8;
      cv::Mat lut(1, 256, CV_8UC1);
      for (int v = 0; v < 256; ++v)
        lut.at<uint8_t>(0, v) = cv::saturate_cast<uint8_t>(255 * std::pow(v / 255.0, power));
      cv::LUT(grey, lut, grey);
    }
  }
  const double blur = rng.uniform(0.0, 1.0) * std::max(1.0, size / 14.0);
  if (blur > 0.15) cv::GaussianBlur(grey, grey, cv::Size(0, 0), blur);
  // Ink on a ground of some other shade, with the camera's noise.
  const double ground = rng.uniform(150.0, 255.0), inkShade = rng.uniform(0.0, 60.0);
  grey.convertTo(grey, CV_8UC1, (ground - inkShade) / 255.0, inkShade);
  const double noise = rng.uniform(0.0, 8.0);
  if (noise > 0.5) {
    cv::Mat n(grey.size(), CV_16SC1);
    rng.fill(n, cv::RNG::NORMAL, 0, noise);
    cv::Mat wide;
    grey.convertTo(wide, CV_16SC1);
    wide += n;
    wide.convertTo(grey, CV_8UC1);
  }
  if (rng.uniform(0, 3) == 0) {
    std::vector<uint8_t> bytes;
    cv::imencode(".jpg", grey, bytes, {cv::IMWRITE_JPEG_QUALITY, rng.uniform(55, 95)});
    grey = cv::imdecode(bytes, cv::IMREAD_GRAYSCALE);
  }
  return InkOf(grey);
}

// A network of one hidden layer of rectified units and a softmax over the
// ten digits, trained by stochastic gradient descent with momentum.
struct Network {
  std::vector<float> W1, B1, W2, B2;  // W1 is kHidden x kInputs, W2 kOutputs x kHidden
};

void Forward(const Network& net, const float* x, float* hidden, float* probabilities) {
  for (int h = 0; h < kHidden; ++h) {
    float a = net.B1[h];
    const float* w = &net.W1[size_t(h) * kInputs];
    for (int i = 0; i < kInputs; ++i) a += w[i] * x[i];
    hidden[h] = a > 0 ? a : 0;
  }
  float top = -1e30f;
  for (int o = 0; o < kOutputs; ++o) {
    float a = net.B2[o];
    const float* w = &net.W2[size_t(o) * kHidden];
    for (int h = 0; h < kHidden; ++h) a += w[h] * hidden[h];
    probabilities[o] = a;
    top = std::max(top, a);
  }
  float total = 0;
  for (int o = 0; o < kOutputs; ++o) total += probabilities[o] = std::exp(probabilities[o] - top);
  for (int o = 0; o < kOutputs; ++o) probabilities[o] /= total;
}

void Train(Network& net, std::vector<Sample>& samples, cv::RNG& rng) {
  net.W1.resize(size_t(kHidden) * kInputs);
  net.B1.assign(kHidden, 0.0f);
  net.W2.resize(size_t(kOutputs) * kHidden);
  net.B2.assign(kOutputs, 0.0f);
  for (float& w : net.W1) w = float(rng.gaussian(std::sqrt(2.0 / kInputs)));
  for (float& w : net.W2) w = float(rng.gaussian(std::sqrt(2.0 / kHidden)));
  Network velocity{std::vector<float>(net.W1.size()), std::vector<float>(kHidden),
                   std::vector<float>(net.W2.size()), std::vector<float>(kOutputs)};
  Network grad = velocity;
  constexpr int kEpochs = 24, kBatch = 32;
  constexpr float kMomentum = 0.9f, kDecay = 1e-5f;
  std::vector<float> hidden(kHidden), probabilities(kOutputs), dHidden(kHidden);
  std::vector<size_t> order(samples.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  for (int epoch = 0; epoch < kEpochs; ++epoch) {
    // The rate falls along half a cosine, so that the last epochs settle.
    const float rate = 0.002f + 0.048f * 0.5f * (1 + std::cos(float(CV_PI) * epoch / kEpochs));
    for (size_t i = order.size(); i > 1; --i)
      std::swap(order[i - 1], order[rng.uniform(0, int(i))]);
    for (size_t start = 0; start < order.size(); start += kBatch) {
      const size_t end = std::min(order.size(), start + kBatch);
      for (std::vector<float>* g : {&grad.W1, &grad.B1, &grad.W2, &grad.B2})
        std::fill(g->begin(), g->end(), 0.0f);
      for (size_t k = start; k < end; ++k) {
        const Sample& sample = samples[order[k]];
        const float* x = sample.Features.data();
        Forward(net, x, hidden.data(), probabilities.data());
        std::fill(dHidden.begin(), dHidden.end(), 0.0f);
        for (int o = 0; o < kOutputs; ++o) {
          const float d = probabilities[o] - (o == sample.Digit ? 1.0f : 0.0f);
          grad.B2[o] += d;
          float* g = &grad.W2[size_t(o) * kHidden];
          const float* w = &net.W2[size_t(o) * kHidden];
          for (int h = 0; h < kHidden; ++h) {
            g[h] += d * hidden[h];
            dHidden[h] += d * w[h];
          }
        }
        for (int h = 0; h < kHidden; ++h) {
          if (hidden[h] <= 0) continue;
          grad.B1[h] += dHidden[h];
          float* g = &grad.W1[size_t(h) * kInputs];
          for (int i = 0; i < kInputs; ++i) g[i] += dHidden[h] * x[i];
        }
      }
      const float scale = rate / float(end - start);
      auto step = [&](std::vector<float>& w, std::vector<float>& v, const std::vector<float>& g) {
        for (size_t i = 0; i < w.size(); ++i) {
          v[i] = kMomentum * v[i] - scale * g[i] - rate * kDecay * w[i];
          w[i] += v[i];
        }
      };
      step(net.W1, velocity.W1, grad.W1);
      step(net.B1, velocity.B1, grad.B1);
      step(net.W2, velocity.W2, grad.W2);
      step(net.B2, velocity.B2, grad.B2);
    }
  }
}

void WriteTable(std::ofstream& out, const char* name, const std::vector<float>& values) {
  out << "const float " << name << "[" << values.size() << "] = {\n";
  char text[32];
  for (size_t i = 0; i < values.size(); ++i) {
    // Hexadecimal floats keep every bit of the trained weights.
    std::snprintf(text, sizeof text, "%a,", double(values[i]));
    out << text << ((i + 1) % 8 == 0 ? "\n" : "");
  }
  out << "};\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: train_digit_classifier OUT.inc FONT...\n");
    return 2;
  }
  std::vector<Sample> samples;
  int fonts = 0;
  cv::RNG rng(20270102);
  for (int f = 2; f < argc; ++f) {
    if (!std::filesystem::exists(argv[f])) continue;
    ++fonts;
    cv::Ptr<cv::freetype::FreeType2> font = cv::freetype::createFreeType2();
    font->loadFontData(argv[f], 0);
    for (int digit = 0; digit <= 9; ++digit) {
      // Most samples small: at 5 to 9 pixels a font's hinting and the
      // smoothing of its edges make shapes of their own, and one pixel's
      // shift changes them, where large glyphs differ little.
      for (int size : {6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 18, 22, 28, 36}) {
        const int copies = size <= 14 ? 16 : 6;
        for (int copy = 0; copy < copies; ++copy) {
          const cv::Mat ink = Harmed(*font, digit, size, rng);
          if (ink.empty()) continue;
          Sample sample{std::vector<float>(kInputs), digit};
          scan::GlyphFeatures(ink, sample.Features.data());
          samples.push_back(std::move(sample));
        }
      }
    }
    // The halves of two-digit sums, cut as the reader cuts touching
    // digits: a half may keep a sliver of its neighbour or lose one.
    for (int sum = 10; sum <= 45; ++sum) {
      for (int size : {6, 7, 8, 9, 10, 11, 12, 14}) {
        const cv::Mat ink = Harmed(*font, sum, size, rng);
        if (ink.empty() || !scan::LooksLikeTwo(ink)) continue;
        const std::vector<int> cuts = scan::CutsOf(ink);
        cv::Mat left, right;
        if (cuts.empty() || !scan::CutAt(ink, cuts[0], left, right)) continue;
        for (const auto& [half, digit] : {std::pair(left, sum / 10), std::pair(right, sum % 10)}) {
          Sample sample{std::vector<float>(kInputs), digit};
          scan::GlyphFeatures(half, sample.Features.data());
          samples.push_back(std::move(sample));
        }
      }
    }
  }
  if (fonts == 0) {
    std::fprintf(stderr, "train_digit_classifier: none of the fonts is installed\n");
    return 1;
  }
  Network net;
  Train(net, samples, rng);
  int right = 0;
  std::vector<float> hidden(kHidden), probabilities(kOutputs);
  for (const Sample& s : samples) {
    Forward(net, s.Features.data(), hidden.data(), probabilities.data());
    right += std::max_element(probabilities.begin(), probabilities.end()) - probabilities.begin() ==
             s.Digit;
  }
  std::ofstream out(argv[1]);
  out << "// Made by train_digit_classifier from " << fonts << " fonts and " << samples.size()
      << " glyphs, " << right * 1000 / std::max<size_t>(1, samples.size()) / 10.0
      << " % of them read right; do not edit.\n";
  WriteTable(out, "kHiddenWeights", net.W1);
  WriteTable(out, "kHiddenBiases", net.B1);
  WriteTable(out, "kOutputWeights", net.W2);
  WriteTable(out, "kOutputBiases", net.B2);
  return out ? 0 : 1;
}
