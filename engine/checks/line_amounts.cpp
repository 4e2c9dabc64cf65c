// The columns are found by their heads; a line is checked only when the
// quantity, the price and the amount are all printed on it. When no line of
// the table comes out right, the heads are not what they seem (a price per
// hundred, a packing unit) and nothing is reported.
#include "checks/line_amounts.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "checks/derived_figure.h"
#include "checks/invoice_words.h"
#include "checks/item_positions.h"
#include "checks/price_unit.h"

namespace pallix::engine {
namespace {

struct LineColumns {
  std::optional<size_t> quantity, price, discount, amount;
};

LineColumns find_line_columns(const std::vector<ColumnInfo>& columns) {
  LineColumns found;
  for (size_t c = 0; c < columns.size(); ++c) {
    switch (read_invoice_column(columns[c].header)) {
      case InvoiceColumn::quantity:
        if (!found.quantity) found.quantity = c;
        break;
      case InvoiceColumn::unit_price:
        if (!found.price) found.price = c;
        break;
      case InvoiceColumn::discount:
        if (!found.discount) found.discount = c;
        break;
      case InvoiceColumn::tax_rate:
        break;
      case InvoiceColumn::tax_base:
      case InvoiceColumn::other:
        if (columns[c].amounts && !columns[c].rate) found.amount = c;
        break;
    }
  }
  if (found.quantity && found.price && found.amount &&
      (*found.amount < *found.quantity || *found.amount < *found.price))
    found.amount.reset();
  return found;
}

// "30 Meter", "8 Unit(s)", "3 m²": a count followed by its unit.
std::optional<Decimal> quantity_of(const Cell& cell, const std::optional<Amount>& figure, DecimalMark mark) {
  if (figure) return figure->percent || figure->dash ? std::nullopt : std::optional(figure->value);
  const std::string& text = cell.text;
  const size_t space = text.find(' ');
  if (space == std::string::npos) return std::nullopt;
  for (size_t i = space; i < text.size(); ++i)
    if (std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;  // two numbers: which one counts?
  const auto amount = parse_amount(text.substr(0, space), mark);
  if (!amount || amount->percent || amount->dash || !amount->currency.empty()) return std::nullopt;
  return amount->value;
}

// What is left of the price after the line's discount: 1 when none is printed,
// nothing when the discount is not a percentage.
std::optional<Decimal> kept_share(const Cell& cell, const std::optional<Amount>& figure, const ColumnInfo& column) {
  if (cell.text.empty() || (figure && figure->dash)) return Decimal{1, 0};
  if (!figure || !(figure->percent || column.header.find('%') != std::string::npos)) return std::nullopt;
  Decimal share{figure->value.units, figure->value.scale + 2};
  if (share.scale > max_decimal_scale) return std::nullopt;
  return checked_sub(Decimal{1, 0}, share);
}

// Where an item's quantity, price and amount stand: on its one row, or, for
// an item printed over several lines, on the first of its lines that prints
// each. An item whose lines print two amounts is left out: which is its own?
struct ItemFigureRows {
  size_t quantity = 0, price = 0, amount = 0;
  std::vector<size_t> terms() const {
    std::vector<size_t> rows{quantity, price, amount};
    std::ranges::sort(rows);
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
  }
};

template <class QuantityIn>
std::vector<ItemFigureRows> item_figure_rows(const Table& table, const std::vector<ColumnInfo>& as_found,
                                             const std::vector<ColumnInfo>& columns, const CellFigures& figures,
                                             const LineColumns& at, const QuantityIn& quantity_in) {
  std::vector<ItemFigureRows> items;
  const auto spans = item_spans(table, columns, figures, first_row_under_heads(columns, as_found));
  if (!spans) {
    for (size_t r = 0; r < table.rows.size(); ++r)
      if (!table.rows[r].header) items.push_back({r, r, r});
    return items;
  }
  for (const ItemSpan& span : *spans) {
    std::optional<size_t> quantity, price, amount;
    bool second_amount = false;
    for (size_t r = span.first; r < span.end; ++r) {
      if (!quantity && quantity_in(r)) quantity = r;
      if (!price && figures[r][*at.price]) price = r;
      if (figures[r][*at.amount]) {
        second_amount = second_amount || amount.has_value();
        if (!amount) amount = r;
      }
    }
    if (quantity && price && amount && !second_amount) items.push_back({*quantity, *price, *amount});
  }
  return items;
}

}  // namespace

void check_line_amounts(const Table& table, const std::vector<ColumnInfo>& columns_as_found, const CellFigures& figures,
                        TableCheck& check) {
  const std::vector<ColumnInfo> columns = with_column_heads(table, columns_as_found, figures);
  const LineColumns at = find_line_columns(columns);
  if (!at.quantity || !at.price || !at.amount) return;
  if (prices_per_pack(columns)) return;
  const auto quantity_in = [&](size_t r) {
    return quantity_of(table.rows[r].cells[*at.quantity], figures[r][*at.quantity], columns[*at.quantity].mark);
  };
  std::vector<DerivedFigure> lines;
  bool any_right = false;
  for (const ItemFigureRows& item : item_figure_rows(table, columns_as_found, columns, figures, at, quantity_in)) {
    const size_t r = item.amount;
    const auto& amount = figures[r][*at.amount];
    const auto& price = figures[item.price][*at.price];
    if (!amount || amount->percent || amount->dash || !price || price->percent || price->dash) continue;
    const auto quantity = quantity_in(item.quantity);
    if (!quantity) continue;
    std::optional<Decimal> share = Decimal{1, 0};
    if (at.discount)
      share = kept_share(table.rows[item.price].cells[*at.discount], figures[item.price][*at.discount],
                         columns[*at.discount]);
    if (!share) continue;
    auto product = checked_product(*quantity, price->value);
    if (product) product = checked_product(*product, *share);
    if (product) product = round_to_decimals(*product, amount->decimals);
    if (!product) continue;
    // A credit note prints its lines negative while quantity and price stay positive.
    if (amount->negative && quantity->units > 0 && price->value.units > 0 && product->units > 0)
      product->units = -product->units;
    any_right = any_right || *product == amount->value;
    lines.push_back({CheckKind::derived, r, *at.amount, &*amount, item.terms(), *product});
  }
  if (!any_right) return;
  const std::string& header = columns[*at.amount].header;
  for (const auto& line : lines) {
    const size_t named = line.terms.front();  // the item's first line carries its name
    record_derived(check, table, row_label(table.rows[named], figures[named]), header, line);
  }
}

}  // namespace pallix::engine
