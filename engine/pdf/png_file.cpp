/*
 * Builds a PNG file in memory: the pixel rows are prefixed with filter bytes, compressed by zlib
 * in one go, and wrapped with a header and an end mark as checksummed chunks.
 */
#include "pdf/png_file.h"

#include <zlib.h>

#include <string_view>
#include <vector>

namespace pallix::engine {
namespace {

// PNG integers are big-endian, so the highest byte goes first: 258 becomes 00 00 01 02.
void put_u32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// The length counts the data alone, while the checksum covers type and data; hence `start` is
// taken after the length is written.
void put_chunk(std::string& out, std::string_view type, std::string_view data) {
  put_u32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out += type;
  out += data;
  const auto* bytes = reinterpret_cast<const Bytef*>(out.data() + start);
  put_u32(out, static_cast<std::uint32_t>(crc32(0, bytes, static_cast<uInt>(out.size() - start))));
}

}  // namespace

std::string png_file(std::span<const std::uint8_t> pixels, std::uint32_t width, std::uint32_t height, bool alpha) {
  const std::size_t row = static_cast<std::size_t>(width) * (alpha ? 4 : 3);
  if (width == 0 || height == 0 || pixels.size() != row * height) return {};
  // Each row opens with its filter byte: 0, none.
  std::vector<std::uint8_t> raw;
  // A 2 by 2 RGB picture has rows of 6 bytes and takes (6 + 1) * 2 = 14 here.
  raw.reserve((row + 1) * height);
  for (std::uint32_t y = 0; y < height; ++y) {
    raw.push_back(0);
    raw.insert(raw.end(), pixels.begin() + static_cast<long>(y * row),
               pixels.begin() + static_cast<long>((y + 1) * row));
  }
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packed_size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packed_size, raw.data(), static_cast<uLong>(raw.size()),
                Z_BEST_SPEED) != Z_OK)
    return {};
  // compress2 replaced the upper bound in packed_size with the real length; the unused tail must
  // not enter the chunk.
  packed.resize(packed_size);

  std::string header;
  put_u32(header, width);
  put_u32(header, height);
  // 8 bits, RGB (2) or RGBA (6), deflate, no filter choice, not interlaced.
  header += std::string(alpha ? "\x08\x06\x00\x00\x00" : "\x08\x02\x00\x00\x00", 5);
  std::string out("\x89PNG\r\n\x1a\n", 8);
  // IHDR has to come first and IEND last.
  put_chunk(out, "IHDR", header);
  put_chunk(out, "IDAT", packed);
  put_chunk(out, "IEND", {});
  return out;
}

}  // namespace pallix::engine
