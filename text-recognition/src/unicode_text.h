// The few Unicode facts the library relies on, answered by ICU so that the
// rules hold for every script, not only the ones we happened to test.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace PallixVision {

// The bytes as UTF-8 text; every ill-formed sequence becomes U+FFFD.
std::string validUtf8(std::string_view bytes);

// Byte ranges of the extended grapheme clusters of valid UTF-8 text, in order.
std::vector<std::string_view> graphemeClusters(std::string_view utf8);

// The code points of valid UTF-8 text.
std::u32string codePoints(std::string_view utf8);

char32_t firstCodePoint(std::string_view utf8);

// The Unicode White_Space property: blanks, tabs, line ends, no-break spaces,
// the ideographic space.
bool isWhiteSpace(char32_t codePoint);

// Unicode general category Zs (space separators).
bool isSpaceSeparator(char32_t codePoint);

// Whether two valid UTF-8 texts are the same Unicode text (canonically
// equivalent).
bool canonicallyEqual(std::string_view a, std::string_view b);

}  // namespace PallixVision
