#include "protocol/text.h"

#include <cstddef>
#include <optional>

namespace pallix::protocol {
namespace {

struct Decoded {
  char32_t code_point;
  std::size_t length;
};

unsigned char byte_at(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

bool is_continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Decodes the well-formed sequence starting at `i`, or nothing when the bytes
// there are not one.
std::optional<Decoded> decode_at(std::string_view s, std::size_t i) {
  const unsigned char b0 = byte_at(s, i);
  if (b0 < 0x80) return Decoded{b0, 1};
  std::size_t length = 0;
  char32_t cp = 0;
  char32_t min = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2, cp = b0 & 0x1F, min = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3, cp = b0 & 0x0F, min = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    return std::nullopt;
  }
  if (s.size() - i < length) return std::nullopt;
  for (std::size_t k = 1; k < length; ++k) {
    const unsigned char b = byte_at(s, i + k);
    if (!is_continuation(b)) return std::nullopt;
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  return Decoded{cp, length};
}

// The start of the well-formed sequence that ends just before `end`, if any.
std::optional<std::size_t> start_of_last(std::string_view s, std::size_t end) {
  std::size_t start = end;
  // A sequence is at most four bytes: one lead byte and up to three continuations.
  for (int k = 0; k < 4 && start > 0; ++k) {
    --start;
    if (!is_continuation(byte_at(s, start))) {
      auto d = decode_at(s, start);
      if (d && start + d->length == end) return start;
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace

bool is_unicode_space(char32_t c) {
  switch (c) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

std::string_view trim_unicode_space(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size()) {
    auto d = decode_at(text, begin);
    if (!d || !is_unicode_space(d->code_point)) break;
    begin += d->length;
  }
  std::size_t end = text.size();
  while (end > begin) {
    auto start = start_of_last(text, end);
    if (!start || *start < begin) break;
    auto d = decode_at(text, *start);
    if (!is_unicode_space(d->code_point)) break;
    end = *start;
  }
  return text.substr(begin, end - begin);
}

bool is_valid_utf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    // Runs of ASCII are the common case in requests; skip them quickly.
    if (byte_at(text, i) < 0x80) {
      ++i;
      continue;
    }
    auto d = decode_at(text, i);
    if (!d) return false;
    i += d->length;
  }
  return true;
}

}  // namespace pallix::protocol
