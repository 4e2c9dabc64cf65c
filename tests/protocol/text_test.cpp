#include "protocol/text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace pallix::protocol {
namespace {

struct TrimCase {
  std::string_view text;
  std::string_view trimmed;
};

TEST(TrimUnicodeSpace, RemovesEveryWhiteSpaceCharacterFromBothEnds) {
  const TrimCase cases[] = {
      {"", ""},
      {"abc", "abc"},
      {" \t\n\v\f\r abc \t\n\v\f\r", "abc"},
      {"  a b  ", "a b"},  // inner blanks stay
      {"\xC2\x85"
       "a"
       "\xC2\xA0",
       "a"},  // next line, no-break space
      {"\xE1\x9A\x80"
       "a"
       "\xE2\x80\x8A",
       "a"},  // ogham space mark, hair space
      {"\xE2\x80\x80"
       "a"
       "\xE2\x80\xA8",
       "a"},  // en quad, line separator
      {"\xE2\x80\xA9\xE2\x80\xAF"
       "a"
       "\xE2\x81\x9F\xE3\x80\x80",
       "a"},
      {"\xE2\x80\x8B"
       "a"
       "\xE2\x80\x8B",
       "\xE2\x80\x8B"
       "a"
       "\xE2\x80\x8B"},  // zero width space is not white space
      {"\xEF\xBB\xBF"
       "a",
       "\xEF\xBB\xBF"
       "a"},  // nor is the byte order mark
      {"\x1C\x1D"
       "a",
       "\x1C\x1D"
       "a"},  // nor the information separators
      {" \xE3\x80\x80 ", ""},
      {" caf\xC3\xA9 ", "caf\xC3\xA9"},
      {" \xFF ", "\xFF"},          // stray bytes are ordinary characters
      {" \x80\xA0 ", "\x80\xA0"},  // a lone continuation byte is not a no-break space
      {" a\xC2", "a\xC2"},         // truncated sequence at the end
  };
  for (const auto& c : cases) {
    EXPECT_EQ(trim_unicode_space(c.text), c.trimmed) << "text: " << c.text;
  }
}

TEST(IsUnicodeSpace, MatchesTheWhiteSpaceProperty) {
  const char32_t spaces[] = {0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x20,   0x85,   0xA0,  0x1680,
                             0x2000, 0x2005, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
  for (char32_t c : spaces) EXPECT_TRUE(is_unicode_space(c)) << std::hex << static_cast<unsigned>(c);
  const char32_t others[] = {0x00, 0x08, 0x0E, 0x1F, 0x21, 0x84, 0x180E, 0x200B, 0x2060, 0xFEFF, 0x1FFF};
  for (char32_t c : others) EXPECT_FALSE(is_unicode_space(c)) << std::hex << static_cast<unsigned>(c);
}

TEST(IsValidUtf8, AcceptsOnlyWellFormedSequences) {
  struct Case {
    std::string_view bytes;
    bool valid;
  };
  const Case cases[] = {
      {"", true},
      {"plain ascii", true},
      {std::string_view("nul\0inside", 10), true},
      {"\xC3\xA9", true},
      {"\xE2\x82\xAC", true},
      {"\xF0\x9F\x98\x80", true},
      {"\xF4\x8F\xBF\xBF", true},   // U+10FFFF
      {"\x80", false},              // continuation without lead
      {"\xC3", false},              // truncated
      {"\xC0\xAF", false},          // overlong slash
      {"\xE0\x80\xAF", false},      // overlong
      {"\xED\xA0\x80", false},      // surrogate
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
      {"\xF5\x80\x80\x80", false},
      {"\xFF", false},
      {"ok\xE2\x82", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_valid_utf8(c.bytes), c.valid) << "bytes: " << c.bytes;
}

}  // namespace
}  // namespace pallix::protocol
