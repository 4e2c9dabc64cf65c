#include "checks/signed_lines.h"

#include "checks/finding.h"

namespace pallix::engine {
namespace {

bool lone_minus(std::string_view text) { return text == "-" || text == "\u2212" || text == "\u2013"; }

// A minus printed apart from its figures can land in a column of its own: a
// column next to amounts, under the same heading or none, holding nothing but
// lone minus signs.
bool sign_column(const Table& table, const std::vector<ColumnInfo>& columns, size_t column) {
  if (column + 1 >= columns.size() || !columns[column + 1].amounts || columns[column].amounts) return false;
  const auto& mine = columns[column].header;
  const auto& next = columns[column + 1].header;
  if (!mine.empty() && !next.empty() && mine != next) return false;
  bool any = false;
  for (const auto& row : table.rows) {
    if (row.header || column >= row.cells.size() || row.cells[column].text.empty()) continue;
    if (!lone_minus(row.cells[column].text)) return false;
    any = true;
  }
  return any;
}

bool detached_minus(const Table& table, const std::vector<ColumnInfo>& columns, size_t row, size_t column) {
  const auto& cells = table.rows[row].cells;
  return column > 0 && column <= cells.size() && lone_minus(cells[column - 1].text) &&
         sign_column(table, columns, column - 1);
}

// The row's figure in `column` with a detached minus to its left applied.
std::optional<Amount> figure(const Table& table, const std::vector<RowRole>& roles,
                             const std::vector<ColumnInfo>& columns, size_t row, size_t column) {
  auto amount = roles[row].amounts[column];
  if (!amount || amount->dash || amount->negative || column == 0) return amount;
  if (!detached_minus(table, columns, row, column)) return amount;
  const auto negated = checked_negate(amount->value);
  if (!negated) return std::nullopt;
  amount->value = *negated;
  amount->negative = true;
  return amount;
}

struct Combined {
  Decimal value;
  int printed = 0;  // terms with a figure, not a dash
};

std::optional<Combined> combine(const Table& table, const std::vector<RowRole>& roles,
                                const std::vector<ColumnInfo>& columns, const std::vector<SignedTerm>& terms,
                                size_t column) {
  Combined out;
  for (const auto& term : terms) {
    const auto amount = figure(table, roles, columns, term.row, column);
    if (!amount || amount->percent) return std::nullopt;
    if (!amount->dash) ++out.printed;
    const auto sum = term.sign < 0 ? checked_sub(out.value, amount->value) : checked_add(out.value, amount->value);
    if (!sum) return std::nullopt;
    out.value = *sum;
  }
  return out;
}

}  // namespace

int check_signed_line(const Table& table, const std::vector<RowRole>& roles, const std::vector<ColumnInfo>& columns,
                      const SignedLine& line, RoundingPolicy policy, TableCheck& check) {
  std::vector<size_t> rows;
  for (const auto& term : line.terms) rows.push_back(term.row);
  int compared = 0;
  for (size_t c = 0; c < columns.size(); ++c) {
    if (!columns[c].amounts || columns[c].rate) continue;
    const auto printed = figure(table, roles, columns, line.row, c);
    if (!printed || printed->percent || printed->dash) continue;
    const auto combined = combine(table, roles, columns, line.terms, c);
    if (!combined || combined->printed == 0) continue;
    const auto comparison = compare_sum(*printed, combined->value, std::max(combined->printed, 1), policy);
    if (!comparison) continue;
    const std::string header = columns[c].header.empty() ? "column " + std::to_string(c + 1) : columns[c].header;
    record_finding(check, table, *printed, roles[line.row].label, header,
                   Finding{.kind = line.kind, .row = line.row, .column = c, .terms = rows, .comparison = *comparison});
    // The mark covers the figure as printed, a detached minus included.
    if (detached_minus(table, columns, line.row, c) && !check.marks.empty()) {
      Mark& mark = check.marks.back();
      if (mark.row == static_cast<int>(line.row) && mark.column == static_cast<int>(c))
        mark.box = mark.box.united(table.rows[line.row].cells[c - 1].box);
    }
    ++compared;
  }
  return compared;
}

}  // namespace pallix::engine
