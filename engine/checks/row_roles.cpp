#include "checks/row_roles.h"

#include <optional>

#include "checks/label_text.h"
#include "checks/section_total.h"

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

// What a row's cells hold, as the row's kind depends on it.
struct CellsRead {
  int filled = 0;
  bool any_amount = false;
  bool text_in_amount_columns = false;
  std::string first_text;  // of the label columns
};

// Reads row r's cells into `role`: amounts from the amount columns, the
// total label (or else the first text) from the others.
CellsRead read_cells(const Row& row, std::size_t r, const std::vector<ColumnInfo>& columns, const CellFigures& figures,
                     RowRole& role) {
  CellsRead out;
  std::optional<size_t> total_in_figures;  // the first text among the figures that reads as no amount
  for (size_t c = 0; c < row.cells.size() && c < columns.size(); ++c) {
    const std::string& text = row.cells[c].text;
    if (text.empty()) continue;
    ++out.filled;
    if (columns[c].amounts) {
      out.text_in_amount_columns = true;
      role.amounts[c] = figures[r][c];
      out.any_amount = out.any_amount || role.amounts[c].has_value();
      if (!role.amounts[c] && !total_in_figures) total_in_figures = c;
      continue;
    }
    if (out.first_text.empty()) out.first_text = text;
    if (role.total.rank == TotalRank::none) {
      TotalLabel label = read_total_label(text);
      if (label.rank != TotalRank::none) {
        role.total = std::move(label);
        role.label = text;
      }
    }
  }
  // A totals line set under the figures ("Subtotal" in the rates column of an
  // invoice whose label column it leaves empty) is labelled by that word.
  if (out.first_text.empty() && total_in_figures) {
    const std::string& text = row.cells[*total_in_figures].text;
    TotalLabel label = read_total_label(text);
    if (label.rank != TotalRank::none) {
      role.total = std::move(label);
      role.label = text;
    }
  }
  if (role.label.empty()) role.label = out.first_text;
  return out;
}

RowKind kind_of(const CellsRead& cells, const RowRole& role) {
  if (cells.filled == 0) return RowKind::blank;
  if (cells.filled == 1 && !cells.text_in_amount_columns) return RowKind::heading;
  if (!cells.any_amount) return RowKind::detail;  // values not available ("..", "n/a"): still a line of the block
  if (role.total.rank != TotalRank::none) return RowKind::total;
  if (cells.first_text.empty() && role.layout_evidence)
    return RowKind::total;  // an unlabelled sum set off by a rule or bold type
  return RowKind::detail;
}

RowRole read_row(const Row& row, std::size_t r, const std::vector<ColumnInfo>& columns, const CellFigures& figures,
                 const LayoutMarks& marks) {
  RowRole role;
  role.amounts.resize(columns.size());
  if (row.header) {
    role.kind = RowKind::header;
    return role;
  }
  const CellsRead cells = read_cells(row, r, columns, figures, role);
  role.words = content_words(normalise_label(role.label));
  role.balance = read_balance_label(role.label);
  role.layout_evidence =
      (marks.rules && row.rule_above) || (marks.double_rules && row.double_rule_below) || (marks.bold && row.bold);
  role.kind = kind_of(cells, role);
  return role;
}

// The table is built of sections from its first row ("Sex", "Race", ...).
bool built_of_sections(const std::vector<RowRole>& roles) {
  for (const auto& role : roles) {
    if (role.kind == RowKind::header || role.kind == RowKind::blank || role.kind == RowKind::total) continue;
    return role.kind == RowKind::heading;
  }
  return false;
}

// A label alone opens a section when the table is built of sections, or when
// it says so with a colon ("Current assets:") or bold type; in a plain list
// ("Greece" with no figures) it is a line without values.
void settle_label_rows(std::vector<RowRole>& roles, const Table& table, const LayoutMarks& marks) {
  const bool sectioned = built_of_sections(roles);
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
}

}  // namespace

std::vector<RowRole> read_rows(const Table& table, const std::vector<ColumnInfo>& columns, const CellFigures& figures) {
  const LayoutMarks marks = distinctive_marks(table);
  std::vector<RowRole> roles;
  roles.reserve(table.rows.size());
  for (size_t r = 0; r < table.rows.size(); ++r) roles.push_back(read_row(table.rows[r], r, columns, figures, marks));
  settle_label_rows(roles, table, marks);
  read_section_totals(roles);
  return roles;
}

}  // namespace pallix::engine
