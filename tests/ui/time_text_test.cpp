// How the window shows a number of seconds.
#include "ui/time_text.h"

#include <gtest/gtest.h>

#include <climits>

#include "model/clock.h"

using namespace model;
using namespace ui;

TEST(TimeTextTest, MinutesAndSecondsPaddedWithBlanks) {
  const struct {
    int32_t seconds;
    int width;
    const char* text;
  } cases[] = {
      {0, 4, "   0分 0秒"},
      {65, 4, "   1分 5秒"},
      {3599, 4, "  59分59秒"},
      {3600, 4, "  60分 0秒"},
      {600000, 4, "10000分 0秒"},  // more than 9999 minutes widen the field
      {-65, 4, "  -1分-5秒"},      // division and remainder truncate toward zero
      {INT32_MIN, 4, "-35791394分-8秒"},
      {kNoBestTime, 10, "     60000分 0秒"},  // the caption's width
      {754, 10, "        12分34秒"},
  };
  for (const auto& c : cases) EXPECT_EQ(TimeText(c.seconds, c.width), c.text) << c.seconds;
}
