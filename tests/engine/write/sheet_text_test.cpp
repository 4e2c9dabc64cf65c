// Sheet names and cell texts: what a workbook refuses or misreads never gets in.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "write/excel_text.h"
#include "write/sheet_names.h"

namespace pallix::engine {
namespace {

// Each character of a set a sheet name may not hold turns into one space, so "Q1/Q2 [draft]: a"
// keeps two spaces before "draft" and three after it. A name with nothing left falls back to
// "Sheet". The over-long case ends at 30 characters, not 31, because its 31st is a space and a
// trailing space is dropped.
TEST(SheetNames, MakesEveryNameValid) {
  const struct {
    std::string wanted, expected;
  } cases[] = {
      {"Page 1 Table 1", "Page 1 Table 1"},
      {"Q1/Q2 [draft]: a*b?c\\d", "Q1 Q2  draft   a b c d"},
      {"'quoted'", "quoted"},
      {"", "Sheet"},
      {"[]", "Sheet"},
      {"History", "History (table)"},
      {"A name that is far longer than thirty-one characters", "A name that is far longer than"},
      {"Tab\there", "Tab here"},
      {std::string("bad \xFF byte"), "bad \xEF\xBF\xBD byte"},
      // 31 units: a character beyond the Basic Multilingual Plane counts two.
      {std::string(30, 'a') + "\xF0\x9F\x98\x80", std::string(30, 'a')},
      {std::string(29, 'a') + "\xF0\x9F\x98\x80", std::string(29, 'a') + "\xF0\x9F\x98\x80"},
      {std::string(30, 'a') + "\xC3\xA9", std::string(30, 'a') + "\xC3\xA9"},
  };
  for (const auto& c : cases) {
    // A fresh object per case, since claims are remembered: with a shared one the second case
    // expecting "Sheet" would come back numbered.
    SheetNames names;
    EXPECT_EQ(names.claim(c.wanted), c.expected) << c.wanted;
  }
}

TEST(SheetNames, RepeatsGetNumberedWithinTheLimitRegardlessOfCase) {
  SheetNames names;
  EXPECT_EQ(names.claim("Checks"), "Checks");
  EXPECT_EQ(names.claim("checks"), "checks (2)");
  EXPECT_EQ(names.claim("Checks"), "Checks (3)");
  const std::string long_name(40, 'x');
  EXPECT_EQ(names.claim(long_name), std::string(31, 'x'));
  // The suffix " (2)" takes 4 of the 31 units, so the name itself is cut to 27 to make room for
  // it.
  EXPECT_EQ(names.claim(long_name), std::string(27, 'x') + " (2)");
}

TEST(SheetNames, AThousandTablesGetAThousandNames) {
  SheetNames names;
  std::set<std::string> seen;
  for (int page = 1; page <= 100; ++page) {
    for (int table = 1; table <= 10; ++table) {
      seen.insert(names.claim("Page " + std::to_string(page) + " Table " + std::to_string(table)));
    }
  }
  EXPECT_EQ(seen.size(), 1000u);
}

// An underscore that starts an escape is itself written as _x005F_, whether the x is small or
// capital. Broken UTF-8 gives one replacement character per bad byte, so the two bytes left of a
// cut character give two.
TEST(CellText, KeepsTextAsTextAndRepairsWhatXmlCannotCarry) {
  const struct {
    std::string text, expected;
  } cases[] = {
      {"=SUM(A1)", "=SUM(A1)"},
      {"00123", "00123"},
      {"_x0041_", "_x005F_x0041_"},  // would read back as "A"
      {"a_x00e9_b_X0041_", "a_x005F_x00e9_b_x005F_X0041_"},
      {"_x004_ and _xZZZZ_", "_x004_ and _xZZZZ_"},  // not escapes: untouched
      {"\xC3\xA9t\xC3\xA9 \xD8\xA7\xD9\x84", "\xC3\xA9t\xC3\xA9 \xD8\xA7\xD9\x84"},
      {"cut \xE2\x82", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\xC0\xAF overlong", "\xEF\xBF\xBD\xEF\xBF\xBD overlong"},
      {"\xED\xA0\x80 surrogate", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD surrogate"},
      {"non-character \xEF\xBF\xBF", "non-character \xEF\xBF\xBD"},
  };
  for (const auto& c : cases) EXPECT_EQ(to_cell_text(c.text), c.expected) << c.text;
}

TEST(CellText, SplitsOnlyWhatOneCellCannotHold) {
  EXPECT_TRUE(split_into_cells("").empty());
  EXPECT_EQ(split_into_cells("short"), std::vector<std::string>{"short"});
  EXPECT_EQ(split_into_cells(std::string(max_cell_chars, 'a')).size(), 1u);

  // The limit counts characters, not bytes: the first two-byte letter still fits as the last unit
  // of the first piece, and the second one opens the next piece.
  const std::string huge = std::string(max_cell_chars - 1, 'a') + "\xC3\xA9" + "\xC3\xA9" + "tail";
  const auto pieces = split_into_cells(huge);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0], std::string(max_cell_chars - 1, 'a') + "\xC3\xA9");
  EXPECT_EQ(pieces[1], "\xC3\xA9tail");

  // An escape is never cut, and pieces rejoin to the whole escaped text.
  const std::string escapes = std::string(max_cell_chars - 3, 'a') + "_x0041_";
  // Three units are left in the first cell, too few for the 13 of the escaped text, so the whole
  // escape moves to the second piece.
  const auto parts = split_into_cells(escapes);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[1], "_x005F_x0041_");
  EXPECT_EQ(parts[0] + parts[1], to_cell_text(escapes));

  // Characters beyond the Basic Multilingual Plane take two of a cell's units.
  std::string emoji;
  // A limit of 32767 gives 16384 characters here, or 32768 units, just one more than a cell holds.
  for (std::size_t i = 0; i < max_cell_chars / 2 + 1; ++i) emoji += "\xF0\x9F\x98\x80";
  EXPECT_EQ(split_into_cells(emoji).size(), 2u);
}

TEST(CellText, DisplayWidthCountsWideCharactersTwice) {
  EXPECT_EQ(display_width("Total"), 5u);
  EXPECT_EQ(display_width("\xC3\xA9t\xC3\xA9"), 3u);
  EXPECT_EQ(display_width("\xE5\x90\x88\xE8\xA8\x88"), 4u);  // 合計
}

}  // namespace
}  // namespace pallix::engine
