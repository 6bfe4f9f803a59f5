// Conversion of the program's UTF-8 texts to Shift-JIS (code page 932), the
// code page of the record file.
#pragma once

#include <string>

namespace files {

// The CP932 bytes of text. Text that is not UTF-8, or that holds a
// character CP932 lacks, raises ConvertError naming it.
std::string ToShiftJis(const std::string& text);

}  // namespace files
