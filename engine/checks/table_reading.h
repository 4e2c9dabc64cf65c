// A table's columns and row roles read once, for checks that look at several
// tables together.
#pragma once

#include <vector>

#include "checks/row_roles.h"
#include "checks/table_columns.h"
#include "model/table.h"

namespace pallix::engine {

struct TableReading {
  std::vector<ColumnInfo> columns;
  std::vector<RowRole> roles;
};

TableReading read_table(const Table& table);

}  // namespace pallix::engine
