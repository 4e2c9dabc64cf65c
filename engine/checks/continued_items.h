// Items running on from one page to the next under no head of their own: the
// next page's table continues the last item table when it has its columns
// at the same places and its positions carry on the numbering.
#pragma once

#include <vector>

#include "checks/item_lines.h"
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

// The item lines of `next` read under the heads of `items`, with the columns
// they were read under; nothing when `next` does not continue `items` or
// holds no item lines.
struct ContinuedItems {
  std::vector<ColumnInfo> columns;
  ItemLines lines;
};
std::optional<ContinuedItems> read_continued_items(const Table& items, const std::vector<ColumnInfo>& items_columns,
                                                   const Table& next, const std::vector<ColumnInfo>& next_columns,
                                                   const CellFigures& next_figures);

}  // namespace pallix::engine
