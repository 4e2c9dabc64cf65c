/*
 * Helps checks that recompute a figure from others: it multiplies without loss, turns the outcome
 * into a finding, and supplies the row label and column heads that go with it. A recorded figure
 * must have its printed amount set, since the pointer is followed unchecked. The first row to read
 * is told by comparing the heads after with_column_heads with those before it.
 */
#include "checks/derived_figure.h"

#include "checks/finding.h"

namespace pallix::engine {

// 12.50 x 3.00 becomes 125 at scale 1 times 3 at scale 0, which gives 375 at scale 1, or 37.5. For
// zero it is the scale test that ends the trimming.
std::optional<Decimal> checked_product(Decimal a, Decimal b) {
  // Trailing zeros cost range and say nothing: 19.00 % is 0.19.
  for (Decimal* d : {&a, &b})
    while (d->scale > 0 && d->units % 10 == 0) {
      d->units /= 10;
      --d->scale;
    }
  Decimal out;
  if (__builtin_mul_overflow(a.units, b.units, &out.units)) return std::nullopt;
  out.scale = a.scale + b.scale;
  if (out.scale > max_decimal_scale) return std::nullopt;
  return out;
}

void record_derived(TableCheck& check, const Table& table, const std::string& label, const std::string& column_header,
                    const DerivedFigure& figure) {
  const SumOutcome outcome = figure.printed->value == figure.computed ? SumOutcome::tie : SumOutcome::mismatch;
  const Finding finding{.kind = figure.kind,
                        .row = figure.row,
                        .column = figure.column,
                        .terms = figure.terms,
                        .comparison = {outcome, figure.computed}};
  record_finding(check, table, *figure.printed, label, column_header, finding);
}

std::string row_label(const Row& row, const std::vector<std::optional<Amount>>& figures) {
  std::string label;
  for (size_t c = 0; c < row.cells.size(); ++c) {
    // A cell past the end of `figures` counts as text.
    if (row.cells[c].text.empty() || (c < figures.size() && figures[c])) continue;
    if (!label.empty()) label += ' ';
    label += row.cells[c].text;
  }
  return label;
}

std::vector<ColumnInfo> with_column_heads(const Table& table, std::vector<ColumnInfo> columns,
                                          const CellFigures& figures) {
  if (table.rows.empty() || table.rows[0].header) return columns;
  const Row& first = table.rows[0];
  int words = 0;
  for (size_t c = 0; c < first.cells.size() && c < columns.size(); ++c) {
    if (figures[0][c]) return columns;
    words += !first.cells[c].text.empty();
  }
  // One filled cell does not make a row of heads; the columns come back unchanged, as they do when
  // the row holds a figure.
  if (words < 2) return columns;
  for (size_t c = 0; c < first.cells.size() && c < columns.size(); ++c) columns[c].header = first.cells[c].text;
  return columns;
}

size_t first_row_under_heads(const std::vector<ColumnInfo>& with_heads, const std::vector<ColumnInfo>& as_found) {
  for (size_t c = 0; c < with_heads.size() && c < as_found.size(); ++c)
    if (with_heads[c].header != as_found[c].header) return 1;
  return 0;
}

}  // namespace pallix::engine
