// A statement's number within its year, as banks print it in the heading
// ("Kontoauszug 3/2024", "Statement no. 3/2024"): an order for statements that
// print no period.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pallix::engine {

struct StatementNumber {
  int year = 0;
  int number = 0;
  auto operator<=>(const StatementNumber&) const = default;
};

std::optional<StatementNumber> read_statement_number(const std::vector<std::string>& lines);

// The numbers between two of one year that no statement has ("4/2024"); none
// across a year's end, where the last number of the year is not known.
std::vector<std::string> missing_numbers(const StatementNumber& earlier, const StatementNumber& later);

}  // namespace pallix::engine
