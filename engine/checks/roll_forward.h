// An account summary's roll-forward: the closing balance is the opening one
// plus the lines between them, each signed by print or by what its label says.
#pragma once

#include <vector>

#include "checks/row_roles.h"
#include "checks/sum_check.h"
#include "checks/table_columns.h"
#include "model/check.h"
#include "model/table.h"

namespace pallix::engine {

void check_roll_forward(TableCheck& check, const Table& table, const std::vector<RowRole>& roles,
                        const std::vector<ColumnInfo>& columns, RoundingPolicy policy);

}  // namespace pallix::engine
