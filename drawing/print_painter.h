// Puzzles printed as a puzzle book prints them, black on white, drawn by
// one QPainter in millimetres for a printer, a PDF file and SVG files.
#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <cstdint>
#include <string>
#include <vector>

#include "drawing/print_layout.h"
#include "model/board.h"

namespace drawing {

// A puzzle as printed: only its clues, so that a long list of them does not
// keep a whole board each.
struct PrintedPuzzle {
  std::string Name;
  int Rows = 0, Cols = 0;           // clue row and column included
  std::vector<model::TCell> Cells;  // Rows x Cols, row by row from cell (1, 1)
  std::vector<uint8_t> Solution;    // a digit for each of Cells; empty: none to print
  std::string Note;                 // a line under the caption when not empty
};

// The clues of b's playing area, named name, without a solution.
// Precondition: b.Rows and b.Cols are at most 126.
PrintedPuzzle PrintedPuzzleOf(const model::Board& b, const std::string& name);

// Gives puzzle the solution in digits ([row][col] as on the board).
// Precondition: puzzle came from PrintedPuzzleOf and digits solve that board.
void SetPrintedSolution(PrintedPuzzle& puzzle,
                        const uint8_t (&digits)[model::kGridSize][model::kGridSize]);

struct PrintOptions {
  int PerPage = 1;  // 1, 2, 4 or 6
  bool WithSolutions = false;
  Paper Sheet = Paper::A4;
  bool Landscape = false;
};

// The smallest sum that puzzles print at, perPage to a page of size page,
// in millimetres, and the index of the puzzle that prints it; Mm is
// infinite when no puzzle has a sum. Precondition: IsPuzzlesPerPage(perPage).
struct SmallestSum {
  double Mm = 0;
  size_t Puzzle = 0;
};
SmallestSum SmallestSumOf(const std::vector<PrintedPuzzle>& puzzles, PageSize page, int perPage);

// What a print is laid out with: options themselves when every sum prints
// at kMinSumMm or more; else the most puzzles to a page, up to the count
// asked, that reach it, portrait before landscape (landscape only, when
// asked for). Legible is false when not even one puzzle to a page reaches
// it: Options then hold one to a page, turned the way that prints larger
// (unless landscape was asked for), and Smallest its smallest sum.
// Precondition: IsPuzzlesPerPage(options.PerPage).
struct LegibleLayout {
  PrintOptions Options;
  SmallestSum Smallest;  // under Options
  bool Legible = true;
};
LegibleLayout ChooseLegibleLayout(const std::vector<PrintedPuzzle>& puzzles,
                                  const PrintOptions& options);

// The pages options make of puzzles.
// Precondition: IsPuzzlesPerPage(options.PerPage).
std::vector<PrintPage> PlanPrint(const std::vector<PrintedPuzzle>& puzzles,
                                 const PrintOptions& options);

// Where DrawPrintedPuzzle puts puzzle's grid and caption in slot.
// Precondition: puzzle.Rows, puzzle.Cols >= 1.
GridFit PrintedGridFit(const PrintedPuzzle& puzzle, const MmRect& slot, bool solution);

// Draws the grid of puzzle, with its digits when solution is set, and its
// caption, fitted into slot. The painter's units are millimetres.
// Precondition: puzzle.Cells holds Rows x Cols cells (and Solution as many
// digits when solution is set); Rows, Cols >= 1.
void DrawPrintedPuzzle(QPainter& p, const PrintedPuzzle& puzzle, const MmRect& slot, bool solution);

// Draws page number (counted from 1) of a pageWidth x pageHeight page in
// millimetres: a white page, the page's puzzles or solutions, the number.
// Precondition: page's items index puzzles; page.Items.size() fits the slots.
void DrawPrintPage(QPainter& p, double pageWidth, double pageHeight,
                   const std::vector<PrintedPuzzle>& puzzles, const PrintPage& page, int perPage,
                   int number);

// Prints every page of the plan onto device (a printer, a PDF writer) at
// its page size, from the paper's corner. False when the painter cannot
// start on it. Precondition: IsPuzzlesPerPage(options.PerPage).
bool PrintToDevice(QPagedPaintDevice& device, const std::vector<PrintedPuzzle>& puzzles,
                   const PrintOptions& options);

// Where page index (from 0) of an SVG print goes: out for the first page,
// then out with "-2", "-3"... before its extension; one A4 page a file,
// since SVG has no pages. Precondition: index >= 0.
std::string SvgPageFile(const std::string& out, int index);

// The options' paper, turned as they say, without margins: the layout
// keeps margins of its own. Precondition: none.
QPageLayout PageLayoutOf(const PrintOptions& options);

// The plan as one PDF document on pages laid out as layout says (the
// options' paper unless a print dialog chose another), with its font
// embedded, titled title and, when creator is not empty, made by creator.
// Empty when the painter cannot start. Precondition:
// IsPuzzlesPerPage(options.PerPage).
QByteArray PdfOf(const std::vector<PrintedPuzzle>& puzzles, const PrintOptions& options,
                 const QString& title, const QString& creator, const QPageLayout& layout);
QByteArray PdfOf(const std::vector<PrintedPuzzle>& puzzles, const PrintOptions& options,
                 const QString& title, const QString& creator);

// The plan as SVG documents, one page of the options' paper each (for SvgPageFile(out, index)
// of each index), since SVG has no pages; none when the painter cannot
// start. Precondition: IsPuzzlesPerPage(options.PerPage).
std::vector<QByteArray> SvgPagesOf(const std::vector<PrintedPuzzle>& puzzles,
                                   const PrintOptions& options);

}  // namespace drawing
