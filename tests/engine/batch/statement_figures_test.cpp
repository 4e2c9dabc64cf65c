// Which tables are read as an annual report's main statements, and in which
// unit: a heading that leaves any doubt gives no lines at all.
#include "batch/statement_figures.h"

#include <gtest/gtest.h>

namespace pallix::engine {
namespace {

struct Page {
  std::vector<Table> tables;
  std::vector<TextLine> text;
};

Cell text_cell(std::string text) {
  Cell cell;
  cell.text = std::move(text);
  return cell;
}

// A statement on a page of its own: heading lines above, then the column heads and the lines.
void add_statement(Page& page, int number, std::vector<std::string> heading, std::vector<std::string> heads,
                   std::vector<std::pair<std::string, std::vector<std::string>>> lines) {
  // Heading lines are 10 high and set 15 apart from 40 down, and the table starts 20 below the
  // next free position. Two lines sit at 40 and 55, and the table begins at 90, clear beneath
  // them.
  double y = 40;
  for (const std::string& line : heading) {
    page.text.push_back({number, line, Box{50, y, 300, y + 10}});
    y += 15;
  }
  Table table;
  table.page = number;
  table.index = 1;
  // One more than the heads, for the column of labels.
  table.columns = static_cast<int>(heads.size()) + 1;
  table.box = Box{50, y + 20, 520, y + 400};
  Row head;
  head.header = true;
  // An empty cell above the labels; without it each year would stand one column to the left of its
  // figures.
  head.cells.push_back({});
  for (const std::string& h : heads) head.cells.push_back(text_cell(h));
  table.rows.push_back(head);
  for (const auto& [label, figures] : lines) {
    Row row;
    row.cells.push_back(text_cell(label));
    for (const std::string& f : figures) row.cells.push_back(text_cell(f));
    table.rows.push_back(row);
  }
  page.tables.push_back(table);
}

// Three lines, which is why a statement that is read gives 3 in the cases below.
const std::vector<std::pair<std::string, std::vector<std::string>>> kLines{
    {"Revenue", {"1,200", "1,100"}}, {"Expenses", {"(900)", "(850)"}}, {"Profit for the year", {"300", "250"}}};

// "statement|label|2024 figure|unit" for each line read.
std::vector<std::string> read(const Page& page) {
  std::vector<std::string> out;
  // The loop binds a member of the returned object, which keeps that whole result alive until the
  // loop ends.
  for (const FigureLine& l : read_statement_figures(page.tables, page.text).lines) {
    const auto figure = l.by_year.find(2024);
    // The statement appears as its enum number, and 0 in the expected texts is the income
    // statement. A line without a 2024 figure shows "-".
    out.push_back(std::to_string(static_cast<int>(l.statement)) + "|" + l.label + "|" +
                  (figure == l.by_year.end() ? "-" : figure->second.printed) + "|" + l.unit);
  }
  return out;
}

TEST(StatementFigures, OnlyHeadingsThatNameOneWholeYearStatementAreRead) {
  struct Case {
    const char* what;
    std::vector<std::string> heading;
    std::vector<std::string> heads;
    std::size_t lines;
  };
  // Each table is read whole or not at all, so the count is 3 or 0. Naming a statement is not
  // enough, as the note and the segment show. The columns must also give distinct single years:
  // "2024" beside "2024 restated" is refused, and so is "2023/24", while "31.12.2024" counts as
  // 2024.
  const std::vector<Case> cases{
      {"an income statement", {"Consolidated income statement", "for the year ended 31 December 2024"},
       {"2024", "2023"}, 3},
      {"a note on it", {"Notes to the income statement"}, {"2024", "2023"}, 0},
      {"a segment", {"Income statement by segment"}, {"2024", "2023"}, 0},
      {"six months", {"Condensed income statement", "for the six months ended 30 June 2024"}, {"2024", "2023"}, 0},
      {"two statements in one heading", {"Balance sheet and income statement"}, {"2024", "2023"}, 0},
      {"no statement named", {"Five-year summary"}, {"2024", "2023"}, 0},
      {"one year in two columns", {"Income statement"}, {"2024", "2024 restated"}, 0},
      {"columns headed by no year", {"Income statement"}, {"Group", "Parent"}, 0},
      {"financial years across two calendar years", {"Income statement"}, {"2023/24", "2022/23"}, 0},
      {"dated column heads", {"Balance sheet"}, {"31.12.2024", "31.12.2023"}, 3},
  };
  for (const Case& c : cases) {
    // A fresh page for each case, because add_statement appends and earlier headings would
    // otherwise remain.
    Page page;
    add_statement(page, 1, c.heading, c.heads, kLines);
    EXPECT_EQ(read(page).size(), c.lines) << c.what;
  }
}

TEST(StatementFigures, AStatementOfComprehensiveIncomeIsTheIncomeStatementOnlyWhenAlone) {
  Page both;
  add_statement(both, 1, {"Consolidated income statement", "EUR million"}, {"2024", "2023"}, kLines);
  add_statement(both, 2, {"Consolidated statement of comprehensive income", "EUR million"}, {"2024", "2023"},
                {{"Profit for the year", {"300", "250"}}, {"Total comprehensive income", {"280", "260"}}});
  // The second statement repeats "Profit for the year" with the same 300. Reading it too would
  // give that label twice and add total comprehensive income, so only the first statement's three
  // lines may appear.
  EXPECT_EQ(read(both), (std::vector<std::string>{"0|Revenue|1,200|million", "0|Expenses|(900)|million",
                                                  "0|Profit for the year|300|million"}));
  // With no separate income statement the same kind of heading is accepted, and "in thousands of
  // euros" gives the unit "thousand".
  Page alone;
  add_statement(alone, 1, {"Statement of comprehensive income", "in thousands of euros"}, {"2024", "2023"}, kLines);
  EXPECT_EQ(read(alone).size(), 3u);
  EXPECT_EQ(read(alone).back(), "0|Profit for the year|300|thousand");
}

}  // namespace
}  // namespace pallix::engine
