// The lines of an invoice's item table as a reader adds them up: the column
// of line amounts, right of the quantity and the unit price, and the figures
// printed in it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "amounts/amount.h"
#include "checks/table_columns.h"
#include "model/table.h"

namespace pallix::engine {

struct ItemLines {
  size_t amount_column = 0;
  std::string heads;                   // the column heads joined: a continued table repeats them
  std::vector<size_t> rows;            // 0-based rows with a line amount
  std::vector<const Amount*> amounts;  // one per row
  bool closed = false;                 // a summary or total line stands below the items
  size_t closed_at = 0;                // the first such row
};

// Nothing when the heads name no quantity and price, or a row below the items
// is neither an item nor a summary line (its figure may or may not belong).
std::optional<ItemLines> read_item_lines(const Table& table, const std::vector<ColumnInfo>& columns,
                                         const CellFigures& figures);

// Money in some column of a table: figures that are not quantities ("20 Stk"
// under "Menge"), rates or article numbers. A table without any, such as the
// list of an article's parts, holds no items.
bool holds_money(const std::vector<ColumnInfo>& columns, const CellFigures& figures);

}  // namespace pallix::engine
