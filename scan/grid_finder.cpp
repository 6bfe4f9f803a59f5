// The frame is the largest dark shape that does not touch the picture's
// edge and fills the quadrilateral of its four extreme corners; the cells
// are counted from where the straightened frame has its edges at even
// spacing, and the straightening then fitted to the crossings of the
// lines between them.
#include "scan/grid_finder.h"

#include <algorithm>
#include <cmath>
#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "model/board.h"
#include "model/errors.h"

using namespace model;

namespace scan {

namespace {

// The frame is looked for at this size at most: a larger picture only
// costs time, and lines of cells stay clear at it.
constexpr int kFrameSearchSide = 1600;
// Three cells of 8 pixels: the least a grid can be found in.
constexpr int kMinPictureSide = 24;

// The corners by the extremes of x + y and x - y: they hold for frames
// turned by less than about twenty degrees, which a photo of a page is.
bool CornersOf(const std::vector<cv::Point>& contour, cv::Point2f corners[4]) {
  if (contour.size() < 4) return false;
  cv::Point tl = contour[0], tr = contour[0], br = contour[0], bl = contour[0];
  for (const cv::Point& p : contour) {
    if (p.x + p.y < tl.x + tl.y) tl = p;
    if (p.x + p.y > br.x + br.y) br = p;
    if (p.x - p.y > tr.x - tr.y) tr = p;
    if (p.x - p.y < bl.x - bl.y) bl = p;
  }
  corners[0] = tl;
  corners[1] = tr;
  corners[2] = br;
  corners[3] = bl;
  const std::vector<cv::Point2f> quad(corners, corners + 4);
  const double quadArea = cv::contourArea(quad);
  // A blob of text or a smudge is no quadrilateral: its corners enclose
  // much more, or much less, than the shape.
  return quadArea > 0 && std::abs(cv::contourArea(contour) - quadArea) < 0.08 * quadArea;
}

// How sharply the profile peaks at n even steps against the most line-like
// of the thirds and the half between them, relative to its mean. Half or a
// third of the true count has true lines there and scores nothing; a
// multiple of it misses on half its steps or more.
// The profile's highest value within reachShare of a cell of pitch from at.
float PeakAt(const std::vector<float>& profile, double pitch, double at, double reachShare) {
  const int reach = std::max(1, int(std::lround(pitch * reachShare)));
  const int centre = int(std::lround(at));
  float best = 0;
  for (int x = std::max(0, centre - reach); x <= std::min(int(profile.size()) - 1, centre + reach);
       ++x)
    best = std::max(best, profile[x]);
  return best;
}

double SpacingScore(const std::vector<float>& profile, int n, double mean) {
  const double pitch = double(profile.size()) / n;
  auto peak = [&](double at, double reachShare) { return PeakAt(profile, pitch, at, reachShare); };
  double lines = 0;
  for (int k = 1; k < n; ++k) lines += peak(k * pitch, 0.08);
  // The outer cells are left out: the inner edge of a thick frame lies in
  // them and outweighs any line.
  double between = 0;
  for (double share : {1 / 3.0, 1 / 2.0, 2 / 3.0}) {
    double sum = 0;
    for (int k = 1; k + 1 < n; ++k) sum += peak((k + share) * pitch, 0.04);
    between = std::max(between, sum / std::max(1, n - 2));
  }
  return (lines / (n - 1) - between) / mean;
}

// Profiles of the edges across one axis, each after keeping only edges
// that run on unbroken along the other axis for Length pixels: the grid's
// lines run a cell or more, the sums' strokes a fifth of one.
struct Profile {
  int Length;
  std::vector<float> Sums;
  double Mean;
};

std::vector<Profile> EdgeProfiles(const cv::Mat& flat, bool columns) {
  cv::Mat edges;
  cv::Sobel(flat, edges, CV_32F, columns ? 1 : 0, columns ? 0 : 1);
  edges = cv::abs(edges);
  std::vector<Profile> profiles;
  for (int length : {1, 4, 8, 16, 32}) {
    cv::Mat kept;
    const cv::Size kernel = columns ? cv::Size(1, length) : cv::Size(length, 1);
    cv::erode(edges, kept, cv::getStructuringElement(cv::MORPH_RECT, kernel));
    cv::Mat sums;
    cv::reduce(kept, sums, columns ? 0 : 1, cv::REDUCE_SUM);
    Profile p{length, std::vector<float>(sums.begin<float>(), sums.end<float>()), 0};
    for (float v : p.Sums) p.Mean += v;
    p.Mean = p.Mean / p.Sums.size() + 1e-6;
    profiles.push_back(std::move(p));
  }
  return profiles;
}

// Whether n cells, a multiple of n / step, have lines where n / step has
// none about as strong as those it has: every fifth line of twenty gives
// way to the twenty, but a twelve's cell middles, where a blurred disc's
// rim runs, do not make it twenty-four.
bool AddedLinesHold(const std::vector<float>& profile, int n, int step) {
  const double pitch = double(profile.size()) / n;
  double added = 0, kept = 0;
  int addedCount = 0, keptCount = 0;
  for (int k = 1; k < n; ++k) {
    const double v = PeakAt(profile, pitch, k * pitch, 0.08);
    (k % step == 0 ? (kept += v, ++keptCount) : (added += v, ++addedCount));
  }
  if (addedCount == 0 || keptCount == 0) return true;
  return added / addedCount >= 0.5 * kept / keptCount;
}

// The number of cells along the profiles, or 0 when no count stands out.
int CountCells(const std::vector<Profile>& profiles) {
  const int size = int(profiles[0].Sums.size());
  // Cells narrower than 8 pixels at the search size hold no legible sums.
  const int most = std::min<int>(kMaxBoardSize, size / 8);
  std::vector<double> scores(most + 1, 0.0);
  std::vector<const Profile*> uses(most + 1, &profiles[0]);
  double bestScore = 0;
  int bestCount = 0;
  for (int n = 3; n <= most; ++n) {
    const double pitch = double(size) / n;
    const Profile*& use = uses[n];
    for (const Profile& p : profiles)
      if (p.Length <= 0.4 * pitch) use = &p;
    scores[n] = SpacingScore(use->Sums, n, use->Mean);
    if (scores[n] > bestScore) {
      bestScore = scores[n];
      bestCount = n;
    }
  }
  if (bestScore <= 0.6) return 0;
  // A fraction of the true count (every fifth line of twenty) finds only
  // true lines and none of the sums' strokes between them, so it can score
  // far above the true count, whose cells hold the strokes. The true count
  // is then a multiple of it, the largest that still scores well: twice the
  // true count has every other line between true ones and scores nothing.
  // Without such a fraction, a count near the best score is taken, the
  // largest of them: a fraction that misses the thirds scores about as high.
  int best = 0;
  for (int n = 3; n <= most; ++n)
    if (scores[n] >= 0.85 * bestScore || (n % bestCount == 0 && scores[n] >= 0.5 * bestScore &&
                                          AddedLinesHold(uses[n]->Sums, n, n / bestCount)))
      best = n;
  return best;
}

// Where one grid line runs near where it is expected in a profile of its
// edges across it: the strongest place of the window, to a fraction of a
// pixel. Returns false when nothing in the window stands out as a line.
bool PeakNear(const std::vector<float>& profile, double at, int reach, double& found) {
  const int from = std::max(0, int(std::lround(at)) - reach);
  const int to = std::min(int(profile.size()) - 1, int(std::lround(at)) + reach);
  if (to - from < 2) return false;
  const std::vector<double> edges(profile.begin() + from, profile.begin() + to + 1);
  // A thin line has an edge on either side and none on itself: summed
  // over three pixels, the two edges peak on the line.
  std::vector<double> sums(edges.size(), 0.0);
  for (size_t i = 0; i < edges.size(); ++i)
    for (size_t j = i > 0 ? i - 1 : 0; j <= std::min(edges.size() - 1, i + 1); ++j)
      sums[i] += edges[j];
  const auto best = std::max_element(sums.begin(), sums.end());
  double mean = 0;
  for (double v : sums) mean += v;
  mean /= double(sums.size());
  if (*best <= 2 * mean + 1e-6) return false;
  const size_t k = size_t(best - sums.begin());
  // The line's middle is the centre of the edges' weight beside the peak:
  // a blurred line's two edges are even about it, where a parabola
  // through the peak leans toward the stronger.
  double weight = 0, moment = 0;
  for (long i = std::max(0L, long(k) - 2); i <= std::min(long(edges.size()) - 1, long(k) + 2);
       ++i) {
    weight += edges[size_t(i)];
    moment += edges[size_t(i)] * double(i - long(k));
  }
  const double shift = weight > 0 ? moment / weight : 0;
  found = from + double(k) + shift;
  return true;
}

// The frame's corners set the grid only as well as a blurred, rounded
// corner can be placed, and a few pixels off at one corner put a whole
// column of cells off. So every crossing of the inner lines is looked for
// near where the corners put it, and the picture's transform fitted to all
// the crossings found. Returns the transform from the straightened grid,
// pitch pixels a cell, to the picture; the corners' own when too few
// crossings agree.
cv::Mat FitCrossings(const cv::Mat& grey, const cv::Point2f corners[4], int rows, int cols,
                     int pitch) {
  const float w = float(cols * pitch), h = float(rows * pitch);
  const std::vector<cv::Point2f> ideal{{0, 0}, {w, 0}, {w, h}, {0, h}};
  const cv::Mat toPicture =
      cv::getPerspectiveTransform(ideal, std::vector<cv::Point2f>(corners, corners + 4));
  if (rows < 3 || cols < 3) return toPicture;
  cv::Mat flat;
  cv::warpPerspective(grey, flat, toPicture, cv::Size(int(w), int(h)),
                      cv::INTER_LINEAR | cv::WARP_INVERSE_MAP, cv::BORDER_REPLICATE);
  // Edges that run on along a line for a third of a cell: the sums'
  // strokes and the clue cells' diagonals do not.
  const int length = std::max(3, pitch / 3);
  cv::Mat vertical, horizontal;
  cv::Sobel(flat, vertical, CV_32F, 1, 0);
  cv::Sobel(flat, horizontal, CV_32F, 0, 1);
  cv::erode(cv::abs(vertical), vertical,
            cv::getStructuringElement(cv::MORPH_RECT, cv::Size(1, length)));
  cv::erode(cv::abs(horizontal), horizontal,
            cv::getStructuringElement(cv::MORPH_RECT, cv::Size(length, 1)));
  const int reach = std::max(2, int(pitch * 0.3));
  // Each line's edges summed over the cell before and after a crossing,
  // in one profile a row (for the column lines) or a column of cells.
  auto profile = [](const cv::Mat& band, int dim) {
    cv::Mat sums;
    cv::reduce(band, sums, dim, cv::REDUCE_SUM);
    return std::vector<float>(sums.begin<float>(), sums.end<float>());
  };
  std::vector<std::vector<float>> acrossRows, downCols;
  for (int j = 1; j < rows; ++j)
    acrossRows.push_back(
        profile(vertical.rowRange((j * 2 - 1) * pitch / 2, (j * 2 + 1) * pitch / 2), 0));
  for (int k = 1; k < cols; ++k)
    downCols.push_back(
        profile(horizontal.colRange((k * 2 - 1) * pitch / 2, (k * 2 + 1) * pitch / 2), 1));
  std::vector<cv::Point2f> from, to;
  for (int j = 1; j < rows; ++j)
    for (int k = 1; k < cols; ++k) {
      double x = 0, y = 0;
      if (!PeakNear(acrossRows[size_t(j - 1)], k * pitch, reach, x) ||
          !PeakNear(downCols[size_t(k - 1)], j * pitch, reach, y))
        continue;
      from.push_back(cv::Point2f(float(k * pitch), float(j * pitch)));
      to.push_back(cv::Point2f(float(x), float(y)));
    }
  const size_t inner = size_t(rows - 1) * size_t(cols - 1);
  if (from.size() < std::max<size_t>(4, inner / 3)) return toPicture;
  cv::Mat inliers;
  const cv::Mat shift = cv::findHomography(from, to, cv::RANSAC, 0.08 * pitch, inliers);
  if (shift.empty() || size_t(cv::countNonZero(inliers)) < std::max<size_t>(4, inner / 3))
    return toPicture;
  // The crossings only mend what the corners missed by a few pixels: a
  // fit that moves a corner by a fifth of a cell has followed something
  // other than the grid.
  std::vector<cv::Point2f> moved;
  cv::perspectiveTransform(ideal, moved, shift);
  for (size_t i = 0; i < 4; ++i)
    if (cv::norm(moved[i] - ideal[i]) > 0.2 * pitch) return toPicture;
  return toPicture * shift;
}

}  // namespace

Grid FindGrid(const cv::Mat& grey) {
  // A strip a few pixels wide holds no grid of three cells or more, and
  // shrunk for the search it would have no pixels at all.
  if (std::min(grey.cols, grey.rows) < kMinPictureSide)
    throw InOutError(Fault::PictureNoGrid, {grey.cols, grey.rows, 0});
  const double shrink = std::min(1.0, double(kFrameSearchSide) / std::max(grey.cols, grey.rows));
  cv::Mat small;
  if (shrink < 1) {
    const cv::Size size(std::max(1, int(grey.cols * shrink)), std::max(1, int(grey.rows * shrink)));
    if (std::min(size.width, size.height) < kMinPictureSide)
      throw InOutError(Fault::PictureNoGrid, {grey.cols, grey.rows, 0});
    cv::resize(grey, small, size, 0, 0, cv::INTER_AREA);
  } else {
    small = grey;
  }
  cv::Mat dark;
  cv::threshold(small, dark, 0, 255, cv::THRESH_BINARY_INV | cv::THRESH_OTSU);
  std::vector<std::vector<cv::Point>> contours;
  std::vector<cv::Vec4i> hierarchy;
  // Every component's outline, those inside another's holes too: the board
  // of a screenshot lies inside its dark surround.
  cv::findContours(dark, contours, hierarchy, cv::RETR_CCOMP, cv::CHAIN_APPROX_SIMPLE);
  struct Candidate {
    double Area;
    cv::Rect Box;
    cv::Point2f Corners[4];
  };
  std::vector<Candidate> candidates;
  for (size_t i = 0; i < contours.size(); ++i) {
    if (hierarchy[i][3] >= 0) continue;  // a hole's outline
    const double area = cv::contourArea(contours[i]);
    if (area < 0.01 * small.total()) continue;
    const cv::Rect box = cv::boundingRect(contours[i]);
    // The desk or the background around a screenshot, not a frame.
    if (box.x <= 1 || box.y <= 1 || box.br().x >= small.cols - 1 || box.br().y >= small.rows - 1)
      continue;
    Candidate candidate{area, box, {}};
    if (CornersOf(contours[i], candidate.Corners)) candidates.push_back(candidate);
  }
  std::sort(candidates.begin(), candidates.end(),
            [](const Candidate& a, const Candidate& b) { return a.Area > b.Area; });
  Grid grid;
  bool found = !candidates.empty();
  if (found) {
    // A frame around the board (a page's edge, a window's surround) holds
    // a large frame of its own: the innermost large one is the board.
    size_t pick = 0;
    for (size_t j = 1; j < candidates.size(); ++j) {
      const Candidate& outer = candidates[pick];
      const Candidate& inner = candidates[j];
      if (inner.Area >= 0.25 * outer.Area && (inner.Box & outer.Box) == inner.Box) pick = j;
    }
    std::copy(candidates[pick].Corners, candidates[pick].Corners + 4, grid.Corners);
  }
  if (!found) throw InOutError(Fault::PictureNoGrid, {grey.cols, grey.rows, contours.size()});
  for (cv::Point2f& corner : grid.Corners) corner *= float(1 / shrink);
  const cv::Point2f* c = grid.Corners;
  const double width = (cv::norm(c[1] - c[0]) + cv::norm(c[2] - c[3])) / 2;
  const double height = (cv::norm(c[3] - c[0]) + cv::norm(c[2] - c[1])) / 2;

  // Straightened at the search size, the edges of the cells add up to
  // peaks of the profile across them.
  const cv::Size flatSize(std::max(8, int(width * shrink)), std::max(8, int(height * shrink)));
  const std::vector<cv::Point2f> from(c, c + 4);
  std::vector<cv::Point2f> fromSmall(from);
  for (cv::Point2f& p : fromSmall) p *= float(shrink);
  const std::vector<cv::Point2f> flatCorners{{0, 0},
                                             {float(flatSize.width), 0},
                                             {float(flatSize.width), float(flatSize.height)},
                                             {0, float(flatSize.height)}};
  cv::Mat flat;
  cv::warpPerspective(small, flat, cv::getPerspectiveTransform(fromSmall, flatCorners), flatSize,
                      cv::INTER_LINEAR);
  grid.Cols = CountCells(EdgeProfiles(flat, true));
  grid.Rows = CountCells(EdgeProfiles(flat, false));
  if (grid.Rows == 0 || grid.Cols == 0)
    throw InOutError(Fault::PictureNoCells, {int(width), int(height)});

  // Cells of 48 to 64 pixels: small sums, thresholded at the picture's
  // own few pixels, lose their strokes, where sampled larger first they
  // keep them. A large board is held to 16 megapixels.
  const double pitch = std::min(width / grid.Cols, height / grid.Rows);
  const int most = std::max(24, int(std::sqrt(16e6 / (grid.Rows * grid.Cols))));
  grid.Side = std::min(most, std::clamp(int(std::lround(pitch)), 48, 64));
  // The crossings are looked for at about the picture's own pitch: finer
  // only costs time on a large board.
  const int searchPitch = std::clamp(int(std::lround(pitch)), 16, 32);
  const cv::Mat fromGrid = FitCrossings(grey, grid.Corners, grid.Rows, grid.Cols, searchPitch);
  const double scale = double(searchPitch) / grid.Side;
  const cv::Mat toSearch = (cv::Mat_<double>(3, 3) << scale, 0, 0, 0, scale, 0, 0, 0, 1);
  const cv::Mat cellsToPicture = fromGrid * toSearch;
  const float w = float(grid.Cols * grid.Side), h = float(grid.Rows * grid.Side);
  const std::vector<cv::Point2f> to{{0, 0}, {w, 0}, {w, h}, {0, h}};
  std::vector<cv::Point2f> corners;
  cv::perspectiveTransform(to, corners, cellsToPicture);
  std::copy(corners.begin(), corners.end(), grid.Corners);
  cv::warpPerspective(grey, grid.Cells, cellsToPicture, cv::Size(int(w), int(h)),
                      cv::INTER_CUBIC | cv::WARP_INVERSE_MAP, cv::BORDER_REPLICATE);
  return grid;
}

}  // namespace scan
