// Statements of account as rows: running balances, roll-forwards of summary
// boxes, and balance rows kept out of column sums.
#include <gtest/gtest.h>

#include "checks/balance_label.h"
#include "checks/tie_out.h"
#include "expected_marks.h"
#include "table_builder.h"

namespace pallix::engine {
namespace {

using testing::expect_marks;
using testing::ExpectedMark;
using testing::head;
using testing::make_table;
using testing::RowSpec;

struct AccountCase {
  const char* name;
  std::vector<RowSpec> rows;
  std::vector<ExpectedMark> marks;  // every mark the table gets, in any order
};

class AccountCases : public ::testing::TestWithParam<AccountCase> {};

TEST_P(AccountCases, ChecksWhatTheStructureSettles) {
  const AccountCase& c = GetParam();
  expect_marks(check_table(make_table(c.rows), DocumentNotes{}), c.marks);
}

constexpr auto kRunning = CheckKind::running_balance;
constexpr auto kRoll = CheckKind::roll_forward;
constexpr auto kTie = Verdict::tie;
constexpr auto kMismatch = Verdict::mismatch;

const RowSpec kPaidInOut = head({"Date", "Details", "Paid in", "Paid out", "Balance"});

INSTANTIATE_TEST_SUITE_P(
    Statements, AccountCases,
    ::testing::Values(AccountCase{"BankWithPaidInAndPaidOut",
                                  {kPaidInOut,
                                   {{"", "Balance brought forward", "", "", "8,313.30"}},
                                   {{"01/02", "Amazon", "", "132.30", "8,181.00"}},
                                   {{"02/02", "Business loan", "20,000.00", "", "28,181.00"}},
                                   {{"03/02", "Interest", "9.33", "", "28,190.33"}}},
                                  {{2, 4, kRunning, kTie}, {3, 4, kRunning, kTie}, {4, 4, kRunning, kTie}}},
                      // Only the first break is reported: the next balance rests on the disputed one.
                      AccountCase{"BankWithOneBalanceMisprinted",
                                  {kPaidInOut,
                                   {{"", "Balance brought forward", "", "", "100.00"}},
                                   {{"01/02", "Salary", "50.00", "", "150.00"}},
                                   {{"02/02", "Rent", "", "30.00", "125.00"}},
                                   {{"03/02", "Shop", "", "5.00", "115.00"}},
                                   {{"04/02", "Shop", "", "15.00", "100.00"}},
                                   {{"05/02", "Refund", "10.00", "", "110.00"}}},
                                  {{2, 4, kRunning, kTie},
                                   {3, 4, kRunning, kMismatch, {3, 4}},
                                   {5, 4, kRunning, kTie},
                                   {6, 4, kRunning, kTie}}},
                      // What is owed: purchases add, the payment takes away; the column says which by its sign.
                      AccountCase{"CardWithOneSignedColumn",
                                  {head({"Date", "Transaction", "Amount", "Balance"}),
                                   {{"", "Previous balance", "", "500.00"}},
                                   {{"03/05", "Grocer", "45.10", "545.10"}},
                                   {{"04/05", "Payment, thank you", "-500.00", "45.10"}},
                                   {{"06/05", "Fuel", "60.00", "105.10"}}},
                                  {{2, 3, kRunning, kTie}, {3, 3, kRunning, kTie}, {4, 3, kRunning, kTie}}},
                      // German heads, debits add to what a loan account owes: the chain decides the convention.
                      AccountCase{"LoanAccountWhereDebitsAdd",
                                  {head({"Datum", "Text", "Soll", "Haben", "Saldo"}),
                                   {{"", "Alter Saldo", "", "", "1.000,00"}},
                                   {{"01.03.", "Zinsen", "12,50", "", "1.012,50"}},
                                   {{"15.03.", "Rate", "", "200,00", "812,50"}},
                                   {{"31.03.", "Gebühr", "5,00", "", "817,50"}}},
                                  {{2, 4, kRunning, kTie}, {3, 4, kRunning, kTie}, {4, 4, kRunning, kTie}}},
                      // A lone CR on bank balances means in credit.
                      AccountCase{"BankBalancesMarkedCR",
                                  {head({"Date", "Particulars", "Withdrawals", "Deposits", "Balance"}),
                                   {{"", "Opening balance", "", "", "1,000.00 CR"}},
                                   {{"01/07", "ATM", "200.00", "", "800.00 CR"}},
                                   {{"02/07", "Cheque", "", "50.00", "850.00 CR"}},
                                   {{"03/07", "Transfer", "900.00", "", "50.00 DR"}}},
                                  {{2, 4, kRunning, kTie}, {3, 4, kRunning, kTie}, {4, 4, kRunning, kTie}}},
                      // A totals line in the middle is no step of the chain, nor a balance to start from.
                      AccountCase{"TotalsLineInTheMiddle",
                                  {kPaidInOut,
                                   {{"", "Balance brought forward", "", "", "100.00"}},
                                   {{"01/02", "Salary", "50.00", "", "150.00"}},
                                   {{"02/02", "Rent", "", "30.00", "120.00"}},
                                   {{"", "Total", "50.00", "30.00", "370.00"}},
                                   {{"03/02", "Refund", "10.00", "", "130.00"}}},
                                  {{2, 4, kRunning, kTie}, {3, 4, kRunning, kTie}, {5, 4, kRunning, kTie}}},
                      // The closing line is summed from the opening balance, so a misprinted closing balance
                      // shows even though every running balance ties; the totals line moves nothing.
                      AccountCase{"ClosingBalanceAfterTheTransactions",
                                  {kPaidInOut,
                                   {{"", "Opening balance", "", "", "100.00"}},
                                   {{"01/02", "Salary", "50.00", "", "150.00"}},
                                   {{"02/02", "Rent", "", "30.00", "120.00"}},
                                   {{"03/02", "Shop", "", "5.00", "115.00"}},
                                   {{"", "Total", "50.00", "35.00", ""}},
                                   {{"", "Closing balance", "", "", "130.00"}}},
                                  {{2, 4, kRunning, kTie},
                                   {3, 4, kRunning, kTie},
                                   {4, 4, kRunning, kTie},
                                   {5, 2, CheckKind::sum, kTie},
                                   {5, 3, CheckKind::sum, kTie},
                                   {6, 4, kRoll, kMismatch, {2, 3, 4, 5}}}},
                      // A page of a longer list: its total adds the sums carried from the page before.
                      AccountCase{"TotalIncludesTheSumsBroughtForward",
                                  {head({"Date", "Text", "Debit", "Credit"}),
                                   {{"", "Brought forward", "1,000.00", "400.00"}},
                                   {{"01/03", "Rent", "500.00", ""}},
                                   {{"02/03", "Refund", "", "20.00"}},
                                   {{"03/03", "Fuel", "60.00", ""}},
                                   testing::bold({"", "Total", "1,560.00", "420.00"})},
                                  {{5, 2, CheckKind::sum, kTie}, {5, 3, CheckKind::sum, kTie}}},
                      // Neither reading adds up: whether the total includes the carried sums is not settled.
                      AccountCase{"CarriedSumsAndATotalThatAddsNeither",
                                  {head({"Date", "Text", "Debit", "Credit"}),
                                   {{"", "Brought forward", "1,000.00", "400.00"}},
                                   {{"01/03", "Rent", "500.00", ""}},
                                   {{"02/03", "Refund", "", "20.00"}},
                                   {{"03/03", "Fuel", "60.00", ""}},
                                   testing::bold({"", "Total", "1,565.00", "425.00"})},
                                  {}},
                      // Mostly breaking: the columns are something else; nothing is said about them.
                      AccountCase{"NotARunningBalance",
                                  {kPaidInOut,
                                   {{"01/02", "A", "10.00", "", "300.00"}},
                                   {{"02/02", "B", "", "20.00", "700.00"}},
                                   {{"03/02", "C", "", "30.00", "200.00"}},
                                   {{"04/02", "D", "", "30.00", "170.00"}}},
                                  {}},
                      // No heads at all: the dense last column is the balance, the two before it the movements.
                      AccountCase{"HeadsSilent",
                                  {{{"", "Balance brought forward", "", "", "8,313.30"}},
                                   {{"01/02", "Amazon", "", "132.30", "8,181.00"}},
                                   {{"02/02", "eBay", "", "515.22", "7,665.78"}},
                                   {{"03/02", "Business loan", "20,000.00", "", "27,665.78"}}},
                                  {{1, 4, kRunning, kTie}, {2, 4, kRunning, kTie}, {3, 4, kRunning, kTie}}},
                      AccountCase{"OpeningBalanceIsNoAddendOfTotalMovements",
                                  {head({"", "Amount"}),
                                   {{"Opening balance", "1,000.00"}},
                                   {{"Deposit", "200.00"}},
                                   {{"Transfer", "300.00"}},
                                   {{"Total movements", "500.00"}}},
                                  {{4, 1, CheckKind::sum, kTie}}},
                      AccountCase{"BankSummaryBoxSignedByLabels",
                                  {{{"Beginning balance", "1,000.00"}},
                                   {{"Deposits", "500.00"}},
                                   {{"Withdrawals", "200.00"}},
                                   {{"Fees", "10.00"}},
                                   {{"Ending balance", "1,300.00"}}},
                                  {{4, 1, kRoll, kMismatch, {1, 2, 3, 4}}}},
                      AccountCase{"CardSummaryWithCR",
                                  {{{"Opening Balance", "$47.24 CR"}},
                                   {{"Payments", "$2,934.00 CR"}},
                                   {{"Purchases, Cash Advances, Credits, Charges & Interest", "$5,664.21"}},
                                   {{"Closing Balance", "$2,682.97"}}},
                                  {{3, 1, kRoll, kTie}}},
                      AccountCase{"CardSummaryUnsignedPaymentsReduceWhatIsOwed",
                                  {{{"Previous balance", "300.00"}},
                                   {{"Payments", "300.00"}},
                                   {{"Purchases", "120.00"}},
                                   {{"Interest", "2.40"}},
                                   {{"New balance", "122.40"}}},
                                  {{4, 1, kRoll, kTie}}},
                      AccountCase{"SummaryPrintedWithSigns",
                                  {{{"Opening balance at 1 April", "$103,339.46"}},
                                   {{"Contributions", "$4,750.00"}},
                                   {{"Withdrawals", "-$4,000.00"}},
                                   {{"Investment return", "$8,770.20"}},
                                   {{"Tax", "-$1,055.02"}},
                                   {{"Annual fund charge", "-$990.83"}},
                                   {{"Closing balance at 31 March", "$110,813.81"}}},
                                  {{6, 1, kRoll, kTie}}},
                      // A summary across one line: the heads between the balances say which way each moves it.
                      AccountCase{"RollAcrossOneLine",
                                  {head({"", "Opening balance", "Points earned", "Points redeemed", "Points expired",
                                         "Closing balance"}),
                                   {{"Points", "22388", "34", "0", "30", "22392"}}},
                                  {{1, 5, kRoll, kTie}}},
                      // "△0" is a figure rounded away: the closing balance may be a unit off.
                      AccountCase{"FigureRoundedToNothing",
                                  {head({"", "Minority interests"}),
                                   {{"当期首残高", "246"}},
                                   {{"Changes other than in shareholders' equity", "△0"}},
                                   {{"当期末残高", "245"}}},
                                  {{3, 1, kRoll, kTie}}},
                      // A line that repeats the one above it is its breakdown, not a second movement.
                      AccountCase{"SingleItemBreakdown",
                                  {head({"", "Parts A"}),
                                   {{"Nominal appelé en début d'exercice", "187 783 288"}},
                                   {{"Remboursement du nominal par rachat", "-"}},
                                   {{"Appel de fonds", "6 401 703"}},
                                   {{"ADF n°11 06/06/2025", "6 401 703"}},
                                   {{"Distribution définitive", "-"}},
                                   {{"Nominal restant à rembourser en fin d'exercice", "194 184 991"}}},
                                  {{6, 1, kRoll, kTie}}},
                      // "Adjustment" says neither way: the roll-forward is left unchecked.
                      AccountCase{"LineOfUnknownDirection",
                                  {{{"Opening balance", "100.00"}},
                                   {{"Deposits", "20.00"}},
                                   {{"Adjustment", "5.00"}},
                                   {{"Closing balance", "125.00"}}},
                                  {}},
                      // Changes in equity: the opening row is not part of total comprehensive
                      // income, which is not counted twice in the closing balance.
                      AccountCase{"ChangesInEquity",
                                  {head({"", "Retained earnings"}),
                                   {{"Balance at 1 January 2024", "1,000"}},
                                   {{"Profit for the year", "200"}},
                                   {{"Other comprehensive income", "50"}},
                                   {{"Total comprehensive income", "250"}},
                                   {{"Dividends", "(100)"}},
                                   {{"Balance at 31 December 2024", "1,150"}}},
                                  {{4, 1, CheckKind::sum, kTie}, {6, 1, kRoll, kTie}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A fund or savings summary: lines set in under a movement are its parts, not
// further movements, and must add up to it; a line under the closing balance
// may state the change over the period.
struct SummaryBoxCase {
  const char* name;
  std::vector<RowSpec> rows;
  std::vector<size_t> set_in;  // rows whose label is indented
  std::vector<ExpectedMark> marks;
};

class SummaryBoxCases : public ::testing::TestWithParam<SummaryBoxCase> {};

TEST_P(SummaryBoxCases, ChecksPartsAndChange) {
  const SummaryBoxCase& c = GetParam();
  Table table = make_table(c.rows);
  for (size_t r : c.set_in) {
    table.rows[r].cells[0].box.x0 += 12;
    table.rows[r].cells[0].box.x1 += 12;
  }
  expect_marks(check_table(table, DocumentNotes{}), c.marks);
}

const std::vector<RowSpec> kFundBox = {
    {{"Opening balance", "51,904.55"}},       {{"Contributions", "5,417.23"}}, {{"Employee contributions", "3,207.68"}},
    {{"Employer contributions", "2,209.55"}}, {{"Withdrawals", "0.00"}},       {{"Tax", "-577.80"}},
    {{"Closing balance", "56,743.98"}}};

std::vector<RowSpec> fund_box_with(std::vector<RowSpec> rows, size_t row, std::string figure) {
  rows[row].cells[1] = std::move(figure);
  return rows;
}

std::vector<RowSpec> fund_box_then(RowSpec line) {
  std::vector<RowSpec> rows = kFundBox;
  rows.push_back(std::move(line));
  return rows;
}

INSTANTIATE_TEST_SUITE_P(
    Summaries, SummaryBoxCases,
    ::testing::Values(
        SummaryBoxCase{"BreakdownAddsUp", kFundBox, {2, 3}, {{6, 1, kRoll, kTie}, {1, 1, CheckKind::sum, kTie}}},
        // The parts do not make the line; the balance itself still rolls forward on the line.
        SummaryBoxCase{"BreakdownMisprinted",
                       fund_box_with(kFundBox, 2, "3,270.68"),
                       {2, 3},
                       {{6, 1, kRoll, kTie}, {1, 1, CheckKind::sum, kMismatch, {3, 4}}}},
        // Not set in: two more movements, so the roll-forward no longer ties and no breakdown is read.
        SummaryBoxCase{"PartsNotSetIn", kFundBox, {}, {{6, 1, kRoll, kMismatch, {1, 2, 3, 4, 5, 6}}}},
        SummaryBoxCase{"IncreaseStated",
                       fund_box_then({{"Over this period, your balance increased by", "4,839.43"}}),
                       {2, 3},
                       {{6, 1, kRoll, kTie}, {1, 1, CheckKind::sum, kTie}, {7, 1, CheckKind::derived, kTie}}},
        SummaryBoxCase{
            "IncreaseMisprinted",
            fund_box_then({{"Over this period, your balance increased by", "4,893.43"}}),
            {2, 3},
            {{6, 1, kRoll, kTie}, {1, 1, CheckKind::sum, kTie}, {7, 1, CheckKind::derived, kMismatch, {1, 7}}}},
        // A fall is printed as a positive amount.
        SummaryBoxCase{"DecreaseStated",
                       {{{"Opening balance", "1,000.00"}},
                        {{"Withdrawals", "300.00"}},
                        {{"Closing balance", "700.00"}},
                        {{"Your balance decreased by", "300.00"}}},
                       {},
                       {{2, 1, kRoll, kTie}, {3, 1, CheckKind::derived, kTie}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Credits and debits in one column under "Credit Debit", told apart by their
// right edges, with the heads printed below an address block in the body.
TEST(RunningBalance, SharedColumnSplitByRightEdges) {
  Table table = make_table({{{"Account Number:", "111-234", "", ""}},
                            {{"John Smith", "", "", ""}},
                            {{"Date", "Description", "Credit Debit", "Balance"}},
                            {{"01/01", "Payment", "5,400.00", "170,400.00"}},
                            {{"02/01", "Insurance", "3,000.00", "167,400.00"}},
                            {{"03/01", "Transfer in", "500,000.00", "667,400.00"}},
                            {{"04/01", "Deposit", "10,000.00", "677,400.00"}}});
  for (size_t r : {5u, 6u}) {  // the credits end one column to the left
    table.rows[r].cells[2].box.x0 -= 60;
    table.rows[r].cells[2].box.x1 -= 60;
  }
  const TableCheck check = check_table(table, DocumentNotes{});
  ASSERT_EQ(check.marks.size(), 3u);
  for (const auto& mark : check.marks) {
    EXPECT_EQ(mark.kind, CheckKind::running_balance);
    EXPECT_EQ(mark.verdict, Verdict::tie);
    EXPECT_EQ(mark.column, 3);
  }
}

TEST(BalanceLabel, ReadsTheSideInManyLanguages) {
  const std::pair<const char*, BalanceSide> cases[] = {
      {"Opening Balance", BalanceSide::opening},
      {"Balance Brought Forward", BalanceSide::opening},
      {"Alter Saldo", BalanceSide::opening},
      {"Alter Kontostand", BalanceSide::opening},
      {"Übertrag", BalanceSide::opening},
      {"Solde précédent", BalanceSide::opening},
      {"Beginsaldo", BalanceSide::opening},
      {"Saldo anterior", BalanceSide::opening},
      {"前月繰越", BalanceSide::opening},
      {"الرصيد الافتتاحي", BalanceSide::opening},
      {"Nominal appelé en début d'exercice", BalanceSide::opening},
      {"Closing balance at 31 March 2026", BalanceSide::closing},
      {"Neuer Saldo", BalanceSide::closing},
      {"Neuer Kontostand", BalanceSide::closing},
      {"Nouveau solde", BalanceSide::closing},
      {"Eindsaldo", BalanceSide::closing},
      {"Saldo finale", BalanceSide::closing},
      {"次月繰越", BalanceSide::closing},
      {"Balance at 31 December 2024", BalanceSide::dated},
      {"Report à nouveau", BalanceSide::none},
      {"Balance due", BalanceSide::none},
      {"Total current assets", BalanceSide::none},
  };
  for (const auto& [label, side] : cases) EXPECT_EQ(read_balance_label(label), side) << label;
}

}  // namespace
}  // namespace pallix::engine
