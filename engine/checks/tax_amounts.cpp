/*
 * Picks the base, tax and optional rate columns by their heads, then recomputes the tax on each
 * body row and records it against the printed one. If the columns cannot be settled, nothing is
 * recorded. A row is skipped when its figures give no usable rate or no clear verdict.
 */
#include "checks/tax_amounts.h"

#include <algorithm>

#include "checks/derived_figure.h"
#include "checks/invoice_words.h"

namespace pallix::engine {
namespace {

struct TaxColumns {
  std::optional<size_t> rate, base, tax;
};

// The tax stands right of its base; the table must say it is about tax,
// in that column's head or in the head over its labels.
TaxColumns find_tax_columns(const std::vector<ColumnInfo>& columns) {
  TaxColumns found;
  std::optional<size_t> price;
  bool quantity = false;
  for (size_t c = 0; c < columns.size(); ++c) {
    switch (read_invoice_column(columns[c].header)) {
      case InvoiceColumn::tax_rate:
        if (!found.rate) found.rate = c;
        break;
      case InvoiceColumn::tax_base:
        if (!found.base) found.base = c;
        break;
      case InvoiceColumn::unit_price:
        if (!price) price = c;
        break;
      case InvoiceColumn::quantity:
        quantity = true;
        break;
      default:
        break;
    }
  }
  // Without quantities a "net price" column is the base the tax is taken on.
  if (!found.base && !quantity) found.base = price;
  if (!found.base || quantity) return {};
  // No break here: the last fitting column right of the base is kept, not the first.
  for (size_t c = *found.base + 1; c < columns.size(); ++c)
    if (columns[c].amounts && c != found.rate && !columns[c].rate &&
        read_invoice_column(columns[c].header) == InvoiceColumn::other)
      found.tax = c;
  if (!found.tax) return {};
  const bool says_tax = read_invoice_line(columns[*found.tax].header) == InvoiceLine::tax ||
                        (!columns.empty() && read_invoice_line(columns[0].header) == InvoiceLine::tax);
  if (!says_tax) return {};
  return found;
}

}  // namespace

// Raising the scale by two divides by 100 without touching the digits: 7.5 % is 75 at scale 1,
// then 75 at scale 3, or 0.075. A dash counts as a zero rate.
std::optional<Decimal> rate_of(const Amount& figure) {
  if (figure.dash) return Decimal{};
  Decimal rate = figure.value;
  // "0.19" without a sign is a fraction already; "19" is a percentage.
  if (figure.percent || rate >= Decimal{1, 0}) rate.scale += 2;
  if (rate.scale > max_decimal_scale || rate.units < 0) return std::nullopt;
  return rate;
}

std::optional<bool> tax_ties(Decimal base, Decimal rate, const Amount& tax, Decimal& computed) {
  const auto product = checked_product(base, rate);
  if (!product) return std::nullopt;
  const auto rounded = round_to_decimals(*product, tax.decimals);
  if (!rounded) return std::nullopt;
  computed = *rounded;
  if (computed == tax.value) return true;
  const auto difference = checked_sub(tax.value, computed);
  const auto size = difference ? checked_abs(*difference) : std::nullopt;
  if (!size || *size <= Decimal{1, tax.decimals}) return std::nullopt;
  return false;
}

void check_tax_amounts(const Table& table, const std::vector<ColumnInfo>& columns_as_found, const CellFigures& figures,
                       TableCheck& check) {
  const std::vector<ColumnInfo> columns = with_column_heads(table, columns_as_found, figures);
  const TaxColumns at = find_tax_columns(columns);
  // A tax column is only returned together with a base, so at.base can be dereferenced below.
  if (!at.tax) return;
  for (size_t r = 0; r < table.rows.size(); ++r) {
    if (table.rows[r].header) continue;
    const auto& base = figures[r][*at.base];
    const auto& tax = figures[r][*at.tax];
    if (!base || !tax || base->percent || tax->percent) continue;
    const std::string label = row_label(table.rows[r], figures[r]);
    std::optional<Decimal> rate;
    // The label is consulted only when the table has no rate column; an empty cell in an existing
    // one skips the row.
    if (at.rate && figures[r][*at.rate]) rate = rate_of(*figures[r][*at.rate]);
    else if (!at.rate) rate = printed_rate(label);
    if (!rate) continue;
    Decimal computed;
    // This tests whether there is a verdict, not which one: false must reach the record too, as a
    // mismatch.
    if (!tax_ties(base->value, *rate, *tax, computed)) continue;
    record_derived(check, table, label, columns[*at.tax].header, {CheckKind::tax, r, *at.tax, &*tax, {r}, computed});
  }
}

}  // namespace pallix::engine
