#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "layout/find_tables.h"
#include "page_builder.h"

namespace pallix::engine {
namespace {

using ::testing::ElementsAre;
using testing::PageBuilder;

// A card statement's list: dated lines, a subtotal, then air and the grand
// totals a form sets below it; the last one `due_gap` points under the one above.
PageBuilder card_list(double due_gap, double due_figure_end) {
  PageBuilder b;
  b.left(60, 100, "Date").left(140, 100, "Description").right(540, 100, "Amount");
  const char* lines[][3] = {{"24/07", "SAVORY MORNING", "2.90"}, {"25/07", "METRO TRANSIT", "17.16"},
                            {"25/07", "SUNNY CAFE", "17.40"},    {"26/07", "GOURMET SHOP", "7.30"},
                            {"27/07", "PANTRY PICKS", "17.90"},  {"28/07", "GLOBAL GRUB", "12.00"}};
  double y = 115;
  for (const auto& [date, text, amount] : lines) {
    b.left(60, y, date).left(140, y, text).right(540, y, amount);
    y += 15;
  }
  b.left(140, y, "SUBTOTAL").right(540, y, "74.66");
  b.left(140, y + 26, "TOTAL").right(540, y + 26, "74.66");
  b.left(140, y + 26 + due_gap, "TOTAL AMOUNT DUE").right(due_figure_end, y + 26 + due_gap, "74.66");
  return b;
}

std::vector<std::string> labels(const PageLayout& layout) {
  std::vector<std::string> out;
  if (!layout.tables.empty())
    for (const Row& row : layout.tables.front().rows) out.push_back(row.cells[1].text);
  return out;
}

// Forms leave a few blank lines above a grand total; it still closes the list.
// Far below, or with its figure out of the amount column, it is not taken:
// it may belong to another part of the page.
TEST(TrailingTotals, GrandTotalsSetBelowTheListJoinItWhenTheyLineUp) {
  struct Case {
    const char* name;
    double gap, figure_end;
    const char* last;
  } cases[] = {{"four blank lines above", 72, 540, "TOTAL AMOUNT DUE"},
               {"far below", 160, 540, "TOTAL"},
               {"figure out of the column", 72, 480, "TOTAL"}};
  for (const auto& c : cases) {
    PageBuilder b = card_list(c.gap, c.figure_end);
    const auto found = labels(find_tables(b.page()));
    ASSERT_GE(found.size(), 3u) << c.name;
    EXPECT_EQ(found.back(), c.last) << c.name;
    EXPECT_EQ(found[found.size() - (found.back() == "TOTAL" ? 2 : 3)], "SUBTOTAL") << c.name;
  }
}

}  // namespace
}  // namespace pallix::engine
