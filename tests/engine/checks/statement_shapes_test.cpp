// Annual accounts as rows: income statements with costs in brackets or
// printed positive under an expenses heading, cash flows, balance sheets.
// Each shape lists every check it should get.
#include <gtest/gtest.h>

#include "checks/tie_out.h"
#include "expected_marks.h"
#include "table_builder.h"

namespace pallix::engine {
namespace {

using testing::ExpectedMark;
using testing::head;
using testing::make_table;
using testing::RowSpec;

struct ShapeCase {
  const char* name;
  std::vector<RowSpec> rows;
  std::vector<ExpectedMark> marks;
};

class StatementShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(StatementShapes, ChecksWhatTheStructureSettles) {
  const ShapeCase& c = GetParam();
  testing::expect_marks(check_table(make_table(c.rows), DocumentNotes{}), c.marks);
}

constexpr auto kSum = CheckKind::sum;
constexpr auto kDerived = CheckKind::derived;
constexpr auto kTie = Verdict::tie;
constexpr auto kMismatch = Verdict::mismatch;

const RowSpec kYears = head({"", "2024", "2023"});

INSTANTIATE_TEST_SUITE_P(
    AnnualAccounts, StatementShapes,
    ::testing::Values(ShapeCase{"IncomeStatementWithCostsInBrackets",
                                {kYears,
                                 {{"Revenue", "1,000", "900"}},
                                 {{"Cost of sales", "(600)", "(550)"}},
                                 {{"Gross profit", "400", "350"}},
                                 {{"Administrative expenses", "(150)", "(140)"}},
                                 {{"Operating profit", "250", "210"}},
                                 {{"Income tax expense", "(50)", "(40)"}},
                                 {{"Profit for the year", "200", "175"}}},
                                {{3, 1, kDerived, kTie},
                                 {3, 2, kDerived, kTie},
                                 {5, 1, kDerived, kTie},
                                 {5, 2, kDerived, kTie},
                                 {7, 1, kDerived, kTie},
                                 {7, 2, kDerived, kMismatch, {6, 7}}}},
                      ShapeCase{"IncomeStatementWithCostsPositiveUnderAnExpensesHeading",
                                {kYears,
                                 {{"Income"}},
                                 {{"Sales", "800", "700"}},
                                 {{"Other income", "200", "100"}},
                                 {{"Total income", "1,000", "800"}},
                                 {{"Expenses"}},
                                 {{"Salaries", "500", "450"}},
                                 {{"Rent", "100", "100"}},
                                 {{"Total expenses", "600", "550"}},
                                 {{"Net profit", "400", "200"}}},
                                {{4, 1, kSum, kTie},
                                 {4, 2, kSum, kTie},
                                 {8, 1, kSum, kTie},
                                 {8, 2, kSum, kTie},
                                 {9, 1, kDerived, kTie},
                                 {9, 2, kDerived, kMismatch, {5, 9}}}},
                      // "Less:" over unsigned costs, and a net line that is a total by its label.
                      ShapeCase{"TotalNetOfCostsUnderLess",
                                {head({"", "Amount"}),
                                 {{"Interest received", "300"}},
                                 {{"Dividends received", "200"}},
                                 {{"Less:"}},
                                 {{"Bank charges", "20"}},
                                 {{"Custody fees", "30"}},
                                 {{"Total net investment income", "450"}}},
                                {{6, 1, kDerived, kTie}}},
                      // A net line with nothing naming costs above it stays unchecked.
                      ShapeCase{"ResultWithoutCostsIsNotGuessed",
                                {kYears,
                                 {{"Share capital", "100", "100"}},
                                 {{"Reserves", "50", "40"}},
                                 {{"Result for the year", "30", "20"}},
                                 {{"Total equity", "180", "160"}}},
                                {{4, 1, kSum, kTie}, {4, 2, kSum, kTie}}},
                      // A cost printed signed and another unsigned: the line's convention is unclear.
                      ShapeCase{"MixedCostSignsAreNotGuessed",
                                {kYears,
                                 {{"Revenue", "1,000", "900"}},
                                 {{"Cost of sales", "(600)", "550"}},
                                 {{"Gross profit", "400", "350"}}},
                                {}},
                      ShapeCase{"CashFlow",
                                {kYears,
                                 {{"Cash flows from operating activities"}},
                                 {{"Profit for the year", "100", "90"}},
                                 {{"Depreciation", "20", "18"}},
                                 {{"Net cash from operating activities", "120", "108"}},
                                 {{"Cash flows from investing activities"}},
                                 {{"Purchase of equipment", "(50)", "(40)"}},
                                 {{"Sale of equipment", "10", "0"}},
                                 {{"Net cash used in investing activities", "(40)", "(40)"}},
                                 {{"Cash flows from financing activities"}},
                                 {{"Dividends paid", "(30)", "(30)"}},
                                 {{"Repayment of loans", "(20)", "(10)"}},
                                 {{"Net cash used in financing activities", "(50)", "(40)"}},
                                 {{"Net increase in cash and cash equivalents", "30", "28"}},
                                 {{"Cash at beginning of year", "70", "42"}},
                                 {{"Cash at end of year", "100", "70"}}},
                                {{4, 1, kSum, kTie},
                                 {4, 2, kSum, kTie},
                                 {8, 1, kSum, kTie},
                                 {8, 2, kSum, kTie},
                                 {12, 1, kSum, kTie},
                                 {12, 2, kSum, kTie},
                                 {13, 1, CheckKind::total_of_subtotals, kTie},
                                 {13, 2, CheckKind::total_of_subtotals, kTie}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pallix::engine
