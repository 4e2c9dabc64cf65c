#include "layout/ordered_headings.h"

#include <algorithm>
#include <cstdlib>

namespace pallix::engine {

void place_headings_in_order(const Line& line, const std::vector<Span>& gutters, LineCells& row) {
  const size_t columns = row.cells.size();
  if (line.chunks.size() != columns || columns < 2) return;
  // A column only covered by a neighbour's heading has none of its own either.
  const bool column_left_bare =
      std::any_of(row.cells.begin(), row.cells.end(), [](const DraftCell& c) { return c.words.empty(); });
  if (!column_left_bare) return;
  for (size_t k = 0; k < columns; ++k) {
    const int at = column_at(gutters, line.chunks[k].box.cx());
    if (std::abs(at - static_cast<int>(k)) > 1) return;  // too far from its place: not one phrase per column
  }
  for (size_t k = 0; k < columns; ++k) row.cells[k] = DraftCell{.words = line.chunks[k].words};
}

}  // namespace pallix::engine
