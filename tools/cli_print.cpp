// tesuna-cli print: loading and solving the files, then one painter for
// the PDF or the SVG pages.
#include "tools/cli_print.h"

#include <sys/stat.h>

#include <QGuiApplication>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "drawing/print_painter.h"
#include "files/position.h"
#include "files/puzzle_name.h"
#include "files/text_file.h"
#include "model/errors.h"
#include "solver/solve_report.h"
#include "solver/solver.h"
#include "tools/puzzle_source.h"

using namespace model;
using namespace files;
using namespace drawing;
using namespace solver;

namespace {

struct PrintArgs {
  std::string pdf, svg;
  PrintOptions options;
  std::vector<std::string> files;
};

bool Parse(int argc, char** argv, PrintArgs& args) {
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc && argv[i + 1][0] != '\0';
    const bool outputSet = !args.pdf.empty() || !args.svg.empty();
    if (arg == "--pdf" && hasValue && !outputSet) {
      args.pdf = argv[++i];
    } else if (arg == "--svg" && hasValue && !outputSet) {
      args.svg = argv[++i];
    } else if (arg == "--per-page" && hasValue) {
      const std::string n = argv[++i];
      if (n.size() != 1 || !IsPuzzlesPerPage(n[0] - '0')) return false;
      args.options.PerPage = n[0] - '0';
    } else if (arg == "--with-solutions") {
      args.options.WithSolutions = true;
    } else if (arg == "--landscape") {
      args.options.Landscape = true;
    } else if (arg == "--paper" && hasValue) {
      const std::string paper = argv[++i];
      if (paper != "A4" && paper != "A3") return false;
      args.options.Sheet = paper == "A3" ? Paper::A3 : Paper::A4;
    } else if (arg.size() > 2 && arg.compare(0, 2, "--") == 0 && arg != "--builtin") {
      return false;
    } else {
      args.files.push_back(arg);
    }
  }
  return !args.files.empty();
}

std::string NameOf(const std::string& file) {
  if (file == "--builtin") return "Tesuna000";  // as the window names it
  if (file == "-") return "";                   // standard input has no name to show
  return PuzzleNameOf(file);
}

// What a puzzle's page says when it prints without a solution.
const char* NoteOf(SolutionCount count) {
  switch (count) {
    case SolutionCount::None:
      return "no solution";
    case SolutionCount::Several:
      return "several solutions";
    default:
      return "not solved";
  }
}

// Loads every file; with solutions asked for, solves each and keeps the
// solution when it is the only one. False after the first file that fails.
bool LoadAll(const PrintArgs& args, std::vector<PrintedPuzzle>& puzzles) {
  files::Position game;
  Solver solver;
  for (const std::string& file : args.files) {
    try {
      LoadPuzzleSource(game, file, false);
    } catch (const TesunaError& e) {
      std::fprintf(stderr, "error: %s\n", e.what());
      return false;
    }
    const Board& b = *game.board;
    PrintedPuzzle z = PrintedPuzzleOf(b, NameOf(file));
    if (args.options.WithSolutions) {
      const SolveResult result = solver.Solve(b);
      if (result.Count == SolutionCount::One) {
        SetPrintedSolution(z, result.Digits);
      } else {
        z.Note = NoteOf(result.Count);
        std::fprintf(stderr, "note: %s: solutions %s, printed without a solution\n", file.c_str(),
                     CountText(result.Count));
      }
    }
    puzzles.push_back(std::move(z));
  }
  return true;
}

// Writes bytes to standard output; false when a write failed, with errno
// set.
bool WriteStandardOutput(const QByteArray& bytes) {
  const size_t size = static_cast<size_t>(bytes.size());
  errno = 0;
  const bool ok = std::fwrite(bytes.constData(), 1, size, stdout) == size;
  return std::fflush(stdout) == 0 && ok;
}

// Writes bytes to out, or to standard output for "-": a file is replaced
// whole or left as it was. False after saying why.
bool WriteOutput(const std::string& out, const QByteArray& bytes) {
  if (out == "-") {
    if (WriteStandardOutput(bytes)) return true;
    std::fprintf(stderr, "error: -: cannot write: %s\n", std::strerror(errno ? errno : EIO));
    return false;
  }
  try {
    ReplaceFileBytes(out, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    return true;
  } catch (const TesunaError& e) {
    std::fprintf(stderr, "error: %s\n", e.what());
    return false;
  }
}

// Whether out is the same file as one of the inputs, also through a link:
// writing it would replace a puzzle being printed.
bool IsAnInput(const std::string& out, const std::vector<std::string>& inputs) {
  struct stat o;
  if (out == "-" || stat(out.c_str(), &o) != 0) return false;
  for (const std::string& file : inputs) {
    struct stat in;
    if (file != "-" && file != "--builtin" && stat(file.c_str(), &in) == 0 &&
        in.st_dev == o.st_dev && in.st_ino == o.st_ino) {
      return true;
    }
  }
  return false;
}

// The files the print will write: the PDF (standard output when none was
// named) or one SVG file a page.
std::vector<std::string> OutputsOf(const PrintArgs& args, size_t pages) {
  if (args.svg.empty()) return {args.pdf.empty() ? "-" : args.pdf};
  if (args.svg == "-") return {"-"};
  std::vector<std::string> outs;
  for (size_t i = 0; i < pages; ++i) outs.push_back(SvgPageFile(args.svg, static_cast<int>(i)));
  return outs;
}

// Refuses, before anything is drawn, outputs that would replace an input
// and more SVG pages than standard output can take. False after saying why.
bool OutputsAllowed(const PrintArgs& args, size_t pages) {
  for (const std::string& out : OutputsOf(args, pages)) {
    if (IsAnInput(out, args.files)) {
      std::fprintf(stderr, "error: %s: is one of the files to print; nothing was written\n",
                   out.c_str());
      return false;
    }
  }
  if (args.svg == "-" && pages > 1) {
    std::fprintf(stderr, "error: -: standard output takes one SVG page, this print has %zu\n",
                 pages);
    return false;
  }
  return true;
}

bool WritePdf(const PrintArgs& args, const std::vector<PrintedPuzzle>& puzzles) {
  const std::string out = args.pdf.empty() ? "-" : args.pdf;
  const QString title = QString::fromStdString(puzzles.size() == 1 ? puzzles[0].Name : "puzzles");
  const QByteArray pdf = PdfOf(puzzles, args.options, title, QStringLiteral("tesuna-cli"));
  if (pdf.isEmpty()) {
    std::fprintf(stderr, "error: %s: cannot draw the pages\n", out.c_str());
    return false;
  }
  return WriteOutput(out, pdf);
}

bool WriteSvg(const PrintArgs& args, const std::vector<PrintedPuzzle>& puzzles) {
  const std::vector<QByteArray> pages = SvgPagesOf(puzzles, args.options);
  if (pages.empty()) {
    std::fprintf(stderr, "error: %s: cannot draw the pages\n", args.svg.c_str());
    return false;
  }
  for (size_t i = 0; i < pages.size(); ++i) {
    const std::string out = args.svg == "-" ? "-" : SvgPageFile(args.svg, static_cast<int>(i));
    if (!WriteOutput(out, pages[i])) return false;
  }
  return true;
}

std::string Points(double mm) {
  return PointsText(mm) + " pt";
}

std::string PageText(const PrintOptions& o) {
  return std::string(o.Landscape ? "landscape " : "portrait ") +
         (o.Sheet == Paper::A3 ? "A3" : "A4");
}

// Lays the print out so that no sum prints below 6 pt, saying what it
// changed; false, with the error said, when no layout of the paper reaches it.
bool MakeLegible(PrintArgs& args, const std::vector<PrintedPuzzle>& puzzles) {
  const LegibleLayout layout = ChooseLegibleLayout(puzzles, args.options);
  const std::string& worst = args.files[layout.Smallest.Puzzle];
  if (!layout.Legible) {
    std::fprintf(
        stderr, "error: %s: its sums would print at %s even alone on a %s page, below 6 pt%s\n",
        worst.c_str(), Points(layout.Smallest.Mm).c_str(), PageText(layout.Options).c_str(),
        args.options.Sheet == Paper::A4 ? "; try --paper A3" : "");
    return false;
  }
  const PrintOptions& asked = args.options;
  if (layout.Options.PerPage != asked.PerPage || layout.Options.Landscape != asked.Landscape) {
    const PageSize page = PageSizeOf(asked.Sheet, asked.Landscape);
    const SmallestSum small = SmallestSumOf(puzzles, page, asked.PerPage);
    std::fprintf(stderr,
                 "note: at %d to a %s page the sums of %s would print at %s, below 6 pt: "
                 "printing %d to a %s page\n",
                 asked.PerPage, PageText(asked).c_str(), args.files[small.Puzzle].c_str(),
                 Points(small.Mm).c_str(), layout.Options.PerPage,
                 PageText(layout.Options).c_str());
  }
  args.options = layout.Options;
  return true;
}

}  // namespace

int PrintCommand(int argc, char** argv, int (*usage)()) {
  PrintArgs args;
  if (!Parse(argc, argv, args)) return usage();
  std::vector<PrintedPuzzle> puzzles;
  if (!LoadAll(args, puzzles) || !MakeLegible(args, puzzles)) return 1;
  if (!OutputsAllowed(args, PlanPrint(puzzles, args.options).size())) return 1;

  // The pages are drawn off-screen; Qt only needs its fonts. Its warnings
  // about the desktop it runs without (no runtime folder, no display) are
  // not the command's to report: only what stops the drawing gets through.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
      std::fprintf(stderr, "error: %s\n", text.toLocal8Bit().constData());
    }
  });
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);

  return (args.svg.empty() ? WritePdf(args, puzzles) : WriteSvg(args, puzzles)) ? 0 : 1;
}
