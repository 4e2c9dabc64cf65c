#include "checks/rate_bases.h"

#include <gtest/gtest.h>

#include "checks/cross_page.h"
#include "expected_marks.h"
#include "table_builder.h"

namespace pallix::engine {
namespace {

using testing::ExpectedMark;
using testing::head;
using testing::make_table;
using testing::RowSpec;

struct RateCase {
  const char* name;
  std::vector<RowSpec> items;
  std::vector<RowSpec> breakdown;
  std::vector<ExpectedMark> base_marks;  // on the breakdown's base column (1)
  std::vector<RowSpec> summary = {};
  std::vector<std::string> text = {};  // lines printed outside the tables
};

class RateBaseCases : public ::testing::TestWithParam<RateCase> {};

TEST_P(RateBaseCases, SumsTheItemsOfEachRate) {
  const RateCase& c = GetParam();
  std::vector<Table> tables{make_table(c.items), make_table(c.breakdown)};
  if (!c.summary.empty()) tables.push_back(make_table(c.summary));
  auto checks = check_document(tables, DocumentNotes{});
  std::vector<TextLine> text;
  for (const std::string& line : c.text) text.push_back({1, line, {}});
  check_rate_bases(tables, text, checks);
  std::vector<Mark> base_marks;
  for (const Mark& m : checks[1].marks)
    if (m.column == 1) base_marks.push_back(m);
  TableCheck on_base = checks[1];
  on_base.marks = base_marks;
  std::erase_if(on_base.mismatches, [](const Mismatch& m) { return m.column != "Net amount"; });
  testing::expect_marks(on_base, c.base_marks);
}

const std::vector<RowSpec> kItems = {head({"Qty", "Product", "VAT", "Price", "Amount"}),
                                     {{"1", "Design work", "7%", "160,00", "160,00"}},
                                     {{"400", "Balloons", "19%", "0,79", "316,00"}},
                                     {{"200", "Hot air", "19%", "0,10", "20,00"}}};

std::vector<RowSpec> breakdown(const std::string& base7, const std::string& base19) {
  return {head({"VAT rate", "Net amount", "VAT amount"}), {{"7%", base7, "11,20"}}, {{"19%", base19, "63,84"}}};
}

// Allowances and charges listed with the rate each is taxed at: 19 % loses
// 10,00 (one deduction printed negative, one unsigned), 7 % gains 5,00.
const std::vector<RowSpec> kAllowances = {head({"Art", "Steuer", "Betrag"}),
                                          {{"Rabatt", "19 % USt", "-6,00"}},
                                          {{"Nachlass", "19 % USt", "4,00"}},
                                          {{"Versandkosten", "7 % USt", "5,00"}}};

constexpr auto kSum = CheckKind::sum;
constexpr auto kDerived = CheckKind::derived;
constexpr auto kTie = Verdict::tie;

INSTANTIATE_TEST_SUITE_P(
    Invoices, RateBaseCases,
    ::testing::Values(
        RateCase{"EachRateTies", kItems, breakdown("160,00", "336,00"), {{1, 1, kSum, kTie}, {2, 1, kSum, kTie}}},
        // A base changed in print: the items at 19 % settle what it should be.
        RateCase{"ChangedBaseIsAMismatch",
                 kItems,
                 breakdown("160,00", "363,00"),
                 {{1, 1, kSum, kTie}, {2, 1, kSum, Verdict::mismatch}}},
        // One item prints no rate: which base it belongs to is not settled.
        RateCase{"ARateMissingOnOneItemLeavesEveryBase",
                 {head({"Qty", "Product", "VAT", "Price", "Amount"}),
                  {{"1", "Design work", "7%", "160,00", "160,00"}},
                  {{"400", "Balloons", "", "0,79", "316,00"}},
                  {{"200", "Hot air", "19%", "0,10", "20,00"}}},
                 breakdown("160,00", "336,00"),
                 {}},
        // An allowance moves some rate's base away from its items.
        RateCase{"AnAllowanceLeavesEveryBase",
                 kItems,
                 breakdown("160,00", "326,00"),
                 {},
                 {{{"Discount", "-10,00"}}, {{"Net total", "486,00"}}}},
        // The same, printed as a line of text under the tables.
        RateCase{"AnAllowanceInTheTextLeavesEveryBase",
                 kItems,
                 breakdown("160,00", "326,00"),
                 {},
                 {},
                 {"Rabatt 19 %: -10,00 EUR"}},
        RateCase{"AllowancesJoinTheBaseOfTheirRate",
                 kItems,
                 breakdown("165,00", "326,00"),
                 {{1, 1, kDerived, kTie}, {2, 1, kDerived, kTie}},
                 kAllowances},
        RateCase{"ABaseChangedBesideAllowancesIsAMismatch",
                 kItems,
                 breakdown("165,00", "336,00"),
                 {{1, 1, kDerived, kTie}, {2, 1, kDerived, Verdict::mismatch}},
                 kAllowances},
        // Which base the unrated deduction leaves is not settled.
        RateCase{"AnAllowanceWithoutItsRateLeavesEveryBase",
                 kItems,
                 breakdown("165,00", "326,00"),
                 {},
                 {head({"Art", "Steuer", "Betrag"}),
                  {{"Rabatt", "19 % USt", "-6,00"}},
                  {{"Nachlass", "", "4,00"}},
                  {{"Versandkosten", "7 % USt", "5,00"}}}},
        // A total of allowances with no list of them: their rates are unknown.
        RateCase{"AllowancesOnlyTotalledLeaveEveryBase",
                 kItems,
                 breakdown("160,00", "326,00"),
                 {},
                 {{{"Positionssumme", "496,00"}},
                  {{"Gesamtbetrag der Abschläge", "-10,00"}},
                  {{"Rechnungssumme ohne USt.", "486,00"}}}},
        // Items over several lines: the rate on the item's row, its amount on a sub-line.
        RateCase{"RatesAboveTheirAmounts",
                 {head({"Qty", "Product", "VAT", "Price", "Amount"}),
                  {{"1", "Design work", "7%", "160,00", ""}},
                  {{"", "GTIN 4012345001235", "", "", "160,00"}},
                  {{"400", "Balloons", "19%", "0,79", ""}},
                  {{"", "GTIN 4000050986428", "", "", "316,00"}},
                  {{"200", "Hot air", "19%", "0,10", "20,00"}}},
                 breakdown("160,00", "336,00"),
                 {{1, 1, kSum, kTie}, {2, 1, kSum, kTie}}},
        // An item's rate the breakdown does not print: the breakdown is read otherwise.
        RateCase{"ARateMissingFromTheBreakdown",
                 kItems,
                 {head({"VAT rate", "Net amount", "VAT amount"}), {{"19%", "336,00", "63,84"}}},
                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A grid that shows how each base is made, on the last page of an invoice
// whose items run over two pages (the second under no head of its own) and
// print their rate in words; the allowances are listed on the second page.
struct GridCase {
  const char* name;
  std::vector<std::string> goods;        // per rate row: 19 %, 7 %
  std::vector<std::string> adjustments;  // per rate row
  std::vector<RowSpec> between = {};     // a table printed between the items and the grid
  std::vector<std::string> text = {};
  std::vector<ExpectedMark> marks = {};  // on the goods (1) and adjustments (2) columns
};

class RateGridCases : public ::testing::TestWithParam<GridCase> {};

TEST_P(RateGridCases, ChecksGoodsAndAllowancesOfEachRate) {
  const GridCase& c = GetParam();
  const std::vector<RowSpec> heads = {head({"Pos", "Beschreibung", "Nettopreis", "Menge", "Steuer", "Entgelt"})};
  std::vector<Table> tables{make_table({heads[0],
                                        {{"1", "Zitronensäure", "1,00", "100 Stk", "19 % VAT (S)", "100,00"}},
                                        {{"2", "Gelierzucker", "1,45", "50 Stk", "7 % VAT (S)", "72,50"}}},
                                       1),
                            make_table({{{"3", "Leergutpfand", "3,10", "15 Stk", "19 % VAT (S)", "46,50"}},
                                        {{"", "2001015001325", "", "", "", ""}},
                                        {{"4", "Mischpalette", "29,10", "2 Stk", "7 % VAT (S)", "58,20"}}},
                                       2)};
  if (!c.between.empty()) tables.push_back(make_table(c.between, 2));
  tables.push_back(make_table({head({"Art", "Basisbetrag", "Steuer", "Betrag"}),
                               {{"Abschlag Rechnungsrabatt", "146,50", "19 % VAT (S)", "-5,60"}},
                               {{"Abschlag Rechnungsrabatt", "130,70", "7 % VAT (S)", "-2,61"}},
                               {{"Transportkosten", "", "19 % VAT (S)", "3,00"}}},
                              2));
  tables.push_back(make_table({head({"Art", "Warenwert", "Zu-/Abschlag", "Steuerbasisbetrag", "USt. %", "USt.-Betrag"}),
                               {{"VAT (S)", c.goods[0], c.adjustments[0], "143,90", "19", "27,34"}},
                               {{"VAT (S)", c.goods[1], c.adjustments[1], "128,09", "7", "8,97"}}},
                              3));
  auto checks = check_document(tables, DocumentNotes{});
  std::vector<TextLine> text;
  for (const std::string& line : c.text) text.push_back({2, line, {}});
  check_rate_bases(tables, text, checks);
  TableCheck on_grid = checks.back();
  std::erase_if(on_grid.marks, [](const Mark& m) { return m.column != 1 && m.column != 2; });
  std::erase_if(on_grid.mismatches,
                [](const Mismatch& m) { return m.column != "Warenwert" && m.column != "Zu-/Abschlag"; });
  testing::expect_marks(on_grid, c.marks);
}

constexpr auto kAcross = CheckKind::cross_page;

INSTANTIATE_TEST_SUITE_P(
    Invoices, RateGridCases,
    ::testing::Values(
        GridCase{"GoodsAndAllowancesOfEachRateTie",
                 {"146,50", "130,70"},
                 {"-2,60", "-2,61"},
                 {},
                 {},
                 {{1, 1, kAcross, kTie}, {2, 1, kAcross, kTie}, {1, 2, kAcross, kTie}, {2, 2, kAcross, kTie}}},
        GridCase{
            "AChangedGoodsValueIsAMismatch",
            {"164,50", "130,70"},
            {"-2,60", "-2,61"},
            {},
            {},
            {{1, 1, kAcross, Verdict::mismatch}, {2, 1, kAcross, kTie}, {1, 2, kAcross, kTie}, {2, 2, kAcross, kTie}}},
        // An item's own price terms printed as a line of text
        // are in its amount already: nothing changes.
        GridCase{"AnItemsPriceTermsInTheTextChangeNothing",
                 {"146,50", "130,70"},
                 {"-2,60", "-2,61"},
                 {},
                 {"Bruttopreis : 30,00 Abschlag : 0,90 Artikelrabatt 1"},
                 {{1, 1, kAcross, kTie}, {2, 1, kAcross, kTie}, {1, 2, kAcross, kTie}, {2, 2, kAcross, kTie}}},
        // Money no words explain between the items and the grid may be items.
        GridCase{"UnexplainedMoneyBetweenLeavesTheGrid",
                 {"146,50", "130,70"},
                 {"-2,60", "-2,61"},
                 {{{"Leergut", "46,50"}}, {{"Kisten", "12,00"}}}},
        // A list of an article's parts holds no money.
        GridCase{"APartsListBetweenChangesNothing",
                 {"146,50", "130,70"},
                 {"-2,60", "-2,61"},
                 {head({"Art-Nr.", "Beschreibung", "Menge"}), {{"4123456001035", "Erdbeer", "20 Stk"}}},
                 {},
                 {{1, 1, kAcross, kTie}, {2, 1, kAcross, kTie}, {1, 2, kAcross, kTie}, {2, 2, kAcross, kTie}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pallix::engine
