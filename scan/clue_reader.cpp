// Each clue cell is binarised on its own, so that a dark cell with light
// sums (our print), light discs with dark sums on a dark cell (our window)
// and dark sums on a grey cell (web players) all give their glyphs; the
// triangle a glyph's centre lies in tells the down sum (lower left) from
// the across sum (upper right).
#include "scan/clue_reader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <opencv2/imgproc.hpp>

#include "scan/digit_classifier.h"
#include "scan/glyph.h"

namespace scan {

namespace {

// Where the window draws its clue discs: the centre this share of a cell
// from the cell's centre along both axes, the radius this share of a cell.
constexpr double kDiscOffset = 0.225;
constexpr double kDiscRadius = 0.225;

struct Piece {
  cv::Rect Box;
  cv::Mat Ink;  // how strongly each pixel is ink, 0 to 255, cut to Box
  bool Across;
};

// Adds the components of ink that are glyphs to pieces. Inside a disc
// every component is a glyph of the disc's sum; elsewhere what reaches the
// edge is a grid line or a neighbour's ink.
// strength holds each pixel's ink from 0 to 255: the shades at a glyph's
// edge tell a 5's gap from a 6's loop where a threshold closes it.
void CollectPieces(const cv::Mat& ink, const cv::Mat& strength, int side, bool insideDisc,
                   bool discAcross, std::vector<Piece>& pieces) {
  cv::Mat labels, stats, centroids;
  const int n = cv::connectedComponentsWithStats(ink, labels, stats, centroids, 8, CV_32S);
  const int minArea = std::max(3, side * side / 500);
  for (int i = 1; i < n; ++i) {
    const cv::Rect box(stats.at<int>(i, cv::CC_STAT_LEFT), stats.at<int>(i, cv::CC_STAT_TOP),
                       stats.at<int>(i, cv::CC_STAT_WIDTH), stats.at<int>(i, cv::CC_STAT_HEIGHT));
    const int area = stats.at<int>(i, cv::CC_STAT_AREA);
    // Short but wide is kept: the base of a small 2 the threshold broke
    // off, which ReadSum joins to the rest of its digit.
    if (area < minArea || box.height < 0.06 * side ||
        (box.height < 0.12 * side && box.width < 0.14 * side))
      continue;
    // What is left of the diagonal beside its erased band: a thin streak
    // across a squarish box, where every digit fills a fair share of its box.
    if (area < 0.22 * box.area() && std::abs(box.width - box.height) < 0.4 * box.height) continue;
    // What reaches the edge is a grid line, a sliver of a neighbour or a
    // corner of the frame, all long and thin; a sum set close to the line
    // of a small cell reaches it too, but is compact.
    const bool compact = box.width < 0.4 * side && box.height < 0.4 * side &&
                         std::min(box.width, box.height) >= 0.12 * side;
    if (!insideDisc && !compact &&
        (box.x == 0 || box.y == 0 || box.br().x >= ink.cols || box.br().y >= ink.rows))
      continue;
    const double cx = centroids.at<double>(i, 0), cy = centroids.at<double>(i, 1);
    cv::Mat member;
    cv::dilate(labels(box) == i, member, cv::Mat());
    cv::Mat shades(box.size(), CV_8UC1, cv::Scalar(0));
    strength(box).copyTo(shades, member);
    pieces.push_back({box, shades, insideDisc ? discAcross : cx > cy});
  }
}

// One glyph, or two touching ones when it is wider than a digit is: cut
// where few ink pixels stand in its middle, at the place whose halves the
// classifier finds likeliest digits (a 1's foot or a blurred join may hold
// the fewest pixels a column away from the true gap).
void AddGlyphs(const cv::Mat& ink, std::vector<cv::Mat>& glyphs) {
  if (LooksLikeTwo(ink)) {
    float best = std::numeric_limits<float>::max();
    cv::Mat bestLeft, bestRight;
    for (int x : CutsOf(ink)) {
      cv::Mat left, right;
      if (!CutAt(ink, x, left, right)) continue;
      const float cost = ClassifyGlyph(left)[0].Cost + ClassifyGlyph(right)[0].Cost;
      if (cost < best) {
        best = cost;
        bestLeft = left;
        bestRight = right;
      }
    }
    if (!bestLeft.empty()) {
      glyphs.push_back(bestLeft);
      glyphs.push_back(bestRight);
      return;
    }
  }
  glyphs.push_back(ink);
}

// Pieces of one glyph a threshold broke apart: a small 2's faint diagonal
// leaves its top and its base, a 7's its bar and stem. Two pieces that
// share columns and stand one over the other within a pixel, or a short
// one beside a taller, are joined while the whole stays as short as a
// digit; the bases of a 22 join all four, and the cut between touching
// digits parts them again.
void JoinBroken(std::vector<Piece>& pieces, int tallest, int side) {
  const int gap = std::max(1, tallest / 10);
  const int highest = std::max(int(tallest * 1.2), int(side * 0.35));
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t i = 0; i < pieces.size() && !joined; ++i) {
      for (size_t j = i + 1; j < pieces.size() && !joined; ++j) {
        const cv::Rect a = pieces[i].Box, b = pieces[j].Box;
        const cv::Rect box = a | b;
        if (std::min(a.br().x, b.br().x) <= std::max(a.x, b.x) || box.height > highest) continue;
        const int shared = std::min(a.br().y, b.br().y) - std::max(a.y, b.y);
        const bool stacked =
            shared <= 0 ? -shared <= gap : 2 * shared < std::min(a.height, b.height);
        const bool short_ = std::min(a.height, b.height) < 0.55 * tallest;
        if (!stacked && !(short_ && box.height <= tallest)) continue;
        cv::Mat ink(box.size(), CV_8UC1, cv::Scalar(0));
        for (const Piece* p : {&pieces[i], &pieces[j]}) {
          cv::Mat part = ink(p->Box - box.tl());
          cv::max(part, p->Ink, part);
        }
        pieces[i] = {box, ink, pieces[i].Across};
        pieces.erase(pieces.begin() + long(j));
        // Joined, the pieces are a digit's height: what is short beside
        // it now is short.
        tallest = std::max(tallest, box.height);
        joined = true;
      }
    }
  }
}

SumReading ReadSum(std::vector<Piece> pieces, int side) {
  SumReading reading;
  if (pieces.empty()) return reading;
  int tallest = 0;
  for (const Piece& p : pieces) tallest = std::max(tallest, p.Box.height);
  JoinBroken(pieces, tallest, side);
  for (const Piece& p : pieces) tallest = std::max(tallest, p.Box.height);
  // Specks of noise and the odd fleck of a neighbour are far shorter
  // than the digits beside them.
  pieces.erase(std::remove_if(pieces.begin(), pieces.end(),
                              [&](const Piece& p) { return p.Box.height < 0.55 * tallest; }),
               pieces.end());
  std::sort(pieces.begin(), pieces.end(),
            [](const Piece& a, const Piece& b) { return a.Box.x < b.Box.x; });
  std::vector<cv::Mat> glyphs;
  for (const Piece& p : pieces) AddGlyphs(p.Ink, glyphs);
  // More than two glyphs: a fleck beside the digits, or a digit broken in
  // two. The two largest are the likeliest digits, read with no trust.
  if (glyphs.size() > 2) {
    std::stable_sort(glyphs.begin(), glyphs.end(), [](const cv::Mat& a, const cv::Mat& b) {
      return cv::countNonZero(a) > cv::countNonZero(b);
    });
    glyphs.resize(2);
    std::vector<Piece> kept;
    for (const cv::Mat& g : glyphs)
      for (const Piece& p : pieces)
        if (p.Ink.data == g.data) kept.push_back(p);
    if (kept.size() == 2 && kept[0].Box.x > kept[1].Box.x) std::swap(glyphs[0], glyphs[1]);
    reading.Doubtful = true;
  }
  std::vector<std::array<DigitGuess, 10>> guesses;
  for (const cv::Mat& g : glyphs) guesses.push_back(ClassifyGlyph(g));
  if (guesses.size() == 1) {
    for (const DigitGuess& g : guesses[0])
      if (g.Digit > 0) reading.Choices.push_back({g.Digit, g.Cost});
  } else {
    for (const DigitGuess& tens : guesses[0])
      for (const DigitGuess& units : guesses[1]) {
        const int sum = tens.Digit * 10 + units.Digit;
        if (tens.Digit > 0 && sum <= 45) reading.Choices.push_back({sum, tens.Cost + units.Cost});
      }
  }
  std::sort(reading.Choices.begin(), reading.Choices.end(),
            [](const SumChoice& a, const SumChoice& b) { return a.Cost < b.Cost; });
  if (reading.Choices.size() > 8) reading.Choices.resize(8);
  reading.Unreadable = reading.Choices.empty();
  return reading;
}

// The cell's threshold falls between its lines and its ground, which on a
// grey cell is well above the faint thin strokes of small sums: they break
// up into specks. A threshold set between the ground and the sums alone,
// away from the lines and the diagonal, keeps them whole; ink grows into
// what it takes.
void GrowFaintStrokes(const cv::Mat& cell, int inset, int band, cv::Mat& ink) {
  const int side = cell.rows;
  // The shades are taken well inside the lines: a cell beside the thick
  // outer frame, its black blurred a few pixels in, would otherwise set
  // the cut between the frame and the ground, as dark as the lines.
  const int margin = std::max(inset, side / 8);
  std::vector<uint8_t> shades;
  for (int y = margin; y < side - margin; ++y)
    for (int x = margin; x < side - margin; ++x)
      if (std::abs(x - y) > band) shades.push_back(cell.at<uint8_t>(y, x));
  cv::Mat unused;
  const double cut = cv::threshold(cv::Mat(shades).reshape(1, 1), unused, 0, 255,
                                   cv::THRESH_BINARY | cv::THRESH_OTSU);
  const cv::Mat weak = cell <= cut;
  // Sums cover a small part of their triangles; a cut that takes much
  // more has split the ground itself (a cell with no sums, or shaded).
  long inked = 0;
  double inkSum = 0, groundSum = 0;
  for (uint8_t v : shades) (v <= cut ? (++inked, inkSum += v) : (groundSum += v));
  if (inked == 0 || inked * 4 >= long(shades.size())) return;
  const double inkMean = inkSum / inked, groundMean = groundSum / double(shades.size() - inked);
  // Noise split in two lies a few shades apart, sums and ground far more.
  if (groundMean - inkMean < 40) return;
  // Only what reaches well into the sums' shade somewhere, or the cell's
  // own threshold, is a sum: the ground's noise and the shading beside a
  // line never do. A blurred picture's thick frame takes the cell's
  // threshold so dark that its sums may not reach it.
  const double deep = (inkMean + cut) / 2;
  cv::Mat labels;
  const int n = cv::connectedComponents(weak, labels, 8, CV_32S);
  std::vector<uint8_t> strong(size_t(n), 0);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      if (ink.at<uint8_t>(y, x) || cell.at<uint8_t>(y, x) <= deep)
        strong[size_t(labels.at<int>(y, x))] = 1;
  strong[0] = 0;
  cv::Mat grown(side, side, CV_8UC1, cv::Scalar(0));
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      if (strong[size_t(labels.at<int>(y, x))]) grown.at<uint8_t>(y, x) = 255;
  ink |= grown;
}

void ReadClue(const cv::Mat& cell, int side, CellReading& reading) {
  const int inset = std::max(2, side / 16);
  const cv::Rect innerBox(inset, inset, side - 2 * inset, side - 2 * inset);
  double low = 0, high = 0;
  cv::minMaxLoc(cell(innerBox), &low, &high);
  // A clue cell without sums is one even shade, where a threshold would
  // only find noise.
  if (high - low < 60) return;
  cv::Mat light;
  cv::threshold(cell, light, 0, 255, cv::THRESH_BINARY | cv::THRESH_OTSU);
  const bool darkGround = cv::countNonZero(light(innerBox)) * 2 < innerBox.area();
  cv::Mat ink = darkGround ? light.clone() : 255 - light;
  std::vector<Piece> pieces;
  if (darkGround) {
    // The window's discs sit about where it draws them, a fixed share of
    // the cell from its centre. Their sums nearly fill them and touch their
    // rims, so a sum is what is dark inside the disc's convex outline.
    // Apart from the white diagonal and outline, which a disc may touch.
    const int gap = std::max(2, side / 16);
    // Each disc is looked for apart from a thin outline first, then, when
    // what it belongs to is no disc, a wide one: in small cells the discs
    // nearly touch the outline, and the blur of straightening joins them
    // to it, but a wide cut in larger cells would clip their rims.
    // (A rectangle's stroke is centred on its edge: half falls outside.)
    cv::Mat labels[2], stats[2], centroids;
    for (int wide = 0; wide < 2; ++wide) {
      cv::Mat apart = light.clone();
      for (int y = 0; y < side; ++y)
        for (int x = std::max(0, y - gap); x <= std::min(side - 1, y + gap); ++x)
          apart.at<uint8_t>(y, x) = 0;
      cv::rectangle(apart, cv::Rect(0, 0, side, side), cv::Scalar(0), wide ? 2 * gap : 2);
      cv::connectedComponentsWithStats(apart, labels[wide], stats[wide], centroids, 8, CV_32S);
    }
    const double radius = kDiscRadius * side;
    for (bool across : {false, true}) {
      const double cx = side * (across ? 0.5 + kDiscOffset : 0.5 - kDiscOffset);
      const double cy = side * (across ? 0.5 - kDiscOffset : 0.5 + kDiscOffset);
      // The light component most of the disc's middle belongs to; in a
      // small disc a two-digit sum may fill the middle and close a bit of
      // light off between its digits, so then every light component of
      // the whole disc's square is tried, likeliest first.
      int label = 0, wide = 0;
      for (int attempt = 0; attempt < 4 && label == 0; ++attempt) {
        wide = attempt % 2;
        const bool whole = attempt >= 2;
        const cv::Mat& l = labels[wide];
        std::map<int, int> votes;
        const int reach = int(radius * (whole ? 0.9 : 0.5));
        for (int y = std::max(0, int(cy) - reach); y <= std::min(side - 1, int(cy) + reach); ++y)
          for (int x = std::max(0, int(cx) - reach); x <= std::min(side - 1, int(cx) + reach); ++x)
            if (l.at<int>(y, x) > 0) ++votes[l.at<int>(y, x)];
        std::vector<std::pair<int, int>> ranked;  // votes, label
        for (const auto& [candidate, count] : votes) ranked.push_back({count, candidate});
        std::sort(ranked.rbegin(), ranked.rend());
        if (!whole && ranked.size() > 1) ranked.resize(1);
        for (const auto& [count, candidate] : ranked) {
          const cv::Mat& st = stats[wide];
          const int w = st.at<int>(candidate, cv::CC_STAT_WIDTH),
                    h = st.at<int>(candidate, cv::CC_STAT_HEIGHT);
          const int area = st.at<int>(candidate, cv::CC_STAT_AREA);
          // A disc, not the light ground of another style or a stray stroke.
          if (w >= 1.4 * radius && h >= 1.4 * radius && w <= 2.8 * radius && h <= 2.8 * radius &&
              area >= 0.35 * CV_PI * radius * radius) {
            label = candidate;
            break;
          }
        }
      }
      if (label == 0) continue;
      std::vector<cv::Point> points;
      cv::findNonZero(labels[wide] == label, points);
      std::vector<cv::Point> hull;
      cv::convexHull(points, hull);
      cv::Mat disc(side, side, CV_8UC1, cv::Scalar(0));
      cv::fillConvexPoly(disc, hull, cv::Scalar(255));
      const cv::Mat outline = disc.clone();
      // The rim, blurred into the black around it, is no glyph.
      cv::erode(disc, disc, cv::Mat(), cv::Point(-1, -1), std::max(1, side / 24));
      // The disc's own threshold: the cell's, set between black and white,
      // would cut the red and blue sums' thin strokes.
      std::vector<uint8_t> shades;
      for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
          if (disc.at<uint8_t>(y, x)) shades.push_back(cell.at<uint8_t>(y, x));
      if (shades.empty()) continue;
      cv::Mat unused;
      const double cut = cv::threshold(cv::Mat(shades).reshape(1, 1), unused, 0, 255,
                                       cv::THRESH_BINARY | cv::THRESH_OTSU);
      double discLow = 255, discHigh = 0;
      cv::minMaxLoc(cell, &discLow, &discHigh, nullptr, nullptr, disc);
      cv::Mat strength;
      cell.convertTo(strength, CV_8UC1, -255.0 / std::max(1.0, discHigh - discLow),
                     255.0 * discHigh / std::max(1.0, discHigh - discLow));
      CollectPieces(disc & (cell < cut), strength, side, true, across, pieces);
      ink.setTo(0, outline);
    }
  }
  // The diagonal runs from corner to corner through both triangles.
  const int band = std::max(2, side / 12);
  if (!darkGround) GrowFaintStrokes(cell, inset, band, ink);
  ink = ink(innerBox).clone();
  for (int y = 0; y < ink.rows; ++y)
    for (int x = std::max(0, y - band); x <= std::min(ink.cols - 1, y + band); ++x)
      ink.at<uint8_t>(y, x) = 0;
  cv::Mat strength;
  const double scale = 255.0 / std::max(1.0, high - low);
  if (darkGround) {
    cell(innerBox).convertTo(strength, CV_8UC1, scale, -low * scale);
  } else {
    cell(innerBox).convertTo(strength, CV_8UC1, -scale, high * scale);
  }
  CollectPieces(ink, strength, side, false, false, pieces);
  std::vector<Piece> down, across;
  for (Piece& p : pieces) (p.Across ? across : down).push_back(std::move(p));
  reading.Down = ReadSum(std::move(down), side);
  reading.Across = ReadSum(std::move(across), side);
}

}  // namespace

std::vector<CellReading> ReadCells(const Grid& grid) {
  const int side = grid.Side;
  std::vector<CellReading> cells(size_t(grid.Rows) * grid.Cols);
  // Clue cells are darker than white ones in every style: split the cells'
  // mean shades where the two groups lie farthest apart.
  std::vector<double> shades(cells.size());
  const int inset = side / 6;
  for (int r = 0; r < grid.Rows; ++r)
    for (int c = 0; c < grid.Cols; ++c)
      shades[size_t(r) * grid.Cols + c] = cv::mean(grid.Cells(
          cv::Rect(c * side + inset, r * side + inset, side - 2 * inset, side - 2 * inset)))[0];
  double lo = *std::min_element(shades.begin(), shades.end());
  double hi = *std::max_element(shades.begin(), shades.end());
  double split = (lo + hi) / 2;
  for (int round = 0; round < 20; ++round) {
    double sumLo = 0, sumHi = 0;
    int nLo = 0, nHi = 0;
    for (double s : shades) (s < split ? (sumLo += s, ++nLo) : (sumHi += s, ++nHi));
    if (nLo == 0 || nHi == 0) break;
    split = (sumLo / nLo + sumHi / nHi) / 2;
  }
  for (int r = 0; r < grid.Rows; ++r) {
    for (int c = 0; c < grid.Cols; ++c) {
      CellReading& reading = cells[size_t(r) * grid.Cols + c];
      // The clue row and column are black in every puzzle.
      reading.Black = r == 0 || c == 0 || shades[size_t(r) * grid.Cols + c] < split;
      if (reading.Black)
        ReadClue(grid.Cells(cv::Rect(c * side, r * side, side, side)), side, reading);
    }
  }
  return cells;
}

}  // namespace scan
