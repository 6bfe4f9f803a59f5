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

constexpr uint16_t kSetLoaded = 267;          // a problem loaded; start-up
constexpr uint16_t kSetEditing = 7;           // "問題編集" chosen
constexpr uint16_t kSetPlayChosen = 392;      // "パズル実行" chosen
constexpr uint16_t kSetPositionLoaded = 331;  // a position loaded
constexpr uint16_t kSetPlaying = 32;          // the clock runs
constexpr uint16_t kSetPaused = 459;
constexpr uint16_t kSetSolved = 395;

}  // namespace ui
