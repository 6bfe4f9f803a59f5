// Drawing and harming the test set's pictures. Each picture is a pure
// function of its puzzle, its style and its seed, so that the test set is
// the same on every run.
#include "bench/scan_pictures.h"

#include <cstdio>
#include <cstdlib>
#include <opencv2/freetype.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <string>

using namespace model;

namespace pictures {

namespace {

// Runs a command line; the words are quoted for the shell.
bool Run(const std::vector<std::string>& words) {
  // The line is built up word by word and handed to the shell. The result is true only when the
  // command ends with status 0, so a program that can't be started counts as failed too.
  std::string line;
  for (const std::string& word : words) {
    line += '\'';
    // Nothing can be escaped inside single quotes, so a quote in a word closes them, adds an
    // escaped quote and opens them again: it's becomes 'it'\''s'.
    for (char c : word) line += c == '\'' ? std::string("'\\''") : std::string(1, c);
    line += "' ";
  }
  line += ">/dev/null 2>&1";
  return std::system(line.c_str()) == 0;
}

}  // namespace

// Painted from back to front: the clue cells with their sums, then the grid, then the frame.
cv::Mat DrawTriangleStyle(const Board& b, int cell, const std::string& fontPath) {
  // One cell of white on each side: 10 rows at 24 pixels make a page (10 + 2) * 24 = 288 pixels
  // high.
  const int margin = cell;
  // In colour, since the font module draws on colour pictures only.
  cv::Mat page(b.Rows * cell + 2 * margin, b.Cols * cell + 2 * margin, CV_8UC3,
               cv::Scalar::all(255));
  cv::Ptr<cv::freetype::FreeType2> font = cv::freetype::createFreeType2();
  font->loadFontData(fontPath, 0);
  // Whole pixels, rounded down: a cell of 24 gives 7.
  const int textHeight = cell * 3 / 10;
  auto drawSum = [&](int sum, double cx, double cy) {
    const std::string text = std::to_string(sum);
    int baseline = 0;
    const cv::Size size = font->getTextSize(text, textHeight, -1, &baseline);
    // The text is placed by its lower left corner, so from the wanted centre this goes half the
    // width left and half the height down.
    const cv::Point origin(static_cast<int>(cx - size.width / 2.0),
                           static_cast<int>(cy + size.height / 2.0));
    font->putText(page, text, origin, textHeight, cv::Scalar::all(0), -1, cv::LINE_AA, true);
  };
  for (int r = 1; r <= b.Rows; ++r) {
    for (int c = 1; c <= b.Cols; ++c) {
      const TCell& cellData = b.Cells[r][c];
      const int x = margin + (c - 1) * cell, y = margin + (r - 1) * cell;
      if (cellData.Kind != ckBlack) continue;
      cv::rectangle(page, cv::Rect(x, y, cell, cell), cv::Scalar::all(205), cv::FILLED);
      cv::line(page, {x, y}, {x + cell, y + cell}, cv::Scalar::all(0), 1, cv::LINE_AA);
      // The diagonal falls from upper left to lower right, which leaves the upper right triangle
      // for the across sum and the lower left for the down sum. In a cell of 40 their centres lie
      // at (28, 11.6) and (12, 28.4). A sum of 0 draws nothing.
      if (cellData.AcrossSum > 0) drawSum(cellData.AcrossSum, x + cell * 0.70, y + cell * 0.29);
      if (cellData.DownSum > 0) drawSum(cellData.DownSum, x + cell * 0.30, y + cell * 0.71);
    }
  }
  // The grid comes after the grey fills, which would otherwise cover parts of it. The loop
  // includes b.Rows, since the last row needs a line below it as well.
  for (int r = 0; r <= b.Rows; ++r) {
    const int y = margin + r * cell;
    cv::line(page, {margin, y}, {margin + b.Cols * cell, y}, cv::Scalar::all(90), 1);
  }
  for (int c = 0; c <= b.Cols; ++c) {
    const int x = margin + c * cell;
    cv::line(page, {x, margin}, {x, margin + b.Rows * cell}, cv::Scalar::all(90), 1);
  }
  const int thick = std::max(2, cell / 12);
  cv::rectangle(page, cv::Rect(margin, margin, b.Cols * cell, b.Rows * cell), cv::Scalar::all(0),
                thick);
  cv::Mat grey;
  cv::cvtColor(page, grey, cv::COLOR_BGR2GRAY);
  return grey;
}

cv::Mat DrawWindowStyle(const std::string& renderExe, const std::string& puzzle, int rows, int cols,
                        int unit, const std::string& folder) {
  const std::string out = folder + "/window.png";
  // Room for the board, its aqua frame and a little of the maroon around.
  const std::string width = std::to_string(unit * 2 * (cols + 4));
  // A cell is two units, so 10 rows at unit 14 ask for 14 cells of 28 pixels, 392 in all.
  const std::string height = std::to_string(unit * 2 * (rows + 4));
  if (!Run({renderExe, puzzle, out, width, height, std::to_string(unit)})) return {};
  // An unreadable file gives an empty picture as well, so callers have one failure to test for.
  return cv::imread(out, cv::IMREAD_GRAYSCALE);
}

cv::Mat DrawPrintStyle(const std::string& cliExe, const std::string& puzzle, int dpi,
                       const std::string& folder) {
  const std::string pdf = folder + "/print.pdf", stem = folder + "/print";
  if (!Run({cliExe, "print", "--paper", "A3", "--pdf", pdf, puzzle})) return {};
  // With -singlefile no page number is added to the name, so the result is the stem plus .png.
  if (!Run({"pdftoppm", "-r", std::to_string(dpi), "-gray", "-png", "-singlefile", "-f", "1", "-l",
            "1", pdf, stem}))
    return {};
  return cv::imread(stem + ".png", cv::IMREAD_GRAYSCALE);
}

// Geometry comes first, then blur, then noise, so that the blur doesn't smooth the noise away.
// JpegQuality is not used here; it is for Encode.
cv::Mat DoHarm(const cv::Mat& picture, const Harm& harm, uint64_t seed) {
  cv::RNG rng(seed);
  const double w = picture.cols, h = picture.rows;
  // Turn about the centre and narrow the top edge, then fit the result
  // into a desk with a border of a tenth around it.
  const double pad = 0.1 * std::max(w, h);
  // Half the slant at each end: a width of 1000 and a slant of 0.04 move both top corners in by
  // 20, leaving an edge of 960.
  const double inset = harm.Slant * w / 2;
  // Both lists go clockwise from the top left, since the transform pairs the corners by their
  // place.
  std::vector<cv::Point2f> from{{0, 0}, {float(w), 0}, {float(w), float(h)}, {0, float(h)}};
  std::vector<cv::Point2f> to{
      {float(inset), 0}, {float(w - inset), 0}, {float(w), float(h)}, {0, float(h)}};
  // With y pointing down, these signs turn counter-clockwise for positive degrees. At 5 degrees a
  // corner of a 1000-pixel square moves out by about 42 pixels, well within the pad of 100; a turn
  // of 45 degrees would push it past the edge.
  const double a = harm.Degrees * CV_PI / 180, cx = w / 2, cy = h / 2;
  for (cv::Point2f& p : to) {
    const double dx = p.x - cx, dy = p.y - cy;
    p = cv::Point2f(float(cx + dx * std::cos(a) + dy * std::sin(a) + pad),
                    float(cy - dx * std::sin(a) + dy * std::cos(a) + pad));
  }
  const cv::Mat m = cv::getPerspectiveTransform(from, to);
  cv::Mat out;
  cv::warpPerspective(picture, out, m, cv::Size(int(w + 2 * pad), int(h + 2 * pad)),
                      cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar(225));
  if (harm.Blur > 0) cv::GaussianBlur(out, out, cv::Size(0, 0), harm.Blur);
  if (harm.Noise > 0) {
    // Noise is negative as often as positive, so it is added in signed 16 bits. The conversion
    // back clamps to 0..255: 250 plus 9 becomes 255 and does not wrap round to black.
    cv::Mat noise(out.size(), CV_16SC1);
    rng.fill(noise, cv::RNG::NORMAL, 0, harm.Noise);
    cv::Mat wide;
    out.convertTo(wide, CV_16SC1);
    wide += noise;
    wide.convertTo(out, CV_8UC1);
  }
  return out;
}

// A quality of 0 or less gives PNG, which keeps the pixels exactly.
std::vector<uint8_t> Encode(const cv::Mat& picture, int jpegQuality) {
  std::vector<uint8_t> bytes;
  if (jpegQuality > 0) {
    cv::imencode(".jpg", picture, bytes, {cv::IMWRITE_JPEG_QUALITY, jpegQuality});
  } else {
    cv::imencode(".png", picture, bytes);
  }
  return bytes;
}

}  // namespace pictures
