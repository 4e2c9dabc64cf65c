// Items printed over several lines: an item opens at a row whose first cell
// holds its position number ("1", "2."), and the rows below it without one are
// its sub-lines (article numbers, a GTIN, a gross price before a discount, a
// count of packages), up to the next position.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "checks/table_columns.h"
#include "model/table.h"

namespace pallix::engine {

struct ItemSpan {
  size_t first = 0;  // the row with the position number
  size_t end = 0;    // one past the item's last sub-line
};

// A row whose words name a summary line or a total: the items end above it.
bool closes_items(const std::string& label);

// A row where the items end: it prints a figure beside words that name a
// summary line or a total, and opens with no position number.
bool closes_items_at(const Row& row, const std::vector<std::optional<Amount>>& figures);

// Nothing when the first column is not headed as the position ("Pos", "Nr.",
// "#", "Ligne") or no row holds a position. Body rows above the first
// position, and from the first row that closes the items on, belong to none.
std::optional<std::vector<ItemSpan>> item_spans(const Table& table, const std::vector<ColumnInfo>& columns,
                                                const CellFigures& figures, size_t first_body_row);

}  // namespace pallix::engine
