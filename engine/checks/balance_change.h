// The line under a rolled-forward balance that says how much the balance moved
// ("Over this period, your balance increased by $9,156.39"): closing less
// opening, read the way its words say.
#pragma once

#include <vector>

#include "checks/row_roles.h"
#include "model/check.h"
#include "model/table.h"

namespace pallix::engine {

// Reads the roll-forward marks already in `check` for their opening and closing rows.
void check_balance_change(TableCheck& check, const Table& table, const std::vector<RowRole>& roles,
                          const std::vector<ColumnInfo>& columns);

}  // namespace pallix::engine
