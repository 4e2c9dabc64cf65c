/*
 * Makes test pages of four bytes a pixel, either from an 8-bit PGM file or filled with one value.
 * loadPage throws on a wrong header or missing pixels, so no test runs on a partly read page.
 */
#include "page_pixels.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace VisionTest {

BgrxPage loadPage(const std::string& pgmPath, std::int32_t padding) {
  std::ifstream in(pgmPath, std::ios::binary);
  std::string magic;
  int width = 0, height = 0, maxval = 0;
  in >> magic >> width >> height >> maxval;
  // Exactly one byte separates the header from the pixels; skipping all white space could swallow
  // pixels with such values.
  in.get();
  if (!in || magic != "P5" || maxval != 255) throw std::runtime_error("not an 8-bit PGM: " + pgmPath);
  std::vector<char> grey(static_cast<std::size_t>(width) * height);
  in.read(grey.data(), static_cast<std::streamsize>(grey.size()));
  if (!in) throw std::runtime_error("short PGM: " + pgmPath);

  BgrxPage page{width, height, 4 * width + padding, {}};
  // Fills the row padding with a non-zero value, as the loops below write only the pixels.
  page.bytes.assign(static_cast<std::size_t>(page.bytesPerRow) * height, 0xA5);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      auto* pixel = &page.bytes[static_cast<std::size_t>(y) * page.bytesPerRow + 4 * x];
      const auto v = static_cast<std::uint8_t>(grey[static_cast<std::size_t>(y) * width + x]);
      pixel[0] = pixel[1] = pixel[2] = v;
      pixel[3] = 0x5A;
    }
  }
  return page;
}

BgrxPage plainPage(std::int32_t width, std::int32_t height, std::uint8_t grey) {
  BgrxPage page{width, height, 4 * width, {}};
  page.bytes.assign(static_cast<std::size_t>(page.bytesPerRow) * height, grey);
  return page;
}

std::string renderedPage(const std::string& name) { return std::string(PALLIX_VISION_PAGES) + "/" + name; }

}  // namespace VisionTest
