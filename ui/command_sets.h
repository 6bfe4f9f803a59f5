// The nine command buttons, by their bit in a command set, and the sets the
// window applies for each state of the session and each mode of the menu.
#pragma once

#include <cstdint>

namespace ui {

enum CommandButton : int {
  kButtonOpen = 0,
  kButtonNew = 1,
  kButtonSave = 2,
  kButtonStart = 3,
  kButtonUndo = 4,
  kButtonPause = 5,
  kButtonContinue = 6,
  kButtonSaveAll = 7,
  kButtonOpenAll = 8,
  kButtonCount = 9,
};

// The bit of a button in a command set.
constexpr uint16_t Bit(CommandButton button) {
  return static_cast<uint16_t>(1u << button);
}

// a problem loaded; start-up
constexpr uint16_t kSetLoaded =
    Bit(kButtonOpen) | Bit(kButtonNew) | Bit(kButtonStart) | Bit(kButtonOpenAll);
// "問題編集" chosen
constexpr uint16_t kSetEditing = Bit(kButtonOpen) | Bit(kButtonNew) | Bit(kButtonSave);
// "パズル実行" chosen
constexpr uint16_t kSetPlayChosen = Bit(kButtonStart) | Bit(kButtonSaveAll) | Bit(kButtonOpenAll);
// a position loaded
constexpr uint16_t kSetPositionLoaded = Bit(kButtonOpen) | Bit(kButtonNew) | Bit(kButtonStart) |
                                        Bit(kButtonContinue) | Bit(kButtonOpenAll);
// the clock runs
constexpr uint16_t kSetPlaying = Bit(kButtonPause);
constexpr uint16_t kSetPaused = Bit(kButtonOpen) | Bit(kButtonNew) | Bit(kButtonStart) |
                                Bit(kButtonContinue) | Bit(kButtonSaveAll) | Bit(kButtonOpenAll);
constexpr uint16_t kSetSolved = Bit(kButtonOpen) | Bit(kButtonNew) | Bit(kButtonStart) |
                                Bit(kButtonSaveAll) | Bit(kButtonOpenAll);

// The values the sets have always had: a bit added or dropped by mistake
// stops the build here.
static_assert(kSetLoaded == 267);
static_assert(kSetEditing == 7);
static_assert(kSetPlayChosen == 392);
static_assert(kSetPositionLoaded == 331);
static_assert(kSetPlaying == 32);
static_assert(kSetPaused == 459);
static_assert(kSetSolved == 395);

}  // namespace ui
