// Income statements whose costs are printed as positive figures under an
// expenses heading or label: a profit line ("Gross profit", "Net income",
// "Résultat ...", a total that is not a plain sum) is the income above it less
// those costs. Which lines it nets is read from the structure, its signs from
// the headings and labels, never from whether some choice happens to match.
#pragma once

#include <vector>

#include "checks/row_roles.h"
#include "checks/sum_check.h"
#include "checks/total_scope.h"
#include "model/check.h"

namespace pallix::engine {

// `records` holds the column-sum pass's decisions on every total row.
void check_profit_lines(const Table& table, const std::vector<RowRole>& roles, const std::vector<ColumnInfo>& columns,
                        const std::vector<TotalRecord>& records, RoundingPolicy policy, TableCheck& check);

}  // namespace pallix::engine
