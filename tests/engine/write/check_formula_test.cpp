#include "write/check_formula.h"

#include <gtest/gtest.h>

namespace pallix::engine {
namespace {

// A sheet holding `values` at (row, column).
WrittenNumbers sheet_of(std::initializer_list<std::tuple<std::size_t, std::size_t, double>> values) {
  WrittenNumbers sheet;
  for (const auto& [row, column, value] : values) sheet.cells[{row, column}] = {value, "0"};
  return sheet;
}

Mark mark_at(int row, int column, std::vector<int> terms) {
  Mark mark;
  mark.row = row;
  mark.column = column;
  mark.terms = std::move(terms);
  return mark;
}

TEST(CheckFormula, RecomputesFromTheCellsTheCheckNamed) {
  struct Case {
    const char* what;
    WrittenNumbers sheet;
    Mark mark;
    double computed;
    std::optional<std::string> formula;
  };
  const Case cases[] = {
      {"a run of rows is one range", sheet_of({{1, 2, 10}, {2, 2, 20}, {3, 2, 30}, {4, 2, 60}}),
       mark_at(4, 2, {1, 2, 3}), 60, "=SUM('T'!C2:C4)"},
      {"rows apart are listed, a subtotal between them left out",
       sheet_of({{1, 1, 10}, {2, 1, 99}, {3, 1, 5}, {4, 1, 15}}), mark_at(4, 1, {1, 3}), 15, "=SUM('T'!B2,'T'!B4)"},
      {"a line taken away keeps its minus", sheet_of({{1, 1, 100}, {2, 1, 19}, {3, 1, 81}}), mark_at(3, 1, {1, 2}), 81,
       "='T'!B2-'T'!B3"},
      {"a balance moved by its own row's debit", sheet_of({{1, 3, 500}, {2, 1, 120}, {2, 3, 380}}),
       mark_at(2, 3, {1, 2}), 380, "='T'!D2-'T'!B3"},
      {"a total column adds its row", sheet_of({{1, 1, 3}, {1, 2, 4}, {1, 3, 7}}), mark_at(1, 3, {1}), 7,
       "=SUM('T'!B2,'T'!C2)"},
      {"percentages add as stored", sheet_of({{1, 1, 0.125}, {2, 1, 0.875}}), mark_at(3, 1, {1, 2}), 1.0,
       "=SUM('T'!B2:B3)"},
      {"nothing the cells can make", sheet_of({{1, 1, 10}, {2, 1, 20}}), mark_at(3, 1, {1, 2}), 31, std::nullopt},
      {"a zero figure leaves its sign unknown", sheet_of({{1, 1, 10}, {2, 1, 0}, {3, 1, 4}}), mark_at(4, 1, {1, 2, 3}),
       6, std::nullopt},
      {"two sign choices fit: neither is offered", sheet_of({{1, 1, 5}, {2, 1, 5}, {3, 1, 5}}),
       mark_at(4, 1, {1, 2, 3}), 5, std::nullopt},
      {"a figure not on the sheet", sheet_of({{1, 1, 10}}), mark_at(3, 1, {1, 2}), 30, std::nullopt},
      {"a check without terms", sheet_of({{1, 1, 10}}), mark_at(3, 1, {}), 10, std::nullopt},
      {"a mark with no cell", sheet_of({{1, 1, 10}}), mark_at(-1, -1, {1}), 10, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(recompute_formula(c.mark, "T", c.sheet, c.computed), c.formula) << c.what;
}

TEST(CheckFormula, SheetNamesAreQuotedWithTheirApostrophesDoubled) {
  const WrittenNumbers sheet = sheet_of({{1, 1, 10}, {2, 1, 20}});
  EXPECT_EQ(recompute_formula(mark_at(3, 1, {1, 2}), "Bob's Table", sheet, 30), "=SUM('Bob''s Table'!B2:B3)");
  EXPECT_EQ(cell_on_sheet("Page 1 Table 2", 11, 27), "'Page 1 Table 2'!AB12");
}

}  // namespace
}  // namespace pallix::engine
