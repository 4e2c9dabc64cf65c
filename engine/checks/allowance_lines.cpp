/*
 * Recognises a table made up mainly of discount and charge rows, and sums such amounts. Labels
 * sort the rows first, then a common amount column is fixed, and then each named row must print
 * money in it; a failure at any of these steps gives nothing rather than a partial list.
 */
#include "checks/allowance_lines.h"

#include "checks/derived_figure.h"
#include "checks/invoice_words.h"
#include "checks/total_label.h"

namespace pallix::engine {
namespace {

bool any_figure(const std::vector<std::optional<Amount>>& row) {
  for (const auto& figure : row)
    if (figure) return true;
  return false;
}

InvoiceLine named_as(const Row& row, const std::vector<std::optional<Amount>>& figures) {
  const std::string label = row_label(row, figures);
  if (read_total_label(label).rank != TotalRank::none) return InvoiceLine::none;
  const InvoiceLine role = read_invoice_line(label);
  return role == InvoiceLine::discount || role == InvoiceLine::charge ? role : InvoiceLine::none;
}

}  // namespace

std::optional<AllowanceLines> read_allowance_lines(const Table& table, const CellFigures& figures) {
  std::vector<size_t> named;
  std::vector<InvoiceLine> roles;
  size_t figured = 0;
  for (size_t r = 0; r < table.rows.size(); ++r) {
    if (table.rows[r].header || !any_figure(figures[r])) continue;
    ++figured;
    const InvoiceLine role = named_as(table.rows[r], figures[r]);
    if (role == InvoiceLine::none) {
      if (!named.empty()) return std::nullopt;  // among or below the named rows: which is it?
      continue;
    }
    named.push_back(r);
    roles.push_back(role);
  }
  // Two named rows of three figured ones pass (4 > 3), two of four do not.
  if (named.empty() || 2 * named.size() <= figured) return std::nullopt;
  std::optional<size_t> column;
  // The rightmost money figure among the named rows sets the column, so one row with an extra
  // figure further right makes the others fail the check below.
  for (size_t r : named)
    for (size_t c = 0; c < figures[r].size(); ++c)
      if (money_figure(figures[r][c]) && (!column || c > *column)) column = c;
  if (!column) return std::nullopt;
  AllowanceLines lines;
  lines.amount_column = *column;
  for (size_t k = 0; k < named.size(); ++k) {
    const auto& figure = figures[named[k]][*column];
    if (!money_figure(figure)) return std::nullopt;
    // The lists hold pointers into `figures`, which must outlive the result.
    const bool discount = roles[k] == InvoiceLine::discount;
    (discount ? lines.discounts : lines.charges).push_back(&*figure);
    (discount ? lines.discount_rows : lines.charge_rows).push_back(named[k]);
  }
  return lines;
}

std::optional<Decimal> signed_like(const std::vector<const Amount*>& amounts, const Amount& printed) {
  std::optional<Decimal> sum = Decimal{};
  for (const Amount* amount : amounts) {
    sum = checked_add(*sum, amount->value);
    if (!sum) return std::nullopt;
  }
  // 10 and 5 under a printed negative total give -15; a zero sum has no sign to match and stays.
  if ((sum->units < 0) != printed.negative && sum->units != 0) sum->units = -sum->units;
  return sum;
}

}  // namespace pallix::engine
