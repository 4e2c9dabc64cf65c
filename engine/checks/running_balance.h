// A statement's running balance: each balance is the one before it plus the
// movement of the rows in between (credits in, debits out, or one signed
// amount column).
#pragma once

#include <vector>

#include "checks/row_roles.h"
#include "checks/table_columns.h"
#include "model/check.h"
#include "model/table.h"

namespace pallix::engine {

void check_running_balance(TableCheck& check, const Table& table, const std::vector<RowRole>& roles,
                           const std::vector<ColumnInfo>& columns);

}  // namespace pallix::engine
