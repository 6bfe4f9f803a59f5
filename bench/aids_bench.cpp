// Speed of the combinations panel: its update for one cell in the window
// (the sets worked out, the text written and laid out at the panel's width)
// and the working out alone, over the white cells of the built-in puzzle in
// turn. Each reports the median of its updates, in processor time.
#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <vector>

#include "bench/thread_time.h"
#include "files/builtin.h"
#include "files/position.h"
#include "solver/run_combos.h"
#include "ui/form_main.h"

using namespace model;
using namespace files;
using namespace ui;

namespace {

struct Cell {
  int row, col;
};

std::vector<Cell> WhiteCells(const Board& b) {
  std::vector<Cell> cells;
  for (int r = 1; r <= b.Rows; ++r) {
    for (int c = 1; c <= b.Cols; ++c) {
      if (b.Cells[r][c].Kind == ckWhite) cells.push_back({r, c});
    }
  }
  return cells;
}

// Runs update on the white cells in turn, one per iteration.
void Measure(benchmark::State& state, const Board& b, const std::function<void(Cell)>& update) {
  const std::vector<Cell> cells = WhiteCells(b);
  std::vector<double> times;
  size_t next = 0;
  for (auto _ : state) {
    const Cell cell = cells[next++ % cells.size()];
    const double start = ThreadSeconds();
    update(cell);
    times.push_back(ThreadSeconds() - start);
  }
  std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
  state.counters["median_ms"] = times[times.size() / 2] * 1e3;
}

void BM_CombosPanelUpdate(benchmark::State& state) {
  // The window starts up in a folder of its own, as it reads and may write
  // the record file there.
  QTemporaryDir folder;
  const QString before = QDir::currentPath();
  QDir::setCurrent(folder.path());
  TFormMain form;
  form.show();
  for (int i = 0; i < 100 && !form.image(); ++i) QCoreApplication::processEvents();
  // Digits in a few cells, so that some sets are struck.
  form.session().Start(0);
  const std::vector<Cell> cells = WhiteCells(form.board());
  for (size_t i = 0; i < cells.size(); i += 7) {
    form.session().Place(cells[i].row, cells[i].col, 1 + static_cast<int>(i % 9));
  }
  Measure(state, form.board(), [&](Cell cell) {
    form.ShowRunCombos(cell.row, cell.col);
    // Laid out as it will be painted, at the panel's width.
    benchmark::DoNotOptimize(
        form.MemoKumiawase->document()->documentLayout()->documentSize().height());
  });
  form.session().game().board->Dirty = false;
  QDir::setCurrent(before);
}
BENCHMARK(BM_CombosPanelUpdate)->Unit(benchmark::kMicrosecond);

void BM_CombosOfRunBothRuns(benchmark::State& state) {
  files::Position game;
  LoadObserver quiet;
  LoadPuzzleFromLines(game, quiet, BuiltinPuzzleLines(), true);
  Measure(state, *game.board, [&](Cell cell) {
    for (const bool across : {false, true}) {
      const solver::RunAt run = solver::RunThrough(*game.board, cell.row, cell.col, across);
      benchmark::DoNotOptimize(solver::CombosOfRun(run.Sum, run.Length, run.Placed));
    }
  });
}
BENCHMARK(BM_CombosOfRunBothRuns)->Unit(benchmark::kMicrosecond);

}  // namespace
