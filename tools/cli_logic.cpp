// tesuna-cli logic and hint: loading the file, then one line per fact.
#include "tools/cli_logic.h"

#include <cstdio>
#include <string>

#include "files/position.h"
#include "logic/logic_solver.h"
#include "model/errors.h"
#include "tools/puzzle_source.h"

using namespace model;
using namespace solver;
using namespace logic;

namespace {

constexpr int kStuckExit = 3;
constexpr int kLoadFailedExit = 4;

std::string DigitsText(uint16_t digits) {
  std::string text;
  for (int d = 1; d <= 9; ++d) {
    if (digits & (1u << d)) text += static_cast<char>('0' + d);
  }
  return text;
}

}  // namespace

int LogicCommand(const char* file) {
  files::Position game;
  if (!LoadOrReport(game, file, false)) return kLoadFailedExit;
  const logic::LogicResult result = logic::SolveLogically(*game.board, false);
  const bool solved = result.Outcome == logic::LogicOutcome::Solved;
  std::printf("logic %s\n", solved ? "solved" : "stuck");
  if (result.Grade > 0) {
    std::printf("grade %d\n", result.Grade);
  } else {
    std::printf("grade -\n");
  }
  std::printf("steps %zu\n", result.Steps.size());
  for (int t = 0; t < logic::kTechniqueCount; ++t) {
    if (result.Counts[t] == 0) continue;
    std::printf("%s %d\n", logic::EnglishName(static_cast<logic::Technique>(t)), result.Counts[t]);
  }
  return solved ? 0 : kStuckExit;
}

int HintCommand(const char* file) {
  files::Position game;
  if (!LoadOrReport(game, file, true)) return kLoadFailedExit;
  const logic::Hint hint = logic::HintFor(*game.board);
  switch (hint.Kind) {
    case logic::HintKind::Step: {
      const logic::Step& s = hint.Next;
      if (s.Placed) {
        std::printf("place %d,%d %d by %s\n", s.Row, s.Col, s.Placed, logic::EnglishName(s.Tech));
      } else {
        std::printf("remove %d,%d %s by %s\n", s.Row, s.Col, DigitsText(s.Removed).c_str(),
                    logic::EnglishName(s.Tech));
      }
      return 0;
    }
    case logic::HintKind::Wrong:
      std::printf("wrong %d,%d\n", hint.Digit.Row, hint.Digit.Col);
      return 0;
    case logic::HintKind::Solved:
      std::printf("solved\n");
      return 0;
    case logic::HintKind::None:
      break;
  }
  std::printf("no step\n");
  return kStuckExit;
}
