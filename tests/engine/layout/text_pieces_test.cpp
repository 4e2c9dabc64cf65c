// The small judgements layout makes about words: does a word print a number,
// do two neighbouring words belong to different cells, where are the gutters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/column_edges.h"
#include "layout/numeric_text.h"
#include "layout/text_lines.h"

namespace pallix::engine {
namespace {

TEST(NumericText, ShapesOfPrintedNumbers) {
  struct Case {
    const char* text;
    bool numeric;
  };
  const Case cases[] = {
      {"1,234", true},  {"(1.234,5)", true}, {"-12%", true},
      {"$2,179", true}, {"\u25B31", true},   {"\u0663\u0664\u0665", true},
      {"\u2014", true}, {"-", true},         {"12.5*", true},
      {"Note", false},  {"2024a", false},    {"", false},
      {"(%)", false},   {"no.", false},      {"\xff\xfe", false},  // malformed UTF-8 is not a number and does not crash
  };
  for (const Case& c : cases) EXPECT_EQ(looks_numeric(c.text), c.numeric) << c.text;

  EXPECT_TRUE(is_thousands_group("234"));
  EXPECT_TRUE(is_thousands_group("567,25"));
  EXPECT_FALSE(is_thousands_group("1234"));
  EXPECT_FALSE(is_thousands_group("23"));
}

Word word(const std::string& text, double x0, double x1, double size = 10) {
  return {text, {x0, 90, x1, 102}, 100, size, false, false};
}

TEST(SeparateCells, WhereALineParts) {
  struct Case {
    const char* left;
    const char* right;
    double gap;  // in font sizes
    bool parts;
  };
  const Case cases[] = {
      {"Total", "assets", 0.3, false},                                  // a word space
      {"Total", "assets", 1.2, true},                                   // a column gap
      {"1", "234", 0.3, false},                                         // thousands grouped by a space
      {"12", "345,67", 0.3, false},     {"1,144", "193.5", 0.3, true},  // two numbers: the first already grouped
      {"-2", "005,28", 0.3, false},     {"(1", "234)", 0.3, false},     // a sign before the first group
      {"-12", "-345", 0.3, true},                                       // two signed numbers
      {"2007", "2009", 0.3, true},                                      // two years
      {"$", "2,179", 0.5, false},                                       // currency sign before its amount
      {"Revenue", "1,234", 0.5, false},                                 // a label and a number a word space apart
      {"Revenue", "1,234", 0.8, true},                                  // ... and a cell gap apart
  };
  for (const Case& c : cases) {
    const double x1 = 100 + 5.0 * std::string(c.left).size();
    const Word a = word(c.left, 100, x1), b = word(c.right, x1 + 10 * c.gap, x1 + 10 * c.gap + 30);
    EXPECT_EQ(separate_cells(a, b, 10), c.parts) << c.left << " | " << c.right << " at " << c.gap;
  }
}

TEST(Gutters, BetweenAlignedColumnsOnly) {
  // Labels left-aligned at 0, amounts right-aligned at 200 and 300.
  const std::vector<std::vector<Span>> rows = {
      {{0, 80}, {160, 200}, {270, 300}},
      {{0, 120}, {170, 200}, {250, 300}},
      {{0, 60}, {150, 200}, {280, 300}},
  };
  const auto g = find_gutters(rows, 10);
  ASSERT_EQ(g.size(), 2u);
  EXPECT_DOUBLE_EQ(g[0].x0, 120);
  EXPECT_DOUBLE_EQ(g[0].x1, 150);
  EXPECT_DOUBLE_EQ(g[1].x0, 200);
  EXPECT_DOUBLE_EQ(g[1].x1, 250);
  EXPECT_EQ(column_at(g, 10), 0);
  EXPECT_EQ(column_at(g, 190), 1);
  EXPECT_EQ(column_at(g, 299), 2);

  // One row's piece starting inside the gap is content, not a crosser: the
  // gutter shrinks to what stays clear.
  auto with_note = rows;
  with_note.push_back({{0, 40}, {130, 200}});
  const auto g2 = find_gutters(with_note, 10);
  ASSERT_EQ(g2.size(), 2u);
  EXPECT_DOUBLE_EQ(g2[0].x0, 120);
  EXPECT_DOUBLE_EQ(g2[0].x1, 130);

  EXPECT_TRUE(find_gutters({}, 10).empty());
  EXPECT_TRUE(find_gutters({{{0, 100}}, {{0, 90}}}, 10).empty());
}

}  // namespace
}  // namespace pallix::engine
