// The parts of a movement are the lines between it and the next line the
// roll-forward counted, each set in from it by more than a stray point; one
// line in the run that is not set in means the run is not a breakdown.
#include "checks/summary_breakdown.h"

#include <algorithm>
#include <optional>

#include "checks/finding.h"

namespace pallix::engine {
namespace {

// The table's row label cell: the first cell with text and no figure.
std::optional<double> label_edge(const Table& table, size_t row, const std::string& label) {
  for (const auto& cell : table.rows[row].cells)
    if (!cell.text.empty() && cell.text == label && !cell.box.empty()) return cell.box.x0;
  return std::nullopt;
}

void check_parts(TableCheck& check, const Table& table, const std::vector<RowRole>& roles,
                 const std::vector<ColumnInfo>& columns, RoundingPolicy policy, size_t parent, size_t end,
                 size_t column) {
  const auto edge = label_edge(table, parent, roles[parent].label);
  const auto& printed = roles[parent].amounts[column];
  if (!edge || !printed || printed->dash || printed->percent) return;
  std::vector<size_t> parts;
  Decimal sum;
  for (size_t r = parent + 1; r < end; ++r) {
    const auto& figure = roles[r].amounts[column];
    const auto left = label_edge(table, r, roles[r].label);
    if (!figure || figure->percent || !left || *left <= *edge + 3.0) return;
    const auto next = checked_add(sum, figure->value);
    if (!next) return;
    sum = *next;
    parts.push_back(r);
  }
  if (parts.empty()) return;
  const auto comparison = compare_sum(*printed, sum, static_cast<int>(parts.size()), policy);
  if (!comparison) return;
  Finding finding{.kind = CheckKind::sum, .row = parent, .column = column, .terms = parts, .comparison = *comparison};
  record_finding(check, table, *printed, roles[parent].label, column_name(columns, column), finding);
}

}  // namespace

void check_summary_breakdowns(TableCheck& check, const Table& table, const std::vector<RowRole>& roles,
                              const std::vector<ColumnInfo>& columns, RoundingPolicy policy) {
  const std::vector<Mark> marks = check.marks;  // recording adds to them
  for (const Mark& mark : marks) {
    if (mark.kind != CheckKind::roll_forward || mark.row < 0 || mark.column < 0 || mark.terms.size() < 2) continue;
    if (mark.terms.front() >= mark.row) continue;  // a summary printed across one line has no parts
    const auto column = static_cast<size_t>(mark.column);
    std::vector<size_t> counted(mark.terms.begin() + 1, mark.terms.end());
    counted.push_back(static_cast<size_t>(mark.row));
    std::ranges::sort(counted);
    for (size_t i = 0; i + 1 < counted.size(); ++i)
      if (counted[i + 1] > counted[i] + 1)
        check_parts(check, table, roles, columns, policy, counted[i], counted[i + 1], column);
  }
}

}  // namespace pallix::engine
