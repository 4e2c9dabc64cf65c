// Pixels as a PNG file, for pictures the Word copy keeps.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace pallix::engine {

// An 8-bit PNG of `pixels` (width * height * 3 bytes of RGB, or 4 of RGBA
// with `alpha`, rows top to bottom); empty when the sizes do not agree or
// compression fails.
std::string png_file(std::span<const std::uint8_t> pixels, std::uint32_t width, std::uint32_t height,
                     bool alpha = false);

}  // namespace pallix::engine
