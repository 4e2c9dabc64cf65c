// Page images in the caller's layout (blue, green, red, filler; rows top
// down), made from the rendered test pages or drawn on the spot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace VisionTest {

struct BgrxPage {
  std::int32_t width = 0, height = 0, bytesPerRow = 0;
  std::vector<std::uint8_t> bytes;

  const std::uint8_t* data() const { return bytes.data(); }
};

// An 8-bit grey PGM (P5) as BGRX, each row followed by `padding` bytes of
// 0xA5 and every filler byte 0x5A, which the library must ignore.
BgrxPage loadPage(const std::string& pgmPath, std::int32_t padding = 0);

// A page of one colour.
BgrxPage plainPage(std::int32_t width, std::int32_t height, std::uint8_t grey = 255);

// Where the rendered pages are (set by the build).
std::string renderedPage(const std::string& name);

}  // namespace VisionTest
