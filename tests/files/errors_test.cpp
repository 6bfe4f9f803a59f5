// The English wording of the program's faults, which tesuna-cli prints.
#include "model/errors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <set>

#include "files/base62.h"
#include "files/text_file.h"

using namespace model;
using namespace files;

TEST(Errors, EveryFaultHasItsOwnEnglishWording) {
  std::set<std::string> seen;
  for (int i = 0; i < static_cast<int>(Fault::Count); ++i) {
    const TesunaError e(static_cast<Fault>(i), {7, 8, 9, 10}, EACCES);
    const std::string text = e.detail();
    EXPECT_FALSE(text.empty()) << i;
    EXPECT_EQ(text.rfind("fault ", 0), std::string::npos) << i << " has no wording: " << text;
    EXPECT_TRUE(seen.insert(text).second) << i << " words like another fault: " << text;
    EXPECT_EQ(text, e.what()) << i << ": no file or line was given";
  }
}

// The file and line lead the message as "FILE:LINE: ", the same however the
// error got them, and a byte is described so that a blank can be seen.
TEST(Errors, MessagesNameFileLineAndOddBytes) {
  RangeError e(Fault::AcrossSumAbove45, {2, 46, 'k'});
  e.SetLine(3);
  e.SetFile("puzzles/Tesuna.txt");
  EXPECT_STREQ(e.what(), "puzzles/Tesuna.txt:3: the across sum of column 2 is 46 ('k'), above 45");

  struct Case {
    char ch;
    const char* says;
  } cases[] = {{' ', "a blank is not a base-62 digit"},
               {'.', "'.' is not a base-62 digit"},
               {'\x1b', "byte 0x1B is not a base-62 digit"},
               {'\xe3', "byte 0xE3 is not a base-62 digit"}};
  for (const Case& c : cases) {
    try {
      Base62ToInt(std::string(1, c.ch));
      ADD_FAILURE() << c.says << ": accepted";
    } catch (const RangeError& e) {
      EXPECT_STREQ(e.what(), c.says);
    }
  }
}

TEST(Errors, AFileErrorGivesTheSystemsReason) {
  try {
    ReadLines("no-such-folder/Tesuna.txt");
    ADD_FAILURE() << "read a missing file";
  } catch (const InOutError& e) {
    EXPECT_EQ(e.fault(), Fault::CannotOpen);
    EXPECT_EQ(e.err(), ENOENT);
    EXPECT_EQ(std::string(e.what()),
              std::string("no-such-folder/Tesuna.txt: cannot open: ") + std::strerror(ENOENT));
  }
}
