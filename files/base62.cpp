// Base-62 conversion.
#include "files/base62.h"

#include <limits>

#include "model/errors.h"

using namespace model;
namespace files {

// Integers become text by repeated division and text becomes integers by multiply-and-add, both
// over one alphabet. This table and DigitValue must keep the same order, with A at 10 and a at 36,
// or written text would read back as another number.
const char Base62Digits[63] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

namespace {

int DigitValue(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'Z') return ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'z') return ch - 'a' + 36;
  return -1;
}

}  // namespace

std::string IntToBase(int32_t Value, uint8_t Base) {
  // Bases 0 and 1 would divide by zero or never finish.
  if (Base < 2) throw RangeError(Fault::BaseBelow2, {Base});
  std::string result;
  // Digits come out lowest first, hence the insertion at the front: 125 in base 62 gives 1, then
  // 2, so "21". Testing after the body lets 0 yield "0".
  do {
    const int32_t d = Value % Base;
    if (d < 0 || d > 61) {
      throw RangeError(Fault::NotWritableInBase, {Value, Base});
    }
    result.insert(result.begin(), Base62Digits[d]);
    Value /= Base;
  } while (Value != 0);
  return result;
}

std::string IntToBase62(int32_t Value) {
  return IntToBase(Value, 62);
}

int32_t BaseToInt(std::string_view Text, uint8_t Base, uint8_t& ErrPos) {
  ErrPos = 0;
  int i = 0;
  int64_t r = 0;
  while (i < static_cast<int>(Text.size()) && ErrPos == 0) {
    // Stopping here keeps every position within the 8 bits of ErrPos.
    if (i == 255) throw OverflowError(Fault::NumberTooLong);
    ++i;
    const char ch = Text[i - 1];
    const int p = DigitValue(ch);
    if (p < 0) {
      throw RangeError(Fault::NotBase62Digit, {ch});
    }
    if (p < Base) {
      r = int64_t{Base} * r + p;
      // Checked after each digit, so the 64-bit product cannot overflow.
      if (r > std::numeric_limits<int32_t>::max()) {
        throw OverflowError(Fault::Base62Above32Bits);
      }
    } else {
      ErrPos = static_cast<uint8_t>(i);
    }
  }
  return static_cast<int32_t>(r);
}

int32_t BaseToIntSimple(std::string_view Text, uint8_t Base) {
  // Needs no initial value, as BaseToInt clears it first.
  uint8_t errPos;
  return BaseToInt(Text, Base, errPos);
}

int32_t Base62ToInt(std::string_view Text) {
  return BaseToIntSimple(Text, 62);
}

}  // namespace files
