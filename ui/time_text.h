// How a number of seconds is shown: minutes and seconds, blank-padded.
#pragma once

#include <cstdint>
#include <string>

namespace ui {

// "%4d分%2d秒" of (seconds div 60, seconds mod 60), truncating toward zero;
// the caption widens the minutes to 10. Precondition: none.
std::string TimeText(int32_t seconds, int minuteWidth = 4);

}  // namespace ui
