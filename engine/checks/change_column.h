// A column that prints the change between two period columns ("2024 | 2023 |
// Change", "Exercice N | Exercice N-1 | Variation"): on every line, the later
// period's figure less the earlier one's. Which period is later is read from
// the heads (years, or N against N-1); without that the column is left alone.
#pragma once

#include <vector>

#include "checks/sum_check.h"
#include "checks/table_columns.h"
#include "model/check.h"
#include "model/table.h"

namespace pallix::engine {

void check_change_column(TableCheck& check, const Table& table, const std::vector<ColumnInfo>& columns,
                         const CellFigures& figures, RoundingPolicy policy);

}  // namespace pallix::engine
