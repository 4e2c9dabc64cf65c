/*
 * Tests how check_table picks out the total rows of a table and compares each of their figures
 * with the rows it should add. Most cases are plain data: the parameterised test builds a table
 * from a case's rows, runs the check and compares the verdict, the counts and the mismatches.
 * Separate tests then look at parts of the result the data cases leave out, such as mark boxes,
 * kinds of total, terms, differences and the reason for an unchecked table. A run over random
 * tables holds the fields of the result consistent with each other, and the last test feeds in
 * tables with missing cells.
 */
#include <gtest/gtest.h>

#include <random>

#include "checks/tie_out.h"
#include "table_builder.h"

namespace pallix::engine {
namespace {

using testing::bold;
using testing::head;
using testing::make_table;
using testing::RowSpec;
using testing::ruled;

struct ExpectedMismatch {
  // Counted from 1 with the header row included: below one header and two lines, the total is row
  // 4.
  int row;
  const char* column;
  // The figure as the print gives it, separators included. A minus printed in a column of its own
  // is quoted with it, as in "- 140".
  const char* printed;
  // The sum written in the style of the print: 12,000 + 354 gives "12,354", with its comma,
  // against a printed 12,345.
  const char* computed;
  // Set when rounding could explain the gap but nothing in the document allows for it. 1.4 + 1.4 =
  // 2.8 against a printed 2.9 sets it; against 3.0 the gap is too wide and it stays false.
  bool rounding = false;
};

struct TieCase {
  const char* name;
  std::vector<RowSpec> rows;
  // Whether the document says its figures are rounded. The same rows, 1.4 + 1.4 against 2.9, are a
  // mismatch without the note and a tie with it.
  bool rounded_note;
  // A total left out of the check does not spoil a tie: with subtotals of 4 and 6 under a "Total
  // assets" of 15, the verdict rests on the subtotals' four figures alone. It is unchecked only
  // when no figure was checked.
  Verdict verdict;
  // Counts figures, not rows: three total rows over two years make 6. Columns that are not summed,
  // such as percentages, do not count, so a total beside a percentage column counts once.
  int checked;
  // How many figures tied only by allowing for rounding. They are included in checked as well; a
  // figure that fails is not counted here.
  int rounded;
  // In the order the check reports them, since the test compares by position: two misprints in one
  // row come in column order, 2024 before 2023.
  std::vector<ExpectedMismatch> mismatches;
};

class TieOutCases : public ::testing::TestWithParam<TieCase> {};

TEST_P(TieOutCases, GivesTheVerdict) {
  const TieCase& c = GetParam();
  DocumentNotes notes;
  // The note is the only thing a case can say about the document around its table; the rest of
  // DocumentNotes keeps its defaults.
  notes.rounded = c.rounded_note;
  const TableCheck check = check_table(make_table(c.rows), notes);
  EXPECT_EQ(verdict_name(check.verdict), verdict_name(c.verdict));
  EXPECT_EQ(check.checked, c.checked);
  EXPECT_EQ(check.rounded, c.rounded);
  // The sizes must agree before the loop, which indexes both lists with the same i; a plain EXPECT
  // would go on and could read past the shorter one.
  ASSERT_EQ(check.mismatches.size(), c.mismatches.size());
  for (size_t i = 0; i < c.mismatches.size(); ++i) {
    const auto& got = check.mismatches[i];
    const auto& want = c.mismatches[i];
    EXPECT_EQ(got.row, want.row);
    EXPECT_EQ(got.column, want.column);
    EXPECT_EQ(got.printed, want.printed);
    EXPECT_EQ(got.computed, want.computed);
    EXPECT_EQ(got.rounding, want.rounding);
    // The label is taken from the first cell of the row, so a case that expects mismatches must
    // keep its labels in the first column. HebrewInVisualOrder has them in the last one and
    // expects none.
    EXPECT_EQ(got.label, c.rows[static_cast<size_t>(want.row - 1)].cells[0]);
  }
  // Figures that tie are marked as well as those that do not, so there is one mark for each figure
  // checked.
  EXPECT_EQ(check.marks.size(), static_cast<size_t>(check.checked));
}

// The years look like figures, but the row is flagged as a header, so they name the columns in a
// mismatch and are not added: 10 and 20 below them still make 30.
const RowSpec kYears = head({"", "2024", "2023"});

// How far a row is held to its sum depends on how sure it is to be a total. A bold "Total costs"
// of 35 over 10 and 20 is a mismatch against 30, while an unlabelled ruled row of 7 over the same
// lines is left unchecked. Where two readings are possible, one that adds up settles it; if none
// does, the total is skipped: 120 is neither 1 + 10 = 11 nor 88 + 11 = 99. Shares are recognised
// across a row, as in 33.2 + 10.4 + 56.4 = 100, and then not summed down.
INSTANTIATE_TEST_SUITE_P(
    Statements, TieOutCases,
    ::testing::Values(
        TieCase{"SubtotalsAndAGrandTotal",
                {kYears,
                 {{"Current assets:"}},
                 {{"Cash", "100", "90"}},
                 {{"Receivables", "50", "(10)"}},
                 {{"Total current assets", "150", "80"}},
                 {{"Non-current assets:"}},
                 {{"Property", "300", "310"}},
                 {{"Goodwill", "200", "200"}},
                 {{"Total non-current assets", "500", "510"}},
                 {{"Total assets", "650", "590"}}},
                false,
                Verdict::tie,
                6,
                0,
                {}},
        TieCase{"TotalAssetsAddsSubtotalAndTheRowsAfterIt",
                {kYears,
                 {{"Cash", "100", "90"}},
                 {{"Receivables", "50", "60"}},
                 {{"Total current assets", "150", "150"}},
                 {{"Property", "300", "310"}},
                 {{"Goodwill", "200", "200"}},
                 {{"Total assets", "650", "660"}}},
                false,
                Verdict::tie,
                4,
                0,
                {}},
        TieCase{"TotalAfterSubtotalsOfOtherWordsAddsThem",
                {kYears,
                 {{"A", "1", "2"}},
                 {{"B", "3", "4"}},
                 {{"Total current", "4", "6"}},
                 {{"C", "5", "5"}},
                 {{"D", "1", "1"}},
                 {{"Total non-current", "6", "6"}},
                 {{"Total assets", "10", "12"}}},
                false,
                Verdict::tie,
                6,
                0,
                {}},
        // Nothing ties the two unnamed subtotals to the total but their figures.
        TieCase{"TotalAfterSubtotalsOfOtherWordsThatDoesNotAddUpIsUnchecked",
                {kYears,
                 {{"A", "1", "2"}},
                 {{"B", "3", "4"}},
                 {{"Total current", "4", "6"}},
                 {{"C", "5", "5"}},
                 {{"D", "1", "1"}},
                 bold({"Total non-current", "6", "6"}),
                 bold({"Total assets", "15", "17"})},
                false,
                Verdict::tie,
                4,
                0,
                {}},
        // It names its parts, so "Total assets" above them is none of them; the misprint is reported.
        TieCase{"TotalThatNamesItsPartsTakesNoOthers",
                {kYears,
                 {{"Cash", "100", "90"}},
                 {{"Property", "300", "310"}},
                 bold({"Total assets", "400", "400"}),
                 {{"Liabilities"}},
                 {{"Payables", "150", "160"}},
                 {{"Borrowings", "50", "40"}},
                 bold({"Total liabilities", "200", "200"}),
                 {{"Equity"}},
                 {{"Share capital", "100", "100"}},
                 {{"Retained earnings", "100", "100"}},
                 bold({"Total equity", "200", "200"}),
                 bold({"Total liabilities and equity", "400", "410"})},
                false,
                Verdict::mismatch,
                8,
                0,
                {{13, "2023", "410", "400"}}},
        TieCase{"InnerSubtotalWithRowsAfterItIsAPart",
                {kYears,
                 {{"Cash", "100", "90"}},
                 {{"Short-term investments", "20", "30"}},
                 {{"Total cash and investments", "120", "120"}},
                 {{"Receivables", "50", "40"}},
                 {{"Inventories", "30", "20"}},
                 bold({"Total current assets", "200", "180"})},
                false,
                Verdict::tie,
                4,
                0,
                {}},
        // "Total fixed fees" may add the management fees above or only the rows
        // after them; with neither adding up, the print does not say which.
        TieCase{"KinTotalAfterAnotherThatAddsUpNeitherWayIsUnchecked",
                {head({"", "Amount"}),
                 {{"Legal", "19"}},
                 {{"Custody", "69"}},
                 bold({"Total management fees", "88"}),
                 {{"Taxes", "1"}},
                 {{"Other charges", "10"}},
                 bold({"Total fixed management fees", "120"})},
                false,
                Verdict::tie,
                1,
                0,
                {}},
        TieCase{"TotalFirstLayout",
                {head({"Item format", "Number", "Percent"}),
                 {{"Total", "135", "100"}},
                 {{"Multiple choice", "74", "55"}},
                 {{"Constructed response", "61", "45"}}},
                false,
                Verdict::tie,
                1,
                0,
                {}},
        TieCase{"TotalNitrogenIsAMeasureNotATotal",
                {head({"", "to air", "to water"}),
                 {{"Asbestos", "1", "1"}},
                 {{"Cyanides", "-", "50"}},
                 {{"Fluorides", "-", "2 000"}},
                 {{"Total Nitrogen", "-", "50 000"}},
                 {{"Total Phosphorus", "-", "5 000"}}},
                false,
                Verdict::unchecked,
                0,
                0,
                {}},
        // The minus of a fall printed apart from its figure, in a column of its
        // own under the spanning heading: read unsigned, the change column
        // would add to 350 and the printed -150 would be a false mismatch.
        TieCase{"DetachedMinusColumnSignsTheFiguresBesideIt",
                {head({"", "Cost N", "Cost N-1", "Cost", "Cost Change"}),
                 {{"Alpha", "100", "0", "", "100"}},
                 {{"Beta", "0", "250", "-", "250"}},
                 {{"Gamma", "300", "300", "", "0"}},
                 {{"Total", "400", "550", "-", "150"}}},
                false,
                Verdict::tie,
                3,
                0,
                {}},
        TieCase{"DetachedMinusColumnTotalThatDoesNotTie",
                {head({"", "Cost N", "Cost N-1", "", "Change"}),
                 {{"Alpha", "100", "0", "", "100"}},
                 {{"Beta", "0", "250", "-", "250"}},
                 {{"Total", "100", "250", "-", "140"}}},
                false,
                Verdict::mismatch,
                5,  // the three sums, and Alpha's and Beta's change (N less N-1)
                0,
                {{4, "Change", "- 140", "-150"}}},  // quoted with its detached sign
        TieCase{"PercentageColumnNeverSummed",
                {head({"Age", "Enrollment", "%"}),
                 {{"18-19", "3,769", "21.2"}},
                 {{"20-21", "3,648", "20.6"}},
                 {{"Total", "7,417", "100"}}},
                false,
                Verdict::tie,
                1,
                0,
                {}},
        TieCase{
            "PrintedAndComputedOfAMismatch",
            {kYears, {{"Sales", "12,000", "11,000"}}, {{"Services", "354", "300"}}, {{"Total", "12,345", "11,300"}}},
            false,
            Verdict::mismatch,
            2,
            0,
            {{4, "2024", "12,345", "12,354"}}},
        TieCase{"RoundingWithoutANoteIsAMismatch",
                {kYears, {{"A", "1.4", "2.0"}}, {{"B", "1.4", "3.0"}}, {{"Total", "2.9", "5.0"}}},
                false,
                Verdict::mismatch,
                2,
                0,
                {{4, "2024", "2.9", "2.8", true}}},
        TieCase{"RoundingWithANoteTies",
                {kYears, {{"A", "1.4", "2.0"}}, {{"B", "1.4", "3.0"}}, {{"Total", "2.9", "5.0"}}},
                true,
                Verdict::tie,
                2,
                1,
                {}},
        TieCase{"BeyondRoundingIsAMismatchEvenWithANote",
                {kYears, {{"A", "1.4", "2.0"}}, {{"B", "1.4", "3.0"}}, {{"Total", "3.0", "5.0"}}},
                true,
                Verdict::mismatch,
                2,
                0,
                {{4, "2024", "3.0", "2.8"}}},
        TieCase{"UnlabelledRuledSumRow",
                {kYears, {{"Wages", "10", "8"}}, {{"Rent", "20", "21"}}, ruled({"", "30", "29"})},
                false,
                Verdict::tie,
                2,
                0,
                {}},
        TieCase{"UnlabelledBoldSumRow",
                {kYears, {{"Wages", "10", "8"}}, {{"Rent", "20", "21"}}, bold({"", "30", "29"})},
                false,
                Verdict::tie,
                2,
                0,
                {}},
        TieCase{"UnlabelledRuledRowThatDoesNotAddUpIsNoTotal",
                {kYears, {{"Wages", "10", "8"}}, {{"Rent", "20", "21"}}, ruled({"", "7", "5"})},
                false,
                Verdict::unchecked,
                0,
                0,
                {}},
        TieCase{"BoldTotalIsTrustedEvenWhenNothingAddsUp",
                {kYears, {{"Wages", "10", "8"}}, {{"Rent", "20", "21"}}, bold({"Total costs", "35", "25"})},
                false,
                Verdict::mismatch,
                2,
                0,
                {{4, "2024", "35", "30"}, {4, "2023", "25", "29"}}},
        TieCase{"BalanceSheetBothSides",
                {kYears,
                 {{"Cash", "100", "90"}},
                 {{"Receivables", "50", "40"}},
                 {{"Total current assets", "150", "130"}},
                 {{"Property", "300", "280"}},
                 {{"Total assets", "450", "410"}},
                 {{"Liabilities and stockholders' equity"}},
                 {{"Payables", "40", "30"}},
                 {{"Accrued", "10", "20"}},
                 {{"Total current liabilities", "50", "50"}},
                 {{"Long-term debt", "200", "190"}},
                 {{"Total liabilities", "250", "240"}},
                 {{"Common stock", "100", "100"}},
                 {{"Retained earnings", "100", "70"}},
                 {{"Total stockholders' equity", "200", "170"}},
                 {{"Total liabilities and stockholders' equity", "450", "410"}}},
                false,
                Verdict::tie,
                12,
                0,
                {}},
        TieCase{"NetLineSetOffByARuleStillNeedsToAddUp",
                {kYears,
                 {{"Income before taxes", "500", "400"}},
                 {{"Income tax expense", "100", "80"}},
                 ruled({"Net income", "400", "320"})},
                false,
                Verdict::tie,
                2,
                0,
                {}},
        TieCase{"CashFlowStartsWithNetIncome",
                {kYears,
                 {{"Operating activities:"}},
                 {{"Net income", "100", "90"}},
                 {{"Depreciation", "20", "18"}},
                 {{"Working capital", "(5)", "4"}},
                 {{"Net cash from operating activities", "115", "112"}}},
                false,
                Verdict::tie,
                2,
                0,
                {}},
        TieCase{"InvoiceSubtotalTaxTotal",
                {head({"Item", "Amount"}),
                 {{"Chair", "70.00"}},
                 {{"Desk", "192.90"}},
                 {{"Subtotal", "262.90"}},
                 {{"Tax", "16.94"}},
                 {{"Total", "279.84"}}},
                false,
                Verdict::tie,
                2,
                0,
                {}},
        TieCase{"SectionsEachWithATotal",
                {head({"Age", "no.", "Rate"}),
                 {{"Women"}},
                 {{"45-54", "47", "21.8"}},
                 {{"55-64", "116", "85.5"}},
                 {{"total", "163", "50.1"}},
                 {{"Men"}},
                 {{"45-54", "164", "81.0"}},
                 {{"55-64", "241", "191.7"}},
                 {{"total", "405", "120.2"}}},
                false,
                Verdict::tie,
                2,
                0,
                {}},
        TieCase{"ALineWithoutFiguresDoesNotSplitAList",
                {kYears, {{"Austria", "47", "1"}}, {{"Greece"}}, {{"Ireland", "3", "2"}}, {{"EU Total", "50", "3"}}},
                false,
                Verdict::tie,
                2,
                0,
                {}},
        TieCase{"ABoldLabelOpensASection",
                {kYears,
                 {{"Revenue", "47", "40"}},
                 bold({"Costs"}),
                 {{"Wages", "3", "2"}},
                 {{"Rent", "4", "4"}},
                 {{"Total", "7", "6"}}},
                false,
                Verdict::tie,
                2,
                0,
                {}},
        TieCase{"ACountingFirstColumnLabelsRowsAndSumsNothing",
                {head({"Correct answers", "Freq.", "Percent"}),
                 {{"0", "138", "6.9"}},
                 {{"1", "178", "8.8"}},
                 {{"2", "626", "31.1"}},
                 ruled({"3", "1070", "53.2"})},
                false,
                Verdict::unchecked,
                0,
                0,
                {}},
        TieCase{"SharesThatAddTo100AcrossAreNeverSummedDown",
                {head({"State", "n", "Illiterate", "Literate", "Schooled"}),
                 {{"Kerala", "2405", "33.2", "10.4", "56.4"}},
                 {{"Orissa", "2293", "41.7", "13.2", "45.1"}},
                 {{"Bengal", "2400", "35.3", "4.5", "60.2"}},
                 {{"Total", "7098", "36.7", "9.4", "53.9"}}},
                false,
                Verdict::tie,
                1,
                0,
                {}},
        TieCase{"DashInATotalMeansNotApplicable",
                {kYears, {{"A", "4", "1.1"}}, {{"B", "5", "1.2"}}, {{"Total", "9", "\u2014"}}},
                false,
                Verdict::tie,
                1,
                0,
                {}},
        TieCase{"NoTotalRowIsUnchecked",
                {kYears, {{"A", "1", "2"}}, {{"B", "3", "4"}}},
                false,
                Verdict::unchecked,
                0,
                0,
                {}}),
    [](const ::testing::TestParamInfo<TieCase>& info) { return std::string(info.param.name); });

// These cases turn on how figures and labels are read. The triangle is a minus, so -525 + 1,269 =
// 744, and the column holding only dashes is not counted. The Hebrew table has its labels in the
// last column with the letters reversed, and both figure columns still tie. The Arabic digits read
// 1,200 + 300 = 1,500 under a label of shaped glyphs. In the German column the point groups
// thousands and the comma starts the decimals: 1.393,4 + 886,7 = 2.280,1.
INSTANTIATE_TEST_SUITE_P(
    OtherLanguages, TieOutCases,
    ::testing::Values(
        TieCase{"JapaneseTriangleNegativesAndDashZero",
                {head({"", "資本金", "利益剰余金"}),
                 {{"当期変動額"}},
                 {{"剰余金の配当", "\u2015", "\u25B3525"}},
                 {{"当期純利益", "\u2015", "1,269"}},
                 {{"当期変動額合計", "\u2015", "744"}}},
                false,
                Verdict::tie,
                1,
                0,
                {}},
        TieCase{"HebrewInVisualOrder",
                {head({"2014", "2013", ""}), {{"10", "20", "א"}}, {{"5", "7", "ב"}}, {{"15", "27", "לכה ךס"}}},
                false,
                Verdict::tie,
                2,
                0,
                {}},
        TieCase{"ArabicPresentationFormsAndDigits",
                {head({"", "2024"}),
                 {{"\u0623", "\u0661\u066C\u0662\u0660\u0660"}},
                 {{"\u0628", "\u0663\u0660\u0660"}},
                 // "المجموع" as shaped glyphs
                 {{"\uFE8D\uFEDF\uFEE4\uFEA0\uFEE4\uFEEE\uFECA", "\u0661\u066C\u0665\u0660\u0660"}}},
                false,
                Verdict::tie,
                1,
                0,
                {}},
        TieCase{"GermanDecimalCommaColumn",
                {head({"", "2024"}), {{"Umsatz", "1.393,4"}}, {{"Kosten", "886,7"}}, {{"Summe", "2.280,1"}}},
                false,
                Verdict::tie,
                1,
                0,
                {}}),
    [](const ::testing::TestParamInfo<TieCase>& info) { return std::string(info.param.name); });

TEST(TieOut, RecordsTotalRowsAndMarksWithTheirBoxes) {
  // The page is 3 and not the default, so the check on the mark's page below cannot pass by
  // accident. In the figures, 1 + 3 = 4 ties and 2 + 4 = 6 misses the printed 7.
  const Table table = make_table({kYears, {{"A", "1", "2"}}, {{"B", "3", "4"}}, {{"Total", "4", "7"}}}, 3);
  const TableCheck check = check_table(table, DocumentNotes{});
  // Total rows are counted from 0 with the header as row 0, unlike the rows and terms of a
  // mismatch, which start at 1.
  ASSERT_EQ(check.total_rows, std::vector<int>{3});
  ASSERT_EQ(check.marks.size(), 2u);
  EXPECT_EQ(check.marks[0].page, 3);
  // Marks follow the columns from left to right. Each filled cell from make_table has a box of its
  // own, so equal boxes prove that the mark sits on the right cell.
  EXPECT_EQ(check.marks[0].box, table.rows[3].cells[1].box);
  EXPECT_EQ(check.marks[0].verdict, Verdict::tie);
  EXPECT_EQ(check.marks[1].box, table.rows[3].cells[2].box);
  EXPECT_EQ(check.marks[1].verdict, Verdict::mismatch);
  EXPECT_EQ(check.marks[1].kind, CheckKind::sum);
  // The mismatch names the rows it added and by how much the print is off.
  ASSERT_EQ(check.mismatches.size(), 1u);
  // Rows A and B, counted from 1 with the header as row 1.
  EXPECT_EQ(check.mismatches[0].terms, (std::vector<int>{2, 3}));
  // The printed 7 less the sum 6, given as text like the other figures of a mismatch.
  EXPECT_EQ(check.mismatches[0].difference, "1");
}

TEST(TieOut, SaysWhatKindOfTotalItChecked) {
  // The last row adds the two subtotals and not the lines: 4 + 6 = 10 ties for 2024, while 6 + 6 =
  // 12 misses the 14 printed for 2023.
  const TableCheck check = check_table(make_table({kYears,
                                                   {{"A", "1", "2"}},
                                                   {{"B", "3", "4"}},
                                                   {{"Total current", "4", "6"}},
                                                   {{"C", "5", "5"}},
                                                   {{"D", "1", "1"}},
                                                   {{"Total non-current", "6", "6"}},
                                                   {{"Total", "10", "14"}}}),
                                       DocumentNotes{});
  // Three total rows with two figures each. Marks run row by row, so index 0 is the first
  // subtotal's 2024 figure and index 5 the last total's 2023 figure.
  ASSERT_EQ(check.marks.size(), 6u);
  EXPECT_EQ(check.marks[0].kind, CheckKind::sum);
  // A total built from other totals gets a kind of its own, which sets it apart from a subtotal
  // that adds plain lines.
  EXPECT_EQ(check.marks[5].kind, CheckKind::total_of_subtotals);
  ASSERT_EQ(check.mismatches.size(), 1u);
  EXPECT_EQ(check.mismatches[0].difference, "2");
  // Rows 4 and 7 are the two subtotals, counted from 1 with the header. The lines A to D are not
  // listed, as the total reaches them only through the subtotals.
  EXPECT_EQ(check.mismatches[0].terms, (std::vector<int>{4, 7}));
}

TEST(TieOut, AnUncheckedTableSaysWhy) {
  // Returns only the reason, so each expectation below is one table against one constant.
  const auto reason = [](std::vector<RowSpec> rows) {
    return check_table(make_table(std::move(rows)), DocumentNotes{}).unchecked_reason;
  };
  // Neither label reads as a total and no row is ruled or bold, so there is nothing to check at
  // all.
  EXPECT_EQ(reason({kYears, {{"A", "1", "2"}}, {{"B", "3", "4"}}}), kNoTotalRow);
  // A bare total after a heading of another subject: what it adds is not settled.
  EXPECT_EQ(reason({kYears, {{"A", "1", "2"}}, {{"Other things"}}, {{"B", "3", "4"}}, {{"Total", "9", "9"}}}),
            kTotalRowsUnclear);
}

TEST(TieOut, ColumnHeadJoinsTheHeaderRows) {
  // Both figure columns end in "no.", so the last header row alone could not tell them apart in a
  // mismatch. Sample ties as 1 + 3 = 4; Population prints 7 against 2 + 4 = 6.
  const Table table = make_table({head({"", "Sample", "Population"}),
                                  head({"", "no.", "no."}),
                                  {{"A", "1", "2"}},
                                  {{"B", "3", "4"}},
                                  {{"Total", "4", "7"}}});
  const TableCheck check = check_table(table, DocumentNotes{});
  ASSERT_EQ(check.mismatches.size(), 1u);
  // The header texts of the column are joined from top to bottom with a space.
  EXPECT_EQ(check.mismatches[0].column, "Population no.");
  // Both header rows count, which puts the total in row 5 and not 4.
  EXPECT_EQ(check.mismatches[0].row, 5);
}

TEST(TieOut, ScaleInTheColumnHeadAllowsRounding) {
  // The notes passed below are the defaults, so the "($000)" in the head is what lets 2.8 tie with
  // the printed 2.9. Under a head without a scale the same figures are a mismatch.
  const Table table = make_table({head({"", "Sales ($000)"}), {{"A", "1.4"}}, {{"B", "1.4"}}, {{"Total", "2.9"}}});
  const TableCheck check = check_table(table, DocumentNotes{});
  EXPECT_EQ(check.verdict, Verdict::tie);
  // The tie is still recorded as one that needed rounding.
  EXPECT_EQ(check.rounded, 1);
}

TEST(TieOut, SumTooLargeToAddExactlyIsNothingCheckable) {
  // 200 rows of 36 nines overflow 128 bits; the other column still ties.
  std::vector<RowSpec> rows{kYears};
  // Each figure fits in 128 bits by itself; only the sum does not. 200 times nearly 10^36 is about
  // 2 * 10^38, above the signed limit of about 1.7 * 10^38, whereas 100 such rows would still fit.
  // The column of ones adds to 200.
  for (int i = 0; i < 200; ++i) rows.push_back({{"Row", std::string(36, '9'), "1"}});
  rows.push_back({{"Total", std::string(36, '9'), "200"}});
  const TableCheck check = check_table(make_table(rows), DocumentNotes{});
  EXPECT_EQ(check.verdict, Verdict::tie);
  // Only the column of ones is counted. The column that overflows is dropped without a mark or a
  // mismatch, so a sum that could not be formed is never reported as a misprint.
  EXPECT_EQ(check.checked, 1);
}

TEST(TieOut, GeneratedTablesKeepTheRecordConsistent) {
  // With a fixed seed mt19937 gives the same numbers on each run, so a table that fails will fail
  // again.
  std::mt19937 rng(42);
  // Labels, figures in several number styles, dashes and a percentage are drawn for any column, so
  // totals can turn up among the figures and figures among the labels. The empty text is listed
  // twice and so comes up twice as often as each other entry.
  const std::vector<std::string> vocabulary = {"",
                                               "",
                                               "Total",
                                               "Subtotal",
                                               "Total costs",
                                               "Net income",
                                               "Grand total",
                                               "Sales:",
                                               "Cash",
                                               "12",
                                               "(3)",
                                               "1,234",
                                               "1.234,5",
                                               "\u2014",
                                               "-",
                                               "n/a",
                                               "7%",
                                               "2024",
                                               "99999999999999999999999999999999999",
                                               "0.5",
                                               "\u25B31"};
  for (int i = 0; i < 3000; ++i) {
    std::vector<RowSpec> rows;
    // One to four columns and zero to eleven rows. With no rows make_table also leaves the column
    // count at 0, so the empty table is part of the run.
    const int columns = 1 + static_cast<int>(rng() % 4), count = static_cast<int>(rng() % 12);
    for (int r = 0; r < count; ++r) {
      RowSpec row;
      for (int c = 0; c < columns; ++c) row.cells.push_back(vocabulary[rng() % vocabulary.size()]);
      // Only the first row can be a header. For later rows the && stops before rng() is called, so
      // changing this condition shifts the random sequence and with it all the tables that follow.
      row.header = r == 0 && rng() % 2 == 0;
      // Drawn independently of bold and of the header flag, so a row can carry all of them at
      // once.
      row.rule_above = rng() % 5 == 0;
      row.bold = rng() % 7 == 0;
      rows.push_back(std::move(row));
    }
    DocumentNotes notes;
    notes.rounded = rng() % 2 == 0;
    const TableCheck check = check_table(make_table(rows), notes);
    // These checks hold whatever the figures are, so they need no expected sums. ASSERT stops at
    // the first table that breaks one.
    ASSERT_EQ(check.marks.size(), static_cast<size_t>(check.checked));
    ASSERT_LE(check.mismatches.size(), static_cast<size_t>(check.checked));
    ASSERT_LE(check.rounded, check.checked);
    // The verdict and the list must agree in both directions: a mismatch verdict needs an entry,
    // and an entry rules out a tie.
    ASSERT_EQ(check.verdict == Verdict::mismatch, !check.mismatches.empty());
    // Together with the line above, this makes a tie mean that at least one figure was checked and
    // none failed.
    ASSERT_EQ(check.verdict == Verdict::unchecked, check.checked == 0);
    // Total rows count from 0 and so stay below count, while mismatch rows count from 1 and may
    // equal it. For a table without rows both lists must be empty.
    for (int row : check.total_rows) ASSERT_TRUE(row >= 0 && row < count);
    for (const auto& m : check.mismatches) ASSERT_TRUE(m.row >= 1 && m.row <= count);
  }
}

TEST(TieOut, EmptyOrRaggedTablesGiveUnchecked) {
  EXPECT_EQ(check_table(Table{}, DocumentNotes{}).verdict, Verdict::unchecked);
  // Before the cuts below this table would tie, since the one line and its total both read 1 and
  // 2. The unchecked verdict thus comes from the missing cells.
  Table ragged = make_table({kYears, {{"A", "1", "2"}}, {{"Total", "1", "2"}}});
  // Row A keeps only its label, while table.columns still says 3, so a column index below that
  // count is not enough to reach a cell.
  ragged.rows[1].cells.resize(1);  // fewer cells than columns
  // The total row loses even its label, so nothing is left to recognise it by. The check has to
  // cope with a row without cells and report the table as unchecked.
  ragged.rows[2].cells.clear();
  EXPECT_EQ(check_table(ragged, DocumentNotes{}).verdict, Verdict::unchecked);
}

}  // namespace
}  // namespace pallix::engine
