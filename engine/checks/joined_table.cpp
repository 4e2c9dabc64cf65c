/*
 * Copies chosen rows from the parts of a split table into one table, then sends the results of
 * checking it back to the parts. The origin list ties the two steps together: its entry i tells
 * where joined row i came from, so hand_back needs the list join_rows returned and the same parts
 * in the same order. Results are added to each part's check, so earlier marks and counts stay.
 */
#include "checks/joined_table.h"

#include <algorithm>

namespace pallix::engine {
namespace {

bool marked(const TableCheck& check, int row, int column) {
  return std::ranges::any_of(check.marks, [&](const Mark& m) { return m.row == row && m.column == column; });
}

}  // namespace

// There must be at least one part, as the first supplies everything but the rows and the ruled
// flag.
JoinedTable join_rows(const std::vector<const Table*>& parts, const std::vector<RowOrigin>& rows) {
  JoinedTable joined;
  const Table& first = *parts.front();
  joined.table.page = first.page;
  joined.table.index = first.index;
  joined.table.title = first.title;
  joined.table.box = first.box;
  joined.table.columns = first.columns;
  joined.table.ruled = std::ranges::all_of(parts, [](const Table* t) { return t->ruled; });
  for (const RowOrigin& at : rows) {
    joined.table.rows.push_back(parts[at.part]->rows[at.row]);
    joined.origin.push_back(at);
  }
  return joined;
}

void hand_back(const TableCheck& joined, const std::vector<RowOrigin>& origin, const std::vector<const Table*>& parts,
               const std::vector<size_t>& table_numbers, std::vector<TableCheck>& checks,
               std::optional<RowOrigin> only) {
  for (const Mark& mark : joined.marks) {
    const RowOrigin at = origin[static_cast<size_t>(mark.row)];
    if (only && at != *only) continue;
    TableCheck& check = checks[at.part];
    const int row = static_cast<int>(at.row);
    // Skipped before the counters below, so a cell is not counted twice.
    if (marked(check, row, mark.column)) continue;
    Mark local = mark;
    local.page = parts[at.part]->page;
    local.row = row;
    local.terms.clear();
    bool earlier_page = false;
    for (int term : mark.terms) {
      const RowOrigin from = origin[static_cast<size_t>(term)];
      earlier_page = earlier_page || from.part < at.part;
      if (from.part == at.part || from.part >= table_numbers.size())
        local.terms.push_back(static_cast<int>(from.row));
      else
        local.elsewhere.push_back(
            {static_cast<int>(table_numbers[from.part]), static_cast<int>(from.row), mark.column});
    }
    if (earlier_page) local.kind = CheckKind::cross_page;
    ++check.checked;
    if (mark.rounding && mark.verdict == Verdict::tie) ++check.rounded;
    if (mark.verdict == Verdict::mismatch) {
      // The mismatch written for this mark: same row and printed figure.
      const auto m = std::ranges::find_if(joined.mismatches, [&](const Mismatch& x) {
        // Marks count rows from 0 and mismatches from 1: a mark on joined row 12 belongs to the
        // mismatch with row 13.
        return x.row == mark.row + 1 && x.printed == mark.printed && x.computed == mark.computed;
      });
      if (m != joined.mismatches.end()) {
        Mismatch moved = *m;
        moved.row = row + 1;
        // Term 13 looks up origin[12]; if that is row 3 of its part, the term becomes 4.
        for (int& term : moved.terms) term = static_cast<int>(origin[static_cast<size_t>(term - 1)].row) + 1;
        check.mismatches.push_back(std::move(moved));
      }
    }
    // Marks in several columns may share a row, which is listed once.
    if (std::ranges::find(check.total_rows, row) == check.total_rows.end()) check.total_rows.push_back(row);
    check.marks.push_back(std::move(local));
  }
}

}  // namespace pallix::engine
