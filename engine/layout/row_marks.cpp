/*
 * Looks for horizontal rules in a narrow band above and below each row and stores what it finds as
 * two flags on the row. Rows are compared with the ones before and after them, so the table must
 * already be in top-to-bottom order with its boxes set. The search also needs the horizontal rules
 * sorted by position, as merge_rules returns them.
 */
#include "layout/row_marks.h"

#include <algorithm>
#include <vector>

namespace pallix::engine {
namespace {

// Rules between y0 and y1 that run under at least half of one non-empty cell of the row.
std::vector<double> rules_between(const Rules& rules, const Row& row, double y0, double y1, const RowRuleSettings& s) {
  std::vector<double> ys;
  if (y1 <= y0) return ys;
  const auto& H = rules.horizontal;
  auto it = std::lower_bound(H.begin(), H.end(), y0, [](const Segment& s, double y) { return s.at < y; });
  for (; it != H.end() && it->at <= y1; ++it) {
    for (const Cell& c : row.cells) {
      if (c.covered || c.text.empty()) continue;
      const double overlap = std::min(it->to, c.box.x1) - std::max(it->from, c.box.x0);
      if (overlap >= s.under_cell * c.box.width()) {
        ys.push_back(it->at);
        // One underlined cell is enough; stopping here enters a rule once however many cells it
        // runs under.
        break;
      }
    }
  }
  return ys;
}

}  // namespace

void mark_rules(Table& table, const Rules& rules, double font_size, const RowRuleSettings& s) {
  const double reach = s.reach * font_size;
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    Row& row = table.rows[r];
    if (row.box.empty()) continue;
    // The nearer of two limits wins, so a rule deep inside the previous row, or far above this
    // one, is not taken for this row's.
    const double above_from =
        r > 0 && !table.rows[r - 1].box.empty()
            ? std::max(table.rows[r - 1].box.y1 - s.into_neighbour, row.box.y0 - s.neighbour_reach * reach)
            : row.box.y0 - reach;
    row.rule_above = !rules_between(rules, row, above_from, row.box.y0 + s.inside, s).empty();
    const double below_to =
        r + 1 < table.rows.size() && !table.rows[r + 1].box.empty()
            ? std::min(table.rows[r + 1].box.y0 + s.into_neighbour, row.box.y1 + s.neighbour_reach * reach)
            : row.box.y1 + reach;
    const auto below = rules_between(rules, row, row.box.y1 - s.inside, below_to, s);
    // Two distinct lines close together (merging keeps lines 1pt apart separate).
    bool twin = false;
    // Positions arrive in ascending order, so comparing neighbours finds the closest pairs.
    for (std::size_t i = 0; i + 1 < below.size() && !twin; ++i)
      twin = below[i + 1] - below[i] > s.twin_min_gap && below[i + 1] - below[i] < s.twin_max_gap * font_size;
    row.double_rule_below = twin;
  }
}

}  // namespace pallix::engine
