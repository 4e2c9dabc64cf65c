#include "write/latin_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "text/utf8.h"

namespace pallix::engine {
namespace {

// Helvetica's advance widths for U+0020..U+007E, in thousandths of the size.
constexpr std::array<short, 95> kAsciiWidths = {
    278,  278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,  // space .. /
    556,  556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,  // 0 .. ?
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,  // @ .. O
    667,  778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,  // P .. _
    333,  556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,  // ` .. o
    556,  556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584};      // p .. ~

// Accented letters and most signs above ASCII are as wide as a digit, near enough for laying out a page.
constexpr short kOtherWidth = 556;

// WinAnsi's 0x80..0x9F, which differ from Latin-1.
constexpr std::array<char32_t, 32> kWinAnsiHigh = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                                   0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

bool invisible(char32_t c) {
  return (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF ||
         c == 0x061C;
}

// The WinAnsi byte for `c`, or 0 when it has none.
unsigned char win_ansi(char32_t c) {
  if (c >= 0x20 && c <= 0x7E) return static_cast<unsigned char>(c);
  if (c >= 0xA0 && c <= 0xFF) return static_cast<unsigned char>(c);
  for (std::size_t i = 0; i < kWinAnsiHigh.size(); ++i)
    if (kWinAnsiHigh[i] != 0 && kWinAnsiHigh[i] == c) return static_cast<unsigned char>(0x80 + i);
  return 0;
}

// Another character that reads the same, for those WinAnsi lacks.
char32_t same_meaning(char32_t c) {
  if (c >= 0x0660 && c <= 0x0669) return U'0' + (c - 0x0660);  // Arabic-Indic digits
  if (c >= 0x06F0 && c <= 0x06F9) return U'0' + (c - 0x06F0);  // Extended Arabic-Indic digits
  if (c >= 0xFF01 && c <= 0xFF5E) return c - 0xFF01 + U'!';    // full-width ASCII
  if (c == 0x066B) return U'.';                                // Arabic decimal separator
  if (c == 0x066C) return U',';                                // Arabic thousands separator
  if (c == 0x2212) return U'-';
  if (c == 0x25B3 || c == 0x25B2) return U'-';  // a triangle marks a negative amount
  if (c < 0x20 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F || c == 0x3000) return U' ';
  return c;
}

}  // namespace

LatinText latin_text(std::string_view utf8) {
  LatinText out;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = next_code_point(utf8, i);
    if (invisible(c)) continue;
    const unsigned char byte = win_ansi(same_meaning(c));
    if (byte == 0) out.complete = false;
    out.bytes.push_back(static_cast<char>(byte == 0 ? '?' : byte));
  }
  return out;
}

double helvetica_width(std::string_view bytes, double size) {
  double thousandths = 0;
  for (const char ch : bytes) {
    const auto byte = static_cast<unsigned char>(ch);
    thousandths += byte >= 0x20 && byte <= 0x7E ? kAsciiWidths[byte - 0x20] : kOtherWidth;
  }
  return thousandths * size / 1000;
}

std::string pdf_number(double v) {
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::round(v * 1000) / 1000, std::chars_format::fixed, 3);
  std::string out = ec == std::errc{} ? std::string(buf, end) : std::string("0");
  if (out.find('.') != std::string::npos) {
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
  }
  return out == "-0" ? "0" : out;
}

std::string pdf_literal(std::string_view bytes) {
  std::string out = "(";
  for (const char ch : bytes) {
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '(' || ch == ')' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (byte < 0x20 || byte >= 0x7F) {
      char octal[5];
      std::snprintf(octal, sizeof octal, "\\%03o", byte);
      out += octal;
    } else {
      out += ch;
    }
  }
  return out + ")";
}

}  // namespace pallix::engine
