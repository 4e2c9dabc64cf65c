// A table broken across pages, put back together as one table for checking,
// and the way back to the part (and page) where each row is printed.
#pragma once

#include <optional>
#include <vector>

#include "model/check.h"
#include "model/table.h"

namespace pallix::engine {

struct RowOrigin {
  size_t part = 0;  // index into the parts
  size_t row = 0;   // 0-based row of that part's table
  friend bool operator==(const RowOrigin&, const RowOrigin&) = default;
};

struct JoinedTable {
  Table table;                    // page, index and title of the first part
  std::vector<RowOrigin> origin;  // per row of `table`
};

// `rows` in the order they are to stand; header rows first.
JoinedTable join_rows(const std::vector<const Table*>& parts, const std::vector<RowOrigin>& rows);

// Gives each mark and mismatch of the joined table's check to the part where
// its printed figure stands (only the one at `only`, when given). Rows are
// renumbered within that part; a mismatch's terms are numbered within the
// table where each term is printed, so one on an earlier page carries that
// page's table's row number. A mark's terms are the rows of its own part;
// those of other parts are figures elsewhere, in the document's table
// `table_numbers[part]`. A check whose terms reach into an earlier part is of
// kind cross-page. A cell already marked keeps its first mark.
void hand_back(const TableCheck& joined, const std::vector<RowOrigin>& origin, const std::vector<const Table*>& parts,
               const std::vector<size_t>& table_numbers, std::vector<TableCheck>& checks,
               std::optional<RowOrigin> only = std::nullopt);

}  // namespace pallix::engine
