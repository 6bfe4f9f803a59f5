// Speed of the board painting: full redraws of the built-in puzzle at the
// fitted zoom and at the largest, the same at twice the pixels (a 1600 x
// 900 window on a screen of scale 2), the background alone (drawn on every
// mouse move of a drag), and the largest board. Each reports its median
// time and its ratio to one QImage::fill of the same picture, measured in
// the same run, so that figures from different machines compare.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "bench/large_board.h"
#include "bench/thread_time.h"
#include "drawing/board_painter.h"
#include "drawing/my_image.h"
#include "files/builtin.h"
#include "files/position.h"
#include "files/puzzle_reader.h"
#include "model/board_geometry.h"
#include "solver/candidates.h"

using namespace model;
using namespace files;
using namespace drawing;

namespace {

double Median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

// Seconds of one fill of a width x height picture, the median of 200.
double FillSeconds(int width, int height) {
  QImage picture(width, height, QImage::Format_RGB32);
  std::vector<double> times;
  for (int i = 0; i < 200; ++i) {
    const double start = ThreadSeconds();
    picture.fill(0xFF800000u + static_cast<uint32_t>(i));
    benchmark::DoNotOptimize(picture.constBits());
    times.push_back(ThreadSeconds() - start);
  }
  return Median(times);
}

// A surface set up as the window sets it up, at the given unit and device
// scale.
struct Surface {
  Surface(int width, int height, int unit, double scale = 1)
      : image(std::make_unique<TMyImage>(width, height)) {
    image->SetDeviceScale(scale);
    PrepareBoardSurface(*image, unit);
  }
  std::unique_ptr<TMyImage> image;
};

void Measure(benchmark::State& state, int width, int height, const std::function<void()>& draw) {
  const double fill = FillSeconds(width, height);
  std::vector<double> times;
  for (auto _ : state) {
    const double start = ThreadSeconds();
    draw();
    times.push_back(ThreadSeconds() - start);
  }
  const double median = Median(times);
  state.counters["median_ms"] = median * 1e3;
  state.counters["fill_ms"] = fill * 1e3;
  state.counters["x_fill"] = median / fill;
}

const Board& Builtin() {
  static files::Position game;
  static const bool loaded = [] {
    LoadObserver quiet;
    LoadPuzzleFromLines(game, quiet, BuiltinPuzzleLines(), true);
    return true;
  }();
  (void)loaded;
  return *game.board;
}

const Board& Largest() {
  static files::Position game;
  static const bool loaded = [] {
    LoadObserver quiet;
    LoadPuzzleFromLines(game, quiet, LargeBoardLines(), false);
    return true;
  }();
  (void)loaded;
  return *game.board;
}

// The unit FitBoard gives the built-in puzzle on 1600 x 900.
const int kFittedUnit = FitUnit(Builtin(), 1600, 900);

// At the fitted unit, at 40 (the largest zoom), and between: the smallest
// zoom and one where the board just overflows the picture.
void BM_DrawBoardBuiltin(benchmark::State& state) {
  const int unit = static_cast<int>(state.range(0));
  Surface s(1600, 900, unit);
  Measure(state, 1600, 900, [&] { DrawBoard(*s.image, Builtin(), unit); });
}
BENCHMARK(BM_DrawBoardBuiltin)
    ->ArgName("unit")
    ->Arg(kFittedUnit)
    ->Arg(40)
    ->Arg(3)
    ->Arg(24)
    ->Unit(benchmark::kMillisecond);

// The same full redraw with the player's aids at their busiest: marks in
// every empty white cell (all nine, or the candidates "候補" gives) and the
// cursor frame, to compare with BM_DrawBoardBuiltin at the same unit.
void BM_DrawBoardBuiltinWithAids(benchmark::State& state) {
  const int unit = static_cast<int>(state.range(0));
  const bool allNine = state.range(1) != 0;
  static files::Position game;
  LoadObserver quiet;
  LoadPuzzleFromLines(game, quiet, BuiltinPuzzleLines(), true);
  const Board& b = *game.board;
  solver::FillCandidates(b, *game.marks);
  for (int r = 1; r <= b.Rows; ++r) {
    for (int c = 1; c <= b.Cols; ++c) {
      if (allNine && b.Cells[r][c].Kind == ckWhite) game.marks->Digits[r][c] = 0x3FE;
    }
  }
  PlayAids aids;
  aids.Marks = game.marks.get();
  aids.CursorRow = 2;
  aids.CursorCol = 2;
  Surface s(1600, 900, unit);
  Measure(state, 1600, 900, [&] { DrawBoard(*s.image, b, unit, aids); });
}
BENCHMARK(BM_DrawBoardBuiltinWithAids)
    ->ArgNames({"unit", "all_nine"})
    ->Args({kFittedUnit, 0})
    ->Args({kFittedUnit, 1})
    ->Args({40, 0})
    ->Args({40, 1})
    ->Unit(benchmark::kMillisecond);

// The window's 1600 x 900 pixels on a screen of scale 2: 3200 x 1800 to fill.
void BM_DrawBoardBuiltinScale2(benchmark::State& state) {
  Surface s(1600, 900, kFittedUnit, 2);
  Measure(state, 3200, 1800, [&] { DrawBoard(*s.image, Builtin(), kFittedUnit); });
}
BENCHMARK(BM_DrawBoardBuiltinScale2)->Unit(benchmark::kMillisecond);

void BM_DrawBackgroundBuiltin(benchmark::State& state) {
  Surface s(1600, 900, kFittedUnit);
  Measure(state, 1600, 900, [&] { DrawBackground(*s.image, Builtin()); });
}
BENCHMARK(BM_DrawBackgroundBuiltin)->Unit(benchmark::kMillisecond);

void BM_DrawBoard126Unit20(benchmark::State& state) {
  Surface s(1920, 1080, 20);
  Measure(state, 1920, 1080, [&] { DrawBoard(*s.image, Largest(), 20); });
}
BENCHMARK(BM_DrawBoard126Unit20)->Unit(benchmark::kMillisecond);

}  // namespace
