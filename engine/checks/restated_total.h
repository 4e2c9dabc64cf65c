// A total printed right under a single total it restates: "TOTAL" under the
// "SUBTOTAL" of the one card on a statement, "TOTAL AMOUNT DUE" under that
// "TOTAL". Each stands on one figure, which the column-sum check does not take
// as evidence of a sum.
#pragma once

#include <vector>

#include "checks/row_roles.h"
#include "checks/table_columns.h"
#include "model/check.h"
#include "model/table.h"

namespace pallix::engine {

// Reads the totals already accepted in `check` (its total_rows) and adds the
// ones that restate them.
void check_restated_totals(TableCheck& check, const Table& table, const std::vector<RowRole>& roles,
                           const std::vector<ColumnInfo>& columns);

}  // namespace pallix::engine
