// Finding the puzzle's grid in a picture: the outer frame's four corners,
// the rows and columns of cells inside it, and the grid straightened into
// square cells of one size.
#pragma once

#include <opencv2/core.hpp>

namespace scan {

struct Grid {
  int Rows = 0, Cols = 0;  // clue row and column included, as in a puzzle file
  int Side = 0;            // pixels of a cell in Cells
  cv::Mat Cells;           // grey, Rows * Side high and Cols * Side wide
  cv::Point2f
      Corners[4];  // the frame in the picture: top left, top right, bottom right, bottom left
};

// Precondition: grey is 8-bit grey. Raises InOutError with PictureNoGrid
// when no dark shape is a four-cornered frame, PictureNoCells when the
// frame holds no even rows and columns of cells.
Grid FindGrid(const cv::Mat& grey);

}  // namespace scan
