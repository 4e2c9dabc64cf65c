/*
 * Converts the page row by row to 8-bit grey, stepping the source by its own byte stride and the
 * target by Leptonica's 32-bit words per line.
 */
#include "grey_page.h"

namespace PallixVision {

OwnedPix greyPage(const PagePixels& page) {
  OwnedPix grey(pixCreate(page.width, page.height, 8));
  if (!grey) return nullptr;
  l_uint32* data = pixGetData(grey.get());
  const l_int32 wordsPerLine = pixGetWpl(grey.get());
  for (std::int32_t y = 0; y < page.height; ++y) {
    const std::uint8_t* row = page.pixels + static_cast<std::ptrdiff_t>(y) * page.bytesPerRow;
    l_uint32* line = data + static_cast<std::ptrdiff_t>(y) * wordsPerLine;
    for (std::int32_t x = 0; x < page.width; ++x) {
      const std::uint8_t* pixel = row + static_cast<std::ptrdiff_t>(x) * 4;
      // ITU-R BT.601 luma in fixed point; pixel[3] is filler.
      const unsigned luma = (29u * pixel[0] + 150u * pixel[1] + 77u * pixel[2] + 128u) >> 8;
      // The weights sum to 256, so white gives (65280 + 128) >> 8 = 255 and luma always fits the
      // byte.
      SET_DATA_BYTE(line, x, luma);
    }
  }
  return grey;
}

}  // namespace PallixVision
