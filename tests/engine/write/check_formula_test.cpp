/*
 * Checks how the arithmetic behind a check mark is turned back into a spreadsheet formula. Each
 * case builds a small sheet of numbers and a Mark naming the rows that went in, then hands both to
 * recompute_formula with the value the check computed. A formula comes back only when the cells
 * reproduce that value in a single way; otherwise the result is nullopt. Rows and columns count
 * from zero here but turn into spreadsheet references, so {1, 2} is C2.
 */
#include "write/check_formula.h"

#include <gtest/gtest.h>

namespace pallix::engine {
namespace {

// A sheet holding `values` at (row, column).
WrittenNumbers sheet_of(std::initializer_list<std::tuple<std::size_t, std::size_t, double>> values) {
  WrittenNumbers sheet;
  // Every cell starts with the format "0", which shows no decimals; the product cases rely on that
  // when a 1 could be a position number.
  for (const auto& [row, column, value] : values) sheet.cells[{row, column}] = {value, "0"};
  return sheet;
}

// The terms are row numbers, read in the mark's own column unless the case calls for other cells
// of the row. Fields not set here keep the defaults of Mark.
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
  // Signs are not given, so they have to be found from the computed value. With 10, 0 and 4 making
  // 6, the zero fits as plus or minus; with three fives making 5, either the second or the third
  // could be the one subtracted. Both cases therefore give no formula. When the mark's own row is
  // a term, its other cells are used: 500 in the row above less the debit of 120 gives 380.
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

// A line amount or a tax is a product of two of its line's figures, rounded as
// the check printed it; only a product no other pair matches is offered.
TEST(CheckFormula, LineAmountsAndTaxesAreTheOneProductThatFits) {
  // The single term is the mark's own row, so the factors must come from the cells beside it. The
  // kind matters too: 4 times 5 is 20, yet a mark of kind sum gets no product.
  const auto line = [](int row, int column, CheckKind kind) {
    Mark mark = mark_at(row, column, {row});
    mark.kind = kind;
    return mark;
  };
  // Takes the sheet by value, so the format is changed on a copy that is then returned.
  const auto with_format = [](WrittenNumbers sheet, std::size_t row, std::size_t column, const char* format) {
    sheet.cells[{row, column}].number_format = format;
    return sheet;
  };
  struct Case {
    const char* what;
    WrittenNumbers sheet;
    Mark mark;
    double computed;
    int decimals;
    std::optional<std::string> formula;
  };
  // The tax case needs both the division and the rounding: 15387.08 * 19 / 100 is 2923.5452, which
  // matches 2923.55 only at two decimals. An exact product such as 400 * 0.79 = 316 gets no ROUND.
  // In the ambiguous case 2 * 6 and 3 * 4 both make 12, and 3 * 0.335 is 1.005, halfway between
  // two cents.
  const Case cases[] = {
      {"quantity times price", sheet_of({{1, 0, 400}, {1, 2, 0.19}, {1, 3, 0.79}, {1, 4, 316}}),
       line(1, 4, CheckKind::derived), 316, 2, "='T'!A2*'T'!D2"},
      {"a rate printed as a number in a percent column, rounded to the cent",
       sheet_of({{1, 1, 15387.08}, {1, 2, 19}, {1, 3, 2923.55}}), line(1, 3, CheckKind::tax), 2923.55, 2,
       "=ROUND('T'!B2*'T'!C2/100,2)"},
      {"a whole 1 may be the line's position number", sheet_of({{1, 0, 1}, {1, 3, 1000}, {1, 4, 1000}}),
       line(1, 4, CheckKind::derived), 1000, 2, std::nullopt},
      {"a quantity printed 1,00 is one", with_format(sheet_of({{1, 0, 1}, {1, 3, 160}, {1, 4, 160}}), 1, 0, "0.00"),
       line(1, 4, CheckKind::derived), 160, 2, "='T'!A2*'T'!D2"},
      {"two products fit", sheet_of({{1, 0, 2}, {1, 1, 3}, {1, 2, 4}, {1, 3, 6}, {1, 4, 12}}),
       line(1, 4, CheckKind::derived), 12, 0, std::nullopt},
      {"a product on the half cent could round either way", sheet_of({{1, 0, 3}, {1, 1, 0.335}, {1, 2, 1.01}}),
       line(1, 2, CheckKind::derived), 1.01, 2, std::nullopt},
      {"a sum is no product", sheet_of({{1, 0, 4}, {1, 1, 5}, {1, 2, 20}}), line(1, 2, CheckKind::sum), 20, 0,
       std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(recompute_formula(c.mark, "T", c.sheet, c.computed, c.decimals), c.formula) << c.what;
}

// A total closing a table begun on earlier pages adds their sheets' figures too.
TEST(CheckFormula, TotalOverEarlierPagesAddsTheirSheets) {
  Mark mark = mark_at(2, 1, {1});
  // These entries line up with the figures in earlier by order, row and column; together with the
  // 5 on this sheet they make 10 + 20 + 30 + 5 = 65.
  mark.elsewhere = {{0, 1, 1}, {0, 2, 1}, {1, 1, 1}};
  const WrittenNumbers sheet = sheet_of({{1, 1, 5}, {2, 1, 65}});
  const std::vector<FigureOnSheet> earlier{{"Page 1", 1, 1, 10}, {"Page 1", 2, 1, 20}, {"Page 2", 1, 1, 30}};
  // Neighbouring rows fold into a range only within one sheet, and the mark's own sheet comes
  // last.
  EXPECT_EQ(recompute_formula(mark, "Page 3", sheet, 65, -1, earlier),
            "=SUM('Page 1'!B2:B3,'Page 2'!B2,'Page 3'!B2)");
  // One of them not on its sheet as a number: no formula says faithfully what the check did.
  EXPECT_EQ(recompute_formula(mark, "Page 3", sheet, 65, -1, {earlier[0], earlier[1]}), std::nullopt);
}

TEST(CheckFormula, SheetNamesAreQuotedWithTheirApostrophesDoubled) {
  const WrittenNumbers sheet = sheet_of({{1, 1, 10}, {2, 1, 20}});
  EXPECT_EQ(recompute_formula(mark_at(3, 1, {1, 2}), "Bob's Table", sheet, 30), "=SUM('Bob''s Table'!B2:B3)");
  // Column 27 is AB because 25 is Z and 26 is AA; row 11 becomes 12.
  EXPECT_EQ(cell_on_sheet("Page 1 Table 2", 11, 27), "'Page 1 Table 2'!AB12");
}

}  // namespace
}  // namespace pallix::engine
