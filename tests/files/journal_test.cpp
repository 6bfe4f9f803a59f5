// The journal's text: what is written reads back, a line torn by a crash is
// dropped, and nothing else that does not read is trusted.
#include "files/journal.h"

#include <gtest/gtest.h>

#include <string>

#include "tiny_puzzle.h"

using namespace files;

namespace {

JournalGame Sample() {
  JournalGame game;
  game.File = "/home/player/puz/Tesuna001 copy.txt";
  game.Name = "Tesuna001 copy";
  game.Position = kTiny;
  game.Position.push_back("   0 12");
  game.Entries = {{JournalEntry::Move, 2, 2, 9, 13},    {JournalEntry::Mark, 3, 4, 7, 0},
                  {JournalEntry::Cursor, 3, 4, 1, 0},   {JournalEntry::Undo, 0, 0, 0, 20},
                  {JournalEntry::Time, 0, 0, 0, 65535}, {JournalEntry::Move, 2, 3, 0, 2147483647}};
  return game;
}

std::string Text(const JournalGame& game) {
  std::string text = JournalHead(game);
  for (const JournalEntry& e : game.Entries) text += JournalLine(e);
  return text;
}

void ExpectSame(const JournalGame& a, const JournalGame& b) {
  EXPECT_EQ(a.File, b.File);
  EXPECT_EQ(a.Name, b.Name);
  EXPECT_EQ(a.Unnamed, b.Unnamed);
  EXPECT_EQ(a.Position, b.Position);
  ASSERT_EQ(a.Entries.size(), b.Entries.size());
  for (size_t i = 0; i < a.Entries.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(a.Entries[i].What, b.Entries[i].What);
    EXPECT_EQ(a.Entries[i].Row, b.Entries[i].Row);
    EXPECT_EQ(a.Entries[i].Col, b.Entries[i].Col);
    EXPECT_EQ(a.Entries[i].Digit, b.Entries[i].Digit);
    EXPECT_EQ(a.Entries[i].Seconds, b.Entries[i].Seconds);
  }
}

TEST(Journal, ReadsBackWhatWasWritten) {
  for (bool unnamed : {false, true}) {
    JournalGame game = Sample();
    game.Unnamed = unnamed;
    if (unnamed) game.File.clear();
    const std::optional<JournalGame> read = ParseJournal(Text(game));
    ASSERT_TRUE(read);
    ExpectSame(*read, game);
  }
}

TEST(Journal, DropsOnlyALastLineCutShort) {
  JournalGame game = Sample();
  const std::string text = Text(game);
  // Torn anywhere in its last entry, the journal holds the entries before it.
  const std::string cut = text.substr(0, text.size() - 4);
  game.Entries.pop_back();
  const std::optional<JournalGame> read = ParseJournal(cut);
  ASSERT_TRUE(read);
  ExpectSame(*read, game);
}

TEST(Journal, RefusesWhatDoesNotRead) {
  const std::string good = Text(Sample());
  const std::string head = JournalHead(Sample());
  const std::string cases[] = {
      "",
      "tesuna-journal 2\n" + good.substr(good.find('\n') + 1),  // a version we do not know
      head.substr(0, head.find("name")) + "title x\n" + head.substr(head.find("position")),
      head.substr(0, head.find("position")) + "position 0\n",
      head.substr(0, head.find("position")) + "position 999\n",
      head + "m 2 2 9\n",       // a move without its time
      head + "m 2 2 10 1\n",    // no such digit
      head + "c 200 1 1\n",     // off any grid
      head + "t -1\n",          // a time before the start
      head + "t 2147483648\n",  // past the clock's range
      head + "u 5 x\n",         // more than an undo holds
      head + "q 1\n",
      head + "\n",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.substr(text.size() > 40 ? text.size() - 40 : 0));
    EXPECT_FALSE(ParseJournal(text));
  }
}

}  // namespace
