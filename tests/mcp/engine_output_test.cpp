/*
 * Table tests for the two steps between the engine's raw bytes and its lines of text: utf8_lossy
 * puts U+FFFD in place of broken bytes, and split_lines cuts the text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_output.h"

namespace pallix::mcp {
namespace {

const std::string R = "\xEF\xBF\xBD";  // U+FFFD

TEST(Utf8Lossy, ReplacesEachMaximalBrokenPrefixOnce) {
  struct Case {
    std::string in, out;
  };
  // Some literals are split after a hex escape because a following b would be read as one more hex
  // digit.
  const Case cases[] = {
      {"plain", "plain"},
      {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
      {"a\xFF"
       "b",
       "a" + R + "b"},
      {"\xF0\x9F\x98", R},  // truncated at the end
      {"a\xF1\x80\x80"
       "b",
       "a" + R + "b"},      // truncated in the middle
      {"\xE0\x80", R + R},  // overlong: the second byte is already wrong
      {"\xC0\xAF", R + R},
      {"\xED\xA0\x80", R + R + R},          // surrogate
      {"\xF4\x90\x80\x80", R + R + R + R},  // above U+10FFFF
      {"\x80\x80", R + R},
      {"\xE2\x82"
       "\xE2\x82\xAC",
       R + "\xE2\x82\xAC"},
  };
  for (const auto& c : cases) EXPECT_EQ(utf8_lossy(c.in), c.out) << c.in;
}

TEST(SplitLines, FollowsTheLineRules) {
  using Lines = std::vector<std::string>;
  struct Case {
    std::string in;
    Lines out;
  };
  // A line feed ends a line and takes one carriage return before it along, so "a\r\r\n" keeps its
  // first one.
  const Case cases[] = {
      {"", {}},
      {"\n", {""}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"\n\n", {"", ""}},
      {"a\rb\r", {"a\rb\r"}},
      {"a\r\r\n", {"a\r"}},
      {"\r\n", {""}},
  };
  for (const auto& c : cases) EXPECT_EQ(split_lines(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace pallix::mcp
