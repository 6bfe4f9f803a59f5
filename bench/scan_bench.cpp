// The picture reader on the test set that scan_testset makes (made on the
// first run into the build folder): for each style, the share of clues
// read right, the share of puzzles read back clue for clue and the time per
// picture; the time for the largest published board; and, for the choice
// of the digit classifier, our templates against Tesseract restricted to
// digits on single digits in a font neither was tuned to.
//   cmake --build build/rel --target scan_bench && build/rel/bench/scan_bench
// SCAN_FIRST_SEED=N in the environment measures on a second set, drawn
// from other seeds (scan_testset's FIRST_SEED), made beside the first.
#include <benchmark/benchmark.h>
#include <tesseract/baseapi.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <opencv2/freetype.hpp>
#include <opencv2/imgproc.hpp>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "bench/scan_pictures.h"
#include "files/position.h"
#include "files/puzzle_reader.h"
#include "files/text_file.h"
#include "model/errors.h"
#include "scan/digit_classifier.h"
#include "scan/picture_reader.h"

namespace fs = std::filesystem;
using namespace model;

namespace {

struct Picture {
  std::string File, Style, Puzzle;
  int Size;
};

const std::vector<Picture>& TestSet() {
  static const std::vector<Picture> set = [] {
    const char* seed = std::getenv("SCAN_FIRST_SEED");
    const int first = seed ? std::atoi(seed) : 0;
    const std::string folder =
        std::string(TESUNA_SCAN_SET) + (first != 0 ? "_" + std::to_string(first) : "");
    // A set drawn by an older scan_testset (another font, other harm)
    // would measure the reader on pictures the set no longer makes.
    const std::string manifest = folder + "/manifest.txt";
    std::error_code error;
    if (!fs::exists(manifest) ||
        fs::last_write_time(manifest) < fs::last_write_time(TESUNA_SCAN_TESTSET, error)) {
      fs::remove_all(folder, error);
      const std::string make = std::string("'") + TESUNA_SCAN_TESTSET + "' '" + TESUNA_RENDER +
                               "' '" + TESUNA_CLI + "' '" + TESUNA_PUZZLES + "' '" + folder +
                               "' 40 " + std::to_string(first);
      if (std::system(make.c_str()) != 0) std::fprintf(stderr, "scan_testset failed\n");
    }
    std::vector<Picture> pictures;
    std::ifstream listed(manifest);
    Picture p;
    while (listed >> p.File >> p.Style >> p.Size >> p.Puzzle) {
      p.File = folder + "/" + p.File;
      pictures.push_back(p);
    }
    return pictures;
  }();
  return set;
}

std::vector<uint8_t> Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Right clues (a black cell's two sums, or a white cell, as one) out of all cells.
int RightCells(const Board& read, const Board& truth) {
  if (read.Rows != truth.Rows || read.Cols != truth.Cols) return 0;
  int right = 0;
  for (int r = 1; r <= truth.Rows; ++r)
    for (int c = 1; c <= truth.Cols; ++c) {
      const TCell &a = read.Cells[r][c], &b = truth.Cells[r][c];
      right += a.Kind == b.Kind &&
               (b.Kind != ckBlack || (a.DownSum == b.DownSum && a.AcrossSum == b.AcrossSum));
    }
  return right;
}

// Whether a board read wrong says so: its count is not one or its changes
// were unlikely (a note says that), or a note names every clue cell read
// wrong.
bool Told(const Board& read, const Board& truth, const scan::PictureReading& reading) {
  if (reading.Count != solver::SolutionCount::One || reading.UnlikelyGuesses) return true;
  if (read.Rows != truth.Rows || read.Cols != truth.Cols) return false;
  for (int r = 1; r <= truth.Rows; ++r)
    for (int c = 1; c <= truth.Cols; ++c) {
      const TCell &a = read.Cells[r][c], &b = truth.Cells[r][c];
      if (a.Kind != b.Kind) return false;
      for (bool across : {false, true}) {
        if ((across ? a.AcrossSum : a.DownSum) == (across ? b.AcrossSum : b.DownSum)) continue;
        bool named = false;
        for (const scan::Doubt& d : reading.Doubts)
          named |= d.Row == r && d.Col == c && d.Across == across;
        if (!named) return false;
      }
    }
  return true;
}

// Reads every picture of a style once: the figures are shares, so one
// pass is the measurement. A silent error is a puzzle read wrong that
// claims one solution and names no cell where it went wrong.
void BM_ReadStyle(benchmark::State& state, const std::string& style) {
  files::Position truth;
  auto read = std::make_unique<Board>();
  int pictures = 0, puzzlesRight = 0, failed = 0, silent = 0;
  long cells = 0, cellsRight = 0;
  double seconds = 0;
  for (auto _ : state) {
    for (const Picture& p : TestSet()) {
      if (p.Style != style) continue;
      files::LoadObserver quiet;
      files::LoadPuzzleFromLines(truth, quiet, files::ReadLines(p.Puzzle), false);
      const std::vector<uint8_t> bytes = Bytes(p.File);
      const auto start = std::chrono::steady_clock::now();
      scan::PictureReading reading;
      bool ok = true;
      try {
        scan::ReadPuzzlePicture(bytes.data(), bytes.size(), *read, reading);
      } catch (const TesunaError&) {
        ok = false;
        ++failed;
      }
      seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      const int all = truth.board->Rows * truth.board->Cols;
      const int right = ok ? RightCells(*read, *truth.board) : 0;
      ++pictures;
      cells += all;
      cellsRight += right;
      puzzlesRight += right == all;
      silent += ok && right != all && !Told(*read, *truth.board, reading);
    }
  }
  state.counters["pictures"] = pictures;
  state.counters["refused"] = failed;
  state.counters["silent_errors"] = silent;
  state.counters["cells_right_%"] = 100.0 * cellsRight / std::max(1L, cells);
  state.counters["puzzles_right_%"] = 100.0 * puzzlesRight / std::max(1, pictures);
  state.counters["ms_per_picture"] = 1000 * seconds / std::max(1, pictures);
}

// The time of one picture of the largest published board (31 x 46).
void BM_ReadLargest(benchmark::State& state, const std::string& style) {
  const Picture* largest = nullptr;
  for (const Picture& p : TestSet())
    if (p.Style == style && p.Puzzle.find("31x46") != std::string::npos) largest = &p;
  if (!largest) {
    state.SkipWithError("no 31 x 46 picture in the test set");
    return;
  }
  const std::vector<uint8_t> bytes = Bytes(largest->File);
  auto read = std::make_unique<Board>();
  for (auto _ : state) {
    scan::PictureReading reading;
    try {
      scan::ReadPuzzlePicture(bytes.data(), bytes.size(), *read, reading);
    } catch (const TesunaError&) {
    }
  }
}

// Single digits in fonts no reader was given (URW Gothic, Nimbus Sans
// Narrow, Liberation Sans and its bold), from the 5-pixel glyphs of small
// web cells to 17-pixel ones, set at a fraction of a pixel, blurred and
// noisy: our classifier against Tesseract limited to digits. The glyphs 8
// pixels high or less are also counted on their own.
struct DigitSample {
  cv::Mat Grey;  // dark on light, a margin around the digit
  int Digit;
  bool Small;
};

const std::vector<DigitSample>& DigitSamples() {
  static const std::vector<DigitSample> samples = [] {
    std::vector<DigitSample> out;
    cv::RNG rng(7);
    for (const char* font : {"/usr/share/fonts/opentype/urw-base35/URWGothic-Book.otf",
                             "/usr/share/fonts/opentype/urw-base35/NimbusSansNarrow-Regular.otf",
                             "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
                             "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"}) {
      if (!fs::exists(font)) continue;
      cv::Ptr<cv::freetype::FreeType2> ft = cv::freetype::createFreeType2();
      ft->loadFontData(font, 0);
      for (int height : {7, 8, 9, 10, 12, 16, 24})
        for (int digit = 0; digit <= 9; ++digit)
          for (int copy = 0; copy < 3; ++copy) {
            cv::Mat canvas(height * 2, height * 2, CV_8UC3, cv::Scalar::all(255));
            ft->putText(canvas, std::to_string(digit), {height / 2, height * 3 / 2}, height,
                        cv::Scalar::all(0), -1, cv::LINE_AA, true);
            cv::Mat grey;
            cv::cvtColor(canvas, grey, cv::COLOR_BGR2GRAY);
            const cv::Mat shift = (cv::Mat_<double>(2, 3) << 1, 0, rng.uniform(0.0, 1.0), 0, 1,
                                   rng.uniform(0.0, 1.0));
            cv::warpAffine(grey, grey, shift, grey.size(), cv::INTER_LINEAR, cv::BORDER_REPLICATE);
            cv::GaussianBlur(grey, grey, cv::Size(0, 0), 0.3 + 0.25 * copy);
            cv::Mat noise(grey.size(), CV_16SC1);
            rng.fill(noise, cv::RNG::NORMAL, 0, 4.0 * copy);
            cv::Mat wide;
            grey.convertTo(wide, CV_16SC1);
            wide += noise;
            wide.convertTo(grey, CV_8UC1);
            cv::Mat ink;
            cv::threshold(grey, ink, 0, 255, cv::THRESH_BINARY_INV | cv::THRESH_OTSU);
            out.push_back({grey, digit, cv::boundingRect(ink).height <= 8});
          }
    }
    return out;
  }();
  return samples;
}

// The shares right, of all samples and of the small ones.
void CountDigits(benchmark::State& state, const std::vector<bool>& right) {
  int all = 0, hits = 0, small = 0, smallHits = 0;
  for (size_t i = 0; i < right.size(); ++i) {
    ++all;
    hits += right[i];
    if (DigitSamples()[i].Small) {
      ++small;
      smallHits += right[i];
    }
  }
  state.counters["digits"] = all;
  state.counters["right_%"] = 100.0 * hits / std::max(1, all);
  state.counters["small"] = small;
  state.counters["small_right_%"] = 100.0 * smallHits / std::max(1, small);
}

void BM_DigitsOurs(benchmark::State& state) {
  std::vector<bool> right;
  for (auto _ : state) {
    right.clear();
    for (const DigitSample& s : DigitSamples()) {
      // Cut as the reader cuts: the ink's box, its shades kept.
      cv::Mat ink;
      cv::threshold(s.Grey, ink, 0, 255, cv::THRESH_BINARY_INV | cv::THRESH_OTSU);
      const cv::Rect box = cv::boundingRect(ink);
      double low = 0, high = 0;
      cv::minMaxLoc(s.Grey, &low, &high);
      cv::Mat strength;
      s.Grey.convertTo(strength, CV_8UC1, -255.0 / std::max(1.0, high - low),
                       255.0 * high / std::max(1.0, high - low));
      right.push_back(box.area() > 0 &&
                      scan::ClassifyGlyph(strength(box).clone())[0].Digit == s.Digit);
    }
  }
  CountDigits(state, right);
}

void BM_DigitsTesseract(benchmark::State& state) {
  tesseract::TessBaseAPI api;
  if (api.Init(nullptr, "eng") != 0) {
    state.SkipWithError("no Tesseract English data");
    return;
  }
  api.SetVariable("tessedit_char_whitelist", "0123456789");
  api.SetPageSegMode(tesseract::PSM_SINGLE_CHAR);
  std::vector<bool> right;
  for (auto _ : state) {
    right.clear();
    for (const DigitSample& s : DigitSamples()) {
      // Tesseract reads text of about 20 pixels best: give it that.
      cv::Mat big;
      cv::resize(s.Grey, big, cv::Size(), 40.0 / s.Grey.rows, 40.0 / s.Grey.rows, cv::INTER_CUBIC);
      api.SetImage(big.data, big.cols, big.rows, 1, int(big.step));
      char* text = api.GetUTF8Text();
      right.push_back(text && text[0] == char('0' + s.Digit));
      delete[] text;
    }
  }
  api.End();
  CountDigits(state, right);
}

}  // namespace

BENCHMARK_CAPTURE(BM_ReadStyle, print_150dpi, std::string("print"))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadStyle, print_harmed, std::string("print-harmed"))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadStyle, window, std::string("window"))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadStyle, window_harmed, std::string("window-harmed"))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadStyle, triangles, std::string("triangles"))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadStyle, triangles_harmed, std::string("triangles-harmed"))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadLargest, print_31x46_150dpi, std::string("print"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadLargest, window_31x46, std::string("window"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DigitsOurs)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DigitsTesseract)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
