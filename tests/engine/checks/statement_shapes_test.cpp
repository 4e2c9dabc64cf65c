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

// One table and the marks it must produce. The cases fill the members by position, so a new member
// belongs at the end, with a default, or the existing initialisers shift. An empty mark list is an
// expectation too: it says that the table must be left alone, even where its figures happen to add
// up.
struct ShapeCase {
  // Used unchanged as the suffix of the test's name, so it may hold letters, digits and
  // underscores, and must differ from the other names in its suite.
  const char* name;
  // The head is row 0 and the label column is column 0, so the first figure under the head is at
  // row 1, column 1. A bracketed figure such as (600) counts as minus 600, and a dash adds
  // nothing. A row with a label alone is a heading: it has no figures but still takes a row
  // number, so adding one moves the numbers of the marks below it.
  std::vector<RowSpec> rows;
  // A mark gives row, column, kind and verdict; a mismatch adds the rows that its computed figure
  // came from. That last list counts the head as 1, one more than the mark's own row number. In
  // the first case the mark at row 7 lists {6, 7}: operating profit and income tax, which are rows
  // 5 and 6 by the mark's own count. A sum across a single row lists that row itself, as {4} does
  // for the dividends at row 3.
  std::vector<ExpectedMark> marks;
};

// Shared by two suites, AnnualAccounts and NumberedSections, so a change to the test body applies
// to both. The suites are kept apart by their prefix, which lets a run be filtered to one of them.
class StatementShapes : public ::testing::TestWithParam<ShapeCase> {};

// Compares the whole set of marks for a table and not just its overall verdict. A check that newly
// fires on a subtotal or a second column therefore needs its own entry in the case, and a case
// with two year columns normally needs a mark for both.
TEST_P(StatementShapes, ChecksWhatTheStructureSettles) {
  const ShapeCase& c = GetParam();
  // The notes are left at their defaults, so no case declares its figures rounded. That matters
  // for the share column: 33.33 three times makes 99.99 against a printed 100.00, and the case
  // expects a mismatch for that 0.01.
  testing::expect_marks(check_table(make_table(c.rows), DocumentNotes{}), c.marks);
}

// Addition down a column or across a row. Down: salaries 450 and rent 100 make total expenses 550.
// Across: in the units table 194,000 paid in and 31,000 allocated income make net assets of
// 225,000, with the 2,000 units left out because they are a count. The same kind covers both
// directions, so the mark's position tells them apart: the units table has marks in column 4 on
// its item rows and in columns 1 to 4 on its total row.
constexpr auto kSum = CheckKind::sum;
// A result worked out from earlier results and costs, where the sign of a cost has to be settled
// first. With brackets the figures are added as printed: 350 and (140) give 210, then (40) gives
// 170 against a printed 175, a mismatch. Under an expenses heading the costs are printed positive
// and are taken away: 800 less 550 gives 250 against a printed 200. Under "Less:" 300 and 200 less
// 20 and 30 give 450, which is derived and not a sum although its label says total.
constexpr auto kDerived = CheckKind::derived;
// Opening balance plus the changes must give the closing balance. 500 with (120) and an exchange
// effect of 5 gives 385, a tie; 400 with 90 and 10 gives 500 against a printed 501, a mismatch.
// The change may stand above the opening balance, and an unsigned "Net decrease" of 30 is taken
// off 100 to give 70. In the equity table it runs down the movement rows: 6,000, 800, (250) and
// 300 give 6,850 against a printed 6,900.
constexpr auto kRollForward = CheckKind::roll_forward;
constexpr auto kTie = Verdict::tie;
// Belongs on the printed result and not on the line that may be wrong. One misprint can bring two
// of them: the (250) for dividends breaks its own row, where the parts give (200), and also the
// closing total of its column.
constexpr auto kMismatch = Verdict::mismatch;

// The blank first cell keeps the label column at 0, so 2024 is column 1 and 2023 is column 2.
// Several cases tie in 2024 and break in 2023, which shows that the columns are judged separately.
const RowSpec kYears = head({"", "2024", "2023"});

// Several cases add up and still expect no mark, because arithmetic alone must not settle what a
// line means. 100, 30 and 10 make the closing cash of 140, but "Restricted cash" names neither a
// change nor an exchange effect. With mixed cost signs, 1,000 less 600 is 400 and 900 less 550 is
// 350, yet the cost row prints one figure in brackets and the other without. A result with no
// costs named above it gets no mark of its own, but still counts in the total below: 100, 50 and
// 30 make 180.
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
                                 {13, 2, CheckKind::total_of_subtotals, kTie},
                                 {15, 1, kRollForward, kTie},
                                 {15, 2, kRollForward, kTie}}},
                      // The net change between the balances, with exchange effects.
                      ShapeCase{"CashFlowFootWithExchangeEffects",
                                {kYears,
                                 {{"Finanzmittelfonds am Anfang der Periode", "500", "400"}},
                                 {{"Zahlungswirksame Veränderung des Finanzmittelfonds", "(120)", "90"}},
                                 {{"Wechselkursbedingte Änderungen des Finanzmittelfonds", "5", "10"}},
                                 {{"Finanzmittelfonds am Ende der Periode", "385", "501"}}},
                                {{4, 1, kRollForward, kTie}, {4, 2, kRollForward, kMismatch, {2, 3, 4}}}},
                      // "Net decrease" printed unsigned takes cash away; dated balances.
                      ShapeCase{"CashFlowFootWithDatedBalances",
                                {head({"", "2024"}),
                                 {{"Net decrease in cash", "30"}},
                                 {{"Cash at 1 January 2024", "100"}},
                                 {{"Cash at 31 December 2024", "70"}}},
                                {{3, 1, kRollForward, kTie}}},
                      // A line that names neither a change nor an exchange effect: unclear.
                      ShapeCase{"CashFlowFootWithAnUnnamedLineIsNotGuessed",
                                {head({"", "2024"}),
                                 {{"Net increase in cash", "30"}},
                                 {{"Cash at beginning of year", "100"}},
                                 {{"Restricted cash", "10"}},
                                 {{"Cash at end of year", "140"}}},
                                {}},
                      ShapeCase{"ChangesInEquityTotalColumn",
                                {head({"", "Share capital", "Retained earnings", "Total"}),
                                 {{"Balance at 1 January 2024", "1,000", "5,000", "6,000"}},
                                 {{"Profit for the year", "-", "800", "800"}},
                                 {{"Dividends", "-", "(200)", "(250)"}},
                                 {{"Issue of shares", "300", "-", "300"}},
                                 {{"Balance at 31 December 2024", "1,300", "5,600", "6,900"}}},
                                {{1, 3, kSum, kTie},
                                 {2, 3, kSum, kTie},
                                 {3, 3, kSum, kMismatch, {4}},
                                 {4, 3, kSum, kTie},
                                 {5, 2, kRollForward, kTie},
                                 {5, 3, kRollForward, kMismatch, {2, 3, 4, 5}}}},
                      // Net assets across paid-in capital and allocated income, counts
                      // left out; a head that does not say total, so every row must add up.
                      ShapeCase{"CrossFootWithoutATotalHead",
                                {head({"Class", "Number of units", "Paid in", "Allocated income", "Net assets"}),
                                 {{"Units A", "2,000", "194,000", "31,000", "225,000"}},
                                 {{"Units B", "100", "9,100", "1,400", "10,500"}},
                                 {{"Total", "2,100", "203,100", "32,400", "235,500"}}},
                                {{1, 4, kSum, kTie},
                                 {2, 4, kSum, kTie},
                                 {3, 1, kSum, kTie},
                                 {3, 2, kSum, kTie},
                                 {3, 3, kSum, kTie},
                                 {3, 4, kSum, kTie}}},
                      // Most rows break: the columns were misread (a scan), not misprinted; nothing is said.
                      ShapeCase{"TotalColumnThatMostRowsBreakIsLeftAlone",
                                {head({"State", "Permit", "Handgun", "Long gun", "Totals"}),
                                 {{"Alabama", "20,124", "19,110", "30,725", "71,137"}},
                                 {{"Idaho", "1,544", "2,337", "2,809", "11,925"}},
                                 {{"Iowa", "9,207", "1,560", "3,027", "13,794"}},
                                 {{"Kansas", "1,227", "7,140", "10,066", "18,433"}}},
                                {}},
                      // Quantity times price is a product: the "Total" column is no sum of its left.
                      ShapeCase{"PriceTimesQuantityIsNoCrossFoot",
                                {head({"Item", "Qty", "Unit price", "Discount", "Total"}),
                                 {{"Widget", "1", "100.00", "(10.00)", "90.00"}},
                                 {{"Gadget", "2", "50.00", "0.00", "100.00"}}},
                                {}},
                      // Shares of the whole add up (within rounding, said or not); rates never.
                      ShapeCase{"ShareOfTheWholeColumnIsSummedRatesAreNot",
                                {head({"", "Value", "Interest rate", "% of net assets"}),
                                 {{"Bond A", "1,000", "4.50", "33.33"}},
                                 {{"Bond B", "1,000", "3.25", "33.33"}},
                                 {{"Bond C", "1,000", "2.00", "33.33"}},
                                 {{"Total", "3,000", "3.25", "100.00"}}},
                                {{4, 1, kSum, kTie}, {4, 3, kSum, kMismatch, {2, 3, 4}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Balance sheets that number their sections: the heading repeated with its
// numeral closes the section.
INSTANTIATE_TEST_SUITE_P(NumberedSections, StatementShapes,
                         ::testing::Values(
                             // One figure changed: the other column settles the section, the changed one is told.
                             ShapeCase{"HeadingRepeatedWithANumeral",
                                       {head({"", "Exercice N", "Exercice N-1"}),
                                        {{"CAPITAUX PROPRES"}},
                                        {{"Capital", "252 631 933", "252 466 442"}},
                                        {{"Report à nouveau", "-", "-"}},
                                        {{"Résultat net de l'exercice", "-15 996 742", "-15 968 480"}},
                                        {{"CAPITAUX PROPRES I", "236 635 191", "236 497 990"}},
                                        {{"PASSIFS DE FINANCEMENT II", "-", "-"}}},
                                       {{5, 1, kSum, kTie}, {5, 2, kSum, kMismatch, {3, 4, 5}}}},
                             ShapeCase{"LetteredSectionInEnglish",
                                       {head({"", "2025", "2024"}),
                                        {{"Equity"}},
                                        {{"Share capital", "500", "500"}},
                                        {{"Retained earnings", "1,250", "1,100"}},
                                        {{"Equity (A)", "1,750", "1,600"}},
                                        {{"Liabilities"}},
                                        {{"Trade payables", "300", "280"}}},
                                       {{4, 1, kSum, kTie}, {4, 2, kSum, kTie}}},
                             // A numbered line under another heading, or right under its own with
                             // a single line, names a line, not a section's total.
                             ShapeCase{"NumeralUnderAnotherHeadingIsALine",
                                       {head({"", "Exercice N", "Exercice N-1"}),
                                        {{"AUTRES PASSIFS"}},
                                        {{"Dettes", "82 757", "10 227 367"}},
                                        {{"Concours bancaires", "1", "-"}},
                                        {{"EMPRUNTS IV", "82 758", "10 227 367"}}},
                                       {}},
                             ShapeCase{"SectionOfOneLine",
                                       {head({"", "Exercice N", "Exercice N-1"}),
                                        {{"PROVISIONS"}},
                                        {{"Provisions pour risques", "12", "10"}},
                                        {{"PROVISIONS II", "12", "10"}}},
                                       {}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pallix::engine
