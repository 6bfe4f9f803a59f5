// What the window tells of a puzzle "自動作成" made: the size and grade, and
// the grade asked for where the generator gave the nearest one instead.
#include <gtest/gtest.h>

#include "ui/generate_dialog.h"

using namespace ui;

TEST(MadeText, NamesTheAskedGradeOnlyWhereItWasNotMet) {
  EXPECT_EQ(MadeText(16, 16, 2, 2).toStdString(), "作成: 16×16\nふつう");
  EXPECT_EQ(MadeText(32, 42, 4, 1).toStdString(),
            "作成: 32×42\nとてもむずかしい\n（指定はやさしい）");
  EXPECT_EQ(MadeText(8, 9, 1, 5).toStdString(), "作成: 8×9\nやさしい\n（指定は超難問）");
}
