// A picture file's bytes to grey pixels, refused before decoding when the
// file or its pixel count is larger than any page or screenshot needs, so
// that a hostile header cannot make the decoder allocate gigabytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <opencv2/core.hpp>

namespace scan {

constexpr size_t kMaxPictureBytes = size_t(64) << 20;
// An A3 page at 400 dpi, or a photo of 48 megapixels.
constexpr int64_t kMaxPicturePixels = 48'000'000;

// The picture in 8-bit grey. Precondition: none. Raises InOutError with
// PictureFileTooLarge, PictureTooManyPixels (read from the header), PictureNotKnown
// (neither PNG nor JPEG) or PictureDamaged.
cv::Mat DecodePicture(const uint8_t* data, size_t size);

}  // namespace scan
