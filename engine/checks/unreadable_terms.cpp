#include "checks/unreadable_terms.h"

#include <algorithm>

#include "checks/finding.h"

namespace pallix::engine {
namespace {

// A column adds up within itself; the other checks (balances, derived
// lines, tax) combine figures of several columns of their rows.
bool stays_in_its_column(CheckKind kind) {
  return kind == CheckKind::sum || kind == CheckKind::total_of_subtotals || kind == CheckKind::cross_page;
}

bool rests_on(const Mark& mark, const CellPosition& at) {
  if (at.row == mark.row && at.column == mark.column) return true;
  if (adds_across_its_row(mark)) return at.row == mark.row;
  if (stays_in_its_column(mark.kind) && at.column != mark.column) return false;
  if (at.row == mark.row) return true;
  // A check that does not name its rows (one set against another table)
  // could have used any figure of its column.
  if (mark.terms.empty()) return at.column == mark.column;
  return std::ranges::find(mark.terms, at.row) != mark.terms.end();
}

// A check over an unreadable cell says nothing. One over a cell read two ways
// keeps a tie, which a misread digit could not have made; a difference there
// may be the recogniser's, so it is not reported as the page's.
bool over_unreadable(const Mark& mark, const Table& table) {
  return std::ranges::any_of(table.unreadable_cells, [&mark](const CellPosition& at) { return rests_on(mark, at); });
}

bool over_doubt(const Mark& mark, const Table& table) {
  return mark.verdict == Verdict::mismatch &&
         std::ranges::any_of(table.doubtful_cells, [&mark](const DoubtfulCell& c) { return rests_on(mark, c.at); });
}

}  // namespace

void withhold_checks_over_unreadable(const std::vector<Table>& tables, std::vector<TableCheck>& checks) {
  for (std::size_t i = 0; i < tables.size() && i < checks.size(); ++i) {
    if (tables[i].unreadable_cells.empty() && tables[i].doubtful_cells.empty()) continue;
    take_back_verdicts(checks[i], [&table = tables[i]](const Mark& mark) -> std::string_view {
      if (over_unreadable(mark, table)) return kAmountsUnreadable;
      if (over_doubt(mark, table)) return kAmountsReadTwoWays;
      return {};
    });
  }
}

}  // namespace pallix::engine
