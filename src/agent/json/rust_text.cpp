/*
 * Formats doubles and strings the way Rust prints them: rust_display writes plain decimals without
 * an exponent, and rust_debug writes a quoted string with escapes.
 */
#include "agent/json/rust_text.h"

#include <charconv>

namespace pallix::json::detail {

// Expects a finite value, because the exponent is read from behind the e.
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
  // from_chars does not accept a plus sign, so it is stepped over.
  std::from_chars(p + 1 + (p[1] == '+'), r.ptr, exp10);
  if (digits == "0") return out + "0";
  // value = 0.digits * 10^point
  int point = exp10 + 1;
  int length = static_cast<int>(digits.size());
  // With digits 125, a point of -2 gives 0.00125 and 2 gives 12.5; digits 15 with point 4 give
  // 1500.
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
  std::string out = "\"";
  for (char ch : text) {
    switch (ch) {
      case '\0': out += "\\0"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      default: {
        auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) {
          static constexpr char kHex[] = "0123456789abcdef";
          out += "\\u{";
          if (c >= 0x10) out += kHex[c >> 4];
          out += kHex[c & 0xF];
          out += '}';
        } else {
          out += ch;
        }
      }
    }
  }
  out += '"';
  return out;
}

}  // namespace pallix::json::detail
