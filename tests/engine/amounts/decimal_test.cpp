/*
 * Pins exact decimal arithmetic on a 128-bit integer with a count of decimal places: Decimal{1234,
 * 2} is 12.34. Sums are taken at the finer of two scales, and a result that does not fit comes
 * back as nothing. Further down, the path runs from printed text to style and back: parse_amount
 * reads a cell, style_of takes its habits, and format_decimal writes another value in them.
 */
#include <gtest/gtest.h>

#include <limits>

#include "amounts/amount.h"

namespace pallix::engine {
namespace {

constexpr __int128 kMax = std::numeric_limits<__int128>::max();
constexpr __int128 kMin = std::numeric_limits<__int128>::min();

TEST(Decimal, ComparesValuesAcrossScales) {
  EXPECT_EQ((Decimal{15, 1}), (Decimal{150, 2}));
  EXPECT_LT((Decimal{-1, 0}), (Decimal{1, 3}));
  // At three places 1 becomes 1000, which is greater than 999.
  EXPECT_GT((Decimal{1, 0}), (Decimal{999, 3}));
  // Lifting the coarse value overflows: its sign decides, not a wrapped product.
  EXPECT_GT((Decimal{kMax / 10, 0}), (Decimal{1, 30}));
  EXPECT_LT((Decimal{-(kMax / 10), 0}), (Decimal{-1, 30}));
}

TEST(Decimal, AddsExactlyAtTheFinerScale) {
  // 5 is lifted to 500 at two places, and 1234 + 500 = 1734 reads 17.34.
  const auto sum = checked_add(Decimal{1234, 2}, Decimal{5, 0});
  ASSERT_TRUE(sum);
  EXPECT_EQ(to_string(*sum), "17.34");
  const auto diff = checked_sub(Decimal{1, 1}, Decimal{3, 1});
  ASSERT_TRUE(diff);
  EXPECT_EQ(to_string(*diff), "-0.2");
}

TEST(Decimal, OverflowIsNothingNotAWrongNumber) {
  EXPECT_FALSE(checked_add(Decimal{kMax, 0}, Decimal{1, 0}));
  EXPECT_FALSE(checked_sub(Decimal{kMin, 0}, Decimal{1, 0}));
  // kMin lies one further from zero than kMax, so it has no positive counterpart.
  EXPECT_FALSE(checked_negate(Decimal{kMin, 0}));
  EXPECT_FALSE(checked_abs(Decimal{kMin, 0}));
  // kMax is odd, so its half rounded down, plus one, doubles to exactly kMax + 1.
  EXPECT_FALSE(checked_mul(Decimal{kMax / 2 + 1, 0}, 2));
  EXPECT_FALSE(checked_add(Decimal{kMax / 5, 0}, Decimal{1, 1}));  // rescaling overflows
  EXPECT_FALSE(rescale(Decimal{15, 1}, 0));                        // would lose a digit
  EXPECT_EQ(to_string(Decimal{kMin, 0}), "-170141183460469231731687303715884105728");
}

TEST(Decimal, ToDoubleForSpreadsheets) {
  EXPECT_DOUBLE_EQ(to_double(Decimal{-123456, 2}), -1234.56);
  EXPECT_DOUBLE_EQ(to_double(Decimal{5, 0}), 5.0);
}

TEST(FormatDecimal, WritesInTheColumnsStyle) {
  struct Case {
    const char* printed;  // a cell of the column
    Decimal value;
    const char* expected;
  };
  // The printed cell sets the decimals, the grouping and the mark for negatives. With "0.05" as
  // the model, Decimal{5, 3} is 0.005 and rounds at two places to 0.01.
  const Case cases[] = {
      {"12,345", {12354, 0}, "12,354"},
      {"12,345", {-12354, 0}, "-12,354"},
      {"(1,234)", {-12354, 0}, "(12,354)"},
      {"(1,234)", {12354, 0}, "12,354"},
      {"1.234,56", {123456789, 2}, "1.234.567,89"},
      {"1 234,5", {12345, 1}, "1 234,5"},
      {"$ 2,179", {2188, 0}, "$2,188"},
      {"1,000 EUR", {-5, 0}, "-5 EUR"},
      {"87,39 \u20AC", {8740, 2}, "87,40 \u20AC"},
      {"12.5", {1237, 2}, "12.4"},    // 12.37 to one place
      {"12.5", {-1225, 2}, "-12.3"},  // half away from zero
      {"829", {-829, 0}, "-829"},
      {"\u25B3829", {-829, 0}, "\u25B3829"},
      {"1,234-", {-5, 0}, "5-"},
      {"1,234 CR", {-5, 0}, "5 CR"},
      {"0.05", {5, 3}, "0.01"},
      {"7", {0, 0}, "0"},
  };
  for (const auto& c : cases) {
    const auto printed = parse_amount(c.printed);
    ASSERT_TRUE(printed) << c.printed;
    EXPECT_EQ(format_decimal(c.value, style_of(*printed)), c.expected) << c.printed;
  }
}

TEST(ReadsAsYear, TellsYearHeadsFromAmounts) {
  for (const char* year :
       {"2024", "1999", "FY2023", "FY 2023", "FY24", "2023/24", "2023-24", "2023\u20132024", "2024\u5E74", "2025E"})
    EXPECT_TRUE(reads_as_year(year)) << year;
  // Four digits are not enough: "1850" and "3000" are refused, and so is "2023/2", whose second
  // part has one digit where "2023/24" has two.
  for (const char* not_year : {"1,999", "2024.5", "12345", "1850", "3000", "2023/2", "Total", ""})
    EXPECT_FALSE(reads_as_year(not_year)) << not_year;
}

}  // namespace
}  // namespace pallix::engine
