// The base-62 codec: the published values, both failure kinds and ErrPos.
#include "files/base62.h"

#include <gtest/gtest.h>

#include "model/errors.h"

using namespace model;
using namespace files;

TEST(Base62, WritesValues) {
  const struct {
    int32_t value;
    const char* text;
  } cases[] = {{0, "0"},  {9, "9"},   {10, "A"},    {45, "j"},
               {61, "z"}, {62, "10"}, {3843, "zz"}, {2147483647, "2LKcb1"}};
  for (const auto& c : cases) {
    EXPECT_EQ(IntToBase62(c.value), c.text) << c.value;
    EXPECT_EQ(Base62ToInt(c.text), c.value) << c.text;
  }
  EXPECT_EQ(IntToBase(255, 16), "FF");
  EXPECT_EQ(IntToBase(5, 2), "101");
}

TEST(Base62, RefusesWhatItCannotWrite) {
  EXPECT_THROW(IntToBase62(-1), RangeError);
  EXPECT_THROW(IntToBase(100, 200), RangeError);  // a remainder above 61
  EXPECT_THROW(IntToBase(7, 1), RangeError);      // would never finish
  EXPECT_THROW(IntToBase(7, 0), RangeError);      // would divide by zero
}

TEST(Base62, ReadsLeadingDigitsBelowTheBase) {
  uint8_t errPos = 99;
  EXPECT_EQ(BaseToInt("1G", 16, errPos), 1);
  EXPECT_EQ(errPos, 2);
  EXPECT_EQ(BaseToInt("ff", 16, errPos), 0);  // lower case is 41, not 15
  EXPECT_EQ(errPos, 1);
  EXPECT_EQ(BaseToInt("FF", 16, errPos), 255);
  EXPECT_EQ(errPos, 0);
  EXPECT_EQ(Base62ToInt(""), 0);
}

TEST(Base62, RaisesOnForeignCharactersAndOverflow) {
  EXPECT_THROW(Base62ToInt("."), RangeError);
  EXPECT_THROW(Base62ToInt(" 1"), RangeError);
  EXPECT_THROW(Base62ToInt("\x82"), RangeError);
  EXPECT_THROW(Base62ToInt("2LKcb2"), OverflowError);
  EXPECT_THROW(Base62ToInt("zzzzzz"), OverflowError);
  // The position counter is 8 bits: 255 zeros read, a 256th overflows it.
  EXPECT_EQ(Base62ToInt(std::string(255, '0')), 0);
  EXPECT_THROW(Base62ToInt(std::string(256, '0')), OverflowError);
}
