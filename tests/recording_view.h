// A SessionView that writes down every report, so tests can check what the
// session told the window, in order; the move engine's reports are
// recorded by RecordingObserver beside it.
#pragma once

#include <deque>
#include <exception>
#include <string>
#include <vector>

#include "game/session_view.h"
#include "model/errors.h"
#include "model/moves.h"
#include "recording_observer.h"

class RecordingView : public game::SessionView {
 public:
  std::vector<std::string> calls;
  // The history lines of the games finished, in order.
  std::vector<files::HistoryEntry> finished;
  // Answers to ConfirmRestart, in order; once they run out, Yes.
  std::deque<bool> answers;

  void CellChanged(int row, int col) override {
    calls.push_back("cell " + std::to_string(row) + "," + std::to_string(col));
  }
  void BoardChanged() override { calls.push_back("board"); }
  void BoardResized() override { calls.push_back("fit"); }
  void PaintPending() override { calls.push_back("events"); }
  void TimeChanged(int32_t seconds) override { calls.push_back("time " + std::to_string(seconds)); }
  void ClockRunning(bool running) override { calls.push_back(running ? "timer on" : "timer off"); }
  void NameChanged(const std::string& name, int32_t bestSeconds) override {
    calls.push_back("name " + name + " " + std::to_string(bestSeconds));
  }
  void UndoAvailable(bool available) override {
    calls.push_back(available ? "undo on" : "undo off");
  }
  void ProblemSaveAvailable(bool available) override {
    calls.push_back(available ? "save on" : "save off");
  }
  void StateChanged(game::SessionState state) override {
    static const char* const names[] = {"loaded", "position", "playing", "paused", "solved"};
    calls.push_back(std::string("state ") + names[static_cast<int>(state)]);
  }
  void Congratulate() override { calls.push_back("congratulate"); }
  void GameFinished(const files::HistoryEntry& entry) override { finished.push_back(entry); }
  bool ConfirmRestart() override {
    calls.push_back("ask restart");
    if (answers.empty()) return true;
    const bool yes = answers.front();
    answers.pop_front();
    return yes;
  }
  void Failed(std::exception_ptr error) override {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      calls.push_back(std::string("failed ") + e.what());
    }
  }
};
