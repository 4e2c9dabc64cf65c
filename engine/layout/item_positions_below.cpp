/*
 * Checks the whole table's first column, then walks down once, pairing item rows that lack a
 * number with one below, while a flag remembers a number already passed since the last item row.
 */
#include "layout/item_positions_below.h"

#include <algorithm>
#include <cctype>

namespace pallix::engine {
namespace {

bool is_position(const Page& page, const DraftCell& cell) {
  if (cell.covered || cell.words.size() != 1) return false;
  const std::string& t = page.words[cell.words.front()].text;
  return !t.empty() && t.size() <= 4 &&
         std::all_of(t.begin(), t.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// A covered cell is not empty, so one in a body row's first column fails is_position and leaves
// the whole table untouched.
bool empty(const DraftCell& cell) { return !cell.covered && cell.words.empty(); }

// A row with the item's figures: cells filled across several columns.
bool is_item_row(const std::vector<DraftCell>& row) {
  return std::count_if(row.begin(), row.end(), [](const DraftCell& c) { return !c.covered && !c.words.empty(); }) >= 3;
}

// Every filled first cell of the body a position number, and at least two.
bool positions_first(const Page& page, const DraftTable& d) {
  int positions = 0;
  for (std::size_t r = 0; r < d.rows.size(); ++r) {
    if (d.header[r] || d.rows[r].empty() || empty(d.rows[r][0])) continue;
    if (!is_position(page, d.rows[r][0])) return false;
    ++positions;
  }
  return positions >= 2;
}

}  // namespace

void lift_item_positions(const Page& page, DraftTable& d) {
  if (!positions_first(page, d)) return;
  bool position_above = false;  // since the last item row
  for (std::size_t r = 0; r < d.rows.size(); ++r) {
    if (d.header[r]) continue;
    auto& row = d.rows[r];
    if (!is_item_row(row) || !empty(row[0])) {
      position_above = position_above || !empty(row[0]);
      if (is_item_row(row)) position_above = false;
      continue;
    }
    const bool own_above = position_above;
    position_above = false;
    // The number passed above serves this item, so the one below stays for a later item.
    if (own_above) continue;
    for (std::size_t q = r + 1; q < d.rows.size() && !is_item_row(d.rows[q]); ++q) {
      if (empty(d.rows[q][0])) continue;
      // Swapping empties the lower cell, so the walk won't count it as a number above the next
      // item: item, 10, item, 20 gives 10 to the first and 20 to the second.
      std::swap(row[0].words, d.rows[q][0].words);
      break;
    }
  }
}

}  // namespace pallix::engine
