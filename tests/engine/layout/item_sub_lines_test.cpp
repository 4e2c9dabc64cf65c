// Invoice items printed over several lines (article number, GTIN, price
// notes under each item row) stay one table with their sub-lines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "layout/find_tables.h"
#include "page_builder.h"

namespace pallix::engine {
namespace {

using ::testing::ElementsAre;
using testing::PageBuilder;

std::vector<std::string> first_cells(const Table& t) {
  std::vector<std::string> out;
  for (const Row& r : t.rows)
    if (!r.cells.empty() && !r.cells[0].text.empty()) out.push_back(r.cells[0].text);
  return out;
}

bool in_text(const PageLayout& layout, const std::string& s) {
  for (const TextLine& l : layout.text)
    if (l.text == s) return true;
  return false;
}

// One item: its row, then an article number and description, a GTIN, a
// price note running across two columns, and `notes` more lines of text
// under the description. Returns the baseline after it.
double item(PageBuilder& b, double y, const std::string& pos, const std::string& name, const std::string& price,
            const std::string& qty, const std::string& amount, int notes) {
  b.left(50, y, pos)
      .left(150, y, name)
      .right(290, y, price)
      .right(380, y, qty)
      .right(460, y, "19 %")
      .right(540, y, amount);
  y += 11;
  b.left(70, y, "AB" + pos + "7").left(150, y, "250 g");
  b.left(70, y += 11, "412345600001" + pos);
  b.left(95, y += 14, "Gross price : " + price);
  for (int i = 0; i < notes; ++i) b.left(150, y += 22, i % 2 ? "Packing: = box" : "* Packages: 4");
  return y + 24;
}

void head(PageBuilder& b, double y) {
  b.left(48, y, "Pos").left(150, y, "Description").left(250, y, "Price").left(350, y, "Qty").left(430, y, "Tax");
  b.left(505, y, "Amount");
}

TEST(ItemSubLines, ItemsWithSubLinesStayOneTableUnderTheirHead) {
  PageBuilder b;
  head(b, 100);
  double y = item(b, 120, "1", "Citric acid", "1,00", "100", "100,00", 3);
  y = item(b, y, "2", "Sugar", "1,45", "50", "72,50", 4);
  y = item(b, y, "3", "Lager", "12,00", "15", "180,00", 2);
  const PageLayout layout = find_tables(b.page());
  ASSERT_EQ(layout.tables.size(), 1u);
  const Table& t = layout.tables[0];
  EXPECT_EQ(t.columns, 7);
  EXPECT_THAT(first_cells(t), ElementsAre("Pos", "1", "2", "3"));
  // The sub-lines of items 1 and 2 are rows of the table, not text beside it.
  EXPECT_FALSE(in_text(layout, "4123456000011"));
  EXPECT_FALSE(in_text(layout, "4123456000012"));
  EXPECT_FALSE(in_text(layout, "Gross price : 1,45"));
}

// Items running on from an earlier page, with no head of their own: rows
// that open with a position number at the same column positions.
TEST(ItemSubLines, ItemsContinuedWithoutAHeadStayOneTable) {
  PageBuilder b;
  b.left(150, 80, "* Packages: 20");
  double y = item(b, 110, "5", "Deposit", "3,10", "15", "46,50", 3);
  item(b, y, "6", "Mixed pallet", "29,10", "2", "58,20", 1);
  const PageLayout layout = find_tables(b.page());
  ASSERT_EQ(layout.tables.size(), 1u);
  const std::vector<std::string> firsts = first_cells(layout.tables[0]);
  EXPECT_NE(std::find(firsts.begin(), firsts.end(), "5"), firsts.end());
  EXPECT_NE(std::find(firsts.begin(), firsts.end(), "6"), firsts.end());
}

// A position number printed level with the middle of a tall item, below
// the item's first line, moves up into the row with the item's figures.
TEST(ItemSubLines, APositionPrintedBelowTheItemsFirstLineJoinsIt) {
  PageBuilder b;
  head(b, 100);
  b.left(70, 120, "KR3M")
      .left(150, 120, "Artificial turf")
      .right(290, 120, "3,3333")
      .right(380, 120, "3 m2")
      .right(460, 120, "19 %");
  b.left(70, 131, "4012345001235").right(540, 131, "10,00");
  b.left(70, 142, "(GTIN)");
  b.left(50, 157, "1").left(150, 157, "Delivered as agreed");
  b.left(150, 172, "Gross price : 4,0000");
  b.left(150, 187, "300 cm x 100 cm");
  b.left(50, 215, "2")
      .left(70, 215, "SFK5")
      .left(150, 215, "Steak")
      .right(290, 215, "5,5000")
      .right(380, 215, "5 kg")
      .right(460, 215, "7 %");
  b.left(70, 226, "4000050986428").right(540, 226, "27,50");
  b.left(70, 237, "(GTIN)");
  const PageLayout layout = find_tables(b.page());
  ASSERT_EQ(layout.tables.size(), 1u);
  const Table& t = layout.tables[0];
  const auto turf = std::find_if(t.rows.begin(), t.rows.end(), [](const Row& r) {
    return std::any_of(r.cells.begin(), r.cells.end(), [](const Cell& c) { return c.text == "Artificial turf"; });
  });
  ASSERT_NE(turf, t.rows.end());
  EXPECT_EQ(turf->cells[0].text, "1");
  EXPECT_THAT(first_cells(t), ElementsAre("Pos", "1", "2"));
}

// Items that print no price and no amount on their first line: the head
// still ends at the first item, and the price's heading keeps its column.
TEST(ItemSubLines, ItemsWithoutPricesKeepTheirHeadAndItsEmptyColumn) {
  PageBuilder b;
  head(b, 100);
  for (const auto& [y, pos] : {std::pair{120.0, "1"}, std::pair{210.0, "2"}}) {
    b.left(50, y, pos).left(70, y, "Toolbox 0815CO-123 steel").right(380, y, "10 Stk").right(460, y, "0 %");
    b.left(70, y + 11, "V2A").left(150, y + 11, "Base: 1 Stk").right(540, y + 11, "1.000,00");
    b.left(150, y + 25, "* Period: 1 to 31 October");
    b.left(150, y + 40, "* Origin: DE");
    b.left(150, y + 55, "* Customs: 8708");
    b.left(150, y + 70, "Gross price :");
  }
  const PageLayout layout = find_tables(b.page());
  ASSERT_EQ(layout.tables.size(), 1u);
  const Table& t = layout.tables[0];
  ASSERT_GE(t.rows.size(), 2u);
  EXPECT_TRUE(t.rows[0].header);
  EXPECT_FALSE(t.rows[1].header);
  const std::vector<Cell>& heads = t.rows[0].cells;
  const auto heads_alone = [&](const std::string& text) {
    return std::any_of(heads.begin(), heads.end(), [&](const Cell& c) { return c.text == text; });
  };
  EXPECT_TRUE(heads_alone("Price"));
  EXPECT_TRUE(heads_alone("Qty"));
  EXPECT_THAT(first_cells(t), ElementsAre("Pos", "1", "2"));
}

// Between two tables of the same columns, a paragraph or a larger heading
// is no item's sub-line: the tables stay apart.
TEST(ItemSubLines, AParagraphOrAHeadingBetweenTablesKeepsThemApart) {
  for (const bool paragraph : {true, false}) {
    PageBuilder b;
    head(b, 100);
    double y = item(b, 120, "1", "Citric acid", "1,00", "100", "100,00", 3);
    if (paragraph)
      b.left(50, y, "Please note that all deliveries remain our property until they have been paid in full.");
    else b.left(50, y, "Returns", 14, true);
    head(b, y + 22);
    item(b, y + 42, "1", "Sugar", "1,45", "50", "72,50", 3);
    const PageLayout layout = find_tables(b.page());
    ASSERT_EQ(layout.tables.size(), 2u) << (paragraph ? "paragraph" : "heading");
  }
}

}  // namespace
}  // namespace pallix::engine
