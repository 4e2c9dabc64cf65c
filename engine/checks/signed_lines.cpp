/*
 * Recomputes a printed line from other rows of its table, one amount column at a time, and records
 * how the two compare. For each eligible column, combine adds or subtracts the terms, compare_sum
 * judges the result and record_finding takes the outcome. A column that cannot be judged leaves no
 * finding and is not counted in the return value.
 */
#include "checks/signed_lines.h"

#include "checks/finding.h"

namespace pallix::engine {
namespace {

struct Combined {
  Decimal value;
  int printed = 0;  // terms with a figure, not a dash
};

std::optional<Combined> combine(const std::vector<RowRole>& roles, const std::vector<SignedTerm>& terms,
                                size_t column) {
  Combined out;
  for (const auto& term : terms) {
    const auto amount = roles[term.row].amounts[column];
    if (!amount || amount->percent) return std::nullopt;
    // A dash joins the sum but brings no rounding of its own: 100, a dash and 50 count as two
    // printed terms.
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
    const auto printed = roles[line.row].amounts[c];
    if (!printed || printed->percent || printed->dash) continue;
    const auto combined = combine(roles, line.terms, c);
    // Terms that are all dashes give no figure to hold the printed result against.
    if (!combined || combined->printed == 0) continue;
    const auto comparison = compare_sum(*printed, combined->value, std::max(combined->printed, 1), policy);
    if (!comparison) continue;
    const std::string header = column_name(columns, c);
    record_finding(check, table, *printed, roles[line.row].label, header,
                   Finding{.kind = line.kind, .row = line.row, .column = c, .terms = rows, .comparison = *comparison});
    ++compared;
  }
  return compared;
}

}  // namespace pallix::engine
