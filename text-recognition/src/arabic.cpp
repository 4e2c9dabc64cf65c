/*
 * Decides whether text is mostly Arabic by counting its code points inside the Arabic blocks.
 */
#include "arabic.h"

#include "unicode_text.h"

#include <cstddef>

namespace PallixVision {

bool isArabicLetter(char32_t c) {
  return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
         (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

bool mostlyArabic(std::string_view utf8) {
  std::size_t retained = 0;
  std::size_t arabic = 0;
  for (char32_t c : codePoints(utf8)) {
    // A tab is a control character, not a space separator, hence its own test.
    if (c == U'\t' || isSpaceSeparator(c)) continue;
    ++retained;
    if (isArabicLetter(c)) ++arabic;
  }
  // 2 Arabic of 4 pass (4 <= 4), 2 of 5 do not (5 > 4).
  return retained > 0 && retained <= 2 * arabic;
}

}  // namespace PallixVision
