#include <gtest/gtest.h>

#include "checks/invoice_words.h"
#include "checks/tie_out.h"
#include "table_builder.h"

namespace pallix::engine {
namespace {

using testing::head;
using testing::make_table;
using testing::RowSpec;

struct ExpectedMark {
  int row;  // 0-based, header rows included
  int column;
  CheckKind kind;
  Verdict verdict;
  std::vector<int> terms = {};  // 1-based rows of a mismatch
};

struct InvoiceCase {
  const char* name;
  std::vector<RowSpec> rows;
  std::vector<ExpectedMark> marks;
};

class InvoiceCases : public ::testing::TestWithParam<InvoiceCase> {};

TEST_P(InvoiceCases, ChecksWhatTheInvoiceSettles) {
  const InvoiceCase& c = GetParam();
  const TableCheck check = check_table(make_table(c.rows), DocumentNotes{});
  ASSERT_EQ(check.marks.size(), c.marks.size());
  size_t mismatch = 0;
  for (const ExpectedMark& want : c.marks) {
    const auto got =
        std::ranges::find_if(check.marks, [&](const Mark& m) { return m.row == want.row && m.column == want.column; });
    ASSERT_NE(got, check.marks.end()) << "no mark on row " << want.row << " column " << want.column;
    EXPECT_EQ(check_kind_name(got->kind), check_kind_name(want.kind)) << "row " << want.row;
    EXPECT_EQ(verdict_name(got->verdict), verdict_name(want.verdict)) << "row " << want.row;
    if (want.verdict != Verdict::mismatch) continue;
    const auto m = std::ranges::find_if(check.mismatches, [&](const Mismatch& x) { return x.row == want.row + 1; });
    ASSERT_NE(m, check.mismatches.end());
    EXPECT_EQ(m->terms, want.terms);
    ++mismatch;
  }
  EXPECT_EQ(check.mismatches.size(), mismatch);
}

constexpr auto kDerived = CheckKind::derived;
constexpr auto kTax = CheckKind::tax;
constexpr auto kTie = Verdict::tie;
constexpr auto kMismatch = Verdict::mismatch;

INSTANTIATE_TEST_SUITE_P(
    Invoices, InvoiceCases,
    ::testing::Values(
        // Lines with their units, then net, one VAT rate and a gross that is 100 short.
        InvoiceCase{"LinesAndASummaryInTheItemsColumn",
                    {head({"Nr.", "Bezeichnung", "Menge", "Einzel/€", "Gesamt/€"}),
                     {{"1", "Amboss", "1 Stück", "1000", "1000"}},
                     {{"2", "Kette", "30 Meter", "10", "300"}},
                     {{"3", "Transport", "Pauschal", "120", "120"}},
                     {{"", "", "", "Summe netto", "1420"}},
                     {{"", "", "", "Umsatzsteuer 19%", "269,80"}},
                     {{"", "", "", "Rechnungsbetrag", "1589,80"}}},
                    {{1, 4, kDerived, kTie},
                     {2, 4, kDerived, kTie},
                     {4, 4, CheckKind::sum, kTie},
                     {5, 4, kTax, kTie},
                     {6, 4, kDerived, kMismatch, {5, 6}}}},
        // One line off by a factor: reported, because the other lines settle the columns.
        InvoiceCase{"AWrongLineAmongRightOnes",
                    {head({"Description", "Qty", "Unit price", "Amount"}),
                     {{"Paper", "20", "9.90", "198.00"}},
                     {{"Ink", "3", "12.50", "375.00"}}},
                    {{1, 3, kDerived, kTie}, {2, 3, kDerived, kMismatch, {3}}}},
        // Items over several lines: the position opens an item, its amount sits
        // on a sub-line; a wrong one is reported with the lines it was made of.
        InvoiceCase{"ItemsOverTwoLinesEach",
                    {head({"Pos", "Beschreibung", "Nettopreis", "Menge", "Nettobetrag"}),
                     {{"1", "Trennblätter A4", "9,9000", "20 Stk", ""}},
                     {{"", "4012345001235", "", "", "198,00"}},
                     {{"", "Bruttopreis : 9,9000", "", "", ""}},
                     {{"2", "Joghurt Banane", "5,5000", "50 Stk", ""}},
                     {{"", "4000050986428", "", "", "275,50"}}},
                    {{2, 4, kDerived, kTie}, {5, 4, kDerived, kMismatch, {5, 6}}}},
        // A note under an item whose words name an allowance, and an item named
        // like a summary line: neither ends the items.
        InvoiceCase{"NotesAndItemsNamedLikeSummaryLinesStayItems",
                    {head({"Pos", "Beschreibung", "Nettopreis", "Menge", "Nettobetrag"}),
                     {{"1", "Kunstrasen", "3,3333", "3 m²", ""}},
                     {{"", "4012345001235", "", "", "10,00"}},
                     {{"", "Abschlag: 0,6667", "", "", ""}},
                     {{"2", "Pfand", "2,7700", "20", ""}},
                     {{"", "4000001234578", "", "", "55,40"}}},
                    {{2, 4, kDerived, kTie}, {5, 4, kDerived, kTie}}},
        // A sub-line printing a second figure in the amount column: which is the item's?
        InvoiceCase{"AnItemWithTwoAmountsIsLeftOpen",
                    {head({"Pos", "Beschreibung", "Nettopreis", "Menge", "Nettobetrag"}),
                     {{"1", "Trennblätter A4", "9,90", "20", "198,00"}},
                     {{"", "Pfand", "", "", "2,00"}},
                     {{"2", "Joghurt Banane", "5,50", "50", "275,00"}}},
                    {{3, 4, kDerived, kTie}}},
        // A pack-size or price-unit column: quantity x price is not the amount
        // without a factor, so even a line that looks wrong stays unchecked.
        InvoiceCase{"APriceUnitColumnLeavesTheLinesOpen",
                    {head({"Artikel", "Menge", "PE", "Preis", "Betrag"}),
                     {{"Schrauben", "200", "100", "4,50", "9,00"}},
                     {{"Muttern", "3", "1", "3,00", "9,00"}}},
                    {}},
        InvoiceCase{"APricePerHundredLeavesTheLinesOpen",
                    {head({"Item", "Qty", "Price/100", "Amount"}),
                     {{"Screws", "200", "4.50", "9.00"}},
                     {{"Nuts", "3", "3.00", "9.00"}}},
                    {}},
        // No line comes out right: the price is per hundred or the heads mislead.
        InvoiceCase{"NoLineRightMeansTheColumnsAreDoubtful",
                    {head({"Artikel", "Menge", "Preis", "Betrag"}),
                     {{"Schrauben", "200", "4,50", "9,00"}},
                     {{"Muttern", "100", "3,00", "3,00"}}},
                    {}},
        // A credit note: negative lines, a discount column, two VAT rates each on its own base.
        InvoiceCase{"CreditNoteWithDiscountAndTwoRates",
                    {head({"Description", "Quantité", "Prix unitaire", "Rem. %", "Prix HT"}),
                     {{"Nougat", "5 Unit(s)", "4,55", "10,00 %", "-20,48"}},
                     {{"Huile", "10 Liter(s)", "19,80", "", "-198,00"}},
                     {{"TVA 20,0%", "", "", "", "-4,10"}}},
                    {{1, 4, kDerived, kTie}, {2, 4, kDerived, kTie}}},
        InvoiceCase{"TaxTableWithRatesInLabels",
                    {head({"Taxe", "Base", "Montant"}),
                     {{"TVA collectée 20,0%", "-20,48", "-4,10"}},
                     {{"TVA collectée 5,5%", "-198,00", "-10,98"}}},
                    {{1, 2, kTax, kTie}, {2, 2, kTax, kMismatch, {3}}}},
        InvoiceCase{"TaxTableWithARateColumn",
                    {head({"USt. Satz", "Nettopreis", "Ust.-Betrag"}),
                     {{"7%", "160,00", "11,20"}},
                     {{"19%", "336,00", "63,84"}},
                     {{"USt. Gesamt:", "", "75,04"}}},
                    {{1, 2, kTax, kTie}, {2, 2, kTax, kTie}, {3, 2, CheckKind::sum, kTie}}},
        InvoiceCase{"TaxTableWhoseHeadsTheLayoutMissed",
                    {{{"USt. Satz", "Nettopreis", "Ust.-Betrag"}},
                     {{"7%", "160,00 €", "11,20 €"}},
                     {{"19%", "336,00 €", "63,48 €"}}},
                    {{1, 2, kTax, kTie}, {2, 2, kTax, kMismatch, {3}}}},
        // A tax breakdown grid: per rate, base = goods + allowances + freight,
        // tax = base x rate, gross = base + tax; the row without a rate is no rate row.
        InvoiceCase{"TaxBreakdownGridWithTwoRatesAndATotalRow",
                    {head({"Warenwert", "Zu-/Abschlag", "Fracht", "Skonto", "Nettobetrag", "MwSt-Betrag", "MwSt-%",
                           "Endbetrag"}),
                     {{"326,50", "-8,10", "3,00", "", "321,40", "61,07", "19,0", "382,47"}},
                     {{"130,70", "-3,11", "", "", "127,59", "8,93", "7,0", "136,52"}},
                     {{"457,20", "-11,21", "3,00", "", "448,99", "70,00", "EUR", "518,99"}}},
                    {{1, 4, kDerived, kTie},
                     {1, 5, kTax, kTie},
                     {1, 7, kDerived, kTie},
                     {2, 4, kDerived, kTie},
                     {2, 5, kTax, kTie},
                     {2, 7, kDerived, kTie},
                     // the net column across goods, allowance and freight on the total row
                     {3, 4, CheckKind::sum, kTie}}},
        // Allowances printed without signs are taken off; a wrong tax is reported.
        InvoiceCase{"TaxBreakdownWithUnsignedAllowancesAndAWrongTax",
                    {head({"Art", "Warenwert", "Rabatt", "Basisbetrag", "USt. %", "USt.-Betrag"}),
                     {{"VAT (S)", "326,50", "5,10", "321,40", "19", "61,07"}},
                     {{"VAT (S)", "130,70", "3,11", "127,59", "7", "8,39"}}},
                    {{1, 3, kDerived, kTie}, {1, 5, kTax, kTie}, {2, 3, kDerived, kTie}, {2, 5, kTax, kMismatch, {3}}}},
        // A column the heads do not explain may or may not be in the base.
        InvoiceCase{"TaxBreakdownWithAnUnexplainedColumnLeavesTheBase",
                    {head({"Warenwert", "Pfand", "Nettobetrag", "MwSt-%", "MwSt-Betrag"}),
                     {{"100,00", "5,00", "105,00", "19", "19,95"}},
                     {{"50,00", "", "50,00", "7", "3,50"}}},
                    {{1, 4, kTax, kTie}, {2, 2, kDerived, kTie}, {2, 4, kTax, kTie}}},
        // Per-line rounding lands a cent away: neither right nor wrong.
        InvoiceCase{"ACentApartIsLeftUnjudged",
                    {{{"Netto", "87,39 €"}}, {{"USt. (19 %)", "16,61 €"}}, {{"Brutto", "104,00 €"}}},
                    {{2, 1, kDerived, kTie}}},
        // Two rates on one net figure: the gross adds both, no single rate applies.
        InvoiceCase{"TwoRatesAndAPaymentOnAccount",
                    {{{"Total HT", "100,00"}},
                     {{"TVA 5,5%", "2,75"}},
                     {{"TVA 20%", "10,00"}},
                     {{"Total TTC", "112,75"}},
                     {{"Acompte", "50,00"}},
                     {{"Net à payer", "62,57"}}},
                    {{3, 1, kDerived, kTie}, {5, 1, kDerived, kMismatch, {4, 5}}}},
        InvoiceCase{"PaidPrintedNegativeAndZeroTax",
                    {{{"Net total", "2,076.76"}},
                     {{"Tax Total", "0.00"}},
                     {{"Total", "2,076.76"}},
                     {{"Amount paid", "-623.00"}},
                     {{"Balance due", "1,453.76"}}},
                    {{2, 1, kDerived, kTie}, {4, 1, kDerived, kTie}}},
        // A discount between net and gross: the gross is not checked from net + tax alone.
        InvoiceCase{"ADiscountAfterTheNetLeavesTheGrossAlone",
                    {{{"Zwischensumme", "200,00"}},
                     {{"Rabatt", "-20,00"}},
                     {{"MwSt. 19 %", "34,20"}},
                     {{"Gesamtbetrag", "214,20"}}},
                    {}},
        // A totals block: the net is the lines' sum, plus charges, less discounts.
        InvoiceCase{"NetFromTheLinesSumWithChargesAndDiscounts",
                    {{{"Positionssumme", "202,70"}},
                     {{"Gesamtbetrag der Zuschläge", "5,80"}},
                     {{"Gesamtbetrag der Abschläge", "-14,73"}},
                     {{"Rechnungssumme ohne USt.", "193,77"}},
                     {{"Steuerbetrag", "21,30"}},
                     {{"Bruttosumme", "215,07"}},
                     {{"Erhaltene Anzahlungen", "-50,00"}},
                     {{"Zahlbetrag", "165,07"}}},
                    {{3, 1, kDerived, kTie}, {5, 1, kDerived, kTie}, {7, 1, kDerived, kTie}}},
        // A discount printed without its minus still lowers the net; a net one
        // cent off is reported with the lines it was made of.
        InvoiceCase{
            "UnsignedDiscountAndANetOff",
            {{{"Items total", "100.00"}}, {{"Shipping", "10.00"}}, {{"Discount", "5.00"}}, {{"Subtotal", "105.01"}}},
            {{3, 1, kDerived, kMismatch, {1, 2, 3}}}},
        // A charge printed negative is not explained by its words: the net stays open,
        // and so does a lines' sum followed by anything but charges and discounts.
        InvoiceCase{"NegativeChargeOrATaxBeforeTheNetLeaveItOpen",
                    {{{"Positionssumme", "100,00"}},
                     {{"Versandkosten", "-10,00"}},
                     {{"Nettobetrag", "90,00"}},
                     {{"Positionssumme", "100,00"}},
                     {{"MwSt.", "19,00"}},
                     {{"Nettobetrag", "100,00"}}},
                    {}},
        // A statement of profit shares words with an invoice summary, but is none.
        InvoiceCase{"AProfitStatementIsNoInvoice",
                    {head({"", "2024"}),
                     {{"Profit before tax", "100"}},
                     {{"Income tax", "25"}},
                     {{"Total comprehensive income", "75"}}},
                    {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct LineWords {
  const char* label;
  InvoiceLine line;
};

TEST(InvoiceLineWords, ReadInEveryLanguage) {
  const LineWords cases[] = {
      {"Summe netto", InvoiceLine::net},
      {"Total HT", InvoiceLine::net},
      {"Subtotal", InvoiceLine::net},
      {"Totaal excl. btw", InvoiceLine::net},
      {"Base imponible", InvoiceLine::net},
      {"USt. (19 %)", InvoiceLine::tax},
      {"TVA 20%", InvoiceLine::tax},
      {"IVA 21%", InvoiceLine::tax},
      {"Total taxes", InvoiceLine::tax},
      {"Bruttosumme", InvoiceLine::gross},
      {"Total TTC", InvoiceLine::gross},
      {"Totaal incl. btw", InvoiceLine::gross},
      {"Totale fattura", InvoiceLine::gross},
      {"Zahlbetrag", InvoiceLine::due},
      {"Net à payer", InvoiceLine::due},
      {"Balance due", InvoiceLine::due},
      {"Te betalen", InvoiceLine::due},
      {"Valor a pagar", InvoiceLine::due},
      {"bereits gezahlt", InvoiceLine::prepaid},
      {"Acompte", InvoiceLine::prepaid},
      {"Deposit", InvoiceLine::prepaid},
      {"Rabatt", InvoiceLine::discount},
      {"Remise", InvoiceLine::discount},
      {"Zuschlag", InvoiceLine::charge},
      {"Frais de port", InvoiceLine::charge},
      {"Income tax", InvoiceLine::none},
      {"Steuernummer", InvoiceLine::none},
      {"Kunstrasen", InvoiceLine::none},
  };
  for (const auto& c : cases) EXPECT_EQ(read_invoice_line(c.label), c.line) << c.label;
}

TEST(PrintedRate, ReadsOnePercentageOfALabel) {
  const std::pair<const char*, std::optional<Decimal>> cases[] = {
      {"USt. (19 %)", Decimal{19, 2}},       {"TVA collectée (vente) 5,5%", Decimal{55, 3}},
      {"VAT 20.0%", Decimal{200, 3}},        {"VAT", std::nullopt},
      {"7 % und 19 %", std::nullopt},         // which one applies is not said
      {"Tax 15% on $ 112.90", std::nullopt},  // the base is printed here, not the net above
  };
  for (const auto& [label, rate] : cases) EXPECT_EQ(printed_rate(label), rate) << label;
}

}  // namespace
}  // namespace pallix::engine
