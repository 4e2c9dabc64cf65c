// Reading a statement's number within its year from its heading.
#include "batch/statement_number.h"

#include <gtest/gtest.h>

namespace pallix::engine {
namespace {

TEST(StatementNumber, ReadsTheNumberAfterItsWord) {
  const struct {
    std::string line;
    int year;  // 0: none read
    int number;
  } cases[] = {
      {"Kontoauszug 3/2024", 2024, 3},
      {"Statement no. 12/2023", 2023, 12},
      {"Auszug Nr. 1/2024 Blatt 1", 2024, 1},
      // A date or a fraction in running text is no statement number.
      {"Payment 3/2024 received", 0, 0},
      {"Kontoauszug 0/2024", 0, 0},
      {"Statement 01/02/2024", 0, 0},
  };
  for (const auto& c : cases) {
    const auto n = read_statement_number({c.line});
    EXPECT_EQ(n ? n->year : 0, c.year) << c.line;
    EXPECT_EQ(n ? n->number : 0, c.number) << c.line;
  }
}

TEST(StatementNumber, NamesTheNumbersMissingWithinAYear) {
  EXPECT_EQ(missing_numbers({2024, 3}, {2024, 6}), (std::vector<std::string>{"4/2024", "5/2024"}));
  EXPECT_TRUE(missing_numbers({2024, 3}, {2024, 4}).empty());
  EXPECT_TRUE(missing_numbers({2023, 12}, {2024, 2}).empty());
}

}  // namespace
}  // namespace pallix::engine
