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

bool ends_with_colon(std::string_view label) {
  while (!label.empty() && label.back() == ' ') label.remove_suffix(1);
  return label.ends_with(':') || label.ends_with("\uFF1A");
}

}  // namespace

std::vector<RowRole> read_rows(const Table& table, const std::vector<ColumnInfo>& columns, const CellFigures& figures) {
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
    bool any_amount = false, text_in_amount_columns = false;
    int filled = 0;
    std::string first_text;
    for (size_t c = 0; c < row.cells.size() && c < columns.size(); ++c) {
      const std::string& text = row.cells[c].text;
      if (text.empty()) continue;
      ++filled;
      if (columns[c].amounts) {
        text_in_amount_columns = true;
        role.amounts[c] = figures[r][c];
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
    role.balance = read_balance_label(role.label);
    role.layout_evidence =
        (marks.rules && row.rule_above) || (marks.double_rules && row.double_rule_below) || (marks.bold && row.bold);
    if (filled == 0) {
      role.kind = RowKind::blank;
    } else if (filled == 1 && !text_in_amount_columns) {
      role.kind = RowKind::heading;
    } else if (!any_amount) {
      role.kind = RowKind::detail;  // values not available ("..", "n/a"): still a line of the block
    } else if (role.total.rank != TotalRank::none) {
      role.kind = RowKind::total;
    } else if (first_text.empty() && role.layout_evidence) {
      role.kind = RowKind::total;  // an unlabelled sum set off by a rule or bold type
    } else {
      role.kind = RowKind::detail;
    }
  }
  // A label alone opens a section when the table is built of sections from its
  // first row ("Sex", "Race", ...), or when it says so with a colon ("Current
  // assets:") or bold type; in a plain list ("Greece" with no figures) it is a
  // line without values.
  bool sectioned = false;
  for (const auto& role : roles) {
    if (role.kind == RowKind::header || role.kind == RowKind::blank || role.kind == RowKind::total) continue;
    sectioned = role.kind == RowKind::heading;
    break;
  }
  for (size_t r = 0; r < roles.size(); ++r) {
    if (roles[r].kind != RowKind::heading) continue;
    size_t next = r + 1;
    while (next < roles.size() && roles[next].kind == RowKind::blank) ++next;
    // Right before a total it introduces nothing: an empty line item.
    if (next < roles.size() && roles[next].kind == RowKind::total) {
      roles[r].kind = RowKind::spacer;
    } else if (!sectioned && !ends_with_colon(roles[r].label) && !(marks.bold && table.rows[r].bold)) {
      roles[r].kind = RowKind::bare_label;
    }
  }
  return roles;
}

}  // namespace pallix::engine
