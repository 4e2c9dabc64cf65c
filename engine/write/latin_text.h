// Text for the standard Helvetica every PDF reader carries, so a page we add
// draws the same everywhere without a font in the file: the characters as
// WinAnsi bytes, their widths, and the string as a PDF literal; and numbers as
// content streams write them.
#pragma once

#include <string>
#include <string_view>

namespace pallix::engine {

struct LatinText {
  std::string bytes;     // WinAnsi
  bool complete = true;  // false when some character had no form and shows as "?"
};

// Characters outside WinAnsi that mean the same as one inside it (other
// digits, other spaces, the minus sign, a triangle for negative) take that
// form; invisible direction marks are left out; anything else becomes "?".
LatinText latin_text(std::string_view utf8);

// Width of WinAnsi bytes set in Helvetica at `size` points.
double helvetica_width(std::string_view bytes, double size);

// A number as content streams read it everywhere: no locale, no exponent, at
// most three decimals and no trailing zeros.
std::string pdf_number(double v);

// "(...)" with the bytes a PDF string literal cannot hold as they are escaped.
std::string pdf_literal(std::string_view bytes);

}  // namespace pallix::engine
