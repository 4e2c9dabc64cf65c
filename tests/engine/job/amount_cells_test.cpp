// The second look at the amount cells of a page read from its picture, with
// the picture's reading played by a table of what each cell shows.
#include <gtest/gtest.h>

#include <map>

#include "../layout/page_builder.h"
#include "job/amount_cells.h"
#include "layout/find_tables.h"

namespace pallix::engine {
namespace {

using testing::PageBuilder;

// A statement whose amount column the first reading got partly wrong.
Page misread_statement(const std::string& fees, const std::string& stock) {
  PageBuilder b;
  b.left(72, 90, "Statement of costs", 12, true);
  b.right(400, 120, "Amount");
  b.left(82, 140, "Cash").right(400, 140, "1,200.00");
  b.left(82, 154, "Rent").right(400, 154, "87.10");
  b.left(82, 168, "Fees").right(400, 168, fees);
  b.left(82, 182, "Stock").right(400, 182, stock);
  b.left(82, 196, "Wages").right(400, 196, "45.99");
  b.hrule(330, 400, 200);
  b.left(72, 212, "Total").right(400, 212, "1,833.09");
  return b.page();
}

// What a second reading would see in each row (by the baseline of the cell).
ReadFiguresAgain second_reading(std::map<int, std::optional<std::string>> by_row, std::vector<int>* asked) {
  return [by_row = std::move(by_row), asked](const Box& box) -> std::optional<std::string> {
    const int baseline = static_cast<int>(box.y1 - 2 + 0.5);
    asked->push_back(baseline);
    const auto found = by_row.find(baseline);
    return found == by_row.end() ? std::nullopt : found->second;
  };
}

std::string cell_text(const PageLayout& layout, const std::string& label) {
  for (const Row& row : layout.tables.at(0).rows)
    if (!row.cells.empty() && row.cells.front().text == label) return row.cells.back().text;
  return "?";
}

struct SettleCase {
  const char* name;
  const char* fees;   // first reading of the Fees cell
  const char* stock;  // ... and of the Stock cell
  std::map<int, std::optional<std::string>> second;
  const char* fees_after;
  const char* stock_after;
  bool stock_unreadable;
  const char* fees_read_again = "";  // a second reading the Fees cell is left in doubt by
};

class SettleAmountCells : public ::testing::TestWithParam<SettleCase> {};

TEST_P(SettleAmountCells, SettlesEachDoubtfulCell) {
  const SettleCase& c = GetParam();
  Page page = misread_statement(c.fees, c.stock);
  std::vector<int> asked;
  page.words = settle_amount_cells(page, second_reading(c.second, &asked));
  PageLayout layout = find_tables(page);
  ASSERT_EQ(layout.tables.size(), 1u);
  note_cells_read_badly(page.words, layout.tables);
  EXPECT_EQ(cell_text(layout, "Fees"), c.fees_after);
  EXPECT_EQ(cell_text(layout, "Stock"), c.stock_after);
  const Table& table = layout.tables[0];
  if (c.stock_unreadable) {
    ASSERT_EQ(table.unreadable_cells.size(), 1u);
    const CellPosition at = table.unreadable_cells[0];
    EXPECT_EQ(table.rows[static_cast<std::size_t>(at.row)].cells.front().text, "Stock");
    EXPECT_EQ(at.column, table.columns - 1);
  } else {
    EXPECT_TRUE(table.unreadable_cells.empty());
  }
  if (*c.fees_read_again != '\0') {
    ASSERT_EQ(table.doubtful_cells.size(), 1u);
    const DoubtfulCell& doubt = table.doubtful_cells[0];
    EXPECT_EQ(table.rows[static_cast<std::size_t>(doubt.at.row)].cells.front().text, "Fees");
    EXPECT_EQ(doubt.as_read, c.fees_after);
    EXPECT_EQ(doubt.read_again, c.fees_read_again);
  } else {
    EXPECT_TRUE(table.doubtful_cells.empty());
  }
  // Every body cell of the amount column is looked at twice, the heading never.
  EXPECT_EQ(asked.size(), 6u);
}

std::string PrintName(const ::testing::TestParamInfo<SettleCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(
    Cases, SettleAmountCells,
    ::testing::Values(
        SettleCase{"AllReadWell", "300.00", "200.00", {}, "300.00", "200.00", false},
        SettleCase{"JunkReadAgain", "300.00", "~", {{182, "200.00"}}, "300.00", "200.00", false},
        SettleCase{"LetterRepairedWhenTheSecondReadingFails", "3O0.00", "200.00", {}, "300.00", "200.00", false},
        SettleCase{"SecondReadingPreferredToARepair", "3O0.00", "200.00", {{168, "309.00"}}, "309.00", "200.00",
                   false},
        SettleCase{"SplitFigureJoined", "300.00", "2 00.00", {{182, std::nullopt}}, "300.00", "200.00", false},
        SettleCase{"LostPointRestored", "30000", "200.00", {{168, "30000"}}, "300.00", "200.00", false},
        SettleCase{"StillJunkIsFlagged", "300.00", "~", {{182, "-"}}, "300.00", "~", true},
        // Where the column prints nil as a dash elsewhere, a dash is what it is.
        SettleCase{"DashWhereTheColumnHasDashes", "-", "~", {{182, "-"}}, "-", "-", false},
        SettleCase{"NoSecondReadingIsFlagged", "300.00", "a", {}, "300.00", "a", true},
        SettleCase{"LettersAmongFigureMarksAreJunk", "300.00", "ae 4a)", {}, "300.00", "ae 4a)", true},
        // A second reading of another shape than the column's is no better.
        SettleCase{"SecondReadingOfTheWrongShapeIsFlagged", "300.00", "~", {{182, "2,000"}}, "300.00", "~", true},
        SettleCase{"WordsAreLeftAlone", "300.00", "Included", {}, "300.00", "Included", false},
        SettleCase{"AbbreviationsAreWords", "300.00", "n.a.", {}, "300.00", "n.a.", false},
        // The page's reading saw the digits; the rule beside the cell became a ")".
        SettleCase{"FirstReadingWithoutItsStrayMarkStands", "300.00", "200.00)", {{182, "200.00"}}, "300.00",
                   "200.00", false},
        SettleCase{"FirstReadingWithoutItsStrayMarkStandsAlone", "300.00", "200.00)", {{182, "~"}}, "300.00",
                   "200.00", false},
        // ... but "1)" may be a "0" split in two: readings that disagree settle nothing.
        SettleCase{"SecondReadingThatLostDigitsIsFlagged", "300.00", "2OO.O~", {{182, "2.00"}}, "300.00", "2OO.O~",
                   true},
        SettleCase{"ReadingsThatDisagreeAreFlagged", "300.00", "200.00)", {{182, "209.00"}}, "300.00", "200.00)",
                   true},
        // A figure that reads well may still be misread: a second reading that
        // sees other digits leaves it as read, in doubt.
        SettleCase{"OtherDigitsAgainLeaveTheFigureInDoubt", "300.00", "200.00", {{168, "390.00"}}, "300.00",
                   "200.00", false, "390.00"},
        SettleCase{"SameDigitsAgainAreNoDoubt", "300.00", "200.00", {{168, "300,00)"}, {182, "-"}}, "300.00",
                   "200.00", false},
        // A narrow second look makes a "1" of a point, or misses most of a
        // figure: neither is another reading of it.
        SettleCase{"PointReadAgainAsADigitIsNoDoubt", "300.00", "200.00", {{168, "300100"}}, "300.00", "200.00",
                   false},
        SettleCase{"SecondLookThatMissedDigitsIsNoDoubt", "300.00", "200.00", {{168, "0"}}, "300.00", "200.00",
                   false},
        // A word where a figure was lost reads as one when read again ...
        SettleCase{"WordReadAgainAsAFigureIsFlagged", "300.00", "seas", {{182, "200.00"}}, "300.00", "seas", true},
        // ... while a real word gives at most a stray digit.
        SettleCase{"WordReadAgainAsOneDigitStaysAWord", "300.00", "Included", {{182, "1"}}, "300.00", "Included",
                   false}),
    PrintName);

}  // namespace
}  // namespace pallix::engine
