// An item table's amount column is the last figured column right of both the
// quantity and the price whose head names no rate, quantity or price. Lines
// may print their amount on a row of their own under the quantity and price
// (a second line of text); every figure of the column is an item's, until
// the first row whose words name a total or a summary line.
#include "checks/item_lines.h"

#include "checks/derived_figure.h"
#include "checks/invoice_words.h"
#include "checks/item_positions.h"

namespace pallix::engine {
namespace {

// An article number or a GTIN: a long run of digits, no mark, no grouping.
bool identifier(const Amount& figure) {
  constexpr int64_t kShortestIdentifier = 10'000'000;  // eight digits
  return figure.decimals == 0 && !figure.grouped && figure.currency.empty() &&
         (figure.value.units >= kShortestIdentifier || figure.value.units <= -kShortestIdentifier);
}

bool figured(const CellFigures& figures, size_t column) {
  for (const auto& row : figures)
    if (column < row.size() && row[column]) return true;
  return false;
}

std::optional<size_t> amount_column(const std::vector<ColumnInfo>& columns, const CellFigures& figures) {
  std::optional<size_t> quantity, price, amount;
  for (size_t c = 0; c < columns.size(); ++c) {
    switch (read_invoice_column(columns[c].header)) {
      case InvoiceColumn::quantity:
        if (!quantity) quantity = c;
        break;
      case InvoiceColumn::unit_price:
        if (!price) price = c;
        break;
      case InvoiceColumn::tax_base:
      case InvoiceColumn::other:
        if (quantity && price && !columns[c].rate && figured(figures, c)) amount = c;
        break;
      default:
        break;
    }
  }
  return amount;
}

// Items printed over several lines: every amount is one item's, and no item
// prints two (a sub-line's figure in the column is not a line of its own).
bool one_amount_each(const std::vector<ItemSpan>& spans, const std::vector<size_t>& rows) {
  size_t k = 0;
  for (const ItemSpan& span : spans) {
    int inside = 0;
    for (; k < rows.size() && rows[k] < span.end; ++k) {
      if (rows[k] < span.first) return false;
      ++inside;
    }
    if (inside > 1) return false;
  }
  return k == rows.size();
}

}  // namespace

std::optional<ItemLines> read_item_lines(const Table& table, const std::vector<ColumnInfo>& columns_as_found,
                                         const CellFigures& figures) {
  const std::vector<ColumnInfo> columns = with_column_heads(table, columns_as_found, figures);
  const auto column = amount_column(columns, figures);
  if (!column) return std::nullopt;
  ItemLines items;
  items.amount_column = *column;
  for (const ColumnInfo& info : columns) items.heads += info.header + '\x1f';
  for (size_t r = first_row_under_heads(columns, columns_as_found); r < table.rows.size(); ++r) {
    if (table.rows[r].header) continue;
    const auto& figure = figures[r][*column];
    if (closes_items_at(table.rows[r], figures[r])) {
      items.closed = true;
      items.closed_at = r;
      break;
    }
    if (!figure) continue;
    if (figure->percent || figure->dash) return std::nullopt;
    items.rows.push_back(r);
    items.amounts.push_back(&*figure);
  }
  if (items.rows.empty()) return std::nullopt;
  const auto spans = item_spans(table, columns, figures, first_row_under_heads(columns, columns_as_found));
  if (spans && !one_amount_each(*spans, items.rows)) return std::nullopt;
  return items;
}

bool holds_money(const std::vector<ColumnInfo>& columns, const CellFigures& figures) {
  for (size_t c = 0; c < columns.size(); ++c) {
    const ColumnInfo& column = columns[c];
    if (!column.amounts || column.rate || read_invoice_column(column.header) == InvoiceColumn::quantity) continue;
    for (const auto& row : figures)
      if (c < row.size() && money_figure(row[c]) && !identifier(*row[c])) return true;
  }
  return false;
}

}  // namespace pallix::engine
