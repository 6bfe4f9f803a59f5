// A LoadObserver that writes down the move engine's reports, so tests can
// check what it told the window, in order.
#pragma once

#include <string>
#include <vector>

#include "files/puzzle_reader.h"

// Loads report through it too; only the move engine's reports are written down.
class RecordingObserver : public files::LoadObserver {
 public:
  std::vector<std::string> calls;

  void CellChanged(int row, int col) override {
    calls.push_back("cell " + std::to_string(row) + "," + std::to_string(col));
  }
  void Placed() override { calls.push_back("placed"); }
};
