// Reading the size from the PNG or JPEG header, then decoding.
#include "scan/picture_file.h"

#include <opencv2/core/utils/logger.hpp>
#include <opencv2/imgcodecs.hpp>

#include "model/errors.h"

using namespace model;

namespace scan {

namespace {

uint32_t BigEndian(const uint8_t* p, int bytes) {
  uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value = value << 8 | p[i];
  return value;
}

// Width and height from the IHDR chunk, which PNG requires first.
bool PngSize(const uint8_t* data, size_t size, int64_t& width, int64_t& height) {
  if (size < 24 || BigEndian(data + 12, 4) != 0x49484452) return false;  // "IHDR"
  width = BigEndian(data + 16, 4);
  height = BigEndian(data + 20, 4);
  return true;
}

// Width and height from the first start-of-frame segment, walking the
// segments before it by their lengths.
bool JpegSize(const uint8_t* data, size_t size, int64_t& width, int64_t& height) {
  size_t at = 2;
  while (at + 4 <= size) {
    if (data[at] != 0xFF) return false;
    const uint8_t marker = data[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      at += 2;
      continue;
    }
    const size_t length = BigEndian(data + at + 2, 2);
    if (length < 2) return false;
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (at + 9 > size) return false;
      height = BigEndian(data + at + 5, 2);
      width = BigEndian(data + at + 7, 2);
      return true;
    }
    at += 2 + length;
  }
  return false;
}

}  // namespace

cv::Mat DecodePicture(const uint8_t* data, size_t size) {
  if (size > kMaxPictureBytes)
    throw InOutError(Fault::PictureFileTooLarge, {size, kMaxPictureBytes});
  static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  const bool png = size >= 8 && std::equal(kPng, kPng + 8, data);
  const bool jpeg = size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
  if (!png && !jpeg) throw InOutError(Fault::PictureNotKnown);
  const char* format = png ? "PNG" : "JPEG";
  int64_t width = 0, height = 0;
  if (!(png ? PngSize(data, size, width, height) : JpegSize(data, size, width, height)))
    throw InOutError(Fault::PictureDamaged, {format});
  // Each side first: a PNG's sides of up to 2^32 - 1 would overflow their
  // product.
  if (width > kMaxPicturePixels || height > kMaxPicturePixels || width * height > kMaxPicturePixels)
    throw InOutError(Fault::PictureTooManyPixels, {width, height, kMaxPicturePixels});
  if (width == 0 || height == 0) throw InOutError(Fault::PictureDamaged, {format});
  // The decoder's own complaints would reach the user's terminal beside
  // our error; the error says it once.
  cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_SILENT);
  cv::Mat grey;
  try {
    const cv::Mat bytes(1, static_cast<int>(size), CV_8UC1, const_cast<uint8_t*>(data));
    grey = cv::imdecode(bytes, cv::IMREAD_GRAYSCALE);
  } catch (const cv::Exception&) {
    grey.release();
  }
  if (grey.empty() || grey.cols != width || grey.rows != height)
    throw InOutError(Fault::PictureDamaged, {format});
  return grey;
}

}  // namespace scan
