// Reading blank-separated integers from a line of a puzzle file.
#pragma once

#include <cstdint>
#include <string_view>

namespace files {

// Skips blanks, reads an optional sign and decimal digits, and returns the
// number (0 when none). If a character stopped the number, rest loses
// everything up to and including it; if the number ran to the end, rest is
// left as it was, so the next read sees the same number again.
// A number outside the signed 32-bit range raises ConvertError.
int32_t ReadInt(std::string_view& rest);

}  // namespace files
