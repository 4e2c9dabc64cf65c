/*
 * Puts ICU behind a few stateless functions that repair, split, decode, classify and compare UTF-8
 * text. The walks over bytes keep a 32-bit index that ICU's macros advance, and ill-formed input
 * becomes U+FFFD instead of an error. Clusters are returned as views into the caller's bytes, so
 * that text must outlive them.
 */
#include "unicode_text.h"

#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <memory>

namespace PallixVision {

std::string validUtf8(std::string_view bytes) {
  std::string out;
  // Exact for well-formed input; each U+FFFD takes three bytes, so repaired text can grow past it.
  out.reserve(bytes.size());
  const auto* s = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const auto length = static_cast<std::int32_t>(bytes.size());
  std::int32_t i = 0;
  while (i < length) {
    std::int32_t start = i;
    UChar32 c;
    // U8_NEXT consumes a maximal ill-formed subpart and yields a negative
    // value for it, which is the substitution practice Unicode recommends.
    U8_NEXT(s, i, length, c);
    if (c < 0) {
      out += "\xEF\xBF\xBD";
    } else {
      // Well-formed bytes are copied as they stand, without re-encoding: 41 FF 42 comes out as 41
      // EF BF BD 42.
      out.append(bytes.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
    }
  }
  return out;
}

std::vector<std::string_view> graphemeClusters(std::string_view utf8) {
  std::vector<std::string_view> clusters;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> breaks(
      icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  UText text = UTEXT_INITIALIZER;
  // The UText reads the UTF-8 in place and its native indexes are byte offsets, so the boundaries
  // found below can cut utf8 directly.
  utext_openUTF8(&text, utf8.data(), static_cast<std::int64_t>(utf8.size()), &status);
  if (U_SUCCESS(status)) breaks->setText(&text, status);
  if (U_FAILURE(status) || !breaks) {
    utext_close(&text);
    // Without break rules every code point stands alone; still a
    // partition of the text, so nothing is lost.
    std::int32_t i = 0;
    const auto length = static_cast<std::int32_t>(utf8.size());
    while (i < length) {
      std::int32_t start = i;
      U8_FWD_1(utf8.data(), i, length);
      clusters.push_back(utf8.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
    }
    return clusters;
  }
  std::int32_t start = breaks->first();
  // Each boundary ends one cluster and starts the next: "e" followed by U+0301 gives the single
  // range 0 to 3. Empty text reaches DONE at once and yields no clusters.
  for (std::int32_t end = breaks->next(); end != icu::BreakIterator::DONE; start = end, end = breaks->next()) {
    clusters.push_back(utf8.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
  }
  utext_close(&text);
  return clusters;
}

std::u32string codePoints(std::string_view utf8) {
  std::u32string out;
  const auto length = static_cast<std::int32_t>(utf8.size());
  std::int32_t i = 0;
  while (i < length) {
    UChar32 c;
    U8_NEXT(utf8.data(), i, length, c);
    out.push_back(c < 0 ? U'\uFFFD' : static_cast<char32_t>(c));
  }
  return out;
}

char32_t firstCodePoint(std::string_view utf8) {
  // Zero stands for "no code point", and U8_NEXT must not run on an empty range.
  if (utf8.empty()) return 0;
  std::int32_t i = 0;
  UChar32 c;
  U8_NEXT(utf8.data(), i, static_cast<std::int32_t>(utf8.size()), c);
  return c < 0 ? U'\uFFFD' : static_cast<char32_t>(c);
}

bool isWhiteSpace(char32_t codePoint) {
  return u_hasBinaryProperty(static_cast<UChar32>(codePoint), UCHAR_WHITE_SPACE);
}

// Narrower than isWhiteSpace: a tab is a control character, so it counts there but not here.
bool isSpaceSeparator(char32_t codePoint) { return u_charType(static_cast<UChar32>(codePoint)) == U_SPACE_SEPARATOR; }

bool canonicallyEqual(std::string_view a, std::string_view b) {
  if (a == b) return true;
  UErrorCode status = U_ZERO_ERROR;
  // A shared instance owned by ICU, so it is not deleted. Decomposing both sides makes U+00E9
  // equal to "e" plus U+0301; an ICU failure counts as not equal.
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  if (U_FAILURE(status)) return false;
  icu::UnicodeString left = nfd->normalize(
      icu::UnicodeString::fromUTF8(icu::StringPiece(a.data(), static_cast<std::int32_t>(a.size()))), status);
  icu::UnicodeString right = nfd->normalize(
      icu::UnicodeString::fromUTF8(icu::StringPiece(b.data(), static_cast<std::int32_t>(b.size()))), status);
  return U_SUCCESS(status) && left == right;
}

}  // namespace PallixVision
