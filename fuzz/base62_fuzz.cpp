// Fuzz target: the base-62 codec. Any text either converts or raises one of
// the program's errors, and every value written in a base reads back.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "files/base62.h"
#include "fuzz/fuzz_support.h"
#include "model/errors.h"

using namespace model;
using namespace files;

namespace {

void RoundTrip(int32_t value, uint8_t base) {
  std::string text;
  try {
    text = IntToBase(value, base);
  } catch (const RangeError&) {
    // Refused: a negative value, a base below 2, or a remainder past "z".
    FUZZ_CHECK(value < 0 || base < 2 || base > 62, "IntToBase refused a value it can write");
    return;
  }
  FUZZ_CHECK(value >= 0 && base >= 2, "IntToBase wrote a value it should refuse");
  FUZZ_CHECK(!text.empty() && (text == "0" || text[0] != '0'), "leading zero or no digit");
  uint8_t errPos = 255;
  const int32_t back = BaseToInt(text, base, errPos);
  FUZZ_CHECK(errPos == 0 && back == value, "a written value does not read back");
}

// Reads text in base and checks the result against what the text says.
void Read(std::string_view text, uint8_t base) {
  uint8_t errPos = 255;
  int32_t value;
  try {
    value = BaseToInt(text, base, errPos);
  } catch (const RangeError&) {
    return;  // a character outside the alphabet
  } catch (const OverflowError&) {
    return;  // past 2147483647, or a 256th character
  }
  FUZZ_CHECK(value >= 0, "a negative value from digits");
  const size_t digits = errPos == 0 ? text.size() : errPos - 1u;
  FUZZ_CHECK(errPos == 0 || errPos <= text.size(), "ErrPos beyond the text");
  if (errPos != 0) {
    const char* at = std::strchr(Base62Digits, text[errPos - 1]);
    FUZZ_CHECK(at && *at && at - Base62Digits >= base, "ErrPos at a valid digit");
  }
  if (digits == 0 || base < 2) return;
  // The digits read are the value written out, bar leading zeros.
  std::string_view read = text.substr(0, digits);
  while (read.size() > 1 && read[0] == '0') read.remove_prefix(1);
  if (base <= 62) FUZZ_CHECK(IntToBase(value, base) == read, "digits read do not write back");
}

}  // namespace

// Input: one byte for the base, four for a value, the rest a text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  const uint8_t base = data[0];
  int32_t value;
  std::memcpy(&value, data + 1, sizeof value);
  const std::string_view text(reinterpret_cast<const char*>(data + 5), size - 5);
  RoundTrip(value, base);
  RoundTrip(value, static_cast<uint8_t>(2 + base % 61));
  Read(text, base);
  Read(text, static_cast<uint8_t>(2 + base % 61));
  Read(text, 62);
  return 0;
}
