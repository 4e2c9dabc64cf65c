#include <gtest/gtest.h>

#include "checks/tie_out.h"
#include "checks/unreadable_terms.h"
#include "table_builder.h"

namespace pallix::engine {
namespace {

using testing::head;
using testing::make_table;
using testing::ruled;

struct WithholdCase {
  const char* name;
  std::vector<testing::RowSpec> rows;
  std::vector<CellPosition> unreadable;
  Verdict verdict;
  int checked;
  std::size_t mismatches;
  std::vector<CellPosition> doubtful = {};  // read two ways
};

class WithholdChecks : public ::testing::TestWithParam<WithholdCase> {};

TEST_P(WithholdChecks, NoVerdictRestsOnAnUnreadableCell) {
  const WithholdCase& c = GetParam();
  std::vector<Table> tables{make_table(c.rows)};
  tables[0].unreadable_cells = c.unreadable;
  for (const CellPosition& at : c.doubtful) tables[0].doubtful_cells.push_back({at, "as read", "read again"});
  std::vector<TableCheck> checks{check_table(tables[0], {})};
  const int checked_before = checks[0].checked;
  withhold_checks_over_unreadable(tables, checks);
  EXPECT_EQ(verdict_name(checks[0].verdict), verdict_name(c.verdict));
  if (c.checked >= 0) EXPECT_EQ(checks[0].checked, c.checked);
  EXPECT_EQ(checks[0].mismatches.size(), c.mismatches);
  for (const Mark& m : checks[0].marks) {
    const bool across_its_row = std::ranges::find(m.terms, m.row) != m.terms.end();
    const bool rests = std::ranges::any_of(c.unreadable, [&](const CellPosition& at) {
      if (across_its_row) return at.row == m.row;
      return at.column == m.column && (at.row == m.row || std::ranges::find(m.terms, at.row) != m.terms.end());
    });
    if (rests) EXPECT_EQ(m.verdict, Verdict::unchecked) << "row " << m.row << " column " << m.column;
  }
  // A table whose every check was taken back says why; one never checked
  // keeps the reason it had.
  if (c.verdict == Verdict::unchecked && checked_before > 0)
    EXPECT_EQ(checks[0].unchecked_reason, c.unreadable.empty() ? kAmountsReadTwoWays : kAmountsUnreadable);
  if (c.verdict == Verdict::unchecked) EXPECT_FALSE(checks[0].unchecked_reason.empty());
}

std::string PrintName(const ::testing::TestParamInfo<WithholdCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(
    Cases, WithholdChecks,
    ::testing::Values(
        // The junk was left out of the sum, which then happened to tie.
        WithholdCase{"TieOverJunkIsUnchecked",
                     {head({"", "2024"}), {{"Cash", "100.00"}}, {{"Stock", "~"}}, {{"Fees", "200.00"}},
                      ruled({"Total", "300.00"})},
                     {{2, 1}},
                     Verdict::unchecked,
                     0,
                     0},
        // ... or did not, and would have been a false alarm.
        WithholdCase{"MismatchOverJunkIsUnchecked",
                     {head({"", "2024"}), {{"Cash", "100.00"}}, {{"Stock", "~"}}, {{"Fees", "200.00"}},
                      ruled({"Total", "350.00"})},
                     {{2, 1}},
                     Verdict::unchecked,
                     0,
                     0},
        // The total itself could not be read.
        WithholdCase{"UnreadableTotalIsUnchecked",
                     {head({"", "2024"}), {{"Cash", "100.00"}}, {{"Fees", "200.00"}}, ruled({"Total", "3OO.~"})},
                     {{3, 1}},
                     Verdict::unchecked,
                     0,
                     0},
        // The other column's total does not rest on the junk and keeps its verdict.
        WithholdCase{"OtherColumnKeepsItsMismatch",
                     {head({"", "2024", "2023"}),
                      {{"Cash", "100.00", "90.00"}},
                      {{"Stock", "", "~"}},
                      {{"Fees", "200.00", "100.00"}},
                      ruled({"Total", "310.00", "190.00"})},
                     {{2, 2}},
                     Verdict::mismatch,
                     1,
                     1},
        // A "Total" column adds its row across: junk in the row's other
        // columns leaves the row's total unchecked, not only its column's.
        WithholdCase{"RowTotalOverJunkIsUnchecked",
                     {head({"", "Q1", "Q2", "Total"}),
                      {{"Cash", "100.00", "50.00", "150.00"}},
                      {{"Fees", "200.00", "~", "200.00"}},
                      {{"Rent", "10.00", "20.00", "30.00"}},
                      ruled({"Total", "310.00", "70.00", "380.00"})},
                     {{2, 2}},
                     Verdict::tie,
                     -1,
                     0},
        // Read two ways, a figure under a difference leaves it unchecked ...
        WithholdCase{"MismatchOverCellReadTwoWaysIsUnchecked",
                     {head({"", "2024"}), {{"Cash", "100.00"}}, {{"Fees", "200.00"}}, ruled({"Total", "350.00"})},
                     {},
                     Verdict::unchecked,
                     0,
                     0,
                     {{2, 1}}},
        // ... but a tie stands: a misread digit would not have made one.
        WithholdCase{"TieOverCellReadTwoWaysStands",
                     {head({"", "2024"}), {{"Cash", "100.00"}}, {{"Fees", "200.00"}}, ruled({"Total", "300.00"})},
                     {},
                     Verdict::tie,
                     1,
                     0,
                     {{2, 1}}},
        WithholdCase{"NothingUnreadableChangesNothing",
                     {head({"", "2024"}), {{"Cash", "100.00"}}, {{"Fees", "200.00"}}, ruled({"Total", "300.00"})},
                     {},
                     Verdict::tie,
                     1,
                     0}),
    PrintName);

}  // namespace
}  // namespace pallix::engine
