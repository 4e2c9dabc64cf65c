// Pixels as a PNG file, for pictures the Word copy keeps.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace pallix::engine {

// An 8-bit RGB PNG of `rgb` (width * height * 3 bytes, rows top to bottom);
// empty when the sizes do not agree or compression fails.
std::string png_file(std::span<const std::uint8_t> rgb, std::uint32_t width, std::uint32_t height);

}  // namespace pallix::engine
