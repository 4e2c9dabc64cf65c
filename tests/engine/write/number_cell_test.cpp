// Which cell texts become numbers, and the format that shows each as printed.
#include "write/cell_value.h"

#include <gtest/gtest.h>

namespace pallix::engine {
namespace {

TEST(NumberCell, AmountsBecomeNumbersShownAsPrinted) {
  const struct {
    const char* text;
    double value;
    const char* format;
  } cases[] = {
      {"1,234", 1234, "#,##0"},
      {"1234", 1234, "0"},
      {"-42", -42, "0"},
      {"0", 0, "0"},
      {"0.5", 0.5, "0.0"},
      {"(1,234)", -1234, "#,##0;(#,##0)"},
      {"(1,234.50)", -1234.5, "#,##0.00;(#,##0.00)"},
      {"1.234,56", 1234.56, "#,##0.00"},
      {"1 234 567", 1234567, "#,##0"},
      {"12.5%", 0.125, "0.0%"},
      {"(3%)", -0.03, "0%;(0%)"},
      {"\xE2\x80\x94", 0, "0;-0;\"\xE2\x80\x94\""},  // —
      {"-", 0, "0;-0;\"-\""},
      {"$ 2,179", 2179, "\"$ \"#,##0"},
      {"$2,179", 2179, "\"$\"#,##0"},
      {"2.179 \xE2\x82\xAC", 2179, "#,##0\" \xE2\x82\xAC\""},  // 2.179 €
      {"$ (1,234)", -1234, "\"$ \"#,##0;\"$ \"(#,##0)"},
      {"($1,234)", -1234, "\"$\"#,##0;(\"$\"#,##0)"},
      {"1,234-", -1234, "#,##0;#,##0-"},
      {"1,234 CR", -1234, "#,##0;#,##0\" CR\""},
      {"\xE2\x96\xB3"
       "1,234",
       -1234, "#,##0;\"\xE2\x96\xB3\"#,##0"},  // △1,234
      // A zero printed with a negative's mark keeps the mark.
      {"\xE2\x96\xB3"
       "0",
       0, "0;\"\xE2\x96\xB3\"0;\"\xE2\x96\xB3\"0"},  // △0
      {"(0)", 0, "0;(0);(0)"},
      {"-0.0", 0, "0.0;-0.0;-0.0"},
      {"(5.0%)", -0.05, "0.0%;(0.0%)"},
      // A footnote marker is no part of the value but stays in sight.
      {"12,345 (a)", 12345, "#,##0\" (a)\""},
      {"(1,234) (b)", -1234, "#,##0\" (b)\";(#,##0)\" (b)\""},
      {"12,345\xC2\xB9", 12345, "#,##0\"\xC2\xB9\""},  // 12,345¹
      {"123456789012345", 123456789012345.0, "0"},
      {"\xD9\xA1\xD9\xA2\xD9\xA3", 123, "0"},  // ١٢٣
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto cell = number_cell(c.text, DecimalMark::unknown);
    ASSERT_TRUE(cell.has_value());
    EXPECT_DOUBLE_EQ(cell->value, c.value);
    EXPECT_EQ(cell->number_format, c.format);
  }
}

TEST(NumberCell, TextThatANumberWouldChangeStaysText) {
  for (const char* text : {
           "00123",  // a code: the leading zeros are the point
           "0123",
           "=SUM(A1)",  // formula-like text is never a formula
           "+1-2",
           "Total assets",
           "",
           "2024-01-05",
           "31.12.2024",
           "1234567890123456",  // 16 significant digits: a double would change it
           "12,345,678,901,234.56",
       }) {
    EXPECT_FALSE(number_cell(text, DecimalMark::unknown).has_value()) << text;
  }
}

TEST(NumberCell, TheColumnsDecimalMarkDecidesAnAmbiguousAmount) {
  EXPECT_DOUBLE_EQ(number_cell("1.234", DecimalMark::comma)->value, 1234);
  EXPECT_DOUBLE_EQ(number_cell("1.234", DecimalMark::point)->value, 1.234);
  EXPECT_EQ(number_cell("1.234", DecimalMark::point)->number_format, "0.000");
}

TEST(NumberCell, StoredValuesAreTheNearestDoubles) {
  // Summing a whole part and a fraction separately can land one step away.
  for (const char* text : {"1234.56", "0.1", "4.35", "1.005", "-0.07", "123456789.012345"}) {
    SCOPED_TRACE(text);
    const auto cell = number_cell(text, DecimalMark::point);
    ASSERT_TRUE(cell.has_value());
    EXPECT_EQ(cell->value, std::strtod(text, nullptr));
  }
}

}  // namespace
}  // namespace pallix::engine
