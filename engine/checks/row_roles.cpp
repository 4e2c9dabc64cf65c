#include "checks/row_roles.h"

#include "checks/label_text.h"

namespace pallix::engine {
namespace {

// Rules and bold type are evidence of a total only where they set a row apart:
// in a fully ruled grid every row has a rule above it.
struct LayoutMarks {
  bool rules = false;
  bool double_rules = false;
  bool bold = false;
};

LayoutMarks distinctive_marks(const Table& table) {
  int body = 0, ruled = 0, doubled = 0, bold = 0;
  for (const auto& row : table.rows) {
    if (row.header) continue;
    ++body;
    ruled += row.rule_above;
    doubled += row.double_rule_below;
    bold += row.bold;
  }
  LayoutMarks marks;
  marks.rules = !table.ruled && 2 * ruled < body;
  marks.double_rules = 2 * doubled < body;
  marks.bold = 2 * bold < body;
  return marks;
}

}  // namespace

std::vector<RowRole> read_rows(const Table& table, const std::vector<ColumnInfo>& columns) {
  const LayoutMarks marks = distinctive_marks(table);
  std::vector<RowRole> roles(table.rows.size());
  for (size_t r = 0; r < table.rows.size(); ++r) {
    const Row& row = table.rows[r];
    RowRole& role = roles[r];
    role.amounts.resize(columns.size());
    if (row.header) {
      role.kind = RowKind::header;
      continue;
    }
    bool any_text = false, any_amount = false;
    std::string first_text;
    for (size_t c = 0; c < row.cells.size() && c < columns.size(); ++c) {
      const std::string& text = row.cells[c].text;
      if (text.empty()) continue;
      any_text = true;
      if (columns[c].amounts) {
        role.amounts[c] = cell_amount(text, columns[c].mark);
        any_amount = any_amount || role.amounts[c].has_value();
        continue;
      }
      if (first_text.empty()) first_text = text;
      if (role.total.rank == TotalRank::none) {
        TotalLabel label = read_total_label(text);
        if (label.rank != TotalRank::none) {
          role.total = std::move(label);
          role.label = text;
        }
      }
    }
    if (role.label.empty()) role.label = first_text;
    role.words = content_words(normalise_label(role.label));
    role.layout_evidence = (marks.rules && row.rule_above) ||
                           (marks.double_rules && row.double_rule_below) || (marks.bold && row.bold);
    if (!any_text) {
      role.kind = RowKind::blank;
    } else if (!any_amount) {
      role.kind = RowKind::heading;
    } else if (role.total.rank != TotalRank::none) {
      role.kind = RowKind::total;
    } else if (first_text.empty() && ((marks.rules && row.rule_above) ||
                                      (marks.double_rules && row.double_rule_below))) {
      role.kind = RowKind::total;  // an unlabelled sum set off by a rule
    } else {
      role.kind = RowKind::detail;
    }
  }
  // A row without amounts right before a total introduces nothing: it is an
  // empty line item, not a section heading.
  for (size_t r = 0; r < roles.size(); ++r) {
    if (roles[r].kind != RowKind::heading) continue;
    size_t next = r + 1;
    while (next < roles.size() && roles[next].kind == RowKind::blank) ++next;
    if (next < roles.size() && roles[next].kind == RowKind::total) roles[r].kind = RowKind::spacer;
  }
  return roles;
}

}  // namespace pallix::engine
