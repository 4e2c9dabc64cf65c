/*
 * Decides what a word prints by decoding its UTF-8 text and testing each code point against fixed
 * character sets, without working out a value. The dash set serves both the lone-dash test and the
 * wider punctuation set, so a character added to it changes both answers. The thousands-group test
 * reads raw bytes instead and takes ASCII digits only.
 */
#include "layout/numeric_text.h"

#include "text/utf8.h"

namespace pallix::engine {
namespace {

bool is_digit(char32_t c) {
  return (c >= U'0' && c <= U'9') || (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9);
}

bool is_dash_char(char32_t c) {
  return c == U'-' || c == 0x2010 || c == 0x2011 || c == 0x2012 || c == 0x2013 || c == 0x2014 || c == 0x2015 ||
         c == 0x2212;
}

// Characters a printed amount may carry besides digits.
bool is_number_punctuation(char32_t c) {
  switch (c) {
    case U',':
    case U'.':
    case U'\'':
    case U'(':
    case U')':
    case U'+':
    case U'%':
    case U'$':
    case U'*':
    case 0x20AC /* € */:
    case 0x00A3 /* £ */:
    case 0x00A5 /* ¥ */:
    case 0x25B3 /* △ */:
    case 0x25B2 /* ▲ */:
    case 0x066B /* ٫ */:
    case 0x066C /* ٬ */:
    case 0x066A /* ٪ */:
    case 0x00A0:
    case 0x202F:
    case 0x2009:
    case 0x2030 /* ‰ */:
      return true;
    default:
      return is_dash_char(c);
  }
}

}  // namespace

bool is_dash(std::string_view text) {
  std::size_t i = 0;
  int count = 0;
  while (i < text.size()) {
    if (!is_dash_char(next_code_point(text, i))) return false;
    ++count;
  }
  // Empty text leaves the count at 0 and is no dash; a run of four or more fails too.
  return count >= 1 && count <= 3;
}

bool looks_numeric(std::string_view text) {
  if (text.empty()) return false;
  // A lone dash holds no digit, so the digit count at the end would turn it down.
  if (is_dash(text)) return true;
  std::size_t i = 0;
  int digits = 0;
  while (i < text.size()) {
    const char32_t c = next_code_point(text, i);
    if (is_digit(c)) {
      ++digits;
    } else if (!is_number_punctuation(c)) {
      return false;
    }
  }
  return digits > 0;
}

bool is_thousands_group(std::string_view text) {
  if (text.ends_with(')')) text.remove_suffix(1);  // "(1 234)"
  std::size_t n = 0;
  while (n < text.size() && text[n] >= '0' && text[n] <= '9') ++n;
  if (n != 3) return false;
  if (n == text.size()) return true;
  if (text[n] != '.' && text[n] != ',') return false;
  for (std::size_t k = n + 1; k < text.size(); ++k)
    if (text[k] < '0' || text[k] > '9') return false;
  // A separator needs a digit after it: "567." has size 4 and fails, "567,8" has size 5 and
  // passes.
  return text.size() > n + 1;
}

}  // namespace pallix::engine
