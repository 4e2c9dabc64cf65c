/*
 * Converts between bytes and base64 text, four symbols for every three bytes, through a 24-bit
 * group. Decoding is strict, so that each byte sequence has just one accepted text, the one
 * encoding produces. Empty input is valid both ways and gives empty output.
 */
#include "base64.h"

#include <array>

namespace pallix::bookmarks {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kInvalid = -1;

constexpr std::array<int, 256> make_table() {
  std::array<int, 256> table{};
  table.fill(kInvalid);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i)
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
  return table;
}
constexpr std::array<int, 256> kTable = make_table();

}  // namespace

std::optional<std::vector<std::uint8_t>> decode_base64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t padding = 0;
  // Text that is not empty has at least four characters here, so looking at the last two is in
  // range.
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  std::vector<std::uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t at = 0; at < text.size(); at += 4) {
    const bool last = at + 4 == text.size();
    const std::size_t symbols = last ? 4 - padding : 4;
    std::uint32_t group = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      int v = 0;
      if (i < symbols) {
        // `=` is not in the table, so padding anywhere but at the very end is rejected here.
        v = kTable[static_cast<unsigned char>(text[at + i])];
        if (v == kInvalid) return std::nullopt;
      }
      group = (group << 6) | static_cast<std::uint32_t>(v);
    }
    const std::size_t bytes = symbols - 1;  // 4 symbols -> 3 bytes, 3 -> 2, 2 -> 1
    // Bits below the last whole byte must be zero, or two texts would decode alike.
    const std::uint32_t unused_mask = (1u << (24 - 8 * bytes)) - 1;
    // "TQ==" leaves the low 16 bits zero and gives the byte 77; "TR==" sets bit 12 and is refused.
    // A full group has a mask of 0.
    if (group & unused_mask) return std::nullopt;
    for (std::size_t i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(group >> (16 - 8 * i)));
  }
  return out;
}

std::string encode_base64(std::span<const std::uint8_t> bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t at = 0; at < bytes.size(); at += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - at);
    std::uint32_t group = 0;
    for (std::size_t i = 0; i < 3; ++i) group = (group << 8) | (i < n ? bytes[at + i] : 0u);
    // n bytes need n + 1 symbols; the rest is padding, so the single byte 77 becomes "TQ==".
    for (std::size_t i = 0; i < 4; ++i) out.push_back(i <= n ? kAlphabet[(group >> (18 - 6 * i)) & 63] : '=');
  }
  return out;
}

}  // namespace pallix::bookmarks
