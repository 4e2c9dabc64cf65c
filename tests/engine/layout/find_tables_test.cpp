// Table finding on synthetic pages: the behaviours later stages rely on.
#include "layout/find_tables.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "page_builder.h"

namespace pallix::engine {
namespace {

using ::testing::ElementsAre;
using testing::PageBuilder;

std::vector<std::string> texts(const Row& row) {
  std::vector<std::string> out;
  for (const Cell& c : row.cells) out.push_back(c.covered ? "<" : c.text);
  return out;
}

const Row* row_starting(const Table& t, const std::string& label) {
  for (const Row& r : t.rows)
    if (!r.cells.empty() && r.cells[0].text == label) return &r;
  return nullptr;
}

bool in_text(const PageLayout& layout, const std::string& s) {
  for (const TextLine& l : layout.text)
    if (l.text == s) return true;
  return false;
}

// A small balance sheet: title, year headings, section headings, a label
// wrapped onto a second line, a blank line, a subtotal under a rule and a
// total over a double rule; a page footer far below.
PageBuilder statement() {
  PageBuilder b;
  b.left(72, 90, "Balance sheet", 12, true);
  b.right(400, 120, "2024").right(480, 120, "2023");
  b.left(72, 136, "Current assets:");
  b.left(82, 148, "Cash").right(400, 148, "1,200").right(480, 148, "1,100");
  b.left(82, 160, "Receivables").right(400, 160, "300").right(480, 160, "(250)");
  b.left(82, 172, "Prepaid expenses and other current").right(400, 184, "50").right(480, 184, "40");
  b.left(92, 184, "assets");
  b.hrule(360, 400, 188).hrule(440, 480, 188);
  b.left(72, 198, "Total current assets").right(400, 198, "1,550").right(480, 198, "1,290");
  // One blank line, then more of the same table.
  b.left(72, 222, "Non-current assets:");
  b.left(82, 234, "Property").right(400, 234, "2,000").right(480, 234, "2,100");
  b.hrule(360, 400, 238).hrule(440, 480, 238);
  b.left(72, 248, "Total assets").right(400, 248, "3,550").right(480, 248, "3,390");
  b.hrule(360, 400, 252).hrule(440, 480, 252).hrule(360, 400, 254.5).hrule(440, 480, 254.5);
  b.centre(306, 760, "Page 1 of 2");
  return b;
}

TEST(FindTables, StatementIsOneTableWithItsStructure) {
  PageBuilder b = statement();
  const PageLayout layout = find_tables(b.page());
  ASSERT_EQ(layout.tables.size(), 1u);
  const Table& t = layout.tables[0];
  EXPECT_EQ(t.title, "Balance sheet");
  EXPECT_EQ(t.index, 1);
  EXPECT_EQ(t.page, 1);
  ASSERT_EQ(t.columns, 3);
  ASSERT_FALSE(t.rows.empty());
  EXPECT_TRUE(t.rows[0].header);
  EXPECT_THAT(texts(t.rows[0]), ElementsAre("", "2024", "2023"));
  // The section headings stay inside the table as rows of their own.
  ASSERT_NE(row_starting(t, "Current assets:"), nullptr);
  ASSERT_NE(row_starting(t, "Non-current assets:"), nullptr);
  EXPECT_FALSE(row_starting(t, "Current assets:")->header);
  // The wrapped label joins the row with its amounts.
  const Row* wrapped = row_starting(t, "Prepaid expenses and other current assets");
  ASSERT_NE(wrapped, nullptr);
  EXPECT_THAT(texts(*wrapped), ElementsAre("Prepaid expenses and other current assets", "50", "40"));
  EXPECT_THAT(texts(*row_starting(t, "Receivables")), ElementsAre("Receivables", "300", "(250)"));
  // Rules: above subtotals, double under the grand total.
  EXPECT_TRUE(row_starting(t, "Total current assets")->rule_above);
  EXPECT_FALSE(row_starting(t, "Cash")->rule_above);
  EXPECT_TRUE(row_starting(t, "Total assets")->double_rule_below);
  EXPECT_FALSE(row_starting(t, "Total current assets")->double_rule_below);
  // Furniture and title are not table rows; the footer is kept as text.
  EXPECT_TRUE(in_text(layout, "Page 1 of 2"));
  EXPECT_EQ(row_starting(t, "Balance sheet"), nullptr);
}

// The settings given to find_tables reach the stage that reads them: one
// tolerance tightened past what the statement shows takes away exactly the
// structure it governs, and nothing else.
TEST(FindTables, SettingsReachTheStagesThatReadThem) {
  struct Case {
    const char* what;
    void (*tighten)(LayoutSettings&);
    std::size_t tables;
    bool title, wrapped_label_joined, double_rule;
  };
  const Case cases[] = {
      {"defaults", [](LayoutSettings&) {}, 1, true, true, true},
      {"caption too far up", [](LayoutSettings& s) { s.titles.max_gap = 0; }, 1, false, true, true},
      {"lines too far apart to wrap", [](LayoutSettings& s) { s.rows.wrap_step = 0; }, 1, true, false, true},
      {"rules too far apart to be twins", [](LayoutSettings& s) { s.row_rules.twin_max_gap = 0; }, 1, true, true,
       false},
      {"too sparse for a table", [](LayoutSettings& s) { s.evidence.min_filled_share = 1.01; }, 0, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LayoutSettings settings;
    c.tighten(settings);
    PageBuilder b = statement();
    const PageLayout layout = find_tables(b.page(), settings);
    ASSERT_EQ(layout.tables.size(), c.tables);
    if (c.tables == 0) continue;
    const Table& t = layout.tables[0];
    EXPECT_EQ(t.title == "Balance sheet", c.title);
    EXPECT_EQ(row_starting(t, "Prepaid expenses and other current assets") != nullptr, c.wrapped_label_joined);
    ASSERT_NE(row_starting(t, "Total assets"), nullptr);
    EXPECT_EQ(row_starting(t, "Total assets")->double_rule_below, c.double_rule);
  }
}

TEST(FindTables, HeadingCentredOverTwoColumnsSpansThem) {
  PageBuilder b;
  b.centre(440, 100, "Year ended December 31");
  b.right(400, 114, "2024").right(480, 114, "2023");
  const char* labels[] = {"Revenue", "Cost of sales", "Gross profit", "Expenses"};
  for (int i = 0; i < 4; ++i)
    b.left(72, 130 + 12 * i, labels[i]).right(400, 130 + 12 * i, "1,000").right(480, 130 + 12 * i, "900");
  const PageLayout layout = find_tables(b.page());
  ASSERT_EQ(layout.tables.size(), 1u);
  const Table& t = layout.tables[0];
  ASSERT_EQ(t.columns, 3);
  ASSERT_GE(t.rows.size(), 6u);
  EXPECT_TRUE(t.rows[0].header);
  EXPECT_THAT(texts(t.rows[0]), ElementsAre("", "Year ended December 31", "<"));
  EXPECT_EQ(t.rows[0].cells[1].col_span, 2);
  EXPECT_TRUE(t.rows[1].header);
  EXPECT_THAT(texts(t.rows[1]), ElementsAre("", "2024", "2023"));
  EXPECT_FALSE(t.rows[2].header);
}

TEST(FindTables, TwoLevelHeadingWithALabelHeading) {
  // "State | Revenue | Capital | Total" over "Medical | Family | Medical | Family":
  // the upper headings are centred over the two columns they group.
  PageBuilder b;
  b.left(72, 100, "State").centre(340, 100, "Revenue").centre(460, 100, "Capital").right(560, 100, "Total");
  b.right(320, 114, "Medical").right(380, 114, "Family").right(440, 114, "Medical").right(500, 114, "Family");
  const char* states[] = {"Assam", "Bihar", "Goa", "Delhi"};
  for (int i = 0; i < 4; ++i) {
    const double y = 130 + 12 * i;
    b.left(72, y, states[i]);
    for (int c = 0; c < 4; ++c) b.right(320 + 60 * c, y, std::to_string(1200 + 37 * (i + c)));
    b.right(560, y, "9,999");
  }
  const PageLayout layout = find_tables(b.page());
  ASSERT_EQ(layout.tables.size(), 1u);
  const Table& t = layout.tables[0];
  ASSERT_EQ(t.columns, 6);
  ASSERT_EQ(t.rows.size(), 6u);
  EXPECT_TRUE(t.rows[0].header);
  EXPECT_TRUE(t.rows[1].header);
  EXPECT_THAT(texts(t.rows[0]), ElementsAre("State", "Revenue", "<", "Capital", "<", "Total"));
  // The headings of single columns reach down through both heading rows.
  EXPECT_THAT(texts(t.rows[1]), ElementsAre("<", "Medical", "Family", "Medical", "Family", "<"));
  EXPECT_EQ(t.rows[0].cells[0].row_span, 2);
  EXPECT_THAT(texts(t.rows[2]), ElementsAre("Assam", "1200", "1237", "1274", "1311", "9,999"));
}

TEST(FindTables, ColumnHeadingsOnStaggeredLinesStayOneCellEach) {
  // Headings centred vertically in a tall heading band: three lines in one
  // column, two in another, none at the same height.
  PageBuilder b;
  b.centre(300, 96, "total").centre(300, 106, "occupied").centre(300, 116, "units");
  b.centre(400, 101, "Unhealthy").centre(400, 111, "units");
  b.left(72, 116, "Characteristic");
  for (int i = 0; i < 3; ++i)
    b.left(72, 132 + 12 * i, "Row " + std::to_string(i))
        .right(320, 132 + 12 * i, "61,206")
        .right(420, 132 + 12 * i, "2,862");
  const PageLayout layout = find_tables(b.page());
  ASSERT_EQ(layout.tables.size(), 1u);
  const Table& t = layout.tables[0];
  ASSERT_EQ(t.rows.size(), 4u);
  EXPECT_THAT(texts(t.rows[0]), ElementsAre("Characteristic", "total occupied units", "Unhealthy units"));
  EXPECT_TRUE(t.rows[0].header);
}

TEST(FindTables, AParagraphRunningIntoATableIsNotItsTitle) {
  PageBuilder b;
  b.left(72, 80, "The table below shows the figures for the three regions over the last two");
  b.left(72, 92, "years, as reported to the board.");
  b.left(72, 112, "Region").right(300, 112, "2023").right(380, 112, "2024");
  for (int i = 0; i < 3; ++i)
    b.left(72, 124 + 12 * i, "Region " + std::to_string(i))
        .right(300, 124 + 12 * i, "1,024")
        .right(380, 124 + 12 * i, "2,048");
  const PageLayout layout = find_tables(b.page());
  ASSERT_EQ(layout.tables.size(), 1u);
  EXPECT_EQ(layout.tables[0].title, "");
  EXPECT_TRUE(in_text(layout, "years, as reported to the board."));
}

TEST(FindTables, NarrowHeadingCentredOverAGroupSpansIt) {
  // "2023" and "2024" each centred over their two quarter columns.
  PageBuilder b;
  b.centre(300, 100, "2023").centre(460, 100, "2024");
  b.right(280, 112, "Q1").right(340, 112, "Q2").right(440, 112, "Q1").right(500, 112, "Q2");
  for (int i = 0; i < 3; ++i) {
    const double y = 126 + 12 * i;
    b.left(72, y, "Line " + std::to_string(i));
    for (int c = 0; c < 4; ++c) b.right((c < 2 ? 280 : 440) + 60 * (c % 2), y, std::to_string(700 + 11 * c));
  }
  const PageLayout layout = find_tables(b.page());
  ASSERT_EQ(layout.tables.size(), 1u);
  const Table& t = layout.tables[0];
  ASSERT_EQ(t.columns, 5);
  EXPECT_THAT(texts(t.rows[0]), ElementsAre("", "2023", "<", "2024", "<"));
  EXPECT_THAT(texts(t.rows[1]), ElementsAre("", "Q1", "Q2", "Q1", "Q2"));
}

TEST(FindTables, HeadingOnTwoLinesIsOneCellPerColumn) {
  PageBuilder b;
  b.centre(380, 100, "Dec. 31,").centre(460, 100, "Dec. 31,");
  b.centre(380, 111, "2024").centre(460, 111, "2023");
  for (int i = 0; i < 3; ++i)
    b.left(72, 126 + 12 * i, "Item " + std::string(1, char('A' + i)))
        .right(400, 126 + 12 * i, "12.5")
        .right(480, 126 + 12 * i, "7.25");
  const PageLayout layout = find_tables(b.page());
  ASSERT_EQ(layout.tables.size(), 1u);
  const Table& t = layout.tables[0];
  ASSERT_EQ(t.rows.size(), 4u);
  EXPECT_THAT(texts(t.rows[0]), ElementsAre("", "Dec. 31, 2024", "Dec. 31, 2023"));
  EXPECT_TRUE(t.rows[0].header);
}

// Two column headings set a word space apart over two figure columns read as
// one phrase; each part lines up with its own column, so each column gets its
// own heading, on one line or over a second heading line.
TEST(FindTables, HeadingsSetAWordSpaceApartAreOneCellPerColumn) {
  const struct {
    const char* what;
    const char* first_line;
    const char* first_part;  // the part that ends over the first figure column
    double right_column;     // where the second figure column ends
    const char* second_left;
    const char* second_right;
    std::vector<std::string> heading;
  } cases[] = {
      {"one heading line", "BTW Prijs incl. BTW", "BTW", 470, "", "", {"Article", "BTW", "Prijs incl. BTW"}},
      {"repeated over a second line",
       "Dec. 31, Dec. 31,",
       "Dec. 31,",
       440,
       "2024",
       "2023",
       {"", "Dec. 31, 2024", "Dec. 31, 2023"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PageBuilder b;
    if (!c.heading[0].empty()) b.left(72, 100, c.heading[0]);
    b.left(400 - PageBuilder::width_of(c.first_part, 10), 100, c.first_line);
    if (*c.second_left) b.right(400, 111, c.second_left).right(c.right_column, 111, c.second_right);
    for (int i = 0; i < 3; ++i)
      b.left(72, 126 + 12 * i, "Item " + std::string(1, char('A' + i)))
          .right(400, 126 + 12 * i, "21%")
          .right(c.right_column, 126 + 12 * i, "399.00");
    const PageLayout layout = find_tables(b.page());
    ASSERT_EQ(layout.tables.size(), 1u);
    const Table& t = layout.tables[0];
    ASSERT_EQ(t.columns, 3);
    EXPECT_EQ(texts(t.rows[0]), c.heading);
  }
}

TEST(FindTables, RuledGridWithMissingRuleIsASpan) {
  PageBuilder b;
  // 3 columns x 3 rows; the first row has no rule between columns 2 and 3.
  for (double y : {100.0, 116.0, 132.0, 148.0}) b.hrule(72, 372, y);
  b.vrule(72, 100, 148).vrule(172, 100, 148).vrule(372, 100, 148);
  b.vrule(272, 116, 148);
  b.left(76, 111, "Region").centre(272, 111, "Sales by year");
  b.left(76, 127, "North").right(268, 127, "1,234").right(368, 127, "1,300");
  b.left(76, 143, "South").right(268, 143, "987").right(368, 143, "1,010");
  const PageLayout layout = find_tables(b.page());
  ASSERT_EQ(layout.tables.size(), 1u);
  const Table& t = layout.tables[0];
  EXPECT_TRUE(t.ruled);
  ASSERT_EQ(t.columns, 3);
  ASSERT_EQ(t.rows.size(), 3u);
  EXPECT_THAT(texts(t.rows[0]), ElementsAre("Region", "Sales by year", "<"));
  EXPECT_EQ(t.rows[0].cells[1].col_span, 2);
  EXPECT_TRUE(t.rows[0].header);
  EXPECT_THAT(texts(t.rows[1]), ElementsAre("North", "1,234", "1,300"));
}

TEST(FindTables, RowRulesMissingInTheLabelColumnAreNoSpan) {
  // Rules between rows are drawn across the amount columns only; each label
  // stands level with its amounts. A real span ("Group A" over two rows,
  // centred) stays one.
  PageBuilder b;
  b.hrule(72, 372, 100).hrule(72, 372, 116);
  for (double y : {132.0, 148.0, 164.0}) b.hrule(172, 372, y);
  b.hrule(72, 372, 180);
  for (double x : {72.0, 172.0, 272.0, 372.0}) b.vrule(x, 100, 180);
  b.left(76, 111, "Category").right(268, 111, "Total").right(368, 111, "Direct");
  const char* labels[] = {"Salaries", "Benefits", "Travel", "Rent"};
  for (int i = 0; i < 4; ++i)
    b.left(76, 127 + 16 * i, labels[i])
        .right(268, 127 + 16 * i, std::to_string(100 + i))
        .right(368, 127 + 16 * i, std::to_string(50 + i));
  const PageLayout layout = find_tables(b.page());
  ASSERT_EQ(layout.tables.size(), 1u);
  const Table& t = layout.tables[0];
  ASSERT_EQ(t.rows.size(), 5u);
  EXPECT_THAT(texts(t.rows[1]), ElementsAre("Salaries", "100", "50"));
  EXPECT_THAT(texts(t.rows[4]), ElementsAre("Rent", "103", "53"));
  EXPECT_EQ(t.rows[1].cells[0].row_span, 1);

  PageBuilder g;
  g.hrule(72, 372, 100).hrule(72, 372, 116).hrule(172, 372, 132).hrule(72, 372, 148);
  for (double x : {72.0, 172.0, 272.0, 372.0}) g.vrule(x, 100, 148);
  g.left(76, 111, "Group").right(268, 111, "Total").right(368, 111, "Direct");
  g.left(76, 135, "Group A").right(268, 127, "100").right(368, 127, "50").right(268, 143, "101").right(368, 143, "51");
  const PageLayout grouped = find_tables(g.page());
  ASSERT_EQ(grouped.tables.size(), 1u);
  const Table& gt = grouped.tables[0];
  ASSERT_EQ(gt.rows.size(), 3u);
  EXPECT_EQ(gt.rows[1].cells[0].text, "Group A");
  EXPECT_EQ(gt.rows[1].cells[0].row_span, 2);
  EXPECT_TRUE(gt.rows[2].cells[0].covered);
}

TEST(FindTables, RuledHeadOverUnruledBodyKeepsBodyColumns) {
  // Rules only around the head and the frame: the body's rows and inner
  // columns are not drawn, yet its amounts stand in separate columns.
  PageBuilder b;
  b.hrule(72, 372, 100).hrule(72, 372, 116).hrule(72, 372, 170);
  for (double x : {72.0, 172.0, 272.0, 372.0}) b.vrule(x, 100, 116);
  b.vrule(72, 116, 170).vrule(372, 116, 170);
  b.left(76, 111, "Country").right(268, 111, "2007").right(368, 111, "2008");
  const char* names[] = {"Austria", "Germany", "Spain", "Total"};
  for (int i = 0; i < 4; ++i)
    b.left(76, 128 + 12 * i, names[i])
        .right(268, 128 + 12 * i, std::to_string(100 + i))
        .right(368, 128 + 12 * i, std::to_string(200 + i));
  const PageLayout layout = find_tables(b.page());
  ASSERT_EQ(layout.tables.size(), 1u);
  const Table& t = layout.tables[0];
  ASSERT_EQ(t.columns, 3);
  ASSERT_EQ(t.rows.size(), 5u);
  EXPECT_THAT(texts(t.rows[1]), ElementsAre("Austria", "100", "200"));
  EXPECT_THAT(texts(t.rows[4]), ElementsAre("Total", "103", "203"));
}

TEST(FindTables, TwoTablesOnAPageEachWithItsTitle) {
  PageBuilder b;
  double y = 80;
  for (const char* title : {"Table 1: Staff by region", "Table 2: Costs by region"}) {
    b.left(72, y, title, 11, true);
    y += 20;
    b.left(72, y, "Region").right(300, y, "2023").right(380, y, "2024");
    for (const char* region : {"North", "South", "East"}) {
      y += 12;
      b.left(72, y, region).right(300, y, "1,024").right(380, y, "2,048");
    }
    y += 14;
    b.left(72, y, "The figures above are unaudited and may be revised when the accounts close.");
    y += 60;
  }
  const PageLayout layout = find_tables(b.page());
  ASSERT_EQ(layout.tables.size(), 2u);
  EXPECT_EQ(layout.tables[0].title, "Table 1: Staff by region");
  EXPECT_EQ(layout.tables[1].title, "Table 2: Costs by region");
  EXPECT_EQ(layout.tables[0].index, 1);
  EXPECT_EQ(layout.tables[1].index, 2);
  for (const Table& t : layout.tables) {
    EXPECT_EQ(t.columns, 3);
    EXPECT_EQ(t.rows.size(), 4u);
  }
  EXPECT_TRUE(in_text(layout, "The figures above are unaudited and may be revised when the accounts close."));
}

// A short tax breakdown, then a section title in larger type over the
// invoice's totals: the title ends the breakdown, which stays a table of its
// own rather than one table with the totals.
TEST(FindTables, SectionTitleInLargerTypeEndsTheTableAbove) {
  PageBuilder b;
  b.left(65, 310, "Tax breakdown", 12);
  b.left(70, 334, "Category", 8).left(218, 334, "Goods", 8).left(361, 334, "Base", 8);
  b.left(424, 334, "Rate [%]", 8).right(534, 334, "Tax", 8);
  b.left(70, 365, "VAT (S)").right(398, 365, "275,00").right(470, 365, "7").right(534, 365, "19,25");
  b.left(70, 397, "VAT (S)").right(398, 397, "198,00").right(470, 397, "19").right(534, 397, "37,62");
  b.left(65, 451, "Totals", 12);
  double y = 475;
  for (const char* line : {"Net amount|473,00", "Tax amount|56,87", "Gross amount|529,87", "Amount due|529,87"}) {
    const std::string text = line;
    const size_t bar = text.find('|');
    b.left(213, y, text.substr(0, bar), 8).right(534, y, text.substr(bar + 1), 8);
    y += 30;
  }
  const PageLayout layout = find_tables(b.page());
  ASSERT_EQ(layout.tables.size(), 2u);
  EXPECT_EQ(layout.tables[0].title, "Tax breakdown");
  EXPECT_EQ(layout.tables[0].rows.size(), 3u);
  ASSERT_NE(row_starting(layout.tables[0], "VAT (S)"), nullptr);
  EXPECT_EQ(layout.tables[1].rows.size(), 4u);
}

TEST(FindTables, LongNumbersStayWholeAndCloseColumnsStayApart) {
  PageBuilder b;
  b.left(72, 100, "Item").right(260, 100, "Amount").right(310, 100, "Share");
  // Thousands separated by spaces; the share column only one space-width away.
  b.left(72, 112, "Alpha").right(260, 112, "1 234 567").right(310, 112, "12.5%");
  b.left(72, 124, "Beta").right(260, 124, "89 012").right(310, 124, "7.5%");
  b.left(72, 136, "Gamma").right(260, 136, "3 456 789,25").right(310, 136, "80.0%");
  const PageLayout layout = find_tables(b.page());
  ASSERT_EQ(layout.tables.size(), 1u);
  const Table& t = layout.tables[0];
  ASSERT_EQ(t.columns, 3);
  EXPECT_THAT(texts(t.rows[1]), ElementsAre("Alpha", "1 234 567", "12.5%"));
  EXPECT_THAT(texts(t.rows[3]), ElementsAre("Gamma", "3 456 789,25", "80.0%"));
}

TEST(FindTables, RunningTextAndPageFurnitureAreNotTables) {
  PageBuilder b;
  b.left(72, 40, "Annual report 2024").right(540, 40, "Page 3");
  const char* para = "The company continued to grow in all regions during the year and expects more of the same";
  for (int i = 0; i < 8; ++i) b.left(72, 100 + 12 * i, para);
  // Two columns of running text side by side.
  const char* col = "text that reads on and on in a narrow column";
  for (int i = 0; i < 10; ++i) b.left(72, 250 + 12 * i, col).left(320, 250 + 12 * i, col);
  b.left(72, 760, "Confidential").right(540, 760, "12");
  const PageLayout layout = find_tables(b.page());
  EXPECT_TRUE(layout.tables.empty());
  EXPECT_EQ(layout.text.size(), 1u + 8u + 10u + 1u) << "every line kept as text";
}

TEST(FindTables, ProseBesideATableStaysText) {
  // A table in the left half, a paragraph in the right half on the same
  // baselines: the paragraph is not one more column, whether it is set
  // justified or ragged-right (each line broke where the next word would not
  // fit).
  const std::vector<std::vector<std::string>> paragraphs = {
      {"aaaa bbbb cccc dddd eeee ffff", "gggg hhhh iiii jjjj kkkk llll", "mmmm nnnn oooo pppp qqqq rrrr",
       "ssss tttt uuuu vvvv wwww xxxx", "yyyy zzzz aaaa bbbb cccc dddd", "end of it"},
      {"the amount you owed at the start", "of your statement period is the", "same as your closing balance on",
       "your last statement and it shows", "what you have paid off already", "during the period"}};
  for (const auto& prose : paragraphs) {
    PageBuilder b;
    b.left(72, 100, "State").right(220, 100, "Deaths").right(280, 100, "Rate");
    const char* states[] = {"Ohio", "Iowa", "Utah", "Idaho", "Maine"};
    for (int i = 0; i < 5; ++i)
      b.left(72, 112 + 12 * i, states[i])
          .right(220, 112 + 12 * i, "1,2" + std::to_string(10 + i))
          .right(280, 112 + 12 * i, "15.5");
    for (std::size_t i = 0; i < prose.size(); ++i) b.left(330, 100 + 12 * static_cast<double>(i), prose[i]);
    const PageLayout layout = find_tables(b.page());
    ASSERT_EQ(layout.tables.size(), 1u) << prose.front();
    EXPECT_EQ(layout.tables[0].columns, 3);
    EXPECT_EQ(layout.tables[0].rows.size(), 6u);
    for (const std::string& line : prose) EXPECT_TRUE(in_text(layout, line)) << line;
  }
}

TEST(FindTables, NoteMarkersBesideHeadingsAreNotAmounts) {
  // Headings with the numbers of their notes in the margin beside them.
  PageBuilder b;
  const char* headings[] = {"Opening balance", "Payments and credits", "Purchases and interest", "Closing balance"};
  for (int i = 0; i < 4; ++i) b.left(72, 100 + 14 * i, headings[i]).left(300, 100 + 14 * i, std::to_string(i + 1));
  const PageLayout layout = find_tables(b.page());
  EXPECT_TRUE(layout.tables.empty());
}

TEST(FindTables, FootnoteListUnderATableIsText) {
  PageBuilder b;
  b.left(72, 100, "Item").right(300, 100, "Value");
  for (int i = 0; i < 3; ++i) b.left(72, 112 + 12 * i, "Row " + std::to_string(i)).right(300, 112 + 12 * i, "4.2");
  b.left(72, 160, "*").left(84, 160, "Significantly different from the control group by the test");
  b.left(72, 172, "a").left(84, 172, "Weights are given as group means of all animals");
  b.left(72, 184, "b").left(84, 184, "Number of animals weighed on the first day");
  const PageLayout layout = find_tables(b.page());
  ASSERT_EQ(layout.tables.size(), 1u);
  EXPECT_EQ(layout.tables[0].rows.size(), 4u);
  EXPECT_TRUE(in_text(layout, "a Weights are given as group means of all animals"));
}

TEST(FindTables, DotLeadersAreNotCellText) {
  PageBuilder b;
  b.left(72, 100, "Item").right(400, 100, "2024");
  b.left(72, 112, "Revenue . . . . . . . . . . . . . . . . . . . . .").right(400, 112, "1,234");
  b.left(72, 124, "Cost of sales.......................................").right(400, 124, "(567)");
  b.left(72, 136, "Gross profit \u2026\u2026\u2026\u2026\u2026\u2026").right(400, 136, "667");
  const PageLayout layout = find_tables(b.page());
  ASSERT_EQ(layout.tables.size(), 1u);
  const Table& t = layout.tables[0];
  ASSERT_EQ(t.columns, 2);
  EXPECT_THAT(texts(t.rows[1]), ElementsAre("Revenue", "1,234"));
  EXPECT_THAT(texts(t.rows[2]), ElementsAre("Cost of sales", "(567)"));
  EXPECT_THAT(texts(t.rows[3]), ElementsAre("Gross profit", "667"));

  // Dots standing alone in a cell mean "not available" and stay.
  PageBuilder c;
  c.left(72, 100, "Country").right(300, 100, "1993").right(380, 100, "1994");
  c.left(72, 112, "Austria").right(300, 112, "80").right(380, 112, "170");
  c.left(72, 124, "Finland").right(300, 124, "..").right(380, 124, "...");
  c.left(72, 136, "France").right(300, 136, "500").right(380, 136, "520");
  const PageLayout na = find_tables(c.page());
  ASSERT_EQ(na.tables.size(), 1u);
  EXPECT_THAT(texts(na.tables[0].rows[2]), ElementsAre("Finland", "..", "..."));
}

TEST(FindTables, WidelySpacedKeyFiguresStayOneTable) {
  // Rows two font sizes apart, sections a blank row further, the same long
  // labels repeated in every section: one table, not prose, not three tables.
  PageBuilder b;
  double y = 100;
  for (const char* section : {"Class A", "Class B", "Total for the fund"}) {
    b.left(72, y, section, 9);
    y += 22;
    b.left(72, y, "Net asset value at 31 December", 9).right(530, y, "5,111,372", 9);
    y += 22;
    b.left(72, y, "Number of outstanding units at 31 December", 9).right(530, y, "49,136", 9);
    y += 22;
    b.left(72, y, "Net asset value per unit at 31 December", 9).right(530, y, "104.03", 9);
    y += 33;
  }
  const PageLayout layout = find_tables(b.page());
  ASSERT_EQ(layout.tables.size(), 1u);
  const Table& t = layout.tables[0];
  EXPECT_EQ(t.columns, 2);
  // The first section heading may be read as the title; the rest are rows.
  EXPECT_GE(t.rows.size(), 11u);
  EXPECT_NE(row_starting(t, "Class B"), nullptr);
  EXPECT_NE(row_starting(t, "Total for the fund"), nullptr);
}

TEST(FindTables, RuledColumnsOverUnruledRowsOfLabelsAndAmounts) {
  // Only the frame, the head rule and the rules between the two blocks are
  // drawn; each block holds a label and an amount column in one ruled column.
  PageBuilder b;
  b.hrule(72, 472, 100).hrule(72, 472, 116).hrule(72, 472, 200);
  for (double x : {72.0, 272.0, 472.0}) b.vrule(x, 100, 200);
  b.left(76, 111, "Age").right(268, 111, "Population").left(276, 111, "Age").right(468, 111, "Population");
  for (int i = 0; i < 6; ++i) {
    const double y = 128 + 12 * i;
    b.left(76, y, std::to_string(i) + " years").right(268, y, std::to_string(3100 + i) + ",000");
    b.left(276, y, std::to_string(40 + i) + " years").right(468, y, std::to_string(2400 + i) + ",000");
  }
  const PageLayout layout = find_tables(b.page());
  ASSERT_EQ(layout.tables.size(), 1u);
  const Table& t = layout.tables[0];
  EXPECT_TRUE(t.ruled);
  ASSERT_EQ(t.columns, 4);
  ASSERT_EQ(t.rows.size(), 7u);
  EXPECT_THAT(texts(t.rows[0]), ElementsAre("Age", "Population", "Age", "Population"));
  EXPECT_THAT(texts(t.rows[1]), ElementsAre("0 years", "3100,000", "40 years", "2400,000"));
}

TEST(FindTables, CellsContinuedOnTheNextLineStayInTheirCell) {
  PageBuilder b;
  b.left(72, 100, "State").left(180, 100, "Dates").right(360, 100, "Halts").right(440, 100, "Persons");
  b.left(72, 112, "Delhi").left(180, 112, "1.12.2009").right(360, 112, "8").right(440, 112, "3,665");
  b.left(72, 124, "Rajasthan").left(180, 124, "2.12.2009 to").right(360, 124, "12").right(440, 124, "4,100");
  b.left(180, 135, "19.12.2009");
  b.left(72, 147, "Gujarat").left(180, 147, "20.12.2009").right(360, 147, "6").right(440, 147, "3,810");
  const PageLayout layout = find_tables(b.page());
  ASSERT_EQ(layout.tables.size(), 1u);
  const Table& t = layout.tables[0];
  ASSERT_EQ(t.rows.size(), 4u);
  EXPECT_THAT(texts(t.rows[2]), ElementsAre("Rajasthan", "2.12.2009 to 19.12.2009", "12", "4,100"));
}

TEST(FindTables, ChartLabelsAndLegendsAreNotTables) {
  PageBuilder b;
  // Axis values down the left, bar values scattered, years along the bottom.
  for (int i = 0; i < 6; ++i) b.right(100, 100 + 20 * i, std::to_string(100 - 20 * i));
  b.centre(160, 150, "61").centre(260, 130, "74").centre(360, 170, "40").centre(460, 110, "92");
  for (int i = 0; i < 4; ++i) b.centre(160 + 100 * i, 230, std::to_string(2019 + i));
  // A pie chart's two labels over their two shares.
  b.left(100, 400, "Total EU-12").left(400, 400, "Total EU-15");
  b.left(100, 412, "5%").left(400, 412, "66%");
  const PageLayout layout = find_tables(b.page());
  EXPECT_TRUE(layout.tables.empty());
}

TEST(FindTables, ScriptsWithoutSpacesJoinWrappedCellLinesWithoutOne) {
  PageBuilder b;
  for (double y : {100.0, 116.0, 144.0, 160.0}) b.hrule(72, 372, y);
  b.vrule(72, 100, 160).vrule(222, 100, 160).vrule(372, 100, 160);
  b.left(76, 111, "項目").right(368, 111, "金額");
  b.left(76, 127, "持分法の適用範囲").left(76, 139, "の変動").right(368, 127, "85");
  b.left(76, 155, "当期変動額合計").right(368, 155, "829");
  const PageLayout layout = find_tables(b.page());
  ASSERT_EQ(layout.tables.size(), 1u);
  const Table& t = layout.tables[0];
  ASSERT_EQ(t.rows.size(), 3u);
  EXPECT_THAT(texts(t.rows[1]), ElementsAre("持分法の適用範囲の変動", "85"));
}

TEST(FindTables, SlightlyTurnedScanStillGivesOneRowPerLine) {
  // A wide table turned by 0.8 degrees, as a scan comes out: across 450
  // points a row drifts by more than six points, half a row's height.
  PageBuilder b;
  const char* labels[] = {"Cash", "Receivables", "Inventories", "Prepaid", "Total"};
  for (int i = 0; i < 5; ++i) {
    const double y = 120 + 14 * i;
    b.left(72, y, labels[i]);
    for (int c = 0; c < 4; ++c) b.right(250 + 90 * c, y, std::to_string(1000 + 111 * (i + c)));
  }
  const double slope = std::tan(0.8 * 3.14159265358979 / 180);
  for (Word& w : b.page().words) {
    const double dy = slope * w.box.cx();
    w.box.y0 += dy;
    w.box.y1 += dy;
    w.baseline += dy;
  }
  const PageLayout layout = find_tables(b.page());
  ASSERT_EQ(layout.tables.size(), 1u);
  const Table& t = layout.tables[0];
  EXPECT_EQ(t.columns, 5);
  ASSERT_EQ(t.rows.size(), 5u);
  EXPECT_THAT(texts(t.rows[4]), ElementsAre("Total", "1444", "1555", "1666", "1777"));
  // Boxes are where the words are on the turned page.
  const Word* last = nullptr;
  for (const Word& w : b.page().words)
    if (w.text == "1777") last = &w;
  ASSERT_NE(last, nullptr);
  EXPECT_NEAR(t.rows[4].cells[4].box.y0, last->box.y0, 0.5);
  EXPECT_NEAR(t.rows[4].cells[4].box.x1, last->box.x1, 0.5);
}

TEST(FindTables, RuledTextTableWithUnruledRowsLedByItsLabels) {
  // Frame, head and column rules only; paragraphs beside their labels, and a
  // section heading with nothing beside it.
  PageBuilder b;
  b.hrule(72, 472, 100).hrule(72, 472, 116).hrule(72, 472, 200);
  for (double x : {72.0, 152.0, 472.0}) b.vrule(x, 100, 200);
  b.left(76, 111, "Source", 10, true).left(156, 111, "Definition", 10, true);
  b.left(76, 128, "Stationary:", 10, true);
  b.left(76, 140, "Major").left(156, 140, "Emissions of ten tons per year or more");
  b.left(156, 151, "of any one air toxic");
  b.left(76, 168, "Area").left(156, 168, "Emissions of less than ten tons per year");
  b.left(156, 179, "of any one pollutant");
  const PageLayout layout = find_tables(b.page());
  ASSERT_EQ(layout.tables.size(), 1u);
  const Table& t = layout.tables[0];
  ASSERT_EQ(t.rows.size(), 4u);
  EXPECT_TRUE(t.rows[0].header);
  EXPECT_THAT(texts(t.rows[1]), ElementsAre("Stationary:", ""));
  EXPECT_THAT(texts(t.rows[2]), ElementsAre("Major", "Emissions of ten tons per year or more of any one air toxic"));
  EXPECT_THAT(texts(t.rows[3]), ElementsAre("Area", "Emissions of less than ten tons per year of any one pollutant"));
}

TEST(FindTables, FramedParagraphsAreNotATable) {
  // A page framed with a rule between its two columns of running text.
  PageBuilder b;
  b.hrule(40, 572, 40).hrule(40, 572, 760).vrule(40, 40, 760).vrule(306, 40, 760).vrule(572, 40, 760);
  b.hrule(40, 572, 400);
  const char* line = "words of a paragraph set in a column";
  for (int i = 0; i < 25; ++i) {
    b.left(50, 60 + 12 * i, line).left(316, 60 + 12 * i, line);
    b.left(50, 420 + 12 * i, line).left(316, 420 + 12 * i, line);
  }
  const PageLayout layout = find_tables(b.page());
  EXPECT_TRUE(layout.tables.empty());
  EXPECT_EQ(layout.text.size(), 50u);
}

TEST(FindTables, RightToLeftTableKeepsVisualColumnOrder) {
  PageBuilder b;
  // Labels on the right, amounts on the left, as a Hebrew statement prints them.
  b.right(500, 100, "סך").right(120, 100, "2024").right(200, 100, "2023");
  const char* labels[] = {"מזומנים", "לקוחות", "מלאי"};
  for (int i = 0; i < 3; ++i)
    b.right(500, 112 + 12 * i, labels[i]).right(120, 112 + 12 * i, "1,000").right(200, 112 + 12 * i, "900");
  // A section heading on the right, then a label wrapped onto a second line
  // after a comma, its amounts on the second line. Words are placed as they
  // are drawn: the first word of a phrase rightmost.
  b.right(500, 160, "שוטפים: נכסים");
  b.right(500, 172, "מראש, הכנסות");
  b.right(500, 184, "אחרות").right(120, 184, "50").right(200, 184, "40");
  const PageLayout layout = find_tables(b.page());
  ASSERT_EQ(layout.tables.size(), 1u);
  const Table& t = layout.tables[0];
  ASSERT_EQ(t.columns, 3);
  EXPECT_TRUE(t.rows[0].header);
  EXPECT_THAT(texts(t.rows[1]), ElementsAre("1,000", "900", "מזומנים"));
  EXPECT_THAT(texts(t.rows.back()), ElementsAre("50", "40", "הכנסות מראש, אחרות"));
  EXPECT_THAT(texts(t.rows[t.rows.size() - 2]), ElementsAre("", "", "נכסים שוטפים:"));
}

TEST(FindTables, RightToLeftTableWithOneAmountColumnHasItsHead) {
  PageBuilder b;
  b.right(200, 100, "2024").right(500, 100, "סעיף");
  const char* labels[] = {"מזומנים", "לקוחות", "מלאי", "ספקים"};
  for (int i = 0; i < 4; ++i)
    b.right(200, 112 + 12 * i, "1,2" + std::to_string(10 + i)).right(500, 112 + 12 * i, labels[i]);
  const PageLayout layout = find_tables(b.page());
  ASSERT_EQ(layout.tables.size(), 1u);
  const Table& t = layout.tables[0];
  ASSERT_EQ(t.rows.size(), 5u);
  EXPECT_TRUE(t.rows[0].header);
  EXPECT_FALSE(t.rows[1].header);
  EXPECT_THAT(texts(t.rows[1]), ElementsAre("1,210", "מזומנים"));
}

TEST(FindTables, BadInputGivesAClearResult) {
  {
    Page empty;
    const PageLayout layout = find_tables(empty);
    EXPECT_TRUE(layout.tables.empty());
    EXPECT_TRUE(layout.text.empty());
  }
  {
    PageBuilder b;
    b.left(72, 100, "Lonely");
    const PageLayout layout = find_tables(b.page());
    EXPECT_TRUE(layout.tables.empty());
    ASSERT_EQ(layout.text.size(), 1u);
    EXPECT_EQ(layout.text[0].text, "Lonely");
  }
  {
    // Zero-size and non-finite boxes, zero font sizes, words drawn on top of
    // each other, rules of zero length and NaN rules.
    PageBuilder b;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    b.page().words.push_back({"zero", {100, 100, 100, 100}, 100, 0, false, false});
    b.page().words.push_back({"nan", {nan, 1, 2, nan}, nan, nan, false, false});
    b.page().words.push_back({"inf", {0, 0, std::numeric_limits<double>::infinity(), 5}, 5, 10, false, false});
    for (int i = 0; i < 5; ++i) b.left(72, 200, "Overlapping words 1,234");
    b.hrule(100, 100, 300).hrule(nan, 5, 5);
    b.page().vertical_rules.push_back({nan, nan, nan, nan});
    const PageLayout layout = find_tables(b.page());
    for (const Table& t : layout.tables)
      for (const Row& r : t.rows) EXPECT_EQ(static_cast<int>(r.cells.size()), t.columns);
  }
}

TEST(FindTables, ThousandsOfWordsStayConsistent) {
  // A dense page: every row fully formed, every table rectangular.
  PageBuilder b;
  for (int r = 0; r < 60; ++r)
    for (int c = 0; c < 12; ++c) b.right(80 + 44.0 * c, 40 + 12.0 * r, std::to_string(r * 100 + c), 8);
  const PageLayout layout = find_tables(b.page());
  ASSERT_EQ(layout.tables.size(), 1u);
  EXPECT_EQ(layout.tables[0].columns, 12);
  EXPECT_EQ(layout.tables[0].rows.size(), 60u);
}

// A tax breakdown with no label column: every heading is a separate phrase
// over its own stack of figures, while a footer line of the same block runs
// across the gap between the first two stacks.
TEST(FindTables, SeparateHeadingsOverSeparateFigureStacksAreSeparateColumns) {
  PageBuilder b;
  b.left(72, 100, "Goods").left(120, 100, "Charges").left(180, 100, "Net").left(230, 100, "Tax");
  b.right(105, 112, "326.50").right(155, 112, "-8.10").right(210, 112, "318.40").right(260, 112, "60.50");
  b.right(105, 124, "130.70").right(155, 124, "-3.11").right(210, 124, "127.59").right(260, 124, "8.93");
  b.right(105, 142, "457.20").right(155, 142, "-11.21").right(210, 142, "445.99").right(260, 142, "69.43");
  b.left(60, 156, "ACME TRADING LTD").left(180, 156, "Register 1234");
  const PageLayout layout = find_tables(b.page());
  ASSERT_EQ(layout.tables.size(), 1u);
  const Table& t = layout.tables[0];
  ASSERT_GE(t.rows.size(), 4u);
  EXPECT_THAT(texts(t.rows[0]), ElementsAre("Goods", "Charges", "Net", "Tax"));
  EXPECT_THAT(texts(t.rows[1]), ElementsAre("326.50", "-8.10", "318.40", "60.50"));
  EXPECT_THAT(texts(t.rows[3]), ElementsAre("457.20", "-11.21", "445.99", "69.43"));
}

// A guide's numbered section, notes in its margin, over a table whose first
// figure column is empty on this statement: the section's number is no
// figure, so the column heads below it stay heads, and the empty column keeps
// its own head.
TEST(FindTables, SectionNumberAndAHeadOverAnEmptyColumnLeaveTheHeadsInPlace) {
  PageBuilder b;
  b.left(20, 100, "Guide").left(72, 100, "16").left(110, 100, "Interest rate summary");
  b.left(20, 115, "to the").left(90, 115, "DESCRIPTION").left(250, 115, "FEES & CHARGES $");
  b.left(370, 115, "BALANCE").left(440, 115, "INTEREST RATE");
  b.left(20, 130, "rates").left(90, 130, "Purchases").right(410, 130, "2,682.97").left(440, 130, "20.95% p.a.");
  b.left(20, 142, "below").left(90, 142, "Cash Advances").right(410, 142, "0.00").left(440, 142, "22.95% p.a.");
  const PageLayout layout = find_tables(b.page());
  ASSERT_EQ(layout.tables.size(), 1u);
  const Table& t = layout.tables[0];
  const Row* purchases = row_starting(t, "rates");
  ASSERT_NE(purchases, nullptr);
  std::vector<std::string> heads;  // per column, its heads joined
  for (size_t c = 0; c < purchases->cells.size(); ++c) {
    std::string joined;
    for (const Row& r : t.rows)
      if (r.header && !r.cells[c].text.empty()) joined += (joined.empty() ? "" : " ") + r.cells[c].text;
    heads.push_back(joined);
  }
  for (size_t c = 0; c < purchases->cells.size(); ++c) {
    if (purchases->cells[c].text == "2,682.97") {
      EXPECT_EQ(heads[c], "BALANCE");
    }
    if (purchases->cells[c].text == "Purchases") {
      EXPECT_THAT(heads[c], ::testing::HasSubstr("DESCRIPTION"));
    }
  }
  EXPECT_THAT(heads, ::testing::Contains("FEES & CHARGES $"));
}

// A label on two lines with its figures set between them is one row.
TEST(FindTables, FiguresCentredOnATwoLineLabelJoinIt) {
  PageBuilder b;
  b.left(72, 90, "Reconstitution des capitaux propres", 12, true);
  b.right(400, 120, "2024").right(480, 120, "2023");
  b.left(72, 140, "Revenus nets de l'exercice").right(400, 140, "3 004 605").right(480, 140, "3 154 411");
  b.left(72, 154, "Cumul des revenus nets des");
  b.right(400, 160, "16 003 661").right(480, 160, "12 849 250");
  b.left(72, 166, "exercices précédents");
  b.left(72, 186, "Résultat de gestion").right(400, 186, "19 008 266").right(480, 186, "16 003 661");
  const PageLayout layout = find_tables(b.page());
  ASSERT_EQ(layout.tables.size(), 1u);
  const Table& t = layout.tables[0];
  ASSERT_EQ(t.rows.size(), 4u);
  EXPECT_THAT(texts(t.rows[2]),
              ElementsAre("Cumul des revenus nets des exercices précédents", "16 003 661", "12 849 250"));
  EXPECT_THAT(texts(t.rows[3]), ElementsAre("Résultat de gestion", "19 008 266", "16 003 661"));
}

}  // namespace
}  // namespace pallix::engine
