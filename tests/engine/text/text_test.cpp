// The engine's text toolkit: reading UTF-8, telling a year, grouping words into lines.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "text/line_grouping.h"
#include "text/utf8.h"
#include "text/year.h"

namespace pallix::engine {
namespace {

constexpr char32_t kBroken = 0xFFFD;

TEST(Utf8, ReadsWellFormedTextAndOneReplacementPerBrokenByte) {
  struct Case {
    std::string bytes;
    std::u32string read;  // step by step, U+FFFD for each malformed byte
    std::u32string kept;  // the characters, malformed bytes left out
    bool valid;
  };
  const Case cases[] = {
      {"a1", U"a1", U"a1", true},
      {"\xC3\xA9\xE2\x82\xAC", U"\u00E9\u20AC", U"\u00E9\u20AC", true},  // two and three bytes
      {"\xF0\x9F\x98\x80!", U"\U0001F600!", U"\U0001F600!", true},       // four bytes
      {"\xC0\xAF", {kBroken, kBroken}, U"", false},                      // overlong "/"
      {"\xE0\x80\xAF", {kBroken, kBroken, kBroken}, U"", false},         // overlong, three bytes
      {"a\xE2\x82", {U'a', kBroken, kBroken}, U"a", false},              // cut short at the end
      {"\xE2\x82"
       "b",
       {kBroken, kBroken, U'b'},
       U"b",
       false},                                                                 // cut short before a character
      {"\xED\xA0\x80", {kBroken, kBroken, kBroken}, U"", false},               // a surrogate
      {"\xF4\x90\x80\x80", {kBroken, kBroken, kBroken, kBroken}, U"", false},  // past U+10FFFF
      {"\x80x\xFF", {kBroken, U'x', kBroken}, U"x", false},                    // stray bytes
  };
  for (const Case& c : cases) {
    std::u32string read;
    for (std::size_t i = 0; i < c.bytes.size();) read += next_code_point(c.bytes, i);
    EXPECT_EQ(read, c.read) << c.bytes;
    EXPECT_EQ(code_points_of(c.bytes), c.kept) << c.bytes;
    EXPECT_EQ(decode_utf8(c.bytes), c.valid ? std::optional(c.kept) : std::nullopt) << c.bytes;
  }
}

TEST(Utf8, WritesBackWhatItReads) {
  const std::string text =
      "Summe \xE2\x82\xAC"
      "1.234,5 \xE2\x96\xB3 \xE5\x90\x88\xE8\xA8\x88 \xD7\xA1\xD7\x9A \xF0\x9F\x98\x80";
  EXPECT_EQ(encode_utf8(code_points_of(text)), text);
  std::string out;
  append_utf8(out, 0x110000);  // no character
  EXPECT_EQ(out, "");
}

TEST(Year, FourDigitsOfTheNineteenHundredsOrTwoThousands) {
  for (const char* year : {"1900", "1995", "2024", "2099"}) EXPECT_TRUE(looks_like_year(year)) << year;
  for (const char* not_year : {"1899", "2100", "3024", "2,024", "202", "20245", "2024a", ""})
    EXPECT_FALSE(looks_like_year(not_year)) << not_year;
}

TEST(LineGrouping, ReferenceScaleAndOverlapDecideTheLine) {
  using From = SameLine::From;
  using ScaleBy = SameLine::ScaleBy;
  // Levels creeping down three points at a time, size 10.
  const std::vector<WordHeight> drift = {
      {100, 10, 90, 100}, {103, 10, 93, 103}, {106, 10, 96, 106}, {109, 10, 99, 109}};
  // A large word and a small one five points lower.
  const std::vector<WordHeight> sizes = {{100, 20, 80, 100}, {105, 6, 99, 105}};
  // A line and a raised mark six points higher that overlaps it by four.
  const std::vector<WordHeight> mark = {{100, 10, 90, 100}, {94, 6, 88, 94}};
  struct Case {
    const char* what;
    const std::vector<WordHeight>& words;
    SameLine rule;
    std::vector<int> lines;
  };
  const Case cases[] = {
      {"from the line's first word", drift, {.tolerance = 0.35}, {0, 0, 1, 1}},
      {"from the word before", drift, {.tolerance = 0.35, .from = From::previous_word}, {0, 0, 0, 0}},
      {"scaled by the word", sizes, {.tolerance = 0.5}, {0, 1}},
      {"scaled by the reference", sizes, {.tolerance = 0.5, .scale_by = ScaleBy::reference}, {0, 0}},
      {"scaled by the smaller", sizes, {.tolerance = 0.5, .scale_by = ScaleBy::smaller}, {0, 1}},
      {"a raised mark, overlap left out", mark, {.tolerance = 0.4}, {0, 1}},
      {"a raised mark, overlap counts", mark, {.tolerance = 0.4, .overlap_share = 0.5}, {0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(line_numbers(c.words, c.rule), c.lines) << c.what;
  EXPECT_TRUE(line_numbers({}, {.tolerance = 0.5}).empty());
}

}  // namespace
}  // namespace pallix::engine
