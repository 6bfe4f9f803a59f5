// The game kept as it is played: a session's journal read back into a fresh
// session, the ways a game leaves it, the lock that keeps a second window
// off it, and a player killed outright in the middle of a game.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "files/puzzle_reader.h"
#include "game/journal_writer.h"
#include "game/session.h"
#include "model/marks.h"
#include "recording_view.h"
#include "temp_folder.h"
#include "tiny_puzzle.h"

using namespace model;

namespace {

// A game as the player sees it: digits, the marks, the cursor and the clock,
// and the aids used that its history line will count.
struct Seen {
  std::string digits;
  uint16_t moveCount = 0;
  std::string marks;
  int cursorRow = 0, cursorCol = 0;
  bool cursorShown = false;
  int32_t seconds = 0;
  std::string name;
  int hints = 0, mistakes = 0, undos = 0;
  bool operator==(const Seen& o) const {
    return digits == o.digits && moveCount == o.moveCount && marks == o.marks &&
           cursorRow == o.cursorRow && cursorCol == o.cursorCol && cursorShown == o.cursorShown &&
           seconds == o.seconds && name == o.name && hints == o.hints && mistakes == o.mistakes &&
           undos == o.undos;
  }
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
  return out << "digits " << s.digits << " moves " << s.moveCount << " marks " << s.marks
             << " cursor " << s.cursorRow << "," << s.cursorCol << (s.cursorShown ? " shown" : "")
             << " seconds " << s.seconds << " name " << s.name << " aids " << s.hints << " "
             << s.mistakes << " " << s.undos;
}

Seen SeenOf(const game::Session& session) {
  Seen s;
  const Board& b = session.board();
  for (int r = 1; r <= b.Rows; ++r) {
    for (int c = 1; c <= b.Cols; ++c) {
      s.digits += static_cast<char>('0' + b.Cells[r][c].Digit);
      s.marks += std::to_string(session.marks().Digits[r][c]) + " ";
    }
  }
  s.moveCount = b.MoveCount;
  s.cursorRow = session.cursor().Row;
  s.cursorCol = session.cursor().Col;
  s.cursorShown = session.cursor().Shown;
  s.seconds = session.game().clock.ElapsedSeconds;
  s.name = session.game().PuzzleName;
  s.hints = session.tally().Hints;
  s.mistakes = session.tally().Mistakes;
  s.undos = session.tally().Undos;
  return s;
}

class JournalTest : public ::testing::Test {
 protected:
  TempFolder folder;
  std::string state = (folder.path / "state" / "tesuna").string();
  std::string puzzle = (folder.path / "tiny.txt").string();
  void SetUp() override { TempFolder::Write(puzzle, CrLf(kTiny)); }

  // A session on its own journal with the tiny puzzle opened and started.
  struct Player {
    RecordingView view;
    game::JournalWriter journal;
    game::Session session{view};
    files::Lines memo;
    explicit Player(const std::string& folder) : journal(folder) { session.SetJournal(&journal); }
  };
  void OpenAndStart(Player& p) {
    p.session.OpenPuzzleFile(p.memo, puzzle, false);
    p.session.Start(1000);
  }
};

TEST_F(JournalTest, ResumeBringsBackTheGameAsItWasLeft) {
  Seen left;
  {
    Player p(state);
    ASSERT_TRUE(p.journal.Owned());
    OpenAndStart(p);
    p.session.Place(2, 2, 2);
    p.session.Tick(1010);
    p.session.Type(2, 3, 1);
    p.session.Undo();  // the 1 goes again
    p.session.HintShown();
    p.session.MistakeShown(2, 2, 2);
    p.session.MistakesCounted();    // as the window does after each drawing
    p.session.ToggleMark(3, 3, 7);  // and the cursor moves there
    p.session.ToggleMark(3, 4, 4);
    p.session.ToggleMark(3, 4, 4);  // noted and taken away: no mark
    p.session.Place(3, 2, 1);
    p.session.Undo();
    p.session.Redo();  // the 1 is back
    p.session.MoveCursor(-1, 0);
    p.session.Tick(1042);
    left = SeenOf(p.session);
    // Left without a word, as a crash leaves it.
  }
  EXPECT_EQ(left.digits, "000002000100");
  EXPECT_EQ(left.hints * 100 + left.mistakes * 10 + left.undos, 112);
  Player q(state);
  const std::optional<std::string> kept = q.journal.Kept();
  ASSERT_TRUE(kept);
  q.session.StartUp(files::Lines(kTiny));
  ASSERT_TRUE(q.session.Resume(q.memo, *kept));
  EXPECT_EQ(SeenOf(q.session), left);
  EXPECT_EQ(q.view.calls.back(), "board");
  EXPECT_NE(std::find(q.view.calls.begin(), q.view.calls.end(), "state position"),
            q.view.calls.end());
  EXPECT_EQ(q.session.game().Mode, game::mdIdle);
  // Taken up, it is written whole again and goes on from there.
  q.session.Continue(5000);
  q.session.Place(2, 3, 3);
  const Seen goneOn = SeenOf(q.session);
  Player r(state + "-other");  // a fresh session, only to read the journal back
  ASSERT_TRUE(r.session.Resume(r.memo, *q.journal.Kept()));
  EXPECT_EQ(SeenOf(r.session), goneOn);
}

TEST_F(JournalTest, AGameOverLeavesNoJournal) {
  const std::pair<const char*, std::function<void(Player&)>> endings[] = {
      {"solved",
       [](Player& p) {
         for (const TinyMove& m : kTinySolution) p.session.Place(m.row, m.col, m.digit);
       }},
      {"another file", [this](Player& p) { p.session.OpenPuzzleFile(p.memo, puzzle, true); }},
      {"a new board", [](Player& p) { p.session.NewBoard(0); }},
  };
  for (const auto& [name, end] : endings) {
    SCOPED_TRACE(name);
    Player p(state);
    OpenAndStart(p);
    p.session.Place(2, 2, 2);
    ASSERT_TRUE(p.journal.Kept());
    end(p);
    EXPECT_FALSE(p.journal.Kept());
  }
}

TEST_F(JournalTest, TheBuiltInPuzzleAtStartUpKeepsTheJournal) {
  {
    Player p(state);
    OpenAndStart(p);
    p.session.Place(2, 2, 2);
  }
  Player q(state);
  q.session.StartUp(files::Lines(kTiny));
  EXPECT_TRUE(q.journal.Kept());
}

TEST_F(JournalTest, ASecondWriterLeavesTheFirstOnesJournalAlone) {
  Player first(state);
  OpenAndStart(first);
  first.session.Place(2, 2, 2);
  {
    Player second(state);
    EXPECT_FALSE(second.journal.Owned());
    EXPECT_FALSE(second.journal.Kept());
    OpenAndStart(second);  // plays on unwritten
    second.session.NewBoard(0);
  }
  first.session.Place(2, 3, 1);
  ASSERT_TRUE(first.journal.Kept());
  Player reader(state + "-other");
  ASSERT_TRUE(reader.session.Resume(reader.memo, *first.journal.Kept()));
  EXPECT_EQ(SeenOf(reader.session).digits, "000002100000");
}

TEST_F(JournalTest, ADamagedJournalIsRefusedAndChangesNothing) {
  Player p(state);
  OpenAndStart(p);
  p.session.Place(2, 2, 2);
  const std::string good = *p.journal.Kept();
  const std::string damaged[] = {
      "",
      "not a journal\n",
      good + "m 2 3\n",  // a move without its digit
      good + "x 1\n",    // no such entry
      good.substr(0, good.find("position")) + "position 99\n",
  };
  Player q(state + "-other");
  q.session.StartUp(files::Lines(kTiny));
  const Seen before = SeenOf(q.session);
  for (const std::string& text : damaged) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(q.session.Resume(q.memo, text));
    EXPECT_EQ(SeenOf(q.session), before);
  }
}

TEST(JournalFolder, FollowsTheBaseDirectoryRules) {
  const std::string oldState = std::getenv("XDG_STATE_HOME") ? std::getenv("XDG_STATE_HOME") : "";
  const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("HOME", "/home/player", 1);
  setenv("XDG_STATE_HOME", "/var/state", 1);
  EXPECT_EQ(game::JournalFolder(), "/var/state/tesuna");
  setenv("XDG_STATE_HOME", "relative", 1);  // not absolute: ignored, as the rules ask
  EXPECT_EQ(game::JournalFolder(), "/home/player/.local/state/tesuna");
  unsetenv("XDG_STATE_HOME");
  EXPECT_EQ(game::JournalFolder(), "/home/player/.local/state/tesuna");
  oldState.empty() ? unsetenv("XDG_STATE_HOME") : setenv("XDG_STATE_HOME", oldState.c_str(), 1);
  setenv("HOME", oldHome.c_str(), 1);
}

// A real process plays and is killed with SIGKILL after the move it has
// just reported: every reported move comes back.
TEST_F(JournalTest, AKilledPlayerLosesNoReportedMove) {
  constexpr int kMoves = 5;
  const TinyMove moves[kMoves] = {{2, 2, 2}, {2, 3, 1}, {2, 4, 3}, {3, 2, 1}, {3, 3, 3}};
  for (int killAfter : {1, 3, kMoves}) {
    SCOPED_TRACE(killAfter);
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      Player p(state);
      OpenAndStart(p);
      for (const TinyMove& m : moves) {
        p.session.Place(m.row, m.col, m.digit);
        const char done = 'm';
        if (write(pipeFds[1], &done, 1) != 1) _exit(1);
      }
      for (;;) pause();  // waits for the kill
    }
    close(pipeFds[1]);
    for (int i = 0; i < killAfter; ++i) {
      char done = 0;
      ASSERT_EQ(read(pipeFds[0], &done, 1), 1);
    }
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    close(pipeFds[0]);

    Player q(state);
    ASSERT_TRUE(q.journal.Owned());  // the lock went with the process
    const std::optional<std::string> kept = q.journal.Kept();
    ASSERT_TRUE(kept);
    ASSERT_TRUE(q.session.Resume(q.memo, *kept));
    // The child may have gone on past the reported move before the kill.
    EXPECT_GE(q.session.board().MoveCount, killAfter);
    for (int i = 0; i < q.session.board().MoveCount; ++i) {
      EXPECT_EQ(q.session.board().Cells[moves[i].row][moves[i].col].Digit, moves[i].digit);
    }
    q.journal.End();
  }
}

}  // namespace
