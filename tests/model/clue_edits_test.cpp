// The composer's symmetry: the partner cell that takes a cell's kind.
#include "model/clue_edits.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "model/errors.h"

using namespace model;

TEST(Symmetry, TheCellsPartnerTakesItsKindAndTheClueLinesHaveNone) {
  auto board = std::make_unique<Board>();
  Board& b = *board;
  b.Rows = b.Cols = 10;
  InitGrid(b);
  const struct {
    const char* what;
    int row, col;
    bool black;                  // black (SetDownSum 0) or white (ClearCell) first
    int partnerRow, partnerCol;  // 0: no partner changes
  } cases[] = {
      {"black mirrors", 3, 4, true, 9, 8},
      {"the far corner", 10, 10, true, 2, 2},
      {"white mirrors", 3, 4, false, 9, 8},
      {"a partner of the kind already is left alone", 3, 4, false, 0, 0},
      {"the middle is its own partner", 6, 6, true, 0, 0},
      {"clue row", 1, 4, true, 0, 0},
      {"clue column", 5, 1, true, 0, 0},
  };
  for (const auto& c : cases) {
    if (c.black) {
      SetDownSum(b, c.row, c.col, 0);
    } else {
      ClearCell(b, c.row, c.col);
    }
    auto before = std::make_unique<Board>(b);
    const CellIndex p = MatchPartner(b, c.row, c.col);
    EXPECT_EQ(p.Row, c.partnerRow) << c.what;
    EXPECT_EQ(p.Col, c.partnerCol) << c.what;
    if (c.partnerRow != 0) {
      const TCell& partner = b.Cells[p.Row][p.Col];
      EXPECT_EQ(partner.Kind, c.black ? ckBlack : ckWhite) << c.what;
      EXPECT_EQ(partner.DownSum + partner.AcrossSum, 0) << c.what;
      before->Cells[p.Row][p.Col] = partner;
    }
    before->LayoutChanged = b.LayoutChanged;
    EXPECT_EQ(std::memcmp(before->Cells, b.Cells, sizeof b.Cells), 0) << c.what;
  }
  // A black partner keeps the sums chosen for it.
  SetDownSum(b, 9, 8, 12);
  SetAcrossSum(b, 3, 4, 7);
  EXPECT_EQ(MatchPartner(b, 3, 4).Row, 0);
  EXPECT_EQ(b.Cells[9][8].DownSum, 12);
  EXPECT_THROW(MatchPartner(b, 11, 2), RangeError);
}
