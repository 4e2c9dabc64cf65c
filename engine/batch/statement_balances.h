// The opening and closing balance one statement prints, for setting it against
// the statements before and after it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "amounts/amount.h"
#include "model/table.h"

namespace pallix::engine {

struct PrintedBalance {
  std::string printed;  // the figure as on the page
  Decimal value;
};

struct StatementBalances {
  std::optional<PrintedBalance> opening;
  std::optional<PrintedBalance> closing;
};

// Rows of the tables labelled as the opening or the closing balance, with one
// figure; a side printed with different figures (several periods in one
// document) is left unread. Lines of text outside the tables count when no
// table row names that side.
StatementBalances read_statement_balances(const std::vector<Table>& tables, const std::vector<TextLine>& text);

}  // namespace pallix::engine
