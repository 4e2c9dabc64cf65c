// Where each cell of a table sits once its spans are made safe: clamped to the
// table and never overlapping, since overlapping merged ranges make a file the
// office applications refuse or "repair". Both writers place cells from here.
#pragma once

#include <cstddef>
#include <vector>

#include "model/table.h"

namespace pallix::engine {

struct PlacedCell {
  const Cell* cell = nullptr;
  std::size_t row = 0, column = 0;            // the anchor
  std::size_t last_row = 0, last_column = 0;  // inclusive
  bool spans() const { return last_row > row || last_column > column; }
};

class SpanGrid {
 public:
  explicit SpanGrid(const Table& table);

  std::size_t rows() const { return rows_; }
  std::size_t columns() const { return columns_; }
  // Every cell that is not covered, in row order, with the span it keeps. A
  // span that would overlap an earlier one or a cell with text is dropped.
  const std::vector<PlacedCell>& cells() const { return cells_; }
  // The placed cell covering (row, column), or null for a gap in a short row.
  const PlacedCell* at(std::size_t row, std::size_t column) const;

 private:
  std::size_t rows_ = 0, columns_ = 0;
  std::vector<PlacedCell> cells_;
  std::vector<int> owner_;  // index into cells_ per grid position, -1 for none
};

}  // namespace pallix::engine
