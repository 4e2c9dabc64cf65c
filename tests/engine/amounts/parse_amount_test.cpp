/*
 * Pins how a printed figure is read. Tables of texts run through one parameterised check, which
 * compares the canonical value and the number of decimals, or expects no amount at all. Separate
 * tests cover what that check leaves out: dashes that stand for zero, and the recorded details of
 * printing such as currency, grouping and footnote. The last two tests work on whole columns:
 * cells are added one by one to an evidence object, which is then asked to decide, and the
 * trailing-minus answer is handed to parse_amount as its third argument.
 */
#include <gtest/gtest.h>

#include "amounts/amount.h"

namespace pallix::engine {
namespace {

struct ParseCase {
  const char* text;
  DecimalMark mark;
  const char* value;  // canonical, or nullptr when the text is not an amount
  // Digits expected after the decimal mark. Whole numbers leave it out, and it is not compared
  // when value is null, since the check returns first.
  int decimals = 0;
};

// Empty on purpose: it only gives the tables below one shared test body, so a new table needs no
// new check.
class ParseAmountCases : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseAmountCases, ReadsTheValueAsPrinted) {
  const auto& c = GetParam();
  const auto amount = parse_amount(c.text, c.mark);
  if (c.value == nullptr) {
    // The streamed text is evaluated only when the expectation fails, that is when an amount
    // exists, so the dereference never meets an empty optional.
    EXPECT_FALSE(amount.has_value()) << c.text << " read as " << to_string(amount->value);
    return;
  }
  // ASSERT rather than EXPECT, because the lines after it dereference the amount.
  ASSERT_TRUE(amount.has_value()) << c.text;
  // Compared as text, so trailing zeros count: "1'234.50" must give "1234.50", and "1234.5" would
  // fail.
  EXPECT_EQ(to_string(amount->value), c.value) << c.text;
  EXPECT_EQ(amount->decimals, c.decimals) << c.text;
}

// U leaves the text to settle its own mark; P and C stand for a column already known to print a
// decimal point or comma.
constexpr auto U = DecimalMark::unknown;
constexpr auto P = DecimalMark::point;
constexpr auto C = DecimalMark::comma;

// A lone mark before exactly three digits is the hard case. With U, "1,234" is 1234, yet "0.125"
// keeps three decimals and so does "1234,567", whose four leading digits cannot be a first group.
// A known mark flips the reading: "1,234" under C is 1.234. It does not overrule a text that
// settles itself: "1,23" under P is still 1.23, as two digits make no group.
INSTANTIATE_TEST_SUITE_P(
    Separators, ParseAmountCases,
    ::testing::Values(ParseCase{"0", U, "0"}, ParseCase{"1,234", U, "1234"},
                      ParseCase{"1,234,567.89", U, "1234567.89", 2}, ParseCase{"1.234.567,89", U, "1234567.89", 2},
                      ParseCase{"1 234 567", U, "1234567"}, ParseCase{"1\u00A0234,5", U, "1234.5", 1},
                      ParseCase{"1\u2009234", U, "1234"}, ParseCase{"1\u202F234", U, "1234"},
                      ParseCase{"1'234.50", U, "1234.50", 2}, ParseCase{"12,34,567", U, "1234567"},  // Indian grouping
                      ParseCase{"0,5", U, "0.5", 1}, ParseCase{"12.5", U, "12.5", 1}, ParseCase{".75", U, "0.75", 2},
                      ParseCase{"0.125", U, "0.125", 3}, ParseCase{"1234,567", U, "1234.567", 3},
                      // Ambiguous alone; the column's mark decides.
                      ParseCase{"1.234", U, "1234"}, ParseCase{"1.234", P, "1.234", 3},
                      ParseCase{"1,234", C, "1.234", 3}, ParseCase{"1.234", C, "1234"},
                      ParseCase{"1,234.5", C, "1234.5", 1},  // the cell itself is unambiguous
                      ParseCase{"1,23", P, "1.23", 2}));

// No third argument is passed here, so "1,234-" counts as negative without any column evidence. CR
// negates and Dr does not, in either letter case shown, and "(0)" must come out as "0", not "-0".
INSTANTIATE_TEST_SUITE_P(Negatives, ParseAmountCases,
                         ::testing::Values(ParseCase{"-1", U, "-1"}, ParseCase{"(1,234)", U, "-1234"},
                                           ParseCase{"1,234-", U, "-1234"}, ParseCase{"1,234 CR", U, "-1234"},
                                           ParseCase{"1,234CR", U, "-1234"}, ParseCase{"1,234 Dr", U, "1234"},
                                           ParseCase{"\u25B31,000", U, "-1000"}, ParseCase{"\u25B2 5", U, "-5"},
                                           ParseCase{"\u22121.5", U, "-1.5", 1}, ParseCase{"\u201312", U, "-12"},
                                           ParseCase{"+7", U, "7"}, ParseCase{"(0)", U, "0"},
                                           ParseCase{"$(1,234)", U, "-1234"}, ParseCase{"($1,234)", U, "-1234"},
                                           ParseCase{"-$5.00", U, "-5.00", 2}));

INSTANTIATE_TEST_SUITE_P(
    Decorations, ParseAmountCases,
    ::testing::Values(
        ParseCase{"$ 2,179", U, "2179"}, ParseCase{"\u20AC1.234,56", U, "1234.56", 2},
        ParseCase{"1.234,56 \u20AC", U, "1234.56", 2}, ParseCase{"USD 1,000", U, "1000"},
        ParseCase{"1,000 EUR", U, "1000"}, ParseCase{"\u00A51,000", U, "1000"}, ParseCase{"US$12", U, "12"},
        ParseCase{"12.5%", U, "12.5", 1}, ParseCase{"12,5 %", U, "12.5", 1}, ParseCase{"(3.2%)", U, "-3.2", 1},
        ParseCase{"12,345 (a)", U, "12345"}, ParseCase{"12,345(a)", U, "12345"}, ParseCase{"12,345*", U, "12345"},
        ParseCase{"12,345**", U, "12345"}, ParseCase{"12,345\u00B9", U, "12345"},
        ParseCase{"12,345\u00B2\u00B3", U, "12345"}, ParseCase{"12,345 1)", U, "12345"},
        ParseCase{"12,345 [2]", U, "12345"}, ParseCase{"(1,234) (b)", U, "-1234"}, ParseCase{"(1)", U, "-1"},
        // Currency signs fused to the first figure of a column.
        ParseCase{"P=17,299,358", U, "17299358"}, ParseCase{"\u20B95,302.92", U, "5302.92", 2},
        ParseCase{"S$1,234.00", U, "1234.00", 2}, ParseCase{"R$ 1.234,56", U, "1234.56", 2},
        ParseCase{"CHF 1'234.00", U, "1234.00", 2}, ParseCase{"kr 1 234", U, "1234"}, ParseCase{"\u25B30", U, "0"}));

INSTANTIATE_TEST_SUITE_P(OtherScripts, ParseAmountCases,
                         ::testing::Values(ParseCase{"\u0661\u0662\u0663\u066C\u0664\u0665\u0666\u066B\u0667\u0668", U,
                                                     "123456.78", 2},
                                           ParseCase{"\u06F1\u06F2\u06F3", U, "123"},
                                           ParseCase{"\u0E51\u0E52,\u0E53\u0E54\u0E55.\u0E56\u0E57", U, "12345.67", 2},
                                           ParseCase{"\u0662\u0668\u0660\u066C\u0666\u0661\u0664", U, "280614"},
                                           ParseCase{"\uFF11\uFF12\uFF0C\uFF13\uFF14\uFF15", U, "12345"},
                                           ParseCase{"\u200F1,234\u200F", U, "1234"}));

// Near misses that must give nothing rather than a partial value: groups of the wrong length ("1
// 2", "1,2345,678"), two signs at once ("-(5)"), two footnotes, ranges, and a figure of 37 digits.
// The last two texts are not valid UTF-8: \xff never occurs in it, and \xe2\x82 breaks off inside
// a three-byte character.
INSTANTIATE_TEST_SUITE_P(NotAmounts, ParseAmountCases,
                         ::testing::Values(ParseCase{"", U, nullptr}, ParseCase{"Total", U, nullptr},
                                           ParseCase{"Note 5", U, nullptr}, ParseCase{"n/a", U, nullptr},
                                           ParseCase{"1 2", U, nullptr}, ParseCase{"1,2,3", U, nullptr},
                                           ParseCase{"12,", U, nullptr}, ParseCase{"1,,234", U, nullptr},
                                           ParseCase{"(1,234", U, nullptr}, ParseCase{"-(5)", U, nullptr},
                                           ParseCase{"+-5", U, nullptr}, ParseCase{"--5", U, nullptr},
                                           ParseCase{"\u25B3-5", U, nullptr}, ParseCase{"12 (a) (b)", U, nullptr},
                                           ParseCase{"(134.6\u2013135.4)", U, nullptr}, ParseCase{"5a", U, nullptr},
                                           ParseCase{"2022\u20132042", U, nullptr}, ParseCase{"2022-2042", U, nullptr},
                                           ParseCase{"1,2345,678", U, nullptr}, ParseCase{"12:30", U, nullptr},
                                           ParseCase{"1234567890123456789012345678901234567", U, nullptr},
                                           ParseCase{"\xff\xfe", U, nullptr}, ParseCase{"\xe2\x82", U, nullptr}));

TEST(ParseAmount, DashesAndNilAreZeroPrintedAsADash) {
  for (const char* text :
       {"-", "\u2014", "\u2013", "\u2015", "\u2212", "--", "nil", "Nil", "$ -", "EUR -", "USD \u2014"}) {
    const auto amount = parse_amount(text);
    ASSERT_TRUE(amount.has_value()) << text;
    // The flag is what tells a printed dash from a printed 0, as both carry the value zero. The
    // fuzz-input test leaves such amounts out of its read-back.
    EXPECT_TRUE(amount->dash) << text;
    EXPECT_EQ(amount->value, Decimal{}) << text;
  }
}

TEST(ParseAmount, RecordsHowTheNumberWasPrinted) {
  // The sign and the way it was printed are kept apart, so both negative and parentheses are set.
  // The currency stands outside the parentheses here and is still recorded.
  const auto a = parse_amount("$(1,234.50)");
  ASSERT_TRUE(a);
  EXPECT_TRUE(a->parentheses);
  EXPECT_TRUE(a->negative);
  EXPECT_TRUE(a->grouped);
  EXPECT_EQ(a->group_separator, ",");
  EXPECT_EQ(a->mark, DecimalMark::point);
  EXPECT_EQ(a->currency, "$");

  const auto p = parse_amount("12.5%*");
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->percent);
  EXPECT_EQ(p->footnote, "*");

  // The footnote is stored without its parentheses, as "a", whereas the asterisk above is stored
  // as printed.
  const auto f = parse_amount("12,345 (a)");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->footnote, "a");

  const auto t = parse_amount("\u25B3829");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->negative_style, NegativeStyle::triangle);

  // The separator is kept as the exact character, a no-break space and not a plain one, so the
  // amount can be written back the same way. The comma follows from this cell alone, as no mark is
  // passed.
  const auto s = parse_amount("1\u00A0234\u00A0567,5");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->group_separator, "\u00A0");
  EXPECT_EQ(s->mark, DecimalMark::comma);
}

TEST(DecimalMarkEvidence, DecidesFromTheCellsThatSaySomething) {
  struct Case {
    std::vector<const char*> cells;
    DecimalMark expected;
  };
  // "12,5" can only hold a decimal comma, so it settles "1.234" beside it. In "1.234.567" the
  // repeated point can only group, which leaves the comma for decimals. "1,234" and "5,678" would
  // fit either mark and so decide nothing.
  const Case cases[] = {
      {{"1.234", "2.345", "12,5"}, DecimalMark::comma},
      {{"1,234", "0.5", "2,000"}, DecimalMark::point},
      {{"1.234.567", "89"}, DecimalMark::comma},
      {{"1,234", "5,678"}, DecimalMark::unknown},
      {{"Total", "—", "2024"}, DecimalMark::unknown},
      {{"1.5", "2,5"}, DecimalMark::unknown},  // a column at odds with itself
      {{"1 234,50", "980,00", "(12,00)"}, DecimalMark::comma},
  };
  for (const auto& c : cases) {
    // A new object for each column, since evidence adds up over the cells it is given.
    DecimalMarkEvidence evidence;
    for (const char* cell : c.cells) evidence.add(cell);
    EXPECT_EQ(evidence.decide(), c.expected) << c.cells.front();
  }
}

TEST(TrailingMinusEvidence, AMinusAfterAFigureIsASignOnlyWhereTheColumnPrintsItSo) {
  struct Case {
    std::vector<const char*> cells;
    const char* text;   // read with the column's evidence
    const char* value;  // canonical, or nullptr when it is no amount
  };
  const Case cases[] = {
      // Other figures end in a minus beside figures without one: a sign.
      {{"1,234.50-", "80.00", "12.00-"}, "1,234.50-", "-1234.50"},
      // Credits and debits marked: the column prints signs after its figures.
      {{"12.00 CR", "40.00 DR", "5.00-"}, "5.00-", "-5.00"},
      // A lone figure ending in a dash over plain figures: a range's open end.
      {{"$15,000\u2013", "27.0", "20.1", "25.3"}, "$15,000\u2013", nullptr},
      {{"$15,000-", "27.0"}, "$15,000-", nullptr},
      // Every figure ends in a dash: a column of ranges' lower ends.
      {{"$0\u2013", "$10,000\u2013", "$30,000\u2013"}, "$10,000\u2013", nullptr},
      // Figures without a trailing minus read as before, whatever the column.
      {{"$15,000\u2013", "27.0"}, "27.0", "27.0"},
      {{"$15,000\u2013", "(12)"}, "(12)", "-12"},
  };
  for (const auto& c : cases) {
    TrailingMinusEvidence evidence;
    for (const char* cell : c.cells) evidence.add(cell);
    const auto amount = parse_amount(c.text, DecimalMark::unknown, evidence.decide());
    if (c.value == nullptr) {
      EXPECT_FALSE(amount.has_value()) << c.text << " read as " << to_string(amount->value);
      continue;
    }
    ASSERT_TRUE(amount.has_value()) << c.text;
    EXPECT_EQ(to_string(amount->value), c.value) << c.text;
  }
}

}  // namespace
}  // namespace pallix::engine
