// Integers as digit strings in bases 2 to 62 over one case-sensitive
// alphabet; the puzzle files write each clue sum as one such digit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace files {

extern const char Base62Digits[63];  // "0-9A-Za-z", value = position

// The digits of value in base, most significant first; "0" for 0.
// A negative value, or a base outside 2..62, raises RangeError.
std::string IntToBase(int32_t Value, uint8_t Base);
std::string IntToBase62(int32_t Value);

// The value of the leading digits of Text that are below Base. ErrPos is the
// 1-based position of the first alphabet character not below Base, else 0.
// A character outside the alphabet raises RangeError; a value past
// 2147483647 or a 256th character raises OverflowError.
int32_t BaseToInt(std::string_view Text, uint8_t Base, uint8_t& ErrPos);
int32_t BaseToIntSimple(std::string_view Text, uint8_t Base);
int32_t Base62ToInt(std::string_view Text);

}  // namespace files
