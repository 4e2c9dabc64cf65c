// The text rules: language list parsing, Arabic lines, tag equality.
#include "arabic.h"
#include "language_list.h"
#include "unicode_text.h"

#include <gtest/gtest.h>

using namespace PallixVision;

namespace {

struct ListCase {
  std::string text;
  std::vector<std::string> tags;
};

class LanguageList : public testing::TestWithParam<ListCase> {};

TEST_P(LanguageList, Parses) { EXPECT_EQ(parseLanguageList(GetParam().text), GetParam().tags); }

INSTANTIATE_TEST_SUITE_P(
    Texts, LanguageList,
    testing::Values(ListCase{"", {}}, ListCase{",,,", {}}, ListCase{"en-US", {"en-US"}},
                    ListCase{"en-US,,fr-FR", {"en-US", "fr-FR"}}, ListCase{"en-US, fr-FR", {"en-US", " fr-FR"}},
                    ListCase{" , ", {" ", " "}}, ListCase{"de-DE,de-DE,DE-de", {"de-DE", "de-DE", "DE-de"}},
                    // U+0301 combines with the comma before it: no split there.
                    ListCase{"a,\xCC\x81"
                             "b,c",
                             {"a,\xCC\x81"
                              "b",
                              "c"}},
                    // Each ill-formed sequence becomes one U+FFFD.
                    ListCase{"\xC3,\xE2\x82,ok\x80", {"\xEF\xBF\xBD", "\xEF\xBF\xBD", "ok\xEF\xBF\xBD"}},
                    // A full-width comma is no separator.
                    ListCase{"a\xEF\xBC\x8C"
                             "b",
                             {"a\xEF\xBC\x8C"
                              "b"}}));

struct ArabicCase {
  const char* text;
  bool mostly;
};

class MostlyArabic : public testing::TestWithParam<ArabicCase> {};

TEST_P(MostlyArabic, CountsCodePoints) {
  EXPECT_EQ(mostlyArabic(GetParam().text), GetParam().mostly) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Lines, MostlyArabic,
                         testing::Values(ArabicCase{"", false}, ArabicCase{"   \t\xC2\xA0", false},
                                         ArabicCase{"\xD9\x85\xD8\xB1"
                                                    "ab",
                                                    true},  // two Arabic, two Latin
                                         ArabicCase{"\xD9\x85\xD8\xB1"
                                                    "abc",
                                                    false},                             // two Arabic, three Latin
                                         ArabicCase{"\xD9\xA1\xD9\xA2\xD9\xA3", true},  // Arabic-Indic digits
                                         ArabicCase{"\xD9\x85 \xD8\xB1   ab", true},    // blanks are not counted
                                         // A line end is counted: one Arabic letter against two others.
                                         ArabicCase{"\xD9\x85"
                                                    "a\n",
                                                    false},
                                         ArabicCase{"\xEF\xBB\xBB"
                                                    "a",
                                                    true}));  // presentation form B

TEST(ArabicLetter, BlockBounds) {
  for (char32_t c : {0x0600, 0x06FF, 0x0750, 0x077F, 0x08A0, 0x08FF, 0xFB50, 0xFDFF, 0xFE70, 0xFEFF}) {
    EXPECT_TRUE(isArabicLetter(c)) << std::hex << static_cast<unsigned>(c);
  }
  for (char32_t c : {0x05FF, 0x0700, 0x074F, 0x0780, 0x089F, 0x0900, 0xFB4F, 0xFE00, 0xFE6F, 0xFF00}) {
    EXPECT_FALSE(isArabicLetter(c)) << std::hex << static_cast<unsigned>(c);
  }
}

TEST(Tags, EqualOnlyAsTheSameUnicodeText) {
  EXPECT_TRUE(canonicallyEqual("en-US", "en-US"));
  EXPECT_FALSE(canonicallyEqual("en-US", "en-us"));
  EXPECT_FALSE(canonicallyEqual(" en-US", "en-US"));
  // KELVIN SIGN is canonically the letter K.
  EXPECT_TRUE(canonicallyEqual("ko-\xE2\x84\xAAR", "ko-KR"));
  // e + combining acute is é.
  EXPECT_TRUE(canonicallyEqual("\x65\xCC\x81", "\xC3\xA9"));
}

}  // namespace
