// The foot of a cash flow statement: cash at the end of the period is the cash
// at its start plus the net change in cash (and the effect of exchange rates,
// where printed).
#pragma once

#include <vector>

#include "checks/row_roles.h"
#include "checks/sum_check.h"
#include "checks/table_columns.h"
#include "model/check.h"
#include "model/table.h"

namespace pallix::engine {

void check_cash_roll_forward(TableCheck& check, const Table& table, const std::vector<RowRole>& roles,
                             const std::vector<ColumnInfo>& columns, RoundingPolicy policy);

}  // namespace pallix::engine
