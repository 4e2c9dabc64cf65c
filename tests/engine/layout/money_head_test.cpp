// A table whose first line prints money is read from its first line: heads
// name columns and hold no amounts. Dates over the figures stay heads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "layout/find_tables.h"
#include "layout/money_row.h"
#include "page_builder.h"

namespace pallix::engine {
namespace {

using testing::PageBuilder;

struct HeadCase {
  const char* name;
  const char* first_label;
  const char* first_figure;
  bool head;  // the first line is taken as the column heads
};

class FirstLine : public ::testing::TestWithParam<HeadCase> {};

TEST_P(FirstLine, IsAHeadOnlyWhenItHoldsNoAmounts) {
  const HeadCase& c = GetParam();
  PageBuilder b;
  b.left(72, 90, "Gesellschafter: gezeichnetes Kapital:", 10, true);
  b.left(72, 120, c.first_label).left(250, 120, c.first_figure);
  b.left(72, 134, "Stadt Rödermark").left(250, 134, "29.850 € (85,29 %)");
  b.left(72, 148, "Kreis Offenbach").left(250, 148, "5.150 € (14,71 %)");
  b.left(72, 162, "Insgesamt").left(250, 162, "35.000 €");
  const PageLayout layout = find_tables(b.page());
  ASSERT_EQ(layout.tables.size(), 1u);
  const Table& t = layout.tables[0];
  ASSERT_FALSE(t.rows.empty());
  EXPECT_EQ(t.rows[0].header, c.head);
  EXPECT_EQ(t.rows[0].cells[0].text, c.first_label);
}

INSTANTIATE_TEST_SUITE_P(Heads, FirstLine,
                         ::testing::Values(HeadCase{"MoneyIsARow", "Stadt Dietzenbach", "1.000 € (2,86 %)", false},
                                           HeadCase{"AYearIsAHead", "Gesellschafter", "2024", true},
                                           HeadCase{"WordsAreAHead", "Gesellschafter", "Kapital", true}),
                         [](const ::testing::TestParamInfo<HeadCase>& info) { return std::string(info.param.name); });

// One line: a label, then each further cell's words (split on spaces).
bool money_row(const std::vector<std::string>& cells) {
  Page page;
  LineCells line;
  for (const std::string& text : cells) {
    DraftCell cell;
    size_t start = 0;
    while (start < text.size()) {
      const size_t end = std::min(text.find(' ', start), text.size());
      cell.words.push_back(static_cast<int>(page.words.size()));
      page.words.push_back(Word{.text = text.substr(start, end - start)});
      start = end + 1;
    }
    line.cells.push_back(cell);
  }
  return reads_as_money_row(page, line);
}

TEST(MoneyRow, AmountsAreMoneyDatesYearsAndWordsAreNot) {
  EXPECT_TRUE(money_row({"Stadt", "29.850 € (85,29 %)"}));
  EXPECT_TRUE(money_row({"Cash", "1,234.50", "980.00"}));
  EXPECT_TRUE(money_row({"Fee", "€ 12"}));
  EXPECT_FALSE(money_row({"Position", "31.12.2024", "31.12.2023"}));
  EXPECT_FALSE(money_row({"", "2024", "2023"}));
  EXPECT_FALSE(money_row({"Item", "1.234", "Amount"}));
  EXPECT_FALSE(money_row({"", "1.234"}));  // no label
}

}  // namespace
}  // namespace pallix::engine
