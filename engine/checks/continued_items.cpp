/*
 * Decides whether one table's items run on in another and, if so, reads them under the earlier
 * table's heads. The page, the column counts, the numbers in the first cells and the places of the
 * columns are tested in turn, and one failure ends with nothing. Reading the item lines builds on
 * that decision and can still come back with nothing itself.
 */
#include "checks/continued_items.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

namespace pallix::engine {
namespace {

// A position number's value: a short run of digits, nothing else.
std::optional<int> position_of(const Cell& cell) {
  const std::string& t = cell.text;
  // Four digits at most keep std::stoi within int, and an empty text is turned away here because
  // all_of would pass it and stoi would throw.
  if (cell.covered || t.empty() || t.size() > 4) return std::nullopt;
  if (!std::all_of(t.begin(), t.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
    return std::nullopt;
  return std::stoi(t);
}

// Body rows whose first cell is no number are passed over, so a text line between two items does
// not break the sequence.
std::vector<int> positions(const Table& t) {
  std::vector<int> out;
  for (const Row& row : t.rows)
    if (!row.header && !row.cells.empty())
      if (const auto p = position_of(row.cells.front())) out.push_back(*p);
  return out;
}

// Starts inverted, so the first cell sets both ends, and x0 > x1 still marks a column where no
// cell counted.
struct Extent {
  double x0 = 1e300, x1 = -1e300;
};

// Where each column's single-column body cells stand across the page.
std::vector<Extent> column_extents(const Table& t) {
  std::vector<Extent> out(static_cast<size_t>(t.columns));
  for (const Row& row : t.rows) {
    if (row.header) continue;
    for (size_t c = 0; c < row.cells.size() && c < out.size(); ++c) {
      const Cell& cell = row.cells[c];
      if (cell.covered || cell.col_span != 1 || cell.text.empty()) continue;
      out[c].x0 = std::min(out[c].x0, cell.box.x0);
      out[c].x1 = std::max(out[c].x1, cell.box.x1);
    }
  }
  return out;
}

// Every body cell of `next` stands within the span of its column in `items`,
// and no column of `next` with cells is one `items` leaves empty.
bool same_column_places(const Table& items, const Table& next) {
  const std::vector<Extent> at = column_extents(items);
  const std::vector<Extent> here = column_extents(next);
  for (size_t c = 0; c < at.size(); ++c) {
    if (here[c].x0 > here[c].x1) continue;
    if (at[c].x0 > at[c].x1) return false;
    // Only the midpoint is compared: a column from 100 to 140 gives 120, which must lie within the
    // span in `items`, ends included.
    const double centre = (here[c].x0 + here[c].x1) / 2;
    if (centre < at[c].x0 || centre > at[c].x1) return false;
  }
  return true;
}

}  // namespace

std::optional<std::vector<ColumnInfo>> continued_item_columns(const Table& items,
                                                              const std::vector<ColumnInfo>& items_columns,
                                                              const Table& next,
                                                              const std::vector<ColumnInfo>& next_columns) {
  if (next.page != items.page + 1 || next.columns != items.columns || items_columns.size() != next_columns.size())
    return std::nullopt;
  const std::vector<int> before = positions(items), after = positions(next);
  if (before.empty() || after.empty() || after.front() != before.back() + 1) return std::nullopt;
  // Gaps and repeats pass, a step back does not: 8, 8, 10 is accepted and 8, 10, 9 refused.
  if (!std::is_sorted(after.begin(), after.end())) return std::nullopt;
  if (!same_column_places(items, next)) return std::nullopt;
  std::vector<ColumnInfo> out = next_columns;
  for (size_t c = 0; c < out.size(); ++c) out[c].header = items_columns[c].header;
  return out;
}

std::optional<ContinuedItems> read_continued_items(const Table& items, const std::vector<ColumnInfo>& items_columns,
                                                   const Table& next, const std::vector<ColumnInfo>& next_columns,
                                                   const CellFigures& next_figures) {
  auto columns = continued_item_columns(items, items_columns, next, next_columns);
  if (!columns) return std::nullopt;
  auto lines = read_item_lines(next, *columns, next_figures);
  if (!lines) return std::nullopt;
  return ContinuedItems{std::move(*columns), std::move(*lines)};
}

}  // namespace pallix::engine
