/*
 * Lays a table out on a rectangular grid in one pass, row by row and left to right, so the earlier
 * cell wins a contested position. Each placed cell writes its index into every position it covers;
 * later cells test those marks for room, and at() follows them back to the owner.
 */
#include "write/span_grid.h"

#include <algorithm>

namespace pallix::engine {

SpanGrid::SpanGrid(const Table& table) : rows_(table.rows.size()) {
  columns_ = table.columns > 0 ? static_cast<std::size_t>(table.columns) : 0;
  // A row longer than the declared column count widens the grid, which keeps every position
  // computed below inside owner_.
  for (const Row& row : table.rows) columns_ = std::max(columns_, row.cells.size());
  owner_.assign(rows_ * columns_, -1);

  auto free = [&](std::size_t r0, std::size_t c0, std::size_t r1, std::size_t c1) {
    for (std::size_t r = r0; r <= r1; ++r) {
      for (std::size_t c = c0; c <= c1; ++c) {
        if (owner_[r * columns_ + c] >= 0) return false;
      }
    }
    return true;
  };
  // A span may only cover positions that hold nothing of their own.
  auto empty_below = [&](std::size_t r0, std::size_t c0, std::size_t r1, std::size_t c1) {
    for (std::size_t r = r0; r <= r1; ++r) {
      const auto& cells = table.rows[r].cells;
      for (std::size_t c = c0; c <= c1 && c < cells.size(); ++c) {
        // The anchor's own text does not count against its span, and positions past a short row's
        // end count as empty.
        if ((r != r0 || c != c0) && !cells[c].covered && !cells[c].text.empty()) return false;
      }
    }
    return true;
  };

  for (std::size_t r = 0; r < rows_; ++r) {
    const auto& cells = table.rows[r].cells;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      const Cell& cell = cells[c];
      if (cell.covered) continue;
      // Starts as a single position, kept if the span fails either check. It points into `table`,
      // which must outlive the grid.
      PlacedCell placed{&cell, r, c, r, c};
      // An empty cell inside a span placed before it: spans never cover text.
      if (owner_[r * columns_ + c] >= 0) continue;
      // In a 5-row table, a row_span of 4 at row 3 is clamped to 2, giving last_row 4; zero or
      // less counts as 1.
      const std::size_t last_row =
          r + std::clamp<std::size_t>(static_cast<std::size_t>(std::max(cell.row_span, 1)), 1, rows_ - r) - 1;
      const std::size_t last_column =
          c + std::clamp<std::size_t>(static_cast<std::size_t>(std::max(cell.col_span, 1)), 1, columns_ - c) - 1;
      if (free(r, c, last_row, last_column) && empty_below(r, c, last_row, last_column)) {
        placed.last_row = last_row;
        placed.last_column = last_column;
      }
      for (std::size_t rr = placed.row; rr <= placed.last_row; ++rr) {
        for (std::size_t cc = placed.column; cc <= placed.last_column; ++cc) {
          owner_[rr * columns_ + cc] = static_cast<int>(cells_.size());
        }
      }
      cells_.push_back(placed);
    }
  }
}

const PlacedCell* SpanGrid::at(std::size_t row, std::size_t column) const {
  if (row >= rows_ || column >= columns_) return nullptr;
  const int owner = owner_[row * columns_ + column];
  return owner >= 0 ? &cells_[static_cast<std::size_t>(owner)] : nullptr;
}

}  // namespace pallix::engine
