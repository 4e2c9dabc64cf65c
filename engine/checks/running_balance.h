// A statement's running balance: each balance is the one before it plus the
// movement of the rows in between (credits in, debits out, or one signed
// amount column).
#pragma once

#include <optional>
#include <vector>

#include "checks/account_columns.h"
#include "checks/row_roles.h"
#include "checks/table_columns.h"
#include "model/check.h"
#include "model/table.h"

namespace pallix::engine {

// How a table's running balance was read, when its chain holds.
struct RunningBalanceReading {
  AccountColumns columns;
  int sign = 1;             // +1: credits add (a bank account); -1: debits add (a card or loan)
  bool bank_marks = false;  // CR/DR on the balances read by a bank account's convention
};

std::optional<RunningBalanceReading> read_running_balance(const Table& table, const std::vector<RowRole>& roles,
                                                          const std::vector<ColumnInfo>& columns);

void check_running_balance(TableCheck& check, const Table& table, const std::vector<RowRole>& roles,
                           const std::vector<ColumnInfo>& columns);

}  // namespace pallix::engine
