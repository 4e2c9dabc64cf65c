// A statement's summary box against its transactions list: the box's movement
// lines are the sums of the list's columns they name, and the list's balance
// starts from the box's opening figure.
#include "checks/summary_transactions.h"

#include <gtest/gtest.h>

#include "checks/cross_page.h"
#include "table_builder.h"

namespace pallix::engine {
namespace {

using testing::head;
using testing::make_table;
using testing::RowSpec;

struct Part {
  // The cells of one table, header included. Row numbers in the expectations therefore count the
  // header row too.
  std::vector<RowSpec> rows;
  int page = 1;
};

struct ExpectedMark {
  size_t table;
  int row;  // 0-based
  int column;
  CheckKind kind;
  Verdict verdict;
  std::vector<int> terms = {};  // 1-based, for a mismatch
};

// A case with empty marks asserts that the link adds nothing, since the test compares the count
// before it looks at single marks.
struct LinkCase {
  const char* name;
  std::vector<Part> tables;
  std::vector<ExpectedMark> marks;  // the marks the link adds, beyond each table's own
};

std::vector<Table> tables_of(const std::vector<Part>& parts) {
  std::vector<Table> tables;
  for (const Part& part : parts) tables.push_back(make_table(part.rows, part.page));
  // make_table gives each table the index 1, so they are renumbered here from 1 in document order.
  for (size_t i = 0; i < tables.size(); ++i) tables[i].index = static_cast<int>(i) + 1;
  return tables;
}

class LinkCases : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkCases, AddsWhatTheBoxAndListSettle) {
  const LinkCase& c = GetParam();
  const auto tables = tables_of(c.tables);
  // The tables' own checks are the baseline. The link works on a copy of them, so the difference
  // in mark counts is what it added.
  const auto own = check_document(tables, DocumentNotes{});
  auto linked = own;
  check_summary_against_transactions(tables, linked);
  size_t added = 0;
  for (size_t t = 0; t < tables.size(); ++t) added += linked[t].marks.size() - own[t].marks.size();
  EXPECT_EQ(added, c.marks.size());
  for (const auto& want : c.marks) {
    SCOPED_TRACE("table " + std::to_string(want.table) + " row " + std::to_string(want.row));
    const TableCheck& check = linked[want.table];
    const auto got =
        std::ranges::find_if(check.marks, [&](const Mark& m) { return m.row == want.row && m.column == want.column; });
    ASSERT_NE(got, check.marks.end());
    EXPECT_EQ(check_kind_name(got->kind), check_kind_name(want.kind));
    EXPECT_EQ(verdict_name(got->verdict), verdict_name(want.verdict));
    // A table's verdict has to follow its mismatches after the link has run: one added mismatch
    // must turn a tie into a mismatch.
    EXPECT_EQ(verdict_name(check.verdict), verdict_name(check.mismatches.empty() ? Verdict::tie : Verdict::mismatch));
    if (want.verdict != Verdict::mismatch) continue;
    // Marks count rows from 0 and mismatches from 1, hence the added 1.
    const auto mismatch =
        std::ranges::find_if(check.mismatches, [&](const Mismatch& m) { return m.row == want.row + 1; });
    ASSERT_NE(mismatch, check.mismatches.end());
    EXPECT_EQ(mismatch->terms, want.terms);
  }
}

// Amounts sit in column 1, credits in row 1 and debits in row 2, which is where the cases expect
// the box's marks.
std::vector<RowSpec> box(const std::string& credits, const std::string& debits, const std::string& closing) {
  return {{{"Opening Balance:", "1,000.00"}},
          {{"Total Credit Amount:", credits}},
          {{"Total Debit Amount:", debits}},
          {{"Closing Balance:", closing}}};
}

const RowSpec kHeads = head({"Date", "Description", "Credit", "Debit", "Balance"});
const RowSpec kRent = {{"01/05", "Rent", "", "300.00", "700.00"}};
const RowSpec kSalary = {{"02/05", "Salary", "2,000.00", "", "2,700.00"}};
// A list that stops here ends at 2,600.00 and not at the box's closing 2,650.00, so the link adds
// no marks.
const RowSpec kPower = {{"03/05", "Electricity", "", "100.00", "2,600.00"}};
const RowSpec kRefund = {{"04/05", "Refund", "50.00", "", "2,650.00"}};

// The box still rolls forward to 2,650.00, but two of its lines share the credit column. No
// movement line gets a mark then, and only the list's first balance is linked.
const std::vector<RowSpec> kSplitBox = {{{"Opening Balance:", "1,000.00"}},
                                        {{"Deposits", "2,000.00"}},
                                        {{"Other credits", "50.00"}},
                                        {{"Withdrawals", "400.00"}},
                                        {{"Closing Balance:", "2,650.00"}}};

constexpr auto kSum = CheckKind::sum;
constexpr auto kTie = Verdict::tie;
constexpr auto kMismatch = Verdict::mismatch;

// The box's lines get sum marks when the list is one table and cross_page marks when it runs over
// two: 2,000.00 + 50.00 + 5.00 = 2,055.00 and 300.00 + 100.00 + 5.00 = 405.00. Debits printed as
// 450.00 against 400.00 are a mismatch with terms 2 and 4, the rent and electricity rows. With two
// equal boxes before one list, nothing is added.
INSTANTIATE_TEST_SUITE_P(
    Statements, LinkCases,
    ::testing::Values(
        LinkCase{"BoxAboveItsList",
                 {{box("2,050.00", "400.00", "2,650.00")}, {{kHeads, kRent, kSalary, kPower, kRefund}}},
                 {{0, 1, 1, kSum, kTie}, {0, 2, 1, kSum, kTie}, {1, 1, 4, CheckKind::running_balance, kTie}}},
        // The box's own roll-forward breaks too; the sum says which line is wrong.
        LinkCase{
            "BoxTotalMisprinted",
            {{box("2,050.00", "450.00", "2,650.00")}, {{kHeads, kRent, kSalary, kPower, kRefund}}},
            {{0, 1, 1, kSum, kTie}, {0, 2, 1, kSum, kMismatch, {2, 4}}, {1, 1, 4, CheckKind::running_balance, kTie}}},
        LinkCase{"FirstBalanceMisprinted",
                 {{box("2,050.00", "400.00", "2,650.00")},
                  {{kHeads, {{"01/05", "Rent", "", "300.00", "750.00"}}, kSalary, kPower, kRefund}}},
                 {{0, 1, 1, kSum, kTie}, {0, 2, 1, kSum, kTie}, {1, 1, 4, CheckKind::running_balance, kMismatch, {2}}}},
        LinkCase{"ListOverTwoPages",
                 {{box("2,055.00", "405.00", "2,650.00")},
                  {{kHeads, kRent, kSalary, kPower}},
                  {{kHeads,
                    kRefund,
                    {{"05/05", "Interest", "5.00", "", "2,655.00"}},
                    {{"06/05", "Fee", "", "5.00", "2,650.00"}}},
                   2}},
                 {{0, 1, 1, CheckKind::cross_page, kTie},
                  {0, 2, 1, CheckKind::cross_page, kTie},
                  {1, 1, 4, CheckKind::running_balance, kTie}}},
        // Nothing ties the list to the box: it ends elsewhere.
        LinkCase{
            "ListOfAnotherAccount", {{box("2,050.00", "400.00", "2,650.00")}, {{kHeads, kRent, kSalary, kPower}}}, {}},
        // "Other credits" and "Deposits" split the credit column in a way the print does not state.
        LinkCase{"LinesSplitAColumn",
                 {{kSplitBox}, {{kHeads, kRent, kSalary, kPower, kRefund}}},
                 {{1, 1, 4, CheckKind::running_balance, kTie}}},
        LinkCase{"TwoBoxes",
                 {{box("2,050.00", "400.00", "2,650.00")},
                  {box("2,050.00", "400.00", "2,650.00")},
                  {{kHeads, kRent, kSalary, kPower, kRefund}}},
                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pallix::engine
