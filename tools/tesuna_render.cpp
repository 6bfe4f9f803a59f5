// tesuna-render: draws a puzzle the way the window does, into a PNG file,
// for looking at the board without starting the program.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "drawing/board_painter.h"
#include "drawing/my_image.h"
#include "model/board_geometry.h"
#include "model/errors.h"
#include "model/game.h"
#include "tools/puzzle_source.h"

using namespace model;
using namespace drawing;

namespace {

constexpr int kUsageExit = 2;

const char kUsage[] =
    "usage: tesuna-render FILE OUT.png WIDTH HEIGHT [UNIT]\n"
    "       tesuna-render --help | --version\n"
    "FILE is a puzzle text, - for standard input, or --builtin. Without UNIT\n"
    "the board is fitted into WIDTH x HEIGHT as the window fits it.\n"
    "Exit 1 when FILE does not load or OUT.png cannot be written, 2 for usage\n"
    "errors.\n";

int Usage() {
  std::fputs(kUsage, stderr);
  return kUsageExit;
}

// A whole number in [low, high], or -1.
int Number(const char* text, int low, int high) {
  char* end;
  const long v = std::strtol(text, &end, 10);
  return *text && !*end && v >= low && v <= high ? static_cast<int>(v) : -1;
}

}  // namespace

int main(int argc, char** argv) {
  // Before the application, so that they answer without a display.
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    return std::fputs(kUsage, stdout) < 0 || std::fflush(stdout) != 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    return std::puts("tesuna-render " TESUNA_VERSION) < 0;
  }
  if (argc != 5 && argc != 6) return Usage();
  const std::string file = argv[1], out = argv[2];
  const int width = Number(argv[3], 1, 16384), height = Number(argv[4], 1, 16384);
  const int unit = argc == 6 ? Number(argv[5], 1, 1000) : 0;
  if (width < 0 || height < 0 || unit < 0) return Usage();

  // No screen is needed: the picture is drawn off-screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  Game game;
  try {
    LoadPuzzleSource(game, file, true);
  } catch (const TesunaError& e) {
    std::fprintf(stderr, "error: %s\n", e.what());
    return 1;
  }
  const Board& b = *game.board;

  QWidget owner;
  owner.resize(width, height);
  TMyImage image(&owner);
  image.ForceDeviceScale(1);  // exactly the pixels asked for, whatever QT_SCALE_FACTOR says
  PrepareBoardSurface(image, unit > 0 ? unit : FitUnit(b, width, height));
  try {
    DrawBoard(image, b, image.Unit);
  } catch (const TesunaError& e) {
    std::fprintf(stderr, "error: %s\n", e.what());
    return 1;
  }
  if (!image.canvas().Image().save(QString::fromStdString(out), "PNG")) {
    std::fprintf(stderr, "error: %s: cannot write\n", out.c_str());
    return 1;
  }
  return 0;
}
