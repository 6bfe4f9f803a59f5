// Conversion of the program's UTF-8 texts to Shift-JIS (code page 932), the
// code page of the record file.
#pragma once

#include <string>

namespace files {

// The CP932 bytes of text. Text that is not UTF-8, or that holds a
// character CP932 lacks, raises ConvertError naming it.
std::string ToShiftJis(const std::string& text);

// What stands in the record file for a character of a name that Shift-JIS
// cannot hold: the code page's own default character, as Windows writes it.
constexpr char kStandIn = '?';

// The CP932 bytes of text, with kStandIn for each character CP932 lacks,
// each byte that is not UTF-8, and each line break (CR, LF), which would
// split a line in two. Precondition: none. A system without the conversion
// raises ConvertError.
std::string ToShiftJisWithStandIns(const std::string& text);

}  // namespace files
