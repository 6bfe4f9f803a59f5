// Printing: the page arithmetic, then real output read back by poppler's
// tools (page count, fonts, the raster of a page) and an SVG's texts.
#include <gtest/gtest.h>

#include <QImage>
#include <QPdfWriter>
#include <cstdio>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/print_layout.h"
#include "drawing/print_painter.h"
#include "files/position.h"
#include "files/puzzle_reader.h"
#include "solver/solver.h"
#include "temp_folder.h"

using namespace model;
using namespace files;
using namespace drawing;
using namespace solver;

namespace {

// 3 1 over 1 2: one solution.
const Lines kOne = {"   3   3", "004030", "04....", "03...."};
// Two down runs of 2 summing to 3 and two across ones: 1 2 over 2 1 or 2 1 over 1 2.
const Lines kTwo = {"   3   3", "003030", "03....", "03...."};
// Sums of two digits that no other text on a page shows.
const Lines kSums = {"   3   3", "00G0B0", "0G....", "0B...."};

PrintedPuzzle Load(const Lines& lines, const std::string& name, bool solve) {
  files::Position game;
  LoadObserver quiet;
  LoadPuzzleFromLines(game, quiet, lines, false);
  PrintedPuzzle z = PrintedPuzzleOf(*game.board, name);
  if (solve) {
    const SolveResult result = SolveBoard(*game.board);
    if (result.Count == SolutionCount::One) SetPrintedSolution(z, result.Digits);
  }
  return z;
}

// Standard output of command; the test fails when it does not exit 0.
std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    ADD_FAILURE() << "cannot run " << command;
    return out;
  }
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  EXPECT_EQ(pclose(pipe), 0) << command;
  return out;
}

// The document as tesuna-cli and the window write it: drawn in memory.
void WritePdf(const std::string& file, const std::vector<PrintedPuzzle>& puzzles,
              const PrintOptions& options) {
  const QByteArray pdf = PdfOf(puzzles, options, QStringLiteral("book"), QString());
  ASSERT_FALSE(pdf.isEmpty());
  TempFolder::Write(file, pdf.toStdString());
}

TEST(PrintLayout, PagesForPuzzlesAndSolutions) {
  struct Case {
    std::vector<bool> solved;
    int perPage;
    bool withSolutions;
    int puzzlePages, solutionPages;
  };
  const std::vector<bool> one(1, true), three(3, true), five(5, true), seven(7, true),
      thirteen(13, true);
  const Case cases[] = {
      {{}, 1, true, 0, 0},
      {one, 1, false, 1, 0},
      {one, 1, true, 1, 1},
      {three, 2, false, 2, 0},
      {three, 2, true, 2, 1},
      {five, 1, true, 5, 2},   // solutions 4 to a page
      {seven, 4, true, 2, 1},  // 9 to a page
      {thirteen, 6, false, 3, 0},
      {thirteen, 6, true, 3, 2},  // 12 to a page
      {{false, false, false}, 2, true, 2, 0},
      {{true, false, true, true, true, true, true}, 2, true, 4, 1},  // six solutions fill one page
  };
  for (const Case& c : cases) {
    const std::vector<PrintPage> pages = PlanPages(c.solved, c.perPage, c.withSolutions);
    int puzzles = 0, solutions = 0;
    for (const PrintPage& page : pages) (page.Solutions ? solutions : puzzles) += 1;
    EXPECT_EQ(puzzles, c.puzzlePages) << c.solved.size() << " at " << c.perPage;
    EXPECT_EQ(solutions, c.solutionPages) << c.solved.size() << " at " << c.perPage;
    EXPECT_EQ(pages.size(), static_cast<size_t>(c.puzzlePages + c.solutionPages));
  }
  for (int n : {0, 3, 5, 8, 9, 12}) EXPECT_FALSE(IsPuzzlesPerPage(n)) << n;
}

TEST(PrintLayout, SolutionPagesSkipPuzzlesWithoutOne) {
  const std::vector<PrintPage> pages = PlanPages({true, false, true}, 1, true);
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_EQ(pages[1].Items, std::vector<int>{1});
  EXPECT_FALSE(pages[1].Solutions);
  EXPECT_TRUE(pages[3].Solutions);
  EXPECT_EQ(pages[3].Items, (std::vector<int>{0, 2}));
}

TEST(PrintLayout, SlotsFillTheAreaInsideTheMarginsWithoutOverlapping) {
  for (const PageSize page : {PageSizeOf(Paper::A4, false), PageSizeOf(Paper::A4, true),
                              PageSizeOf(Paper::A3, false), PageSizeOf(Paper::A3, true)}) {
    for (int count : {1, 2, 4, 6, 9, 12}) {
      const std::vector<MmRect> places = PageSlots(page.Width, page.Height, count);
      ASSERT_EQ(places.size(), static_cast<size_t>(count));
      double right = 0, bottom = 0;
      for (size_t i = 0; i < places.size(); ++i) {
        const MmRect& s = places[i];
        EXPECT_GE(s.Left, kPageMargin - 1e-9);
        EXPECT_GE(s.Top, kPageMargin - 1e-9);
        EXPECT_DOUBLE_EQ(s.Width, places[0].Width);
        EXPECT_DOUBLE_EQ(s.Height, places[0].Height);
        for (size_t j = 0; j < i; ++j) {
          const MmRect& t = places[j];
          const bool apart = t.Left + t.Width + kSlotGap <= s.Left + 1e-9 ||
                             t.Top + t.Height + kSlotGap <= s.Top + 1e-9;
          EXPECT_TRUE(apart) << count << ": places " << j << " and " << i;
        }
        right = std::max(right, s.Left + s.Width);
        bottom = std::max(bottom, s.Top + s.Height);
      }
      EXPECT_DOUBLE_EQ(right, page.Width - kPageMargin) << count;
      EXPECT_DOUBLE_EQ(bottom, page.Height - kPageMargin) << count;
    }
  }
  // Two stack: the page is taller than wide; on a turned page they stand
  // side by side, and six go three across.
  const std::vector<MmRect> two = PageSlots(kA4Width, kA4Height, 2);
  EXPECT_DOUBLE_EQ(two[0].Width, 180);
  EXPECT_DOUBLE_EQ(two[1].Top, kPageMargin + two[0].Height + kSlotGap);
  const std::vector<MmRect> side = PageSlots(kA4Height, kA4Width, 2);
  EXPECT_DOUBLE_EQ(side[0].Height, 180);
  EXPECT_DOUBLE_EQ(side[1].Left, kPageMargin + side[0].Width + kSlotGap);
  const std::vector<MmRect> six = PageSlots(kA4Height, kA4Width, 6);
  EXPECT_DOUBLE_EQ(six[3].Top, six[0].Top + six[0].Height + kSlotGap);
  EXPECT_DOUBLE_EQ(six[2].Top, six[0].Top);
}

// A rows x cols board of black cells, the one after the corner with a sum:
// the size alone decides how large its sums print.
PrintedPuzzle Sized(int rows, int cols) {
  PrintedPuzzle z;
  z.Rows = rows;
  z.Cols = cols;
  z.Cells.assign(rows * cols, TCell{});
  for (TCell& cell : z.Cells) cell.Kind = ckBlack;
  z.Cells[1].DownSum = 3;
  return z;
}

TEST(PrintLayout, NoSumPrintsBelowSixPoints) {
  struct Case {
    int rows, cols, perPage;
    Paper sheet;
    bool landscapeAsked;
    int wantPerPage;
    bool wantLandscape, legible;
  };
  const Case cases[] = {
      {12, 12, 4, Paper::A4, false, 4, false, true},  // as asked: 7.5 pt
      {12, 12, 6, Paper::A4, false, 6, true, true},   // 6.0 pt only turned
      {12, 12, 1, Paper::A4, true, 1, true, true},    // turned when asked
      {22, 32, 1, Paper::A4, false, 1, true, true},   // 5.3 pt upright
      {22, 32, 4, Paper::A4, false, 1, true, true},   // fewer, then turned
      {22, 32, 2, Paper::A3, false, 2, false, true},  // the larger paper holds two
      {32, 42, 1, Paper::A4, false, 1, true, false},  // 5.1 pt at best
      {32, 42, 1, Paper::A3, false, 1, true, true},  {32, 42, 4, Paper::A3, true, 1, true, true},
  };
  for (const Case& c : cases) {
    PrintOptions asked;
    asked.PerPage = c.perPage;
    asked.Sheet = c.sheet;
    asked.Landscape = c.landscapeAsked;
    // A small puzzle beside the large one: the layout is the whole print's.
    const std::vector<PrintedPuzzle> puzzles{Sized(5, 5), Sized(c.rows, c.cols)};
    const LegibleLayout got = ChooseLegibleLayout(puzzles, asked);
    const std::string what = std::to_string(c.rows) + " x " + std::to_string(c.cols) + " at " +
                             std::to_string(c.perPage);
    EXPECT_EQ(got.Options.PerPage, c.wantPerPage) << what;
    EXPECT_EQ(got.Options.Landscape, c.wantLandscape) << what;
    EXPECT_EQ(got.Legible, c.legible) << what;
    // The large puzzle prints the smallest sums, or ties with the small one.
    const PageSize page = PageSizeOf(c.sheet, got.Options.Landscape);
    const double small = SmallestSumOf({puzzles[0]}, page, got.Options.PerPage).Mm;
    EXPECT_EQ(got.Smallest.Puzzle, got.Smallest.Mm < small ? 1u : 0u) << what;
    EXPECT_EQ(got.Smallest.Mm, SmallestSumOf({puzzles[1]}, page, got.Options.PerPage).Mm) << what;
    EXPECT_EQ(got.Smallest.Mm >= kMinSumMm, c.legible) << what;
    // The sums as asked fall short whenever the layout was changed.
    const bool changed =
        got.Options.PerPage != c.perPage || got.Options.Landscape != c.landscapeAsked;
    const double asMm = SmallestSumOf(puzzles, PageSizeOf(c.sheet, c.landscapeAsked), c.perPage).Mm;
    EXPECT_EQ(changed, asMm < kMinSumMm) << what;
  }
  // Without a sum nothing is too small.
  PrintedPuzzle blank = Sized(40, 60);
  blank.Cells[1].DownSum = 0;
  EXPECT_TRUE(ChooseLegibleLayout({blank}, PrintOptions{}).Legible);
  EXPECT_EQ(PointsText(kMinSumMm), "6.0");
}

TEST(PrintLayout, GridFitsTheNarrowerSideAndCentres) {
  // A small grid stops at the largest cell and sits in the middle.
  GridFit fit = FitGrid({15, 15, 180, 267}, 12, 12, 7, 10);
  EXPECT_DOUBLE_EQ(fit.Cell, 10);
  EXPECT_DOUBLE_EQ(fit.Grid.Left, 45);
  EXPECT_DOUBLE_EQ(fit.Grid.Top, 15 + (267 - 120 - 7) / 2.0);
  EXPECT_DOUBLE_EQ(fit.Caption.Top, fit.Grid.Top + 120);
  // A wide one fills the slot's width.
  fit = FitGrid({15, 15, 86, 80}, 22, 32, 7, 10);
  EXPECT_DOUBLE_EQ(fit.Cell, 86.0 / 32);
  EXPECT_DOUBLE_EQ(fit.Grid.Left, 15);
  // A tall one fills the height left above its caption.
  fit = FitGrid({15, 15, 86, 80}, 32, 22, 7, 10);
  EXPECT_DOUBLE_EQ(fit.Cell, 73.0 / 32);
  EXPECT_DOUBLE_EQ(fit.Grid.Top, 15);
  EXPECT_DOUBLE_EQ(fit.Caption.Top + fit.Caption.Height, 95);
}

TEST(PrintLayout, SvgPagesAreNumberedBeforeTheExtension) {
  EXPECT_EQ(SvgPageFile("out.svg", 0), "out.svg");
  EXPECT_EQ(SvgPageFile("out.svg", 1), "out-2.svg");
  EXPECT_EQ(SvgPageFile("a.b/page", 2), "a.b/page-3");
  EXPECT_EQ(SvgPageFile("dir/.svg", 1), "dir/.svg-2");
}

TEST(PrintPdf, PuzzlesThenTheirSolutionsOnPagesOfTheirOwn) {
  TempFolder folder;
  // Three at two a page, then the two single solutions on one page.
  const std::vector<PrintedPuzzle> puzzles = {Load(kOne, "alpha", true), Load(kTwo, "beta", true),
                                              Load(kOne, "gamma", true)};
  ASSERT_TRUE(puzzles[1].Solution.empty());
  WritePdf("book.pdf", puzzles, {2, true});
  EXPECT_NE(Output("pdfinfo book.pdf").find("\nPages:           3\n"), std::string::npos);
  // The fonts go into the file, and the texts read back: names, sums, digits.
  const std::string fonts = Output("pdffonts book.pdf");
  EXPECT_NE(fonts.find("DejaVu"), std::string::npos) << fonts;
  std::istringstream rows(fonts);
  std::string row;
  int listed = 0;
  while (std::getline(rows, row)) {
    if (row.find("DejaVu") == std::string::npos) continue;
    std::istringstream words(row);
    std::vector<std::string> columns{std::istream_iterator<std::string>(words), {}};
    // From the end: object, generation, unicode, subset, embedded.
    ASSERT_GE(columns.size(), 5u) << row;
    EXPECT_EQ(columns[columns.size() - 5], "yes") << row;
    ++listed;
  }
  EXPECT_GT(listed, 0) << fonts;
  const std::string first = Output("pdftotext -f 1 -l 1 -layout book.pdf -");
  EXPECT_NE(first.find("alpha"), std::string::npos) << first;
  EXPECT_NE(first.find("beta"), std::string::npos) << first;
  EXPECT_EQ(first.find("gamma"), std::string::npos) << first;
  const std::string answers = Output("pdftotext -f 3 -l 3 -layout book.pdf -");
  EXPECT_NE(answers.find("alpha"), std::string::npos) << answers;
  EXPECT_NE(answers.find("gamma"), std::string::npos) << answers;
  EXPECT_EQ(answers.find("beta"), std::string::npos) << answers;
  WritePdf("plain.pdf", puzzles, {2, false});
  EXPECT_NE(Output("pdfinfo plain.pdf").find("\nPages:           2\n"), std::string::npos);
}

TEST(PrintPdf, RasterShowsTheGridBlackOnWhite) {
  TempFolder folder;
  const PrintedPuzzle z = Load(kOne, "one", false);
  WritePdf("one.pdf", {z}, {1, false});
  constexpr double kDpi = 100, kPx = kDpi / 25.4;
  Output("pdftoppm -r 100 -gray -png -f 1 -l 1 one.pdf page");
  QImage page(QStringLiteral("page-1.png"));
  ASSERT_FALSE(page.isNull());
  EXPECT_EQ(page.width(), static_cast<int>(std::lround(kA4Width * kPx)));
  auto gray = [&](double x, double y) {
    return qGray(page.pixel(static_cast<int>(x * kPx), static_cast<int>(y * kPx)));
  };
  // The darkest pixel across a line, which antialiasing may spread over two.
  auto lineAt = [&](double x, double y, bool horizontal) {
    int darkest = 255;
    for (int d = -2; d <= 2; ++d) {
      const int px = static_cast<int>(x * kPx) + (horizontal ? 0 : d);
      const int py = static_cast<int>(y * kPx) + (horizontal ? d : 0);
      darkest = std::min(darkest, qGray(page.pixel(px, py)));
    }
    return darkest;
  };
  const GridFit fit = PrintedGridFit(z, PageSlots(kA4Width, kA4Height, 1)[0], false);
  const double s = fit.Cell, left = fit.Grid.Left, top = fit.Grid.Top;
  ASSERT_GT(s, 5);
  for (double x : {1.2, 1.5, 1.8, 2.3, 2.5, 2.8}) {
    EXPECT_LT(lineAt(left + x * s, top + 2 * s, true), 100) << "between rows 2 and 3 at " << x;
    EXPECT_LT(lineAt(left + 2 * s, top + x * s, false), 100) << "between columns 2 and 3 at " << x;
  }
  EXPECT_LT(lineAt(left + 1.5 * s, top + 3 * s, true), 100) << "the bottom border";
  for (double x : {1.5, 2.5}) {
    for (double y : {1.5, 2.5}) EXPECT_GT(gray(left + x * s, top + y * s), 240) << x << "," << y;
  }
  EXPECT_LT(gray(left + 0.5 * s, top + 0.5 * s), 50) << "the corner clue cell";
  EXPECT_LT(gray(left + 1.15 * s, top + 0.9 * s), 50) << "below the diagonal of a clue cell";
  EXPECT_GT(gray(left + 1.5 * s, top + 0.5 * s), 100) << "the diagonal of a clue cell";
  EXPECT_GT(gray(left / 2, top / 2), 250) << "the margin";
  EXPECT_GT(gray(left + 1.5 * s, top - 3), 250) << "above the grid";
}

TEST(PrintSvg, OnePageADocumentWithTheSumsAsText) {
  const std::vector<PrintedPuzzle> puzzles = {Load(kSums, "Kazu", false),
                                              Load(kOne, "Hitotsu", false)};
  const std::vector<QByteArray> pages = SvgPagesOf(puzzles, {1, false});
  ASSERT_EQ(pages.size(), 2u);
  const std::string first = pages[0].toStdString();
  EXPECT_EQ(first.compare(0, 5, "<?xml"), 0);
  EXPECT_NE(first.find("</svg>"), std::string::npos);  // the whole document
  EXPECT_NE(first.find(">16</text>"), std::string::npos);
  EXPECT_NE(first.find(">11</text>"), std::string::npos);
  EXPECT_NE(first.find("Kazu"), std::string::npos);
  EXPECT_EQ(first.find("Hitotsu"), std::string::npos);
  EXPECT_NE(pages[1].toStdString().find("Hitotsu"), std::string::npos);
}

}  // namespace
