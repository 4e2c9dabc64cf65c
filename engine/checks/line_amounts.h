// An invoice's line amounts against quantity x unit price (less the line's
// discount where a discount column prints one).
#pragma once

#include <vector>

#include "checks/table_columns.h"
#include "model/check.h"
#include "model/table.h"

namespace pallix::engine {

void check_line_amounts(const Table& table, const std::vector<ColumnInfo>& columns, const CellFigures& figures,
                        TableCheck& check);

}  // namespace pallix::engine
