// A table read from a picture whose totals mostly disagree was read wrong.
#include <gtest/gtest.h>

#include "checks/misread_tables.h"
#include "checks/tie_out.h"
#include "table_builder.h"

namespace pallix::engine {
namespace {

using testing::head;
using testing::make_table;
using testing::ruled;

struct MisreadTableCase {
  const char* name;
  std::vector<std::string> totals;  // the printed totals of columns 2024, 2023, 2022
  std::vector<int> recognised_pages;
  Verdict verdict;
  int ties;
  int mismatches;
};

class MisreadTables : public ::testing::TestWithParam<MisreadTableCase> {};

TEST_P(MisreadTables, WithholdsTheDifferencesOfATableThatMostlyDisagrees) {
  const MisreadTableCase& c = GetParam();
  std::vector<Table> tables{make_table({head({"", "2024", "2023", "2022"}),
                                        {{"Cash", "100.00", "90.00", "80.00"}},
                                        {{"Fees", "200.00", "100.00", "50.00"}},
                                        ruled({"Total", c.totals[0], c.totals[1], c.totals[2]})})};
  std::vector<TableCheck> checks{check_table(tables[0], {})};
  withhold_mismatches_of_misread_tables(tables, c.recognised_pages, checks);
  EXPECT_EQ(verdict_name(checks[0].verdict), verdict_name(c.verdict));
  EXPECT_EQ(std::ranges::count(checks[0].marks, Verdict::tie, &Mark::verdict), c.ties);
  EXPECT_EQ(std::ranges::count(checks[0].marks, Verdict::mismatch, &Mark::verdict), c.mismatches);
  EXPECT_EQ(checks[0].mismatches.size(), static_cast<std::size_t>(c.mismatches));
  if (c.verdict == Verdict::unchecked) EXPECT_EQ(checks[0].unchecked_reason, kTotalsLikelyMisread);
}

std::string PrintName(const ::testing::TestParamInfo<MisreadTableCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(
    Cases, MisreadTables,
    ::testing::Values(
        // Two totals of three off: the reading, not the page, is at fault; the tie stands.
        MisreadTableCase{"MostTotalsOffOnAScan", {"300.00", "290.00", "31.00"}, {1}, Verdict::tie, 1, 0},
        MisreadTableCase{"EveryTotalOffOnAScan", {"30.00", "290.00", "31.00"}, {1}, Verdict::unchecked, 0, 0},
        // Figures rounded one by one put many totals off by a unit: printed so, not misread.
        MisreadTableCase{"RoundingDifferencesOnAScan", {"300.01", "189.99", "130.00"}, {1}, Verdict::mismatch, 1, 2},
        // One total off among ties is what a printing error looks like.
        MisreadTableCase{"OneTotalOffOnAScan", {"300.00", "190.00", "131.00"}, {1}, Verdict::mismatch, 2, 1},
        // A total off by more than half its figures lost a sign, a row or a column.
        MisreadTableCase{"SignLostOnAScan", {"300.00", "-190.00", "130.00"}, {1}, Verdict::tie, 2, 0},
        MisreadTableCase{"TotalFarAboveItsRowsOnAScan", {"300.00", "590.00", "130.00"}, {1}, Verdict::tie, 2, 0},
        // A text page's totals say what the page prints.
        MisreadTableCase{"MostTotalsOffOnATextPage", {"300.00", "290.00", "31.00"}, {}, Verdict::mismatch, 1, 2}),
    PrintName);

// Five totals off put more than one misprint's worth of totals off, however
// many others tie.
TEST(MisreadTables, FiveTotalsOffAmongMoreTiesAreWithheld) {
  std::vector<std::string> head_row{""}, cash{"Cash"}, fees{"Fees"}, total{"Total"};
  for (int c = 0; c < 11; ++c) {
    head_row.push_back("Q" + std::to_string(c + 1));
    cash.push_back("100.00");
    fees.push_back("50.00");
    total.push_back(c < 5 ? "160.00" : "150.00");
  }
  std::vector<Table> tables{make_table({head(head_row), {cash}, {fees}, ruled(total)})};
  std::vector<TableCheck> checks{check_table(tables[0], {})};
  ASSERT_EQ(std::ranges::count(checks[0].marks, Verdict::mismatch, &Mark::verdict), 5);
  withhold_mismatches_of_misread_tables(tables, {1}, checks);
  EXPECT_EQ(verdict_name(checks[0].verdict), verdict_name(Verdict::tie));
  EXPECT_EQ(std::ranges::count(checks[0].marks, Verdict::tie, &Mark::verdict), 6);
  EXPECT_TRUE(checks[0].mismatches.empty());
}

}  // namespace
}  // namespace pallix::engine
