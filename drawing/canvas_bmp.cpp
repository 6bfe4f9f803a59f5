// Saving the canvas as a 24-bit BMP file.
#include <cstdio>

#include "drawing/canvas.h"
#include "model/errors.h"

using namespace model;
namespace drawing {

namespace {

void Put16(unsigned char*& p, uint32_t v) {
  *p++ = v & 0xFF;
  *p++ = (v >> 8) & 0xFF;
}

void Put32(unsigned char*& p, uint32_t v) {
  Put16(p, v & 0xFFFF);
  Put16(p, v >> 16);
}

}  // namespace

void Canvas::SaveToBmp(const std::string& FileName, const FileWriter& writeFile) const {
  const uint32_t w = static_cast<uint32_t>(Width()), h = static_cast<uint32_t>(Height());
  const uint64_t rowBytes = (uint64_t{w} * 3 + 3) & ~uint64_t{3};  // rows pad to 4 bytes
  const uint64_t dataBytes = rowBytes * h;
  constexpr uint32_t kHeaderBytes = 14 + 40;
  if (dataBytes + kHeaderBytes > 0xFFFFFFFFu) {
    InOutError e(Fault::PictureTooLargeForBmp);
    e.SetFile(FileName);
    throw e;
  }
  unsigned char header[kHeaderBytes];
  unsigned char* p = header;
  *p++ = 'B';
  *p++ = 'M';
  Put32(p, static_cast<uint32_t>(dataBytes + kHeaderBytes));
  Put32(p, 0);  // reserved
  Put32(p, kHeaderBytes);
  Put32(p, 40);  // size of the info header
  Put32(p, w);
  Put32(p, h);  // positive: rows stored bottom up
  Put16(p, 1);  // planes
  Put16(p, 24);
  Put32(p, 0);  // no compression
  Put32(p, static_cast<uint32_t>(dataBytes));
  Put32(p, 3780);  // 96 dots per inch, in dots per metre
  Put32(p, 3780);
  Put32(p, 0);
  Put32(p, 0);
  writeFile(FileName, [&](std::FILE* f) {
    if (std::fwrite(header, 1, sizeof header, f) != sizeof header) return false;
    std::vector<unsigned char> row(rowBytes, 0);
    for (uint32_t y = h; y-- > 0;) {
      const uint32_t* from = Row(static_cast<int32_t>(y));
      for (uint32_t x = 0; x < w; ++x) {
        row[3 * x] = from[x] & 0xFF;  // blue, green, red
        row[3 * x + 1] = (from[x] >> 8) & 0xFF;
        row[3 * x + 2] = (from[x] >> 16) & 0xFF;
      }
      if (std::fwrite(row.data(), 1, row.size(), f) != row.size()) return false;
    }
    return true;
  });
}

}  // namespace drawing
