// A card statement's summary figures: the total of one card restated as the
// grand total and the amount due, the minimum payment as overdue + current,
// the available credit as limit less closing balance, and the closing balance
// as the sum of its balances by type printed on the next page.
#include <gtest/gtest.h>

#include "checks/available_credit.h"
#include "checks/balances_by_type.h"
#include "checks/cross_page.h"
#include "checks/tie_out.h"
#include "expected_marks.h"
#include "table_builder.h"

namespace pallix::engine {
namespace {

using testing::expect_marks;
using testing::ExpectedMark;
using testing::make_table;
using testing::RowSpec;

constexpr auto kTie = Verdict::tie;
constexpr auto kMismatch = Verdict::mismatch;

struct TableCase {
  const char* name;
  std::vector<RowSpec> rows;
  std::vector<ExpectedMark> marks;
};

class SummaryTables : public ::testing::TestWithParam<TableCase> {};

TEST_P(SummaryTables, ChecksWhatTheLinesSettle) {
  expect_marks(check_table(make_table(GetParam().rows), DocumentNotes{}), GetParam().marks);
}

const std::vector<RowSpec> kCardLines = {
    {{"24/07", "Morning Cafe", "2.90"}}, {{"25/07", "Metro Transit", "17.16"}}, {{"18/07", "Cash rebate", "(1.38)"}}};

std::vector<RowSpec> card_lines_then(std::vector<RowSpec> totals) {
  std::vector<RowSpec> rows = kCardLines;
  rows.insert(rows.end(), totals.begin(), totals.end());
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Cards, SummaryTables,
                         ::testing::Values(TableCase{"GrandTotalOfOneSubtotal",
                                                     card_lines_then({{{"", "SUBTOTAL", "18.68"}},
                                                                      {{"", "TOTAL", "18.68"}},
                                                                      {{"", "TOTAL AMOUNT DUE", "18.68"}}}),
                                                     {{3, 2, CheckKind::sum, kTie},
                                                      {4, 2, CheckKind::total_of_subtotals, kTie},
                                                      {5, 2, CheckKind::total_of_subtotals, kTie}}},
                                           // A grand total apart from its one subtotal may add a card printed
                                           // elsewhere: unchecked, not a mismatch.
                                           TableCase{
                                               "GrandTotalApartFromItsSubtotal",
                                               card_lines_then({{{"", "SUBTOTAL", "18.68"}}, {{"", "TOTAL", "30.68"}}}),
                                               {{3, 2, CheckKind::sum, kTie}}},
                                           // Lines between the subtotal and the total: not a restatement.
                                           TableCase{"TotalAfterFurtherLines",
                                                     card_lines_then({{{"", "SUBTOTAL", "18.68"}},
                                                                      {{"26/07", "Food Hub", "6.50"}},
                                                                      {{"", "TOTAL", "18.68"}}}),
                                                     {{3, 2, CheckKind::sum, kTie}}},
                                           TableCase{"MinimumPayment",
                                                     {{{"Closing Balance", "$2,682.97"}},
                                                      {{"Overdue Payment (pay now)", "$0.00"}},
                                                      {{"Current Payment", "$54.00"}},
                                                      {{"Current Payment Due Date", "13 September 2025"}},
                                                      {{"Total Minimum Payment Due", "$54.00"}}},
                                                     {{4, 1, CheckKind::sum, kTie}}},
                                           // A plain total line that does not add up, set off by nothing in
                                           // print, may add parts the box does not show: unchecked.
                                           TableCase{"MinimumPaymentNotAddingUp",
                                                     {{{"Closing Balance", "$2,682.97"}},
                                                      {{"Overdue Payment (pay now)", "$12.00"}},
                                                      {{"Current Payment", "$54.00"}},
                                                      {{"Total Minimum Payment Due", "$54.00"}}},
                                                     {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The statement's boxes on page 1, the balances by type on page 2.
struct Statement {
  std::string opening = "$47.24 CR", payments = "$2,934.00 CR", purchases = "$5,664.21";
  std::string available = "$7,317.03", purchases_balance = "2,682.97";
};

std::vector<Table> tables_of(const Statement& s) {
  std::vector<Table> tables{make_table({{{"Opening Balance", s.opening}},
                                        {{"Payments", s.payments}},
                                        {{"Purchases, Cash Advances, Credits, Charges & Interest", s.purchases}},
                                        {{"Closing Balance", "$2,682.97"}}}),
                            make_table({{{"Credit Limit:", "$10,000.00"}},
                                        {{"Available Credit:", s.available}},
                                        {{"Current Payment Due Date:", "27 July 2025"}}}),
                            make_table({testing::head({"DESCRIPTION", "BALANCE", "INTEREST RATE"}),
                                        {{"Purchases", s.purchases_balance, "20.95% p.a."}},
                                        {{"Cash Advances", "0.00", "22.95% p.a."}}},
                                       2)};
  for (size_t i = 0; i < tables.size(); ++i) tables[i].index = static_cast<int>(i) + 1;
  return tables;
}

std::vector<TableCheck> check_statement(const std::vector<Table>& tables) {
  auto checks = check_document(tables, DocumentNotes{});
  check_available_credit(tables, checks);
  check_balances_by_type(tables, checks);
  return checks;
}

TEST(CardStatement, LimitBalanceAndSplitTieOut) {
  const auto checks = check_statement(tables_of({}));
  expect_marks(checks[0], {{3, 1, CheckKind::roll_forward, kTie}});
  expect_marks(checks[1], {{1, 1, CheckKind::derived, kTie}});
}

TEST(CardStatement, ChangedFiguresAreMismatches) {
  // A purchase figure changed: the roll-forward breaks, the rest still hold.
  auto checks = check_statement(tables_of({.purchases = "$5,646.21"}));
  expect_marks(checks[0], {{3, 1, CheckKind::roll_forward, kMismatch, {1, 2, 3}}});
  expect_marks(checks[1], {{1, 1, CheckKind::derived, kTie}});
  checks = check_statement(tables_of({.available = "$7,371.03"}));
  expect_marks(checks[1], {{1, 1, CheckKind::derived, kMismatch, {1}}});
}

TEST(CardStatement, ClosingBalanceIsItsBalancesByType) {
  // The summary's closing balance is already rolled forward; a second one,
  // in the payment box, is set against the split on page 2.
  auto tables = tables_of({});
  tables.insert(tables.begin() + 2, make_table({{{"Closing Balance", "$2,682.97"}},
                                                {{"Overdue Payment", "$0.00"}},
                                                {{"Current Payment", "$54.00"}},
                                                {{"Total Minimum Payment Due", "$54.00"}}}));
  auto checks = check_statement(tables);
  expect_marks(checks[2], {{0, 1, CheckKind::cross_page, kTie}, {3, 1, CheckKind::sum, kTie}});
  tables[3] = tables_of({.purchases_balance = "2,628.97"})[2];
  checks = check_statement(tables);
  expect_marks(checks[2], {{0, 1, CheckKind::cross_page, kMismatch, {2, 3}}, {3, 1, CheckKind::sum, kTie}});
}

}  // namespace
}  // namespace pallix::engine
