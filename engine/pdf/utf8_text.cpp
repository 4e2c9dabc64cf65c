/*
 * Converts between code points and UTF-8 bytes one character at a time, and tests by ranges which
 * code points a word may hold. The functions share no state: the encoder appends to the caller's
 * string and leaves what it already holds, while the decoder builds a new string.
 */
#include "pdf/utf8_text.h"

namespace pallix::engine {

// A value from 0x110000 up matches no branch, so `out` stays as it was.
void append_code_point(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // U+00E9 splits into 3 and 0x29, giving the bytes 0xC3 0xA9.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x110000) {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool belongs_in_word(char32_t u) {
  const bool control = u <= 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0);
  const bool invisible = u == 0xAD || (u >= 0x200B && u <= 0x200F) || (u >= 0x202A && u <= 0x202E) ||
                         (u >= 0x2060 && u <= 0x2069) || u == 0xFEFF;
  const bool not_a_character = (u >= 0xD800 && u < 0xE000) || u >= 0x110000;
  return !control && !invisible && !not_a_character;
}

std::u32string code_points_of(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const std::size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    if (i + len > s.size()) break;
    char32_t c = len == 1 ? b : len == 2 ? b & 0x1F : len == 3 ? b & 0x0F : b & 0x07;
    // For 0xE2 0x82 0xAC the lead byte leaves 2; shifting in 0x02 and then 0x2C gives 0x20AC.
    for (std::size_t k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out += c;
    i += len;
  }
  return out;
}

}  // namespace pallix::engine
