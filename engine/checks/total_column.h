// A column that adds the columns to its left, row by row: the "Total" of a
// statement of changes in equity across share capital and reserves, a net
// asset value across paid-in capital and its allocated income.
#pragma once

#include <vector>

#include "checks/row_roles.h"
#include "checks/sum_check.h"
#include "checks/table_columns.h"
#include "model/check.h"
#include "model/table.h"

namespace pallix::engine {

void check_total_columns(TableCheck& check, const Table& table, const std::vector<RowRole>& roles,
                         const std::vector<ColumnInfo>& columns, RoundingPolicy policy);

}  // namespace pallix::engine
