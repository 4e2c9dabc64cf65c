// Lines whose label prints how they are made ("Total assets I + II",
// "(C) = (A) - (B)"), checked against the lines those references name.
#pragma once

#include <vector>

#include "checks/row_roles.h"
#include "checks/sum_check.h"
#include "model/check.h"

namespace pallix::engine {

// Gives the rows checked this way, so other checks leave them alone.
std::vector<size_t> check_formula_lines(const Table& table, const std::vector<RowRole>& roles,
                                        const std::vector<ColumnInfo>& columns, RoundingPolicy policy,
                                        TableCheck& check);

}  // namespace pallix::engine
