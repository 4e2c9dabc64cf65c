#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "layout/find_tables.h"
#include "page_builder.h"

namespace pallix::engine {
namespace {

using ::testing::ElementsAre;
using testing::PageBuilder;

std::vector<std::string> column(const Table& t, size_t c) {
  std::vector<std::string> out;
  for (const Row& row : t.rows) out.push_back(row.cells[c].text);
  return out;
}

// A form's totals: labels at one left edge, amounts right-aligned, air between
// the lines, and one line whose figure the form left blank.
TEST(TotalsBlock, LinesOfLabelAndAmountBecomeATwoColumnTable) {
  PageBuilder b;
  b.left(200, 115, "Belegsummen", 10, true);
  const char* lines[][2] = {
      {"Positionssumme", "2.000,00"}, {"Gesamtbetrag der Zuschläge", ""}, {"Rechnungssumme ohne USt.", "2.000,00"},
      {"Steuerbetrag", "0,00"},       {"Bruttosumme", "2.000,00"},        {"Zahlbetrag", "2000,00"}};
  double y = 130;
  for (const auto& [label, amount] : lines) {
    b.left(200, y, label);
    if (*amount) b.right(540, y, amount);
    y += 25;
  }
  const PageLayout layout = find_tables(b.page());
  ASSERT_EQ(layout.tables.size(), 1u);
  const Table& t = layout.tables[0];
  ASSERT_EQ(t.columns, 2);
  EXPECT_THAT(column(t, 0), ElementsAre("Positionssumme", "Gesamtbetrag der Zuschläge", "Rechnungssumme ohne USt.",
                                        "Steuerbetrag", "Bruttosumme", "Zahlbetrag"));
  EXPECT_THAT(column(t, 1), ElementsAre("2.000,00", "", "2.000,00", "0,00", "2.000,00", "2000,00"));
  EXPECT_EQ(t.title, "Belegsummen");
}

// The same shape with words that name no total of an invoice, or amounts that
// do not line up, is no block: the page reads as it would without blocks.
TEST(TotalsBlock, OtherListsOfFiguresAreLeftToTheOtherFinders) {
  struct Case {
    const char* name;
    const char* labels[3];
    double edges[3];
  } cases[] = {
      {"not invoice words", {"Apples", "Pears", "Plums"}, {540, 540, 540}},
      {"amounts not aligned", {"Net total", "VAT", "Total"}, {540, 400, 470}},
  };
  LayoutSettings without_blocks;
  without_blocks.totals_blocks.min_named_lines = 1000;
  for (const Case& c : cases) {
    PageBuilder b;
    double y = 130;
    for (int i = 0; i < 3; ++i, y += 25) b.left(200, y, c.labels[i]).right(c.edges[i], y, "12,50");
    const PageLayout with = find_tables(b.page()), without = find_tables(b.page(), without_blocks);
    ASSERT_EQ(with.tables.size(), without.tables.size()) << c.name;
    EXPECT_EQ(with.text.size(), without.text.size()) << c.name;
  }
}

// A tax grid with the invoice's totals printed under it: the totals' labels
// start at the edge of a column of the grid's figures and run across the next
// one, so they are a block of their own, not rows of the grid. The grid's
// headings are set left, reaching from the gutter into their figures: each
// still heads its own column.
TEST(TotalsBlock, TotalsUnderAGridOfFiguresAreATableOfTheirOwn) {
  PageBuilder b;
  b.left(61, 110, "Art (Kategorie)", 9).left(154, 110, "Warenwert", 9).left(228, 110, "Zu-/Abschlag", 9);
  b.left(304, 110, "Steuerbasisbetrag", 9).left(410, 110, "USt. %", 9).left(485, 110, "USt.-Betrag", 9);
  const char* grid[][5] = {{"326,50", "-5,10", "321,40", "19", "61,07"}, {"130,70", "-3,11", "127,59", "7", "8,93"}};
  double y = 125;
  for (const auto& row : grid) {
    b.left(45, y, "VAT (S)").right(212, y, row[0]).right(298, y, row[1]).right(382, y, row[2]);
    b.right(466, y, row[3]).right(550, y, row[4]);
    y += 13;
  }
  const char* totals[][2] = {{"Positionssumme", "457,20"},
                             {"Gesamtbetrag der Abschläge", "-11,21"},
                             {"Rechnungssumme ohne USt.", "448,99"},
                             {"Steuerbetrag", "70,00"},
                             {"Zahlbetrag", "518,99"}};
  b.left(44, 163, "Belegsummen:");
  y = 176;
  for (const auto& [label, amount] : totals) {
    b.left(299, y, label).right(549, y, amount);
    y += 14;
  }
  const PageLayout layout = find_tables(b.page());
  ASSERT_EQ(layout.tables.size(), 2u);
  EXPECT_EQ(layout.tables[0].rows.size(), 3u);
  ASSERT_EQ(layout.tables[0].columns, 6);
  const Row& heads = layout.tables[0].rows[0];
  std::vector<std::string> head_texts;
  for (const Cell& cell : heads.cells) head_texts.push_back(cell.text);
  EXPECT_THAT(head_texts, ElementsAre("Art (Kategorie)", "Warenwert", "Zu-/Abschlag", "Steuerbasisbetrag", "USt. %",
                                      "USt.-Betrag"));
  const Table& block = layout.tables[1];
  ASSERT_EQ(block.columns, 2);
  EXPECT_THAT(column(block, 1), ElementsAre("457,20", "-11,21", "448,99", "70,00", "518,99"));
}

}  // namespace
}  // namespace pallix::engine
