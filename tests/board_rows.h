// A board drawn as rows of characters inside the clue row and column, for
// tests of the generator's board operations.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/board.h"

// '#' is a black cell, '.' an empty white cell and a digit a white cell
// holding it. No clue is set. Precondition: the rows are equally long.
inline std::unique_ptr<model::Board> BoardFromRows(const std::vector<std::string>& rows) {
  auto b = std::make_unique<model::Board>();
  b->Rows = static_cast<uint8_t>(rows.size() + 1);
  b->Cols = static_cast<uint8_t>(rows[0].size() + 1);
  model::InitGrid(*b);
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < rows[r].size(); ++c) {
      model::TCell& cell = b->Cells[r + 2][c + 2];
      if (rows[r][c] == '#') {
        cell.Kind = model::ckBlack;
      } else if (rows[r][c] != '.') {
        cell.Digit = static_cast<uint8_t>(rows[r][c] - '0');
      }
    }
  }
  return b;
}
