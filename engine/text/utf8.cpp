#include "text/utf8.h"

#include <cstdint>

#include <unicode/utf8.h>

namespace pallix::engine {

Utf8Char utf8_char_at(std::string_view text, std::size_t at) {
  // ICU's macro takes 32-bit offsets; a character never needs more than the
  // four bytes after `at`, so the window keeps long texts in range.
  const std::string_view window = text.substr(at, 4);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(window.data());
  const auto length = static_cast<std::int32_t>(window.size());
  std::int32_t next = 0;
  UChar32 c = 0;
  U8_NEXT(bytes, next, length, c);
  // ICU would step over the whole broken sequence; one byte at a time keeps
  // every broken byte visible as its own replacement character.
  if (c < 0) return {0xFFFD, 1, true};
  return {static_cast<char32_t>(c), static_cast<std::size_t>(next), false};
}

char32_t next_code_point(std::string_view text, std::size_t& i) {
  const Utf8Char c = utf8_char_at(text, i);
  i += c.size;
  return c.code_point;
}

std::optional<std::u32string> decode_utf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Char c = utf8_char_at(text, i);
    if (c.malformed) return std::nullopt;
    out.push_back(c.code_point);
    i += c.size;
  }
  return out;
}

std::u32string code_points_of(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Char c = utf8_char_at(text, i);
    if (!c.malformed) out.push_back(c.code_point);
    i += c.size;
  }
  return out;
}

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x110000) {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string encode_utf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) append_utf8(out, c);
  return out;
}

}  // namespace pallix::engine
