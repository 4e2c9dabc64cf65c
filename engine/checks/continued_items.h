// Items running on from one page to the next under no head of their own: the
// next page's table continues the last item table when it has its columns
// at the same places and its positions carry on the numbering.
#pragma once

#include <vector>

#include "checks/table_columns.h"
#include "model/table.h"

namespace pallix::engine {

// `columns` of `next` with the heads of `items` put over them when `next`
// continues `items` (the following page, the same columns standing where
// its columns stand, its first position one past the last of `items`);
// nothing otherwise.
std::optional<std::vector<ColumnInfo>> continued_item_columns(const Table& items,
                                                              const std::vector<ColumnInfo>& items_columns,
                                                              const Table& next,
                                                              const std::vector<ColumnInfo>& next_columns);

}  // namespace pallix::engine
