// The fast scan over the plain part of a string, shared by the reader and
// the writer: the bytes that need no attention are passed eight at a time.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace pallix::json::detail {

// Passes over string bytes eight at a time while none of them is a quote, a
// backslash, a control character or (with `stop_at_non_ascii`) non-ASCII;
// the byte loops after it finish the job.
template <bool stop_at_non_ascii>
inline const char* skip_plain(const char* p, const char* end) {
  if constexpr (std::endian::native != std::endian::little) return p;
  constexpr std::uint64_t ones = 0x0101010101010101;
  constexpr std::uint64_t highs = 0x8080808080808080;
  while (end - p >= 8) {
    std::uint64_t x;
    std::memcpy(&x, p, 8);
    std::uint64_t quote = x ^ (ones * '"');
    std::uint64_t backslash = x ^ (ones * '\\');
    // A high bit marks a byte that is zero (after the xor) or below 0x20;
    // the lowest marked byte is always a true one.
    std::uint64_t stop = ((quote - ones) & ~quote) | ((backslash - ones) & ~backslash) | ((x - ones * 0x20) & ~x);
    if constexpr (stop_at_non_ascii) stop |= x;
    stop &= highs;
    if (stop) return p + std::countr_zero(stop) / 8;
    p += 8;
  }
  return p;
}

}  // namespace pallix::json::detail
