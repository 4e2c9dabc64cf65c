// Lines set in under a line of an account summary are its parts ("Contributions"
// over "Employee", "Employer" and "Government contribution"): they add up to it.
#pragma once

#include <vector>

#include "checks/row_roles.h"
#include "checks/sum_check.h"
#include "model/check.h"
#include "model/table.h"

namespace pallix::engine {

// Reads the roll-forward marks already in `check`: only a summary whose
// balances were rolled forward has its movements and their parts settled.
void check_summary_breakdowns(TableCheck& check, const Table& table, const std::vector<RowRole>& roles,
                              const std::vector<ColumnInfo>& columns, RoundingPolicy policy);

}  // namespace pallix::engine
