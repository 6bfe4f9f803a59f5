// The dialog of "自動作成": the size and the grade of the puzzle to make.
#pragma once

#include <QString>
#include <cstdint>

class QWidget;

namespace ui {

// What the user asked for; Rows and Cols as in a puzzle file (the clue row
// and column included).
struct GenerateRequest {
  int Rows = 12, Cols = 12;
  int Grade = 2;  // 1 to 5
  uint64_t Seed = 1;
};

// The grades by number - 1: "やさしい" to "超難問".
extern const char* const kGradeNames[5];

// Asks for the size (one of the size chooser's, or rows and columns typed,
// 3 to 126) and the grade, starting from request; on OK request holds the
// answer with a seed of its own. False on Cancel, and then request is as it
// was. Precondition: none.
bool RunGenerateDialog(QWidget* parent, GenerateRequest& request);

// The warning the dialog shows under the grade when a board of rows x cols
// seldom reaches it; empty when it does. Precondition: none.
QString ReachNote(int rows, int cols, int grade);

// What the window tells of a made puzzle: its size as in a puzzle file and
// its grade, and the grade asked for when that differs (grades 1 to 5).
// Precondition: none.
QString MadeText(int rows, int cols, int grade, int asked);

}  // namespace ui
