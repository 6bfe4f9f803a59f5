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

namespace {

// The length of the UTF-8 sequence that starts at i, or 0 for a stray or a
// cut one. An overlong sequence or a surrogate passes here; iconv refuses it.
size_t SequenceLength(const std::string& text, size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  const size_t n = lead < 0x80                   ? 1
                   : lead >= 0xC2 && lead < 0xE0 ? 2
                   : lead >= 0xE0 && lead < 0xF0 ? 3
                   : lead >= 0xF0 && lead < 0xF5 ? 4
                                                 : 0;
  if (n == 0 || i + n > text.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
  }
  return n;
}

}  // namespace

std::string ToShiftJisWithStandIns(const std::string& text) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    throw ConvertError(Fault::NoShiftJisConversion);
  }
  std::string out;
  out.reserve(text.size());
  // One character at a time, so that a character iconv refuses costs only
  // its own place.
  for (size_t i = 0; i < text.size();) {
    const size_t n = SequenceLength(text, i);
    if (n == 0 || text[i] == '\r' || text[i] == '\n') {
      out += kStandIn;
      i += n == 0 ? 1 : n;
      continue;
    }
    char bytes[8];
    char* in = const_cast<char*>(text.data() + i);
    size_t inLeft = n;
    char* to = bytes;
    size_t outLeft = sizeof bytes;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &in, &inLeft, &to, &outLeft) == static_cast<size_t>(-1) || inLeft != 0) {
      out += kStandIn;
    } else {
      out.append(bytes, sizeof bytes - outLeft);
    }
    i += n;
  }
  iconv_close(cd);
  return out;
}

}  // namespace files
