// The window's texts that more than one place shows or that answer the
// session: the title and caption, the questions, the congratulation and the
// size captions.
#pragma once

#include <QString>
#include <cstdint>
#include <string>

#include "game/file_commands.h"

namespace ui {

extern const char kProgramTitle[];  // "ヨムラパズル　テスナ": the caption before any naming

// The caption of a named puzzle: the title, the name and the best time.
// Precondition: none.
QString CaptionText(const std::string& name, int32_t bestSeconds);

// Asked before Start throws away the moves made so far.
extern const char kAskRestart[];
// Shown when the board is solved.
extern const char kCongratulation[];
// Asked before unsaved changes are left: by Open, by leaving the mode, and
// by New and by closing.
extern const char kAskOpenUnsaved[];
extern const char kAskMoveUnsaved[];
extern const char kAskQuitUnsaved[];
// The save dialog's choice of the puzz.link engine's file, the place of its
// pair there, and the note on the sums that such a file has no place for.
extern const char kPzprv3FilterCaption[];
constexpr int kPzprv3Filter = 2;
QString Pzprv3LostSumsText(int lost);
// Asked at start-up when a game was left unfinished; a kept game that does
// not read is refused with the other, followed by where it was set aside.
extern const char kAskResume[];
extern const char kJournalDamaged[];

// The items of the size chooser, by the index of game/file_commands.h.
extern const char* const SizeCaptions[game::kBoardSizeCount];

}  // namespace ui
