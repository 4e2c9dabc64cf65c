/*
 * Feeds JSON text to the parser and checks the value it yields or the exact wording and position
 * of the fault. Number tests check the stored kind as well as the value, and a randomised one uses
 * std::from_chars as its yardstick. The remaining tests cover escapes, repeated keys, the nesting
 * limit and the options that turn chosen repeats into errors. Most failure cases go through one
 * helper that turns either outcome into a string.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "pallix_json/json.h"

namespace pallix::json {
namespace {

// Success is reported as text too, so a document that is accepted when it should fail shows its
// parsed form in the mismatch, and tests can expect either outcome with one comparison.
std::string fault(std::string_view text, const ReadOptions& options = {}) {
  auto value = parse(text, options);
  if (value) return "parsed: " + write_compact(*value);
  return value.error().describe();
}

TEST(JsonParse, KeepsIntegersExactAndTellsThemFromDoubles) {
  struct Case {
    std::string_view text;
    Value expected;
  };
  const Case cases[] = {
      {"0", Value(std::uint64_t{0})},
      {"18446744073709551615", Value(std::numeric_limits<std::uint64_t>::max())},
      {"-1", Value(std::int64_t{-1})},
      {"-9223372036854775808", Value(std::numeric_limits<std::int64_t>::min())},
      // Beyond 64 bits, and -0, the text is read as a double.
      {"18446744073709551616", Value(18446744073709551616.0)},
      {"-9223372036854775809", Value(-9223372036854775809.0)},
      {"1.0", Value(1.0)},
      {"1e2", Value(100.0)},
      {"1E-2", Value(0.01)},
      {"0.1", Value(0.1)},
      {"1e-400", Value(0.0)},
      {"0e99999999999", Value(0.0)},
      {"2.4703282292062328e-324", Value(5e-324)},
      {"1.7976931348623157e308", Value(1.7976931348623157e308)},
  };
  for (const auto& c : cases) {
    auto v = parse(c.text);
    ASSERT_TRUE(v) << c.text;
    EXPECT_EQ(*v, c.expected) << c.text;
    // The index says which alternative is stored, so 1.0 kept as an integer fails here however
    // Value equality treats numbers of different kinds.
    EXPECT_EQ(v->storage().index(), c.expected.storage().index()) << c.text;
  }
  auto negative_zero = parse("-0");
  ASSERT_TRUE(negative_zero && negative_zero->as_double());
  // 0.0 == -0.0 holds for doubles, so the sign bit has to be examined directly.
  EXPECT_TRUE(std::signbit(*negative_zero->as_double()));
}

TEST(JsonParse, DecimalsAreCorrectlyRounded) {
  // Short decimals take an exact shortcut, long ones the full conversion;
  // both must agree with the standard library's correctly rounded reading.
  std::mt19937_64 random(7);
  for (int i = 0; i < 200000; ++i) {
    // The remainder is taken before the shift, giving a value below 10^19 shifted right by 0 to 63
    // bits. That spreads the lengths from 1 to 19 digits, and each value fits in an unsigned
    // 64-bit integer.
    std::string text = std::to_string(random() % 10000000000000000000ull >> (random() % 64));
    std::size_t point = random() % (text.size() + 1);
    // A point at position 0 needs a leading zero to be valid JSON: 123 becomes 0.123, while
    // position 1 gives 1.23. A position equal to the length means no point, so a fraction is never
    // left without digits.
    if (point < text.size()) text.insert(point, point == 0 ? "0." : ".");
    // Half of the texts get an exponent from -30 to 29.
    if (random() % 2) text += "e" + std::to_string(static_cast<int>(random() % 60) - 30);
    double expected = 0;
    std::from_chars(text.data(), text.data() + text.size(), expected);
    auto v = parse(text);
    ASSERT_TRUE(v) << text;
    const double* d = v->as_double();
    if (!d) continue;  // plain integers stay integers
    ASSERT_EQ(*d, expected) << text;
  }
}

TEST(JsonParse, ReadsStringsWithEveryEscape) {
  auto v = parse(R"("a\"b\\c\/d\b\f\n\r\t\u0041\u00e9\ud83d\ude00 é")");
  ASSERT_TRUE(v);
  EXPECT_EQ(*v->as_string(), "a\"b\\c/d\b\f\n\r\tA\xC3\xA9\xF0\x9F\x98\x80 \xC3\xA9");
}

TEST(JsonParse, RepeatedKeysKeepTheLastValueAndObjectsSortByKey) {
  auto v = parse(R"({"b":1,"a":{"x":1},"b":[2],"a":3})");
  ASSERT_TRUE(v);
  EXPECT_EQ(write_compact(*v), R"({"a":3,"b":[2]})");
}

TEST(JsonParse, DescribesFaultsWithLineAndColumn) {
  struct Case {
    std::string_view text;
    std::string_view description;
  };
  // Columns count bytes. Input that ends early reports the last byte read, so "[1,2" gives column
  // 4 and empty input column 0, whereas an unexpected byte reports its own column, as the bracket
  // in "[1,]" does. A high surrogate without its partner is noticed at the following byte (column
  // 8), a lone low one at its last hex digit (column 7).
  const Case cases[] = {
      {"", "EOF while parsing a value at line 1 column 0"},
      {"   ", "EOF while parsing a value at line 1 column 3"},
      {"hello", "expected value at line 1 column 1"},
      {"[1,2", "EOF while parsing a list at line 1 column 4"},
      {"[1,]", "trailing comma at line 1 column 4"},
      {"[1 2]", "expected `,` or `]` at line 1 column 4"},
      {"{\"a\":1,}", "trailing comma at line 1 column 8"},
      {"{\"a\" 1}", "expected `:` at line 1 column 6"},
      {"{1:1}", "key must be a string at line 1 column 2"},
      {"{\"a\":1", "EOF while parsing an object at line 1 column 6"},
      {"\"abc", "EOF while parsing a string at line 1 column 4"},
      {"\"a\\x\"", "invalid escape at line 1 column 4"},
      {"\"\\ud800\"", "unexpected end of hex escape at line 1 column 8"},
      {"\"\\udc00\"", "lone leading surrogate in hex escape at line 1 column 7"},
      {"\"a\x01\"", "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 3"},
      {"01", "invalid number at line 1 column 2"},
      {"1.", "EOF while parsing a value at line 1 column 2"},
      {"1.x", "invalid number at line 1 column 3"},
      {"1e400", "number out of range at line 1 column 5"},
      {"-", "EOF while parsing a value at line 1 column 1"},
      {"tru", "EOF while parsing a value at line 1 column 3"},
      {"trux", "expected ident at line 1 column 4"},
      {"1 2", "trailing characters at line 1 column 3"},
      // Lines are counted from 1 and columns restart after each line feed.
      {"{\n  \"a\": [1,\n   x]\n}", "expected value at line 3 column 4"},
      {"[\n\n", "EOF while parsing a list at line 3 column 0"},
      // Bytes that are not UTF-8 are refused once the string is complete.
      {"[\"a\xFF\", 1]", "invalid unicode code point at line 1 column 5"},
      {"\"\xED\xA0\x80\"", "invalid unicode code point at line 1 column 5"},
  };
  for (const auto& c : cases) EXPECT_EQ(fault(c.text), c.description) << c.text;
}

TEST(JsonParse, NestsArraysAndObjectsAtMost127Deep) {
  auto nested = [](int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
  };
  EXPECT_TRUE(parse(nested(127)));
  EXPECT_EQ(fault(nested(128)), "recursion limit exceeded at line 1 column 128");
  // Far deeper input fails the same way instead of exhausting the stack.
  EXPECT_EQ(fault(nested(100000)), "recursion limit exceeded at line 1 column 128");
}

TEST(JsonParse, RefusesRepeatsOfListedKeysAtTheGivenDepth) {
  ReadOptions top;
  top.unique_keys = {"enabled"};
  // The column is that of the last byte before the colon: the second key's closing quote here, but
  // the blank after the key in the two-line case below.
  EXPECT_EQ(fault(R"({"enabled":true,"enabled":false})", top), "duplicate field `enabled` at line 1 column 25");
  EXPECT_EQ(fault(R"({"other":1,"other":2,"enabled":true})", top), R"(parsed: {"enabled":true,"other":2})");
  // The inner object lies one level below the checked one, so its repeat is accepted and the last
  // value wins.
  EXPECT_EQ(fault(R"({"x":{"enabled":1,"enabled":2}})", top), R"(parsed: {"x":{"enabled":2}})");

  ReadOptions elements;
  elements.unique_keys = {"path", "bookmark"};
  // The array is depth 1 and its element objects depth 2. A top-level object is therefore left
  // unchecked, as the last case shows.
  elements.unique_keys_depth = 2;
  EXPECT_EQ(fault("[{\"path\":\"a\"},\n {\"bookmark\":\"b\", \"bookmark\" :\"c\"}]", elements),
            "duplicate field `bookmark` at line 2 column 29");
  EXPECT_EQ(fault(R"({"path":1,"path":2})", elements), R"(parsed: {"path":2})");
}

}  // namespace
}  // namespace pallix::json
