// Open, save and new, after their dialogs.
#include "files/file_commands.h"

#include "files/puzzle_name.h"
#include "files/puzzle_writer.h"
#include "files/records.h"
#include "files/text_file.h"
#include "model/clock.h"
#include "model/commands.h"
#include "model/errors.h"
#include "model/time_text.h"

const char kAskOpenUnsaved[] = "保存してませんが，新しい問題を開きますか ? ";
const char kAskNewUnsaved[] = "保存してませんが，終了しますか";

const BoardSize BoardSizes[kBoardSizeCount] = {{12, 12}, {16, 16}, {22, 32}, {32, 42}};
const char* const SizeLetters[kBoardSizeCount] = {"", "G", "H", "S"};
const char* const SizeCaptions[kBoardSizeCount] = {"小　（12×12）", "中　（16×16）",
                                                   "大　（22×32）", "特大（32×42）"};

void OpenPuzzleFile(Game& game, Host& host, Lines& memo, const std::string& path,
                    bool withProgress) {
  memo = ReadLines(path);
  LoadRecords(game);
  try {
    LoadPuzzleFromLines(game, host, memo, withProgress);
  } catch (TesunaError& e) {
    if (e.file().empty()) e.SetFile(path);
    throw;
  }
  // The loaded puzzle has its own time; a paused one must not go on into it.
  StopClock(game, host);
  host.SetTimeText(TimeText(game.clock.ElapsedSeconds));
  SetPuzzleName(game, host, path);
  game.board->Dirty = false;
}

std::string SaveDialogFileName(const Game& game, bool withProgress) {
  return withProgress ? game.PuzzleName + "_" : game.PuzzleName;
}

void SavePuzzleAs(Game& game, Host& host, const std::string& path, bool withProgress) {
  SavePuzzleFile(*game.board, game.clock, path, withProgress);
  // A position keeps the puzzle's name; a problem is named after its file.
  if (!withProgress) SetPuzzleName(game, host, path);
}

void NewBoard(Game& game, Host& host, int index) {
  if (index < 0 || index >= kBoardSizeCount) {
    throw RangeError(Fault::BoardSizeItem, {index});
  }
  Board& b = *game.board;
  b.Rows = BoardSizes[index].Rows;
  b.Cols = BoardSizes[index].Cols;
  InitGrid(b);
  // Nothing of the last puzzle's game may stay: its solved count would
  // finish the new board at once, and its moves would be saved with it.
  b.RunCount = 0;
  b.SolvedCount = 0;
  b.MoveCount = 0;
  StopClock(game, host);
  game.clock.BaseSeconds = 0;
  game.clock.ElapsedSeconds = 0;
  host.SetTimeText(TimeText(0));
  host.FitBoard();
  host.DrawBoard();
  SetPuzzleName(game, host, std::string("Tesuna") + SizeLetters[index] + "*");
  b.Dirty = true;
  host.SetButtonEnabled(kButtonSave, true);
}
