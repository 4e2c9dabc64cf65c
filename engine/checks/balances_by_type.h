// A card statement's balance split by type ("Purchases 2,682.97 / Cash
// Advances 0.00" under a "Balance" head, beside each type's interest rate):
// the parts of the closing balance, often printed on another page than it.
#pragma once

#include <vector>

#include "model/check.h"
#include "model/table.h"

namespace pallix::engine {

// `checks`: one per table, in the same order; the findings go into the
// tables that print the closing balance. Only a document with one closing
// balance and one such split is read.
void check_balances_by_type(const std::vector<Table>& tables, std::vector<TableCheck>& checks);

}  // namespace pallix::engine
