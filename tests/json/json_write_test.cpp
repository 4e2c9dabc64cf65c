/*
 * Checks the text produced for doubles, strings and whole values, in compact and indented form.
 * Fixed tables pin the layout, and random doubles go through the writer, back through the parser,
 * and against the digits of std::to_chars. The writers append to a string the caller supplies,
 * which one test relies on by chaining several calls. The last test changes the process-wide
 * locales and must put them back.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <random>
#include <string>

#include "pallix_json/json.h"

namespace pallix::json {
namespace {

std::string double_text(double d) {
  std::string out;
  write_double(d, out);
  return out;
}

TEST(JsonWrite, DoublesInShortestFormWithPointOrExponent) {
  struct Case {
    double value;
    std::string_view text;
  };
  // Plain notation covers 0.00001 up to below 1e16; 1e-6 and 1e16 switch to an exponent. Whole
  // numbers in plain notation keep a trailing .0, which makes them read back as doubles.
  const Case cases[] = {
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {1.0, "1.0"},
      {-1.5, "-1.5"},
      {1000.0, "1000.0"},
      {12.34, "12.34"},
      {0.1, "0.1"},
      {0.0001, "0.0001"},
      {0.00001234, "0.00001234"},
      {1e-5, "0.00001"},
      {1e-6, "1e-6"},
      {1.5e-7, "1.5e-7"},
      {1e15, "1000000000000000.0"},
      {1234567890123456.0, "1234567890123456.0"},
      {1e16, "1e16"},
      {1.2345678901234568e17, "1.2345678901234568e17"},
      {1.7976931348623157e308, "1.7976931348623157e308"},
      {5e-324, "5e-324"},
      {0.30000000000000004, "0.30000000000000004"},
      // Not produced by the reader; written so the output stays JSON.
      {std::numeric_limits<double>::quiet_NaN(), "null"},
      {std::numeric_limits<double>::infinity(), "null"},
  };
  for (const auto& c : cases) EXPECT_EQ(double_text(c.value), c.text) << c.text;
}

// The significant digits of a number's text: no sign, point, exponent or
// leading and trailing zeros.
std::string significant_digits(std::string_view text) {
  std::string digits;
  for (char c : text) {
    // Stops before the exponent so its digits are not counted: 1.5e-7 gives 15.
    if (c == 'e') break;
    if (c >= '0' && c <= '9') digits += c;
  }
  // For zero, no nonzero digit is found, so the search returns npos and everything is erased. The
  // next line then adds 1 to npos, which wraps to 0 and leaves the empty string empty.
  digits.erase(0, digits.find_first_not_of('0'));
  digits.erase(digits.find_last_not_of('0') + 1);
  return digits;
}

TEST(JsonWrite, EveryDoubleReadsBackBitForBitFromItsShortestDigits) {
  std::mt19937_64 random(12345);
  // A failed ASSERT returns from this lambda alone, so the calling loops go on to the next number.
  auto check = [](double d) {
    std::string text = double_text(d);
    auto back = parse(text);
    ASSERT_TRUE(back && back->as_double()) << text;
    // Comparing bits distinguishes -0.0 from 0.0, which == would not.
    ASSERT_EQ(std::bit_cast<std::uint64_t>(*back->as_double()), std::bit_cast<std::uint64_t>(d)) << text;
    char shortest[32];
    auto r = std::to_chars(shortest, shortest + sizeof shortest, d, std::chars_format::scientific);
    // Digits are compared because the layouts differ: 1000.0 here against 1e+03 from to_chars,
    // both reducing to 1. The view needs r.ptr as its end, since to_chars writes no terminator.
    ASSERT_EQ(significant_digits(text), significant_digits(std::string_view(shortest, r.ptr))) << text;
  };
  for (int i = 0; i < 100000; ++i) {
    double d = std::bit_cast<double>(random());
    // NaN and infinity are written as null and could not read back as doubles.
    if (std::isfinite(d)) check(d);
  }
  // Amounts and coordinates with few decimals, where a shortcut is taken.
  const double scales[] = {1, 10, 100, 1000, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};
  for (int i = 0; i < 200000; ++i) {
    // The random shift varies the magnitude; 1234 divided by 100, for instance, tests 12.34.
    double whole = static_cast<double>(random() >> (random() % 64));
    check(whole / scales[random() % std::size(scales)]);
  }
}

TEST(JsonWrite, EscapesOnlyWhatJsonRequires) {
  std::string out;
  write_string(std::string("q\" s\\ \b\f\n\r\t \x01\x1f\x7f / \xC3\xA9 \xF0\x9F\x98\x80", 25) + std::string(1, '\0'),
               out);
  EXPECT_EQ(out, "\"q\\\" s\\\\ \\b\\f\\n\\r\\t \\u0001\\u001f\x7f / \xC3\xA9 \xF0\x9F\x98\x80\\u0000\"");
}

TEST(JsonWrite, CompactSortsKeysAndKeepsIntegerKinds) {
  Value v = Object{{"b", Array{1, -2, 2.0, true, false, nullptr, "x"}},
                   {"a", Object{}},
                   {"A", Array{}},
                   {"max", std::numeric_limits<std::uint64_t>::max()},
                   {"min", std::numeric_limits<std::int64_t>::min()}};
  EXPECT_EQ(write_compact(v), R"({"A":[],"a":{},"b":[1,-2,2.0,true,false,null,"x"],"max":18446744073709551615,)"
                              R"("min":-9223372036854775808})");
}

TEST(JsonWrite, AppendsToWhatIsAlreadyThere) {
  std::string out = "reply: ";
  write_compact(Value(Object{{"a", Array{1, "b"}}}), out);
  write_string(" \n", out);
  write_double(2.5, out);
  EXPECT_EQ(out, R"(reply: {"a":[1,"b"]}" \n"2.5)");
  // Long output grows the string in steps; nothing may be lost or padded.
  std::string big;
  Array many(100000, Value("0123456789"));
  write_compact(Value(std::move(many)), big);
  // An opening bracket, 100000 strings of 10 characters plus two quotes, 99999 commas and a
  // closing bracket make 1300001 bytes.
  EXPECT_EQ(big.size(), 1 + 100000 * 12 + 99999 + 1);
  EXPECT_EQ(big.substr(big.size() - 13), R"("0123456789"])");
}

TEST(JsonWrite, IndentedUsesTwoBlanksPerLevel) {
  Value v =
      Object{{"exit_code", 0}, {"records", Array{Object{{"type", "file"}, {"cells", Array{1.5, Array{}}}}, Object{}}}};
  // Keys come out sorted, so cells precedes type although it was listed second, and empty
  // containers stay on one line.
  EXPECT_EQ(write_indented(v),
            "{\n"
            "  \"exit_code\": 0,\n"
            "  \"records\": [\n"
            "    {\n"
            "      \"cells\": [\n"
            "        1.5,\n"
            "        []\n"
            "      ],\n"
            "      \"type\": \"file\"\n"
            "    },\n"
            "    {}\n"
            "  ]\n"
            "}");
  EXPECT_EQ(write_indented(Value(Array{})), "[]");
  EXPECT_EQ(write_indented(Value("a\nb")), "\"a\\nb\"");
}

// A decimal comma for the C++ locale; the C locale gets one too where the
// system has such a locale installed.
struct DecimalComma : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The character with value 3 asks for groups of three digits, so a stream using this locale
  // would print 1234567 as 1.234.567.
  std::string do_grouping() const override { return "\3"; }
};

TEST(JsonWrite, TheLocaleNeverTouchesNumbers) {
  // The locale takes ownership of the facet, so nothing deletes it here. The combined locale has
  // no name and leaves the C locale alone, which is why setlocale is called separately.
  std::locale saved_cpp = std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
  // A null argument only queries. The result is copied because later setlocale calls may overwrite
  // it.
  std::string saved_c = std::setlocale(LC_ALL, nullptr);
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) std::setlocale(LC_ALL, "fr_FR.UTF-8");

  std::string text = write_compact(Value(Array{1.5, 1e-7, 1234567, -2.25e300}));
  auto v = parse("[2.5,1e3]");

  // Both locales are restored before the first check, because a failing ASSERT leaves the test at
  // once and later tests would inherit the comma.
  std::setlocale(LC_ALL, saved_c.c_str());
  std::locale::global(saved_cpp);
  EXPECT_EQ(text, "[1.5,1e-7,1234567,-2.25e300]");
  ASSERT_TRUE(v);
  EXPECT_EQ(*v, Value(Array{2.5, 1000.0}));
}

}  // namespace
}  // namespace pallix::json
