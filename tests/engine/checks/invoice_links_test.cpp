#include "checks/invoice_links.h"

#include <gtest/gtest.h>

#include "checks/cross_page.h"
#include "table_builder.h"

namespace pallix::engine {
namespace {

using testing::head;
using testing::make_table;
using testing::RowSpec;

struct PrintedTable {
  int page;
  std::vector<RowSpec> rows;
};

struct ExpectedLink {
  size_t table;  // index of the table in the document
  int row;       // 0-based, header rows included
  int column;
  CheckKind kind;
  Verdict verdict;
};

struct DocumentCase {
  const char* name;
  std::vector<PrintedTable> tables;
  std::vector<ExpectedLink> links;
  // A figure the links must leave alone: (table, row).
  std::vector<std::pair<size_t, int>> unlinked = {};
};

class InvoiceLinkCases : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(InvoiceLinkCases, LinksWhatTheDocumentSettles) {
  const DocumentCase& c = GetParam();
  std::vector<Table> tables;
  for (const PrintedTable& t : c.tables) tables.push_back(make_table(t.rows, t.page));
  auto checks = check_document(tables, DocumentNotes{});
  check_invoice_links(tables, checks);
  for (const ExpectedLink& want : c.links) {
    const TableCheck& check = checks[want.table];
    const auto got =
        std::ranges::find_if(check.marks, [&](const Mark& m) { return m.row == want.row && m.column == want.column; });
    ASSERT_NE(got, check.marks.end()) << "no mark on table " << want.table << " row " << want.row;
    EXPECT_EQ(check_kind_name(got->kind), check_kind_name(want.kind)) << "row " << want.row;
    EXPECT_EQ(verdict_name(got->verdict), verdict_name(want.verdict)) << "row " << want.row;
    if (want.verdict == Verdict::mismatch) {
      EXPECT_EQ(check.verdict, Verdict::mismatch);
    }
  }
  for (const auto& [table, row] : c.unlinked)
    EXPECT_FALSE(std::ranges::any_of(checks[table].marks, [&](const Mark& m) { return m.row == row; }))
        << "table " << table << " row " << row << " was linked";
}

const std::vector<RowSpec> kItemsPage1 = {head({"Description", "Qty", "Unit price", "Amount"}),
                                          {{"Paper A4", "20 pcs", "9.90", "198.00"}},
                                          {{"Toner", "2 pcs", "45.00", "90.00"}}};
const std::vector<RowSpec> kItemsPage2 = {head({"Description", "Qty", "Unit price", "Amount"}),
                                          {{"Stapler", "1 pcs", "12.00", "12.00"}}};
const std::vector<RowSpec> kBreakdown = {
    head({"Tax", "Base", "Amount"}), {{"VAT 20%", "100.00", "20.00"}}, {{"VAT 5.5%", "200.00", "11.00"}}};
const std::vector<RowSpec> kPayments = {head({"Payment", "Date", "Amount"}),
                                        {{"Wire transfer", "01/02/2024", "100.00"}}};

std::vector<RowSpec> summary(std::vector<std::pair<std::string, std::string>> lines) {
  std::vector<RowSpec> rows;
  for (auto& [label, amount] : lines) rows.push_back({{label, amount}});
  return rows;
}

// Items printed over several lines, their amounts on the sub-lines, a table
// continued on the next page under the same heads.
const std::vector<RowSpec> kPositionsPage1 = {head({"Pos", "Beschreibung", "Nettopreis", "Menge", "Nettobetrag"}),
                                              {{"1", "Trennblätter A4", "9,90", "20 Stk", ""}},
                                              {{"", "4012345001235", "", "", "198,00"}},
                                              {{"2", "Joghurt Banane", "5,50", "50 Stk", ""}},
                                              {{"", "4000050986428", "", "", "275,00"}}};
const std::vector<RowSpec> kPositionsPage2 = {head({"Pos", "Beschreibung", "Nettopreis", "Menge", "Nettobetrag"}),
                                              {{"3", "Pfand", "3,10", "10 Stk", ""}},
                                              {{"", "2001015001325", "", "", "31,00"}}};
// The same items run on to the next page with no head of their own.
const std::vector<RowSpec> kPositionsRunOn = {{{"3", "Pfand", "3,10", "10 Stk", ""}},
                                              {{"", "2001015001325", "", "", "31,00"}}};
const std::vector<RowSpec> kPositionsRestarted = {{{"1", "Pfand", "3,10", "10 Stk", ""}},
                                                  {{"", "2001015001325", "", "", "31,00"}}};
const std::vector<RowSpec> kAllowances = {head({"Art", "Basisbetrag", "Steuer", "Betrag"}),
                                          {{"Abschlag Sondernachlass", "10,00", "19 % USt", "-1,00"}},
                                          {{"Abschlag Sondernachlass", "137,30", "7 % USt", "-13,73"}},
                                          {{"Zuschlag Versandkosten", "137,30", "7 % USt", "5,80"}}};

constexpr auto kTie = Verdict::tie;
constexpr auto kMismatch = Verdict::mismatch;

INSTANTIATE_TEST_SUITE_P(
    Documents, InvoiceLinkCases,
    ::testing::Values(
        // Items over two pages, the items sum on the second.
        DocumentCase{
            "ItemsSumOverPages",
            {{1, kItemsPage1}, {2, kItemsPage2}, {2, summary({{"Items total", "300.00"}, {"Total", "300.00"}})}},
            {{2, 0, 1, CheckKind::cross_page, kTie}}},
        DocumentCase{
            "ItemsOverPagesOneCentShortStayUnchecked",
            {{1, kItemsPage1}, {2, kItemsPage2}, {2, summary({{"Items total", "299.99"}, {"Total", "299.99"}})}},
            {},
            {{2, 0}}},
        // Items of several lines each, over two pages of one table.
        DocumentCase{"MultiLineItemsSumOverPages",
                     {{1, kPositionsPage1},
                      {2, kPositionsPage2},
                      {2, summary({{"Positionssumme", "504,00"}, {"Bruttosumme", "504,00"}})}},
                     {{2, 0, 1, CheckKind::cross_page, kTie}}},
        // The run-on page's items are read under the first page's heads: its
        // line is checked, and the items sum over both pages. Numbering that
        // starts again is another list: nothing is joined.
        DocumentCase{"ItemsRunOnWithoutHeadsSumOverPages",
                     {{1, kPositionsPage1},
                      {2, kPositionsRunOn},
                      {3, summary({{"Positionssumme", "504,00"}, {"Bruttosumme", "504,00"}})}},
                     {{1, 1, 4, CheckKind::derived, kTie}, {2, 0, 1, CheckKind::cross_page, kTie}}},
        DocumentCase{"ItemsNumberedAfreshAreNoRunOn",
                     {{1, kPositionsPage1},
                      {2, kPositionsRestarted},
                      {3, summary({{"Positionssumme", "504,00"}, {"Bruttosumme", "504,00"}})}},
                     {},
                     {{2, 0}}},
        // One table of items on the summary's page: a changed items sum is reported.
        DocumentCase{"MultiLineItemsSumChanged",
                     {{1, kPositionsPage1}, {1, summary({{"Positionssumme", "437,00"}, {"Bruttosumme", "437,00"}})}},
                     {{1, 0, 1, CheckKind::sum, kMismatch}}},
        // The totals of allowances and charges against the table that lists them.
        DocumentCase{"AllowancesAndChargesOfTheirTable",
                     {{1, summary({{"Positionssumme", "202,70"},
                                   {"Gesamtbetrag der Zuschläge", "5,80"},
                                   {"Gesamtbetrag der Abschläge", "-14,73"},
                                   {"Rechnungssumme ohne USt.", "193,77"}})},
                      {1, kAllowances}},
                     {{0, 1, 1, CheckKind::sum, kTie}, {0, 2, 1, CheckKind::sum, kTie}}},
        DocumentCase{"AllowancesTotalPrintedUnsignedAndWrong",
                     {{1, kAllowances},
                      {2, summary({{"Positionssumme", "202,70"},
                                   {"Gesamtbetrag der Abschläge", "14,37"},
                                   {"Rechnungssumme ohne USt.", "188,33"}})}},
                     {{1, 1, 1, CheckKind::cross_page, kMismatch}}},
        // A row of figures no words explain below the allowances: it may be either.
        DocumentCase{"UnnamedRowAmongAllowances",
                     {{1, summary({{"Positionssumme", "202,70"},
                                   {"Gesamtbetrag der Abschläge", "-14,73"},
                                   {"Rechnungssumme ohne USt.", "193,77"}})},
                      {1,
                       {head({"Art", "Basisbetrag", "Betrag"}),
                        {{"Abschlag Sondernachlass", "10,00", "-1,00"}},
                        {{"Abschlag Sondernachlass", "137,30", "-13,73"}},
                        {{"Pauschale", "", "-2,00"}}}}},
                     {},
                     {{0, 1}}},
        // A net opening the summary with nothing between it and the items.
        DocumentCase{"NetAfterItemsOnOnePage",
                     {{1, kItemsPage1}, {1, summary({{"Net total", "288.00"}, {"Total", "288.00"}})}},
                     {{1, 0, 1, CheckKind::sum, kTie}}},
        // The net printed under the items in their own table.
        DocumentCase{"NetInTheItemsTable",
                     {{1,
                       {head({"Description", "Qty", "Unit price", "Amount"}),
                        {{"Paper A4", "20 pcs", "9.90", "198.00"}},
                        {{"Toner", "2 pcs", "45.00", "90.00"}},
                        {{"", "", "Subtotal", "288.50"}}}}},
                     {{0, 3, 3, CheckKind::sum, kMismatch}}},
        // Item tables with different heads: which ones the sum covers is not settled.
        DocumentCase{"TwoKindsOfItemTable",
                     {{1, kItemsPage1},
                      {1, {head({"Service", "Hours", "Rate", "Amount"}), {{"Setup", "2", "50.00", "100.00"}}}},
                      {1, summary({{"Items total", "288.00"}, {"Total", "288.00"}})}},
                     {},
                     {{2, 0}}},
        // A table of other figures between the items and the summary may hold items.
        DocumentCase{"UnexplainedFiguresBetween",
                     {{1, kItemsPage1},
                      {2, {{{"Stapler", "12.00"}}, {{"Pens", "3.00"}}}},
                      {2, summary({{"Items total", "288.00"}, {"Total", "288.00"}})}},
                     {},
                     {{2, 0}}},
        // An article's parts listed under it (article numbers and counts, no
        // money) are no items of their own.
        DocumentCase{"PartsListBetween",
                     {{1, kPositionsPage1},
                      {2,
                       {head({"Art-Nr.", "Beschreibung", "Menge"}),
                        {{"4123456001035", "Erdbeer 20 x 150g", "20 Stk"}},
                        {{"4123456002032", "Banane 20 x 150g", "20 Stk"}}}},
                      {2, summary({{"Positionssumme", "473,00"}, {"Bruttosumme", "473,00"}})}},
                     {{2, 0, 1, CheckKind::cross_page, kTie}}},
        // A tax breakdown between whose label wraps over lines beside its
        // figures is no table of items.
        DocumentCase{"WrappedTaxLabelBetween",
                     {{1, kItemsPage1},
                      {1,
                       {head({"Category", "Base", "Tax"}),
                        {{"VAT (K)", "", ""}},
                        {{"exempt, intra-EU", "", ""}},
                        {{"", "288.00", "0.00"}}}},
                      {1, summary({{"Items total", "288.00"}, {"Total", "288.00"}})}},
                     {{2, 0, 1, CheckKind::sum, kTie}}},
        DocumentCase{"UnwrappedFiguresBetween",
                     {{1, kItemsPage1},
                      {1, {head({"Category", "Base", "Tax"}), {{"Freight", "", ""}}, {{"", "288.00", "0.00"}}}},
                      {1, summary({{"Items total", "288.00"}, {"Total", "288.00"}})}},
                     {},
                     {{2, 0}}},
        // The tax total against the breakdown's tax amounts.
        DocumentCase{
            "TaxTotalOfTheBreakdown",
            {{1, kBreakdown}, {1, summary({{"Net total", "300.00"}, {"Tax total", "31.00"}, {"Total", "331.00"}})}},
            {{1, 1, 1, CheckKind::sum, kTie}}},
        DocumentCase{
            "TaxTotalTenCentsOver",
            {{1, kBreakdown}, {1, summary({{"Net total", "300.00"}, {"Tax total", "31.10"}, {"Total", "331.10"}})}},
            {{1, 1, 1, CheckKind::sum, kMismatch}}},
        // The amount due: the gross less the payments table.
        DocumentCase{
            "DueAfterPayments",
            {{1, summary({{"Net total", "300.00"}, {"Total", "300.00"}, {"Balance due", "200.00"}})}, {1, kPayments}},
            {{0, 2, 1, CheckKind::derived, kTie}}},
        DocumentCase{
            "DueIgnoresAPayment",
            {{1, summary({{"Net total", "300.00"}, {"Total", "300.00"}, {"Balance due", "250.00"}})}, {1, kPayments}},
            {{0, 2, 1, CheckKind::derived, kMismatch}}},
        // Two payments tables, or a second summary: the pairing is not settled.
        DocumentCase{"TwoPaymentTables",
                     {{1, summary({{"Net total", "300.00"}, {"Total", "300.00"}, {"Balance due", "200.00"}})},
                      {1, kPayments},
                      {1, kPayments}},
                     {},
                     {{0, 2}}},
        DocumentCase{"TwoSummaries",
                     {{1, summary({{"Net total", "300.00"}, {"Total", "300.00"}, {"Balance due", "250.00"}})},
                      {2, summary({{"Net total", "100.00"}, {"Total", "100.00"}, {"Balance due", "50.00"}})},
                      {2, kPayments}},
                     {},
                     {{0, 2}, {1, 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pallix::engine
