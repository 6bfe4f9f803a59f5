// The main of the benchmarks that draw or build widgets: Qt wants an
// application first, and offscreen unless a display is asked for. Drawing
// needs only the fonts of a Gui application; widgets need a widget one.
#include <benchmark/benchmark.h>

#if defined(TESUNA_BENCH_WIDGETS)
#include <QApplication>
using BenchApplication = QApplication;
#else
#include <QGuiApplication>
using BenchApplication = QGuiApplication;
#endif

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  BenchApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
