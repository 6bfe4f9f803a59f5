// UTF-8 to Shift-JIS through iconv.
#include "files/shift_jis.h"

#include <iconv.h>

#include <cerrno>

#include "model/errors.h"

using namespace model;
namespace files {

std::string ToShiftJis(const std::string& text) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    throw ConvertError(Fault::NoShiftJisConversion);
  }
  // No character takes more bytes in CP932 than in UTF-8; twice that
  // leaves no doubt, so a failure below is always the text's.
  std::string out(2 * text.size() + 8, '\0');
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  char* to = out.data();
  size_t outLeft = out.size();
  bool ok = iconv(cd, &in, &inLeft, &to, &outLeft) != static_cast<size_t>(-1) &&
            iconv(cd, nullptr, nullptr, &to, &outLeft) != static_cast<size_t>(-1);
  iconv_close(cd);
  if (!ok || inLeft != 0) {
    throw ConvertError(Fault::NotShiftJis, {text});
  }
  out.resize(out.size() - outLeft);
  return out;
}

}  // namespace files
