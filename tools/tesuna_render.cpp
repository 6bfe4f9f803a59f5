// tesuna-render: draws a puzzle the way the window does, into a PNG file,
// for looking at the board without starting the program: a position with
// its digits and pencil marks, at a screen's scale, with the cursor framed.
#include <QGuiApplication>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "drawing/board_painter.h"
#include "drawing/my_image.h"
#include "files/position.h"
#include "model/board_geometry.h"
#include "model/errors.h"
#include "tools/puzzle_source.h"

using namespace model;
using namespace drawing;

namespace {

constexpr int kUsageExit = 2;
constexpr int kMaxSide = 16384;  // picture pixels a side: a picture of at most 1 GiB
constexpr double kMaxScale = 8;

const char kUsage[] =
    "usage: tesuna-render FILE OUT.png WIDTH HEIGHT [UNIT]\n"
    "       tesuna-render --help | --version\n"
    "FILE is a puzzle text, - for standard input, or --builtin; a position shows\n"
    "its digits and pencil marks. Without UNIT the board is fitted into\n"
    "WIDTH x HEIGHT as the window fits it.\n"
    "--scale F (1 to 8) draws as a screen of that scale shows the window: the\n"
    "picture is F times larger, laid out the same. --cursor R,C frames the white\n"
    "cell in row R, column C as the window frames its cursor. Both may come\n"
    "anywhere among the other arguments, also as --NAME=VALUE.\n"
    "Exit 1 when FILE does not load or OUT.png cannot be written, 2 for usage\n"
    "errors and a cursor on no white cell.\n";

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

// A scale in [1, kMaxScale], or 0.
double Scale(const char* text) {
  char* end;
  const double v = std::strtod(text, &end);
  return *text && !*end && v >= 1 && v <= kMaxScale ? v : 0;
}

// "R,C" with both in the grid's range, or false.
bool Cell(const std::string& text, int& row, int& col) {
  const size_t comma = text.find(',');
  if (comma == std::string::npos) return false;
  row = Number(text.substr(0, comma).c_str(), 0, kGridSize - 1);
  col = Number(text.substr(comma + 1).c_str(), 0, kGridSize - 1);
  return row >= 0 && col >= 0;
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
  double scale = 1;
  int cursorRow = -1, cursorCol = -1;
  std::string cursorText;
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i], value;
    // --NAME=VALUE reads as --NAME VALUE, as in tesuna-cli.
    for (const char* name : {"--scale", "--cursor"}) {
      const size_t n = std::strlen(name);
      if (arg.compare(0, n, name) == 0 && arg.size() > n && arg[n] == '=') {
        value = arg.substr(n + 1);
        arg.resize(n);
      } else if (arg == name) {
        if (i + 1 >= argc) return Usage();
        value = argv[++i];
      }
    }
    if (arg == "--scale") {
      if ((scale = Scale(value.c_str())) == 0) return Usage();
    } else if (arg == "--cursor") {
      if (!Cell(cursorText = value, cursorRow, cursorCol)) return Usage();
    } else {
      args.push_back(arg);
    }
  }
  if (args.size() != 4 && args.size() != 5) return Usage();
  const std::string file = args[0], out = args[1];
  const int width = Number(args[2].c_str(), 1, kMaxSide);
  const int height = Number(args[3].c_str(), 1, kMaxSide);
  const int unit = args.size() == 5 ? Number(args[4].c_str(), 1, 1000) : 0;
  if (width < 0 || height < 0 || unit < 0) return Usage();
  if (std::ceil(width * scale) > kMaxSide || std::ceil(height * scale) > kMaxSide) return Usage();

  // No screen is needed: the picture is drawn off-screen, and only its
  // fonts need an application.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  files::Position game;
  try {
    LoadPuzzleSource(game, file, true);
  } catch (const TesunaError& e) {
    std::fprintf(stderr, "error: %s\n", e.what());
    return 1;
  }
  const Board& b = *game.board;
  // The window frames only a white cell of the board as its cursor.
  if (cursorRow >= 0 &&
      (cursorRow > b.Rows || cursorCol > b.Cols || b.Cells[cursorRow][cursorCol].Kind != ckWhite)) {
    std::fprintf(stderr, "error: --cursor %s: no white cell of %s there\n", cursorText.c_str(),
                 file.c_str());
    return kUsageExit;
  }

  // Exactly the pixels asked for, whatever QT_SCALE_FACTOR says.
  TMyImage image(width, height);
  image.SetDeviceScale(scale);
  PrepareBoardSurface(image, unit > 0 ? unit : FitUnit(b, width, height));
  PlayAids aids;
  aids.Marks = game.marks.get();
  aids.CursorRow = cursorRow;
  aids.CursorCol = cursorCol;
  try {
    DrawBoard(image, b, image.Unit, aids);
  } catch (const TesunaError& e) {
    std::fprintf(stderr, "error: %s\n", e.what());
    return 1;
  }
  if (!image.Picture().Image().save(QString::fromStdString(out), "PNG")) {
    std::fprintf(stderr, "error: %s: cannot write\n", out.c_str());
    return 1;
  }
  return 0;
}
