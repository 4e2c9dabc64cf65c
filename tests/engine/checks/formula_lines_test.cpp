/*
 * Checks that formulas printed in row labels are read correctly and then used to test the figures.
 * The first test compares the name and the signed references that read_label_formula finds in one
 * label. The shape cases run whole tables through check_table, where such references have to be
 * matched to rows before a line can tie or fail, and the last test covers a reference that has no
 * row. Expected marks count rows from 0, expected terms from 1.
 */
#include <gtest/gtest.h>

#include "checks/printed_formula.h"
#include "checks/tie_out.h"
#include "table_builder.h"

namespace pallix::engine {
namespace {

using testing::head;
using testing::make_table;
using testing::RowSpec;

struct LabelCase {
  const char* label;
  // Empty when the label gives its line no name; the formula below is likewise empty when none is
  // read.
  const char* name;
  const char* formula;  // refs with their signs, "+A-B"
};

// Writes the sign before the first term too, so I + II comes out as +I+II, and a label without a
// formula gives an empty string.
std::string written(const std::vector<FormulaTerm>& formula) {
  std::string out;
  for (const auto& term : formula) out += (term.sign < 0 ? "-" : "+") + term.name;
  return out;
}

TEST(PrintedFormula, ReadsNamesAndFormulas) {
  const LabelCase cases[] = {
      {"Actions et valeurs assimilées (A) (1)", "A", ""},
      {"Sous-total actifs éligibles I = (A + B + C + I + J)", "I", "+A+B+C+I+J"},
      {"TOTAL ACTIF I + II", "", "+I+II"},
      {"TOTAL PASSIFS : I + II + III + IV", "", "+I+II+III+IV"},
      {"Net revenue (C) = (A) - (B)", "C", "+A-B"},
      {"Result I + II \u2212 III", "", "+I+II-III"},
      {"SOUS-TOTAL PASSIFS III = A + B + C + D", "III", "+A+B+C+D"},
      {"CAPITAUX PROPRES I", "I", ""},
      // Not references: a hyphenated word, a bare letter, a footnote number.
      {"Plus ou moins-values", "", ""},
      {"Parts A", "", ""},
      {"Capital souscrit (1)", "", ""},
      {"Class A + shares", "", ""},
  };
  for (const auto& c : cases) {
    const LabelFormula got = read_label_formula(c.label);
    EXPECT_EQ(got.name, c.name) << c.label;
    EXPECT_EQ(written(got.formula), c.formula) << c.label;
  }
}

struct ExpectedMark {
  int row;  // 0-based, as marks give it
  CheckKind kind;
  Verdict verdict;
  std::vector<int> terms;  // 1-based rows of a mismatch; empty for a tie
};

struct ShapeCase {
  const char* name;
  std::vector<RowSpec> rows;
  std::vector<ExpectedMark> marks;  // first column of amounts only
};

class FormulaShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(FormulaShapes, ChecksWhatTheLabelsPrint) {
  const ShapeCase& c = GetParam();
  const TableCheck check = check_table(make_table(c.rows), DocumentNotes{});
  // Looks up only the rows a case lists, so an additional mark elsewhere in the table does not
  // fail it.
  for (const auto& want : c.marks) {
    const auto mark = std::ranges::find_if(check.marks, [&](const Mark& m) { return m.row == want.row; });
    ASSERT_NE(mark, check.marks.end()) << c.name << " row " << want.row;
    EXPECT_EQ(check_kind_name(mark->kind), check_kind_name(want.kind)) << c.name << " row " << want.row;
    EXPECT_EQ(verdict_name(mark->verdict), verdict_name(want.verdict)) << c.name << " row " << want.row;
    // An empty list skips the search for a mismatch; the verdict has already been compared by
    // then.
    if (want.terms.empty()) continue;
    const auto mismatch =
        std::ranges::find_if(check.mismatches, [&](const Mismatch& m) { return m.row == want.row + 1; });
    ASSERT_NE(mismatch, check.mismatches.end()) << c.name;
    EXPECT_EQ(mismatch->terms, want.terms) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Statements, FormulaShapes,
    ::testing::Values(
        // Total assets names its parts; "(I)" above is a line, "I" the subtotal nearer to the total.
        ShapeCase{"BalanceSheetByNumerals",
                  {head({"", "2024"}),
                   {{"Shares (A)", "700"}},
                   {{"Loans (I)", "300"}},
                   {{"Eligible assets I = (A + I)", "1 000"}},
                   {{"Receivables", "20"}},
                   {{"Cash", "30"}},
                   {{"Other assets II", "50"}},
                   {{"TOTAL ASSETS I + II", "1 051"}}},
                  {{3, CheckKind::total_of_subtotals, Verdict::tie, {}},
                   {7, CheckKind::total_of_subtotals, Verdict::mismatch, {4, 7}}}},
        // Income less charges, as the label prints it; the charges are printed positive.
        ShapeCase{"NetRevenueByLetters",
                  {head({"", "2024"}),
                   {{"Financial income (A)", "66 485"}},
                   {{"Other charges (B)", "3 071 090"}},
                   {{"Net revenue (C) = (A) - (B)", "-3 004 605"}},
                   {{"Adjustment (D)", "-"}},
                   {{"Net revenue I = (C) + (D)", "-3 004 605"}}},
                  {{3, CheckKind::derived, Verdict::tie, {}}, {5, CheckKind::total_of_subtotals, Verdict::tie, {}}}},
        // A minus printed apart from its figure, in a column of its own.
        ShapeCase{"DetachedMinusSign",
                  {head({"", "2024", ""}),
                   {{"Income (A)", "", "500"}},
                   {{"Charges (B)", "", "800"}},
                   {{"Result (C) = (A) - (B)", "-", "300"}}},
                  {{3, CheckKind::derived, Verdict::tie, {}}}},
        ShapeCase{"DerivedLineThatDoesNotTieNamesItsTerms",
                  {head({"", "2024"}),
                   {{"Income (A)", "500"}},
                   {{"Charges (B)", "200"}},
                   {{"Result (C) = (A) - (B)", "310"}}},
                  {{3, CheckKind::derived, Verdict::mismatch, {2, 3}}}}));

TEST(FormulaShapes, ReferenceNotInTheTableLeavesTheLineUnchecked) {
  const TableCheck check = check_table(
      make_table({head({"", "2024"}), {{"Gains II", "70"}}, {{"Taxes III", "10"}}, {{"Result I + II - III", "75"}}}),
      DocumentNotes{});
  EXPECT_TRUE(check.mismatches.empty());
  EXPECT_TRUE(std::ranges::none_of(check.marks, [](const Mark& m) { return m.row == 3; }));
}

}  // namespace
}  // namespace pallix::engine
