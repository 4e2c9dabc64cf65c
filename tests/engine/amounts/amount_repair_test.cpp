#include <gtest/gtest.h>

#include "amounts/amount_repair.h"

namespace pallix::engine {
namespace {

struct RepairCase {
  const char* text;                 // the cell as recognition read it
  std::vector<std::string> column;  // the column's other cells
  const char* repaired;             // nullptr: no repair is certain
};

class CertainRepair : public ::testing::TestWithParam<RepairCase> {};

TEST_P(CertainRepair, RepairsOnlyWhatTheColumnVouchesFor) {
  const RepairCase& c = GetParam();
  const auto repaired = certain_repair(c.text, column_evidence(c.column));
  if (c.repaired == nullptr) {
    EXPECT_FALSE(repaired.has_value()) << c.text << " became " << *repaired;
  } else {
    ASSERT_TRUE(repaired.has_value()) << c.text;
    EXPECT_EQ(*repaired, c.repaired);
  }
}

const std::vector<std::string> kCents = {"1,200.00", "87.10", "", "(45.99)"};
const std::vector<std::string> kWhole = {"1,200", "870", "45"};
const std::vector<std::string> kCommaCents = {"1.200,00", "87,10", "45,99"};

INSTANTIATE_TEST_SUITE_P(
    Certain, CertainRepair,
    ::testing::Values(RepairCase{"1,2O0.00", kCents, "1,200.00"}, RepairCase{"l,234.56", kCents, "1,234.56"},
                      RepairCase{"S00.I0", kCents, "500.10"}, RepairCase{"(3O.5O)", kCents, "(30.50)"},
                      RepairCase{"1 234.56", {"12.00", "7.50"}, "1234.56"},  // parses, but as a lost gap anyway
                      RepairCase{"12 34.56", kCents, "1234.56"},
                      RepairCase{"123456", kCents, "1234.56"},  // the point lost
                      RepairCase{"-8710", kCents, "-87.10"}, RepairCase{"8710", kCommaCents, "87,10"},
                      RepairCase{"1,2O0", kWhole, "1,200"},
                      // Marks at the edge: the rule beside the cell, a speck after it.
                      RepairCase{"1,656)", kWhole, "1,656"}, RepairCase{"9,727,", kWhole, "9,727"},
                      RepairCase{"87.10.", {"12.00", "7.50"}, "87.10"}, RepairCase{"S00.00:", kCents, "500.00"}));

INSTANTIATE_TEST_SUITE_P(
    Uncertain, CertainRepair,
    ::testing::Values(
        RepairCase{"1,2O0.00", {"1,200.00"}, nullptr},                  // one other cell is no habit
        RepairCase{"1,2O0.00", {"1,200.00", "87.1", "3"}, nullptr},     // the column's decimals disagree
        RepairCase{"123456", {"1,200", "87.10", "45.99"}, nullptr},     // nor here
        RepairCase{"56", kCents, nullptr},                              // 0.56 or 56: no whole part left
        RepairCase{"12 34", kWhole, nullptr},                           // two figures as likely as one
        RepairCase{"SOS", kCents, nullptr},                             // no real digit among the look-alikes
        RepairCase{"Sales", kCents, nullptr}, RepairCase{"~", kCents, nullptr},
        RepairCase{"1,2O0.0", kCents, nullptr},                         // one decimal short: not the column's shape
        RepairCase{"1,234.56", kCents, nullptr},                        // nothing to repair
        RepairCase{"12,3456", kCents, nullptr},                         // a mark in the wrong place is not lost
        RepairCase{"45.99)", kCents, nullptr}));                        // the column brackets negatives: a "(" lost?

TEST(WithoutStrayMarks, TakesOffOnlyTheEdgesAndLeavesTheDigitsAsRead) {
  EXPECT_EQ(without_stray_marks("1,656)", column_evidence(kWhole)).value_or("-"), "1,656");
  EXPECT_EQ(without_stray_marks("12.50.", column_evidence({"12.00", "7.50"})).value_or("-"), "12.50");
  EXPECT_FALSE(without_stray_marks("S00.00)", column_evidence({"12.00", "7.50"})));  // letters are a repair
  EXPECT_FALSE(without_stray_marks("45.99)", column_evidence(kCents)));
  EXPECT_FALSE(without_stray_marks("1,656", column_evidence(kWhole)));  // nothing to take off
}

TEST(ReadsAsColumnAmount, ALostPointIsDoubtedOnlyWhereEveryOtherFigureHasDecimals) {
  EXPECT_FALSE(reads_as_column_amount("123456", column_evidence(kCents)));
  EXPECT_TRUE(reads_as_column_amount("123456", column_evidence(kWhole)));
  EXPECT_TRUE(reads_as_column_amount("1,234", column_evidence(kCents)));  // grouped: printed whole on purpose
  EXPECT_TRUE(reads_as_column_amount("-", column_evidence(kCents)));
  EXPECT_FALSE(reads_as_column_amount("~", column_evidence(kCents)));
}

}  // namespace
}  // namespace pallix::engine
