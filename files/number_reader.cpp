// The integer reading rule of the puzzle files.
#include "files/number_reader.h"

#include <limits>

#include "model/errors.h"

using namespace model;
namespace files {

// Reads an integer from the front of rest after skipping spaces and an optional sign; without
// digits the result is 0.
int32_t ReadInt(std::string_view& rest) {
  size_t i = 0;
  while (i < rest.size() && rest[i] == ' ') ++i;
  bool negative = false;
  if (i < rest.size() && (rest[i] == '+' || rest[i] == '-')) negative = rest[i++] == '-';
  int64_t value = 0;
  while (i < rest.size() && rest[i] >= '0' && rest[i] <= '9') {
    value = value * 10 + (rest[i++] - '0');
    // A minus sign allows one more, so -2147483648 is accepted.
    if (value > int64_t{std::numeric_limits<int32_t>::max()} + (negative ? 1 : 0)) {
      throw ConvertError(Fault::NumberAbove32Bits);
    }
  }
  // The character ending the number goes too: "12 7" leaves "7".
  if (i < rest.size()) rest.remove_prefix(i + 1);
  return static_cast<int32_t>(negative ? -value : value);
}

}  // namespace files
