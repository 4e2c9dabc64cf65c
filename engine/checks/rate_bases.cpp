// Membership must be certain, so the sums are made only where the document
// leaves no doubt: one item table, every item printing its own rate on its
// own row, one breakdown naming a rate and a base, no allowance or charge
// anywhere (it would move some rate's base away from its items), and every
// rate of the items found in the breakdown. Otherwise nothing is checked.
#include "checks/rate_bases.h"

#include <algorithm>
#include <optional>

#include "checks/derived_figure.h"
#include "checks/finding.h"
#include "checks/invoice_words.h"
#include "checks/item_lines.h"
#include "checks/table_columns.h"
#include "checks/tax_amounts.h"

namespace pallix::engine {
namespace {

struct ReadTable {
  std::vector<ColumnInfo> columns;  // with heads taken from a first row of words
  CellFigures figures;
};

struct RatedItem {
  Decimal rate;
  const Amount* amount = nullptr;
};

// The column of the items' rates: left of their amounts, printed as
// percentages or under a head that names a tax rate, and not a discount.
std::optional<size_t> rate_column(const std::vector<ColumnInfo>& columns, const CellFigures& figures,
                                  size_t amount_column) {
  std::optional<size_t> found;
  for (size_t c = 0; c < amount_column; ++c) {
    const InvoiceColumn head = read_invoice_column(columns[c].header);
    const bool names_tax = head == InvoiceColumn::tax_rate || read_invoice_line(columns[c].header) == InvoiceLine::tax;
    const bool percentages = std::ranges::any_of(figures, [&](const auto& row) { return row[c] && row[c]->percent; });
    if (head == InvoiceColumn::discount || !names_tax || !percentages) continue;
    if (found) return std::nullopt;  // two rate columns: which one is the tax's?
    found = c;
  }
  return found;
}

// Every item with the rate printed on its row; nothing when one item lacks it.
std::optional<std::vector<RatedItem>> rated_items(const ReadTable& read, const ItemLines& items) {
  const auto column = rate_column(read.columns, read.figures, items.amount_column);
  if (!column) return std::nullopt;
  std::vector<RatedItem> rated;
  for (size_t k = 0; k < items.rows.size(); ++k) {
    const auto& figure = read.figures[items.rows[k]][*column];
    const auto rate = figure && figure->percent ? rate_of(*figure) : std::nullopt;
    if (!rate) return std::nullopt;
    rated.push_back({*rate, items.amounts[k]});
  }
  return rated;
}

struct Breakdown {
  size_t table = 0;
  size_t rate = 0, base = 0;
};

// A breakdown's heads name a rate and, right of it or left, a base; it prints
// no quantities. A "net price" column without quantities is the base.
std::optional<Breakdown> breakdown_columns(const std::vector<ColumnInfo>& columns) {
  std::optional<size_t> rate, base, price;
  for (size_t c = 0; c < columns.size(); ++c) {
    switch (read_invoice_column(columns[c].header)) {
      case InvoiceColumn::tax_rate:
        if (rate) return std::nullopt;
        rate = c;
        break;
      case InvoiceColumn::tax_base:
        if (base) return std::nullopt;
        base = c;
        break;
      case InvoiceColumn::unit_price:
        price = c;
        break;
      case InvoiceColumn::quantity:
      case InvoiceColumn::discount:
        return std::nullopt;
      default:
        if (read_invoice_line(columns[c].header) == InvoiceLine::discount ||
            read_invoice_line(columns[c].header) == InvoiceLine::charge)
          return std::nullopt;
    }
  }
  if (!base) base = price;
  if (!rate || !base) return std::nullopt;
  return Breakdown{0, *rate, *base};
}

// A line whose words name an allowance or a charge, in any table.
bool adjusts(const Table& table, const CellFigures& figures) {
  for (size_t r = 0; r < table.rows.size(); ++r) {
    if (table.rows[r].header) continue;
    const bool figured = std::ranges::any_of(figures[r], [](const auto& f) { return f.has_value(); });
    const InvoiceLine role = read_invoice_line(row_label(table.rows[r], figures[r]));
    if (figured && (role == InvoiceLine::discount || role == InvoiceLine::charge)) return true;
  }
  return false;
}

// An allowance or a charge printed as a line of text, outside any table.
bool adjusts(const TextLine& line) {
  const bool figured = std::ranges::any_of(line.text, [](char c) { return c >= '0' && c <= '9'; });
  const InvoiceLine role = read_invoice_line(line.text);
  return figured && (role == InvoiceLine::discount || role == InvoiceLine::charge);
}

}  // namespace

void check_rate_bases(const std::vector<Table>& tables, const std::vector<TextLine>& text,
                      std::vector<TableCheck>& checks) {
  if (std::ranges::any_of(text, [](const TextLine& line) { return adjusts(line); })) return;
  std::vector<ReadTable> read(tables.size());
  std::optional<std::vector<RatedItem>> items;
  std::optional<size_t> items_table;
  std::optional<Breakdown> breakdown;
  for (size_t t = 0; t < tables.size(); ++t) {
    std::vector<ColumnInfo> found = read_columns(tables[t], read[t].figures);
    read[t].columns = with_column_heads(tables[t], found, read[t].figures);
    if (adjusts(tables[t], read[t].figures)) return;
    if (const auto lines = read_item_lines(tables[t], found, read[t].figures)) {
      if (items_table) return;  // items in several tables: one may continue another, or not
      items_table = t;
      items = rated_items(read[t], *lines);
      if (!items) return;
      continue;
    }
    auto grid = breakdown_columns(read[t].columns);
    if (!grid) continue;
    if (breakdown) return;
    grid->table = t;
    breakdown = grid;
  }
  if (!items || !breakdown) return;
  const Table& table = tables[breakdown->table];
  const ReadTable& grid = read[breakdown->table];
  // The rates the breakdown prints; every item's rate must be among them.
  std::vector<std::pair<size_t, Decimal>> rows;
  for (size_t r = 0; r < table.rows.size(); ++r) {
    const auto& rate_figure = grid.figures[r][breakdown->rate];
    const auto& base = grid.figures[r][breakdown->base];
    if (table.rows[r].header || !rate_figure || !base || base->percent || base->dash) continue;
    if (const auto rate = rate_of(*rate_figure)) rows.emplace_back(r, *rate);
  }
  for (const RatedItem& item : *items)
    if (std::ranges::none_of(rows, [&](const auto& row) { return row.second == item.rate; })) return;
  TableCheck& check = checks[breakdown->table];
  for (const auto& [r, rate] : rows) {
    std::optional<Decimal> sum = Decimal{};
    int terms = 0;
    for (const RatedItem& item : *items) {
      if (item.rate != rate || !sum) continue;
      sum = checked_add(*sum, item.amount->value);
      ++terms;
    }
    if (!sum || terms == 0) continue;
    const Amount& printed = *grid.figures[r][breakdown->base];
    const auto kind = tables[*items_table].page < table.page ? CheckKind::cross_page : CheckKind::sum;
    record_derived(check, table, row_label(table.rows[r], grid.figures[r]), column_name(grid.columns, breakdown->base),
                   {kind, r, breakdown->base, &printed, {}, *sum});
  }
  if (!check.mismatches.empty()) check.verdict = Verdict::mismatch;
  else if (check.checked > 0) check.verdict = Verdict::tie;
  if (check.checked > 0) check.unchecked_reason.clear();
}

}  // namespace pallix::engine
