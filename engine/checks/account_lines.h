// The lines of a document that state one figure about the account (label and
// value: "Closing Balance  $2,682.97", "Credit Limit  $10,000.00"), gathered
// across its tables for the checks that set such figures against each other.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "checks/table_reading.h"
#include "model/check.h"
#include "model/table.h"

namespace pallix::engine {

struct AccountLine {
  size_t table = 0;
  size_t row = 0;
  size_t column = 0;
  Amount amount;
};

// The column of the row's one money figure; nothing when it prints none or several.
std::optional<size_t> the_only_figure(const RowRole& role);

// Rows of every table whose label `names` and that print exactly one figure.
std::vector<AccountLine> single_figure_lines(const std::vector<TableReading>& readings,
                                             const std::function<bool(const std::string&)>& names);

// The lines labelled as a closing balance; none unless they all print the
// same figure (a document with several periods has no one closing balance).
std::vector<AccountLine> the_closing_balance(const std::vector<TableReading>& readings);

}  // namespace pallix::engine
