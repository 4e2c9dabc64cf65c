// Properties over many generated inputs: what format_decimal writes,
// parse_amount reads back as the same value; arbitrary bytes never crash.
#include <gtest/gtest.h>

#include <random>

#include "amounts/amount.h"

namespace pallix::engine {
namespace {

TEST(RoundTrip, FormattedAmountsReadBackExactly) {
  // A fixed seed, and the standard fixes this generator's sequence, so a failing text turns up
  // again on the next run.
  std::mt19937_64 rng(20261217);
  const NegativeStyle styles[] = {NegativeStyle::minus, NegativeStyle::parentheses, NegativeStyle::trailing_minus,
                                  NegativeStyle::credit, NegativeStyle::triangle};
  for (int i = 0; i < 20000; ++i) {
    AmountStyle style;
    style.decimals = static_cast<int>(rng() % 4);
    style.grouped = rng() % 2 == 0;
    style.mark = rng() % 2 == 0 ? DecimalMark::point : DecimalMark::comma;
    // Neither list holds its own decimal mark; a style that grouped and marked decimals with one
    // character could not be read back.
    const char* point_groups[] = {",", " ", "\u00A0", "\u202F", "'"};
    const char* comma_groups[] = {".", " ", "\u00A0", "\u2009"};
    style.group_separator = style.mark == DecimalMark::point ? point_groups[rng() % 5] : comma_groups[rng() % 4];
    style.negative_style = styles[rng() % 5];
    if (rng() % 4 == 0) style.currency = rng() % 2 ? "$" : "EUR";
    // Widened before multiplying; the product stays below 10^15, as the factors are under 10^12
    // and at most 1000.
    const __int128 magnitude = static_cast<__int128>(rng() % 1'000'000'000'000ULL) * (rng() % 1000 + 1);
    // The value's scale equals the style's decimals, so writing it needs no rounding: 12345 with
    // two decimals is 123.45.
    const Decimal value{rng() % 2 ? -magnitude : magnitude, style.decimals};

    const std::string text = format_decimal(value, style);
    // The mark has to be passed: with three decimals, "1.234" read alone would be 1234.
    const auto read = parse_amount(text, style.mark);
    ASSERT_TRUE(read.has_value()) << text;
    EXPECT_EQ(read->value, value) << text << " read as " << to_string(read->value);
    EXPECT_EQ(read->decimals, style.decimals) << text;
  }
}

TEST(RoundTrip, ArbitraryBytesGiveAClearAnswer) {
  std::mt19937_64 rng(7);
  const std::string alphabet =
      "0123456789,.() -+%$CRDR\xE2\x88\x92\xE2\x80\x94\xE2\x96\xB3\xC2\xA0\xD9\xAB\xD9\xAC*\xC2\xB9"
      "a";
  DecimalMarkEvidence evidence;
  for (int i = 0; i < 50000; ++i) {
    std::string text;
    const size_t length = rng() % 24;
    for (size_t k = 0; k < length; ++k) {
      // Picks single bytes, so the multi-byte characters in the alphabet mostly arrive broken; one
      // pick in five is any byte at all.
      text.push_back(rng() % 5 == 0 ? static_cast<char>(rng() % 256) : alphabet[rng() % alphabet.size()]);
    }
    for (auto mark : {DecimalMark::unknown, DecimalMark::point, DecimalMark::comma}) {
      const auto amount = parse_amount(text, mark);
      if (amount) {
        EXPECT_LE(amount->decimals, max_decimal_scale) << text;
        EXPECT_EQ(amount->value.scale, amount->decimals) << text;
      }
    }
    // One object takes in all the texts, and its final decision is dropped: only getting through
    // matters.
    evidence.add(text);
    (void)reads_as_year(text);
  }
  (void)evidence.decide();
}

}  // namespace
}  // namespace pallix::engine
