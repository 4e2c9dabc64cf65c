/*
 * Formats numbers and strings for error messages. Numbers go through the standard library's
 * scientific form, whose digits are then laid out again without an exponent. Strings are walked
 * one UTF-8 character at a time, and a sorted table of code point ranges decides which of the
 * non-ASCII ones are escaped.
 */
#include "rust_text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>

namespace pallix::json::detail {

namespace {

struct Range {
  std::uint32_t first;
  std::uint32_t last;
};

constexpr Range kEscaped[] = {
#include "debug_escapes.inc"
};

// Finds the first range that starts after cp; only the range before it can contain cp. This needs
// the table sorted and free of overlaps.
bool is_escaped(std::uint32_t cp) {
  auto it = std::upper_bound(std::begin(kEscaped), std::end(kEscaped), cp,
                             [](std::uint32_t v, const Range& r) { return v < r.first; });
  return it != std::begin(kEscaped) && cp <= std::prev(it)->last;
}

}  // namespace

// Expects a finite value, since the text is taken apart as digits and an exponent.
std::string rust_display(double value) {
  char sci[32];
  auto r = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific);
  const char* p = sci;
  std::string out;
  if (*p == '-') out += *p++;
  std::string digits;
  for (; p < r.ptr && *p != 'e'; ++p) {
    if (*p != '.') digits += *p;
  }
  int exp10 = 0;
  // from_chars accepts a minus sign but no plus, so a plus is stepped over.
  std::from_chars(p + 1 + (p[1] == '+'), r.ptr, exp10);
  if (digits == "0") return out + "0";
  // value = 0.digits * 10^point
  int point = exp10 + 1;
  // 1.5e-7 has digits "15" and point -6, giving "0.", six zeros and "15"; 12.5 has "125" and point
  // 2, giving "12.5".
  int length = static_cast<int>(digits.size());
  if (point <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-point), '0');
    out += digits;
  } else if (point < length) {
    out.append(digits, 0, static_cast<std::size_t>(point));
    out += '.';
    out.append(digits, static_cast<std::size_t>(point));
  } else {
    out += digits;
    out.append(static_cast<std::size_t>(point - length), '0');
  }
  return out;
}

std::string rust_debug(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  auto hex_escape = [&](std::uint32_t cp) {
    char buf[16];
    char* o = buf + sizeof buf;
    *--o = '}';
    do {
      *--o = kHex[cp & 0xF];
      cp >>= 4;
    } while (cp);
    out += "\\u{";
    out.append(o, buf + sizeof buf);
  };
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    unsigned char c = *p;
    if (c < 0x80) {
      switch (c) {
        case '\0':
          out += "\\0";
          break;
        case '\t':
          out += "\\t";
          break;
        case '\r':
          out += "\\r";
          break;
        case '\n':
          out += "\\n";
          break;
        case '\\':
          out += "\\\\";
          break;
        case '"':
          out += "\\\"";
          break;
        default:
          if (c < 0x20 || c == 0x7F) hex_escape(c);
          else out += static_cast<char>(c);
      }
      ++p;
      continue;
    }
    // The reader hands over well-formed UTF-8 only.
    std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    // Keeps a sequence cut short at the end from being read past the text.
    if (static_cast<std::size_t>(end - p) < n) n = static_cast<std::size_t>(end - p);
    std::uint32_t cp = c & (0x7F >> n);
    for (std::size_t i = 1; i < n; ++i) cp = cp << 6 | (p[i] & 0x3F);
    if (is_escaped(cp)) hex_escape(cp);
    else out.append(reinterpret_cast<const char*>(p), n);
    p += n;
  }
  out += '"';
  return out;
}

}  // namespace pallix::json::detail
