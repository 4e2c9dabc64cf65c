// What one line of a statement of account does to its balance, read from the
// account's movement columns.
#pragma once

#include <optional>

#include "amounts/amount.h"
#include "checks/account_columns.h"
#include "checks/row_roles.h"
#include "model/table.h"

namespace pallix::engine {

// The row's movement under `sign` (+1: credits add, as on a bank account;
// -1: debits add, as on a card or loan account), or nothing when the row
// moves nothing.
std::optional<Decimal> account_movement(const Table& table, size_t row, const RowRole& role, const AccountColumns& cols,
                                        int sign);

}  // namespace pallix::engine
