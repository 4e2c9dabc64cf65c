// The columns are read by their heads only. The base is rebuilt from the
// columns left of it only when every figure printed there is a goods value,
// an allowance or a charge: a column the heads do not explain (a cash
// discount, a deposit) may or may not belong to the base, so the base is
// then left unchecked. An allowance column printed without minus signs is
// taken off; one that prints its own signs is added as printed.
#include "checks/vat_breakdown.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "checks/derived_figure.h"
#include "checks/invoice_words.h"
#include "checks/tax_amounts.h"

namespace pallix::engine {
namespace {

enum class Role { none, goods, allowance, charge, base, rate, tax, gross, unknown };

struct Grid {
  std::vector<Role> roles;
  std::optional<size_t> base, rate, tax, gross;
};

// Heads join their words with hyphens ("MwSt-Betrag", "USt-Basis"): each
// part is a word of its own. An abbreviation's capitals ("MwSt") do not
// start a new word the way they do in a run-together label.
std::string head_words(std::string header) {
  for (char& c : header) c = c == '-' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return header;
}

Role role_of(const ColumnInfo& column) {
  const std::string header = head_words(column.header);
  const InvoiceColumn as_column = read_invoice_column(header);
  if (as_column == InvoiceColumn::tax_rate) return Role::rate;
  if (as_column == InvoiceColumn::tax_base) return Role::base;
  if (as_column == InvoiceColumn::quantity || as_column == InvoiceColumn::unit_price) return Role::unknown;
  switch (read_invoice_line(header)) {
    case InvoiceLine::net:
      return Role::goods;
    case InvoiceLine::discount:
      return Role::allowance;
    case InvoiceLine::charge:
      return Role::charge;
    case InvoiceLine::tax:
      return Role::tax;
    case InvoiceLine::gross:
      return Role::gross;
    default:
      return Role::unknown;
  }
}

std::optional<size_t> only(const std::vector<Role>& roles, Role wanted) {
  std::optional<size_t> found;
  for (size_t c = 0; c < roles.size(); ++c)
    if (roles[c] == wanted) {
      if (found) return std::nullopt;  // two candidates: the heads do not say which
      found = c;
    }
  return found;
}

// A breakdown names a base, a rate and a tax column, in that order, and
// prints no quantities (a line-items table with a tax column is not one).
std::optional<Grid> read_grid(const std::vector<ColumnInfo>& columns, const CellFigures& figures) {
  Grid grid;
  // A column without a figure (the labels under a title that names the tax)
  // plays no part.
  for (size_t c = 0; c < columns.size(); ++c) {
    const bool figured = std::ranges::any_of(figures, [&](const auto& row) { return c < row.size() && row[c]; });
    grid.roles.push_back(columns[c].header.empty() || !figured ? Role::none : role_of(columns[c]));
  }
  if (std::ranges::any_of(columns,
                          [](const ColumnInfo& c) { return read_invoice_column(c.header) == InvoiceColumn::quantity; }))
    return std::nullopt;
  grid.base = only(grid.roles, Role::base);
  grid.rate = only(grid.roles, Role::rate);
  grid.tax = only(grid.roles, Role::tax);
  grid.gross = only(grid.roles, Role::gross);
  if (!grid.base || !grid.rate || !grid.tax || *grid.tax < *grid.base) return std::nullopt;
  if (grid.gross && *grid.gross < *grid.tax) grid.gross.reset();
  return grid;
}

// Allowances printed as plain figures are taken off.
bool signed_as_printed(const CellFigures& figures, size_t column) {
  return std::ranges::any_of(figures,
                             [&](const auto& row) { return money_figure(row[column]) && row[column]->negative; });
}

// The base rebuilt from the figures left of it; nothing when some figure
// there is not a goods value, an allowance or a charge, or no goods value.
std::optional<Decimal> rebuilt_base(const Grid& grid, const CellFigures& figures, size_t r) {
  std::optional<Decimal> sum = Decimal{};
  bool goods = false;
  for (size_t c = 0; c < *grid.base && sum; ++c) {
    const auto& figure = figures[r][c];
    if (!figure || figure->dash) continue;
    if (figure->percent) return std::nullopt;
    switch (grid.roles[c]) {
      case Role::goods:
        goods = true;
        sum = checked_add(*sum, figure->value);
        break;
      case Role::charge:
        sum = checked_add(*sum, figure->value);
        break;
      case Role::allowance:
        sum = signed_as_printed(figures, c) ? checked_add(*sum, figure->value) : checked_sub(*sum, figure->value);
        break;
      default:
        return std::nullopt;
    }
  }
  return goods ? sum : std::nullopt;
}

}  // namespace

void check_vat_breakdown(const Table& table, const std::vector<ColumnInfo>& columns_as_found,
                         const CellFigures& figures, TableCheck& check) {
  const std::vector<ColumnInfo> columns = with_column_heads(table, columns_as_found, figures);
  const auto grid = read_grid(columns, figures);
  if (!grid) return;
  for (size_t r = 0; r < table.rows.size(); ++r) {
    if (table.rows[r].header) continue;
    const auto& rate_figure = figures[r][*grid->rate];
    const auto& base = figures[r][*grid->base];
    if (!rate_figure || !money_figure(base)) continue;
    const auto rate = rate_of(*rate_figure);
    if (!rate) continue;
    const std::string label = row_label(table.rows[r], figures[r]);
    if (const auto goods = rebuilt_base(*grid, figures, r))
      record_derived(check, table, label, columns[*grid->base].header,
                     {CheckKind::derived, r, *grid->base, &*base, {r}, *goods});
    const auto& tax = figures[r][*grid->tax];
    if (!money_figure(tax)) continue;
    Decimal computed;
    if (tax_ties(base->value, *rate, *tax, computed))
      record_derived(check, table, label, columns[*grid->tax].header,
                     {CheckKind::tax, r, *grid->tax, &*tax, {r}, computed});
    if (!grid->gross) continue;
    const auto& gross = figures[r][*grid->gross];
    const auto sum = checked_add(base->value, tax->value);
    if (money_figure(gross) && sum)
      record_derived(check, table, label, columns[*grid->gross].header,
                     {CheckKind::derived, r, *grid->gross, &*gross, {r}, *sum});
  }
}

}  // namespace pallix::engine
