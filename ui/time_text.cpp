// Time text formatting.
#include "ui/time_text.h"

#include <cstdio>

namespace ui {

std::string TimeText(int32_t seconds, int minuteWidth) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%*d分%2d秒", minuteWidth, seconds / 60, seconds % 60);
  return buf;
}

}  // namespace ui
