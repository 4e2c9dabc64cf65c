// Small tables for tie-out tests, written as rows of cell texts.
#pragma once

#include <string>
#include <vector>

#include "model/table.h"

namespace pallix::engine::testing {

// The helpers below fill the flags by position, so the order of these fields matters.
struct RowSpec {
  std::vector<std::string> cells;
  bool header = false;
  bool rule_above = false;
  bool bold = false;
};

inline RowSpec head(std::vector<std::string> cells) { return {std::move(cells), true}; }
inline RowSpec ruled(std::vector<std::string> cells) { return {std::move(cells), false, true}; }
inline RowSpec bold(std::vector<std::string> cells) { return {std::move(cells), false, false, true}; }

// Cells get distinct boxes (column x, row y) so marks can be told apart.
inline Table make_table(const std::vector<RowSpec>& rows, int page = 1) {
  Table table;
  table.page = page;
  table.index = 1;
  // The widest row sets the column count; shorter rows are padded with empty cells to that width.
  for (const auto& spec : rows) table.columns = std::max(table.columns, static_cast<int>(spec.cells.size()));
  for (size_t r = 0; r < rows.size(); ++r) {
    Row row;
    row.header = rows[r].header;
    row.rule_above = rows[r].rule_above;
    row.bold = rows[r].bold;
    row.cells.resize(static_cast<size_t>(table.columns));
    for (size_t c = 0; c < rows[r].cells.size(); ++c) {
      row.cells[c].text = rows[r].cells[c];
      // An empty cell stays non-bold even in a bold row; only row.bold records it there.
      row.cells[c].bold = rows[r].bold && !row.cells[c].text.empty();
      if (!row.cells[c].text.empty()) {
        // Cells lie on a grid of 100 by 20 and fill 50 by 10 of it, so boxes never touch: column 1
        // of row 2 gets {100, 40, 150, 50}. Empty cells keep the default box.
        const double x = 100.0 * static_cast<double>(c), y = 20.0 * static_cast<double>(r);
        row.cells[c].box = {x, y, x + 50, y + 10};
      }
      row.box = row.box.united(row.cells[c].box);
    }
    table.rows.push_back(std::move(row));
  }
  return table;
}

}  // namespace pallix::engine::testing
