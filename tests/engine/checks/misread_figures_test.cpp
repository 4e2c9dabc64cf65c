// Which cells of a table read from a picture could explain a total that does
// not tie, were one character of theirs read otherwise.
#include <gtest/gtest.h>

#include "checks/misread_figures.h"
#include "checks/tie_out.h"
#include "table_builder.h"

namespace pallix::engine {
namespace {

using testing::head;
using testing::make_table;
using testing::ruled;

struct Named {
  int row;  // 0-based, as in the table
  const char* ties_as;
  friend bool operator==(const Named&, const Named&) = default;
};

struct MisreadCase {
  const char* name;
  std::vector<testing::RowSpec> rows;
  std::vector<int> recognised_pages;
  std::vector<Named> named;  // cells of the amount column, in the order named
};

class NamePossibleMisreadings : public ::testing::TestWithParam<MisreadCase> {};

TEST_P(NamePossibleMisreadings, NamesTheCellsOneCharacterFromTying) {
  const MisreadCase& c = GetParam();
  std::vector<Table> tables{make_table(c.rows)};
  std::vector<TableCheck> checks{check_table(tables[0], {})};
  name_possible_misreadings(tables, c.recognised_pages, checks);
  std::vector<Named> named;
  std::vector<std::string> as_named;
  for (const Mark& mark : checks[0].marks)
    for (const PossibleMisreading& m : mark.misread) {
      EXPECT_EQ(m.at.column, 1);
      named.push_back({m.at.row, nullptr});
      as_named.push_back(m.ties_as);
    }
  ASSERT_EQ(named.size(), c.named.size());
  for (std::size_t i = 0; i < named.size(); ++i) {
    EXPECT_EQ(named[i].row, c.named[i].row);
    EXPECT_EQ(as_named[i], c.named[i].ties_as);
  }
  // The record's mismatch names the same cells as its mark.
  for (const Mismatch& m : checks[0].mismatches) EXPECT_EQ(m.misread.size(), named.size());
}

std::string PrintName(const ::testing::TestParamInfo<MisreadCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(
    Cases, NamePossibleMisreadings,
    ::testing::Values(
        // The total's point was read as a "1".
        MisreadCase{"PointOfTheTotalReadAsADigit",
                    {head({"", "EURbn"}), {{"Slovenia", "1.4"}}, {{"Latvia", "1.9"}}, ruled({"Total", "313"})},
                    {1},
                    {{3, "3.3"}}},
        // A lost leading digit: the term that lost it, and every figure a
        // single digit away from tying, are named; the reader looks at each.
        MisreadCase{"DigitLostInATerm",
                    {head({"", "Amount"}), {{"Telephone", "4,400"}}, {{"Rent", "12,000"}}, ruled({"Total", "66,400"})},
                    {1},
                    {{3, "16,400"}, {1, "54,400"}, {2, "62,000"}}},
        // ... but where most figures could explain it, none is named.
        MisreadCase{"DifferenceMostFiguresExplain",
                    {head({"", "Amount"}),
                     {{"Cash", "162.48"}},
                     {{"Fees", "87.48"}},
                     {{"Rent", "372.00"}},
                     {{"Wages", "1,080.00"}},
                     ruled({"Total", "1,711.96"})},
                    {1},
                    {}},
        // A difference no single character explains names nothing.
        MisreadCase{"DifferenceOfSeveralCharacters",
                    {head({"", "Amount"}), {{"Cash", "100.00"}}, {{"Fees", "200.00"}}, ruled({"Total", "377.00"})},
                    {1},
                    {}},
        // A text page's figures were not read by a recogniser.
        MisreadCase{"TextPageNamesNothing",
                    {head({"", "EURbn"}), {{"Slovenia", "1.4"}}, {{"Latvia", "1.9"}}, ruled({"Total", "313"})},
                    {},
                    {}},
        MisreadCase{"TieNamesNothing",
                    {head({"", "EURbn"}), {{"Slovenia", "1.4"}}, {{"Latvia", "1.9"}}, ruled({"Total", "3.3"})},
                    {1},
                    {}}),
    PrintName);

}  // namespace
}  // namespace pallix::engine
