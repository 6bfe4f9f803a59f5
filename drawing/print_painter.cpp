// Printing puzzles: the grid, the clue cells and the captions in
// millimetres, and the loops over pages for paged devices and SVG files.
#include "drawing/print_painter.h"

#include <QBuffer>
#include <QFont>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <limits>

using namespace model;
namespace drawing {

namespace {

// Sizes in millimetres. Puzzles get cells a pencil fits in; solutions are
// only looked up, so they stay small.
constexpr double kPuzzleMaxCell = 10, kSolutionMaxCell = 6;
// Heights of a caption line; PrintedGridFit and DrawPrintedPuzzle both measure the caption band in
// multiples of them.
constexpr double kPuzzleCaptionText = 3.5, kSolutionCaptionText = 2.8;
constexpr double kPageNumberText = 3;
// A sum's height against its cell: two digits fit each triangle.
constexpr double kSumOfCell = 0.33;

// Device units per millimetre of an SVG page: a tenth of a millimetre is
// finer than any printed line and keeps the coordinates readable.
constexpr int kSvgUnitsPerMm = 10;

// fromStdString reads the bytes as UTF-8, so names and notes have to be in that encoding.
QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// Text of height millimetres in box. The painter's scale is undone around
// the text because font sizes are whole pixels: in millimetres they would
// round to whole millimetres.
void DrawMmText(QPainter& p, const QRectF& box, double height, const QString& text,
                const QColor& color, bool italic = false) {
  const QTransform& t = p.transform();
  // Device units per millimetre, taken as the length of the transformed x unit vector, so a
  // rotation does not disturb it. The scale is assumed equal in both directions. On an SVG page k
  // is 10, and a 3.5 mm caption becomes a 35 pixel font.
  const double k = std::hypot(t.m11(), t.m12());
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setHintingPreference(QFont::PreferNoHinting);
  // Qt does not accept a pixel size of zero, which very small text would otherwise round to.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(height * k))));
  font.setItalic(italic);
  p.save();
  // The move comes before the scaling because the box's corner is still in millimetres; after the
  // scaling, one unit is one device unit and the box is measured in those.
  p.translate(box.topLeft());
  p.scale(1 / k, 1 / k);
  p.setFont(font);
  p.setPen(color);
  p.drawText(QRectF(0, 0, box.width() * k, box.height() * k), Qt::AlignCenter, text);
  p.restore();
}

std::string CaptionOf(const PrintedPuzzle& z) {
  const std::string size = std::to_string(z.Rows) + " \u00d7 " + std::to_string(z.Cols);
  return z.Name.empty() ? size : z.Name + "   " + size;
}

// Later steps paint over earlier ones: white ground, black cells, black grid lines, white lines
// between black cells, clues and digits, and the frame last. Changing the order would hide some of
// them.
void DrawGrid(QPainter& p, const PrintedPuzzle& z, const GridFit& fit, bool solution) {
  const double s = fit.Cell, left = fit.Grid.Left, top = fit.Grid.Top;
  const QRectF grid(left, top, fit.Grid.Width, fit.Grid.Height);
  auto cellRect = [&](int r, int c) { return QRectF(left + c * s, top + r * s, s, s); };

  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawRect(grid);
  p.setBrush(Qt::black);
  for (int r = 0; r < z.Rows; ++r) {
    for (int c = 0; c < z.Cols; ++c) {
      if (z.Cells[r * z.Cols + c].Kind != ckWhite) p.drawRect(cellRect(r, c));
    }
  }

  // Lines are 0.25 mm for cells of 5 mm and up, and thinner below that: a 4 mm cell gets 0.2 mm.
  const double thin = std::min(0.25, s * 0.05);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Qt::black, thin, Qt::SolidLine, Qt::FlatCap));
  // Only inner lines are drawn here, hence the start at 1; the outer edges belong to the frame.
  for (int r = 1; r < z.Rows; ++r) p.drawLine(QLineF(left, top + r * s, grid.right(), top + r * s));
  for (int c = 1; c < z.Cols; ++c)
    p.drawLine(QLineF(left + c * s, top, left + c * s, grid.bottom()));

  // Neighbouring black cells stay apart, so that each clue reads as its own.
  auto black = [&](int r, int c) { return z.Cells[r * z.Cols + c].Kind != ckWhite; };
  // The same width as the grid lines, so that white exactly replaces the black line on a shared
  // edge.
  p.setPen(QPen(Qt::white, thin, Qt::SolidLine, Qt::FlatCap));
  for (int r = 0; r < z.Rows; ++r) {
    for (int c = 0; c < z.Cols; ++c) {
      if (!black(r, c)) continue;
      const QRectF box = cellRect(r, c);
      // Looking only right and down visits each shared edge once, and the bounds checks keep the
      // last column and row from reading past the grid.
      if (c + 1 < z.Cols && black(r, c + 1)) p.drawLine(box.topRight(), box.bottomRight());
      if (r + 1 < z.Rows && black(r + 1, c)) p.drawLine(box.bottomLeft(), box.bottomRight());
    }
  }

  // The clue cells: the diagonal, the across sum in the upper triangle and
  // the down sum in the lower one, white on the black.
  for (int r = 0; r < z.Rows; ++r) {
    for (int c = 0; c < z.Cols; ++c) {
      const TCell& cell = z.Cells[r * z.Cols + c];
      const QRectF box = cellRect(r, c);
      if (cell.Kind == ckWhite) {
        // Solution may be empty on a puzzle page, so it is read only when solution is set. A zero
        // entry leaves the cell blank.
        const uint8_t digit = solution ? z.Solution[r * z.Cols + c] : 0;
        if (digit != 0) DrawMmText(p, box, 0.6 * s, QString::number(digit), Qt::black);
        continue;
      }
      // A solution is looked up beside its puzzle: its digits are all it
      // needs, and sums at its size would only be specks.
      if (solution || (cell.DownSum == 0 && cell.AcrossSum == 0)) continue;
      p.setPen(QPen(Qt::white, thin, Qt::SolidLine, Qt::FlatCap));
      p.drawLine(box.topLeft(), box.bottomRight());
      // The box for one sum, centred at (0.68, 0.3) of the cell for across and (0.32, 0.7) for
      // down, that is, on either side of the diagonal. At 0.45 of the cell it is taller than the
      // text's 0.33.
      const QSizeF half(0.5 * s, 0.45 * s);
      if (cell.AcrossSum != 0) {
        const QRectF upper(QPointF(box.left() + 0.68 * s - half.width() / 2,
                                   box.top() + 0.3 * s - half.height() / 2),
                           half);
        DrawMmText(p, upper, kSumOfCell * s, QString::number(cell.AcrossSum), Qt::white);
      }
      if (cell.DownSum != 0) {
        const QRectF lower(QPointF(box.left() + 0.32 * s - half.width() / 2,
                                   box.top() + 0.7 * s - half.height() / 2),
                           half);
        DrawMmText(p, lower, kSumOfCell * s, QString::number(cell.DownSum), Qt::white);
      }
    }
  }

  p.setBrush(Qt::NoBrush);
  // The frame is centred on the grid's edge, so half its width falls outside the grid: with 0.25
  // mm lines it is 0.6 mm wide and reaches 0.3 mm out. Drawn last, it covers the ends of the inner
  // lines.
  p.setPen(QPen(Qt::black, 2.4 * thin, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.drawRect(grid);
}

}  // namespace

PrintedPuzzle PrintedPuzzleOf(const Board& b, const std::string& name) {
  PrintedPuzzle z;
  z.Name = name;
  z.Rows = b.Rows;
  z.Cols = b.Cols;
  z.Cells.reserve(z.Rows * z.Cols);
  // The board's playing area starts at (1, 1), while Cells starts at 0: board cell (r, c) lands at
  // (r - 1) * Cols + c - 1.
  for (int r = 1; r <= z.Rows; ++r) {
    for (int c = 1; c <= z.Cols; ++c) {
      TCell cell = b.Cells[r][c];
      // A digit standing on the board is not carried along; printed digits come from Solution
      // alone.
      cell.Digit = 0;
      z.Cells.push_back(cell);
    }
  }
  return z;
}

void SetPrintedSolution(PrintedPuzzle& puzzle, const uint8_t (&digits)[kGridSize][kGridSize]) {
  // Clearing first lets a second call replace the solution instead of appending to it. The loops
  // run in the order of Cells, so one index serves both vectors.
  puzzle.Solution.clear();
  for (int r = 1; r <= puzzle.Rows; ++r) {
    for (int c = 1; c <= puzzle.Cols; ++c) puzzle.Solution.push_back(digits[r][c]);
  }
}

std::vector<PrintPage> PlanPrint(const std::vector<PrintedPuzzle>& puzzles,
                                 const PrintOptions& options) {
  std::vector<bool> solved;
  // A non-empty Solution is what marks a puzzle as solved; the flags keep the puzzles' order, so
  // the planned indexes apply to puzzles directly.
  for (const PrintedPuzzle& z : puzzles) solved.push_back(!z.Solution.empty());
  return PlanPages(solved, options.PerPage, options.WithSolutions);
}

SmallestSum SmallestSumOf(const std::vector<PrintedPuzzle>& puzzles, PageSize page, int perPage) {
  // Every slot of a page has one size, so the first stands for all.
  const MmRect slot = PageSlots(page.Width, page.Height, perPage)[0];
  // Starting from infinity makes the first puzzle with a sum win, and leaves infinity standing
  // when there is none.
  SmallestSum smallest{std::numeric_limits<double>::infinity(), 0};
  for (size_t i = 0; i < puzzles.size(); ++i) {
    const PrintedPuzzle& z = puzzles[i];
    const bool sums = std::any_of(z.Cells.begin(), z.Cells.end(), [](const TCell& cell) {
      return cell.Kind != ckWhite && (cell.DownSum != 0 || cell.AcrossSum != 0);
    });
    // Measured with the same fit that DrawPrintedPuzzle uses, so this is the height really drawn,
    // before rounding to pixels. Solution pages are not considered, since they show no sums. A
    // 7.67 mm cell gives 2.53 mm, and a cell needs about 6.41 mm to reach kMinSumMm.
    const double mm = kSumOfCell * PrintedGridFit(z, slot, false).Cell;
    // The strict comparison keeps the first puzzle among equals.
    if (sums && mm < smallest.Mm) smallest = {mm, i};
  }
  return smallest;
}

LegibleLayout ChooseLegibleLayout(const std::vector<PrintedPuzzle>& puzzles,
                                  const PrintOptions& options) {
  // Landscape alone when it was asked for; otherwise portrait goes in front, so that it is tried
  // first at each count.
  std::vector<bool> turns{true};
  if (!options.Landscape) turns.insert(turns.begin(), false);
  LegibleLayout best;
  // Below any real height, so the first layout with one puzzle to a page always replaces it.
  best.Smallest.Mm = -1;
  // Counts fall from the one asked for, and the first legible layout is returned: asked for 4, it
  // tries 4, 2 and 1, each in every allowed turn. Puzzles without sums measure infinite and so
  // pass at once.
  for (int perPage : {6, 4, 2, 1}) {
    if (perPage > options.PerPage) continue;
    for (bool landscape : turns) {
      PrintOptions o = options;
      o.PerPage = perPage;
      o.Landscape = landscape;
      const SmallestSum sum = SmallestSumOf(puzzles, PageSizeOf(o.Sheet, landscape), perPage);
      if (sum.Mm >= kMinSumMm) return {o, sum, true};
      // Only reached when the layout is not legible. One to a page is the last resort, and the
      // strict comparison leaves portrait in place on a tie.
      if (perPage == 1 && sum.Mm > best.Smallest.Mm) best = {o, sum, false};
    }
  }
  return best;
}

GridFit PrintedGridFit(const PrintedPuzzle& puzzle, const MmRect& slot, bool solution) {
  const double text = solution ? kSolutionCaptionText : kPuzzleCaptionText;
  const bool noted = !solution && !puzzle.Note.empty();
  // The band is 2 text heights, or 3.4 with a note: 7 or 11.9 mm for a puzzle, 5.6 for a solution.
  // A note therefore can shrink the cells, and with them the sums. The factors must leave room for
  // the lines DrawPrintedPuzzle places.
  return FitGrid(slot, puzzle.Rows, puzzle.Cols, text * (noted ? 3.4 : 2),
                 solution ? kSolutionMaxCell : kPuzzleMaxCell);
}

void DrawPrintedPuzzle(QPainter& p, const PrintedPuzzle& puzzle, const MmRect& slot,
                       bool solution) {
  const double text = solution ? kSolutionCaptionText : kPuzzleCaptionText;
  const bool noted = !solution && !puzzle.Note.empty();
  const GridFit fit = PrintedGridFit(puzzle, slot, solution);
  DrawGrid(p, puzzle, fit, solution);
  // A gap of 0.4 text heights keeps the caption off the grid's frame. With a line of 1.4 it ends
  // at 1.8 of the 2 reserved; a note's second line ends at 3.2 of 3.4.
  const QRectF band(fit.Caption.Left, fit.Caption.Top + 0.4 * text, fit.Caption.Width, 1.4 * text);
  DrawMmText(p, band, text, Q(CaptionOf(puzzle)), Qt::black);
  if (noted) {
    DrawMmText(p, band.translated(0, 1.4 * text), 0.9 * text, Q(puzzle.Note), Qt::black, true);
  }
}

void DrawPrintPage(QPainter& p, double pageWidth, double pageHeight,
                   const std::vector<PrintedPuzzle>& puzzles, const PrintPage& page, int perPage,
                   int number) {
  p.fillRect(QRectF(0, 0, pageWidth, pageHeight), Qt::white);
  // Must be the count PlanPages split the items by, since places[i] is read without a check. A
  // solution page may hold more than perPage: with 4 puzzles to a page it has 9 slots.
  const int count = page.Solutions ? SolutionsPerPage(perPage) : perPage;
  const std::vector<MmRect> places = PageSlots(pageWidth, pageHeight, count);
  for (size_t i = 0; i < page.Items.size(); ++i) {
    DrawPrintedPuzzle(p, puzzles[page.Items[i]], places[i], page.Solutions);
  }
  // The number sits in the bottom margin, clear of the slots: on upright A4 they end at 282 mm and
  // the footer runs from 285 to 289.2.
  const QRectF footer(0, pageHeight - kPageMargin + 3, pageWidth, 1.4 * kPageNumberText);
  DrawMmText(p, footer, kPageNumberText, QString::number(number), Qt::black);
}

bool PrintToDevice(QPagedPaintDevice& device, const std::vector<PrintedPuzzle>& puzzles,
                   const PrintOptions& options) {
  const QPageLayout layout = device.pageLayout();
  const QRectF paper = layout.fullRect(QPageLayout::Millimeter);
  const QRectF paint = layout.paintRect(QPageLayout::Millimeter);
  const std::vector<PrintPage> pages = PlanPrint(puzzles, options);
  QPainter p;
  if (!p.begin(&device)) return false;
  p.setRenderHint(QPainter::Antialiasing);
  // Dots per inch over 25.4 gives device units per millimetre; the horizontal resolution is used
  // for both directions, which keeps cells square in device units.
  const double k = device.logicalDpiX() / 25.4;
  p.scale(k, k);
  // The painter starts at the corner of the printable area; the layout
  // counts from the paper's.
  p.translate(paper.left() - paint.left(), paper.top() - paint.top());
  for (size_t i = 0; i < pages.size(); ++i) {
    // The painter begins on a first page already, so a break before it would put out a blank
    // sheet.
    if (i > 0) device.newPage();
    DrawPrintPage(p, paper.width(), paper.height(), puzzles, pages[i], options.PerPage,
                  static_cast<int>(i) + 1);
  }
  return p.end();
}

std::string SvgPageFile(const std::string& out, int index) {
  if (index == 0) return out;
  const std::string suffix = "-" + std::to_string(index + 1);
  // Both separators are recognised, whatever the platform.
  const size_t slash = out.find_last_of("/\\");
  const size_t dot = out.find_last_of('.');
  // The suffix goes at the very end when the name has no extension: no dot at all, a dot only in a
  // directory, or a dot that begins the file name. For index 1, "out.d/page" gives "out.d/page-2"
  // and ".svg" gives ".svg-2", while "a.svg" gives "a-2.svg".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash) ||
      dot == (slash == std::string::npos ? 0 : slash + 1)) {
    return out + suffix;
  }
  return out.substr(0, dot) + suffix + out.substr(dot);
}

QPageLayout PageLayoutOf(const PrintOptions& options) {
  return QPageLayout(QPageSize(options.Sheet == Paper::A3 ? QPageSize::A3 : QPageSize::A4),
                     options.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QByteArray PdfOf(const std::vector<PrintedPuzzle>& puzzles, const PrintOptions& options,
                 const QString& title, const QString& creator, const QPageLayout& layout) {
  // Drawn in memory first, so that what reaches the disk can be written and
  // checked as a whole: the writer does not report a failed write.
  QByteArray bytes;
  // The buffer writes straight into bytes, so bytes is declared first and outlives it.
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    // The inner block destroys the writer before bytes is returned, so nothing can still be
    // writing to it.
    QPdfWriter pdf(&buffer);
    pdf.setPageLayout(layout);
    if (!creator.isEmpty()) pdf.setCreator(creator);
    pdf.setTitle(title);
    if (!PrintToDevice(pdf, puzzles, options)) return QByteArray();
  }
  return bytes;
}

QByteArray PdfOf(const std::vector<PrintedPuzzle>& puzzles, const PrintOptions& options,
                 const QString& title, const QString& creator) {
  return PdfOf(puzzles, options, title, creator, PageLayoutOf(options));
}

std::vector<QByteArray> SvgPagesOf(const std::vector<PrintedPuzzle>& puzzles,
                                   const PrintOptions& options) {
  const std::vector<PrintPage> pages = PlanPrint(puzzles, options);
  const PageSize page = PageSizeOf(options.Sheet, options.Landscape);
  // Ten units to the millimetre make upright A4 2100 x 2970.
  const QSize size(static_cast<int>(page.Width * kSvgUnitsPerMm),
                   static_cast<int>(page.Height * kSvgUnitsPerMm));
  std::vector<QByteArray> documents;
  for (size_t i = 0; i < pages.size(); ++i) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
      QSvgGenerator svg;
      svg.setOutputDevice(&buffer);
      // 10 units per mm is 254 to the inch; this resolution gives the 2100 units their printed
      // width of 210 mm.
      svg.setResolution(static_cast<int>(std::lround(kSvgUnitsPerMm * 25.4)));
      svg.setSize(size);
      // A view box equal to the size makes one drawing unit one SVG unit, so the painter's scale
      // alone turns millimetres into coordinates.
      svg.setViewBox(QRect(QPoint(0, 0), size));
      // Declared after svg and so destroyed before it: drawing ends while the generator still
      // exists, and both are gone before bytes is stored.
      QPainter p;
      // Pages already made are dropped too, so a caller gets either the whole plan or nothing.
      if (!p.begin(&svg)) return {};
      p.setRenderHint(QPainter::Antialiasing);
      p.scale(kSvgUnitsPerMm, kSvgUnitsPerMm);
      // Pages are numbered across the whole plan, with solutions continuing after the puzzles, as
      // in PrintToDevice.
      DrawPrintPage(p, page.Width, page.Height, puzzles, pages[i], options.PerPage,
                    static_cast<int>(i) + 1);
    }
    documents.push_back(bytes);
  }
  return documents;
}

}  // namespace drawing
