// Membership must be certain, so the sums are made only where the document
// leaves no doubt: one item table, every item printing its own rate, one
// breakdown naming a rate and a base, every allowance or charge listed in a
// table of its own with the rate it is taxed at ("19 % UST", "7 % VAT"), and
// every rate of the items and those lines found in the breakdown. An
// allowance without its rate, or one printed as a line of text, would move
// some rate's base away from its items unseen: then nothing is checked.
#include "checks/rate_bases.h"

#include <algorithm>
#include <optional>

#include "checks/allowance_lines.h"
#include "checks/derived_figure.h"
#include "checks/finding.h"
#include "checks/invoice_words.h"
#include "checks/item_lines.h"
#include "checks/table_columns.h"
#include "checks/tax_amounts.h"
#include "checks/total_label.h"

namespace pallix::engine {
namespace {

struct ReadTable {
  std::vector<ColumnInfo> columns;  // with heads taken from a first row of words
  CellFigures figures;
};

// A figure that joins the base of its rate: an item's amount, an allowance
// (negative) or a charge.
struct RatedItem {
  Decimal rate;
  Decimal value;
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

// The rate printed for the item whose amount stands on `amount_row`: on that
// row or on one of its sub-lines above it, below the previous item's amount.
// Nothing when none or two are printed there.
std::optional<Decimal> item_rate(const CellFigures& figures, size_t column, size_t first, size_t amount_row) {
  std::optional<Decimal> found;
  for (size_t r = first; r <= amount_row; ++r) {
    const auto& figure = figures[r][column];
    if (!figure) continue;
    if (found) return std::nullopt;
    found = rate_of(*figure);
    if (!found) return std::nullopt;
  }
  return found;
}

// Every item with its rate; nothing when one item lacks it.
std::optional<std::vector<RatedItem>> rated_items(const Table& table, const ReadTable& read, const ItemLines& items) {
  const auto column = rate_column(read.columns, read.figures, items.amount_column);
  if (!column) return std::nullopt;
  std::vector<RatedItem> rated;
  size_t first = 0;
  while (first < table.rows.size() && table.rows[first].header) ++first;
  for (size_t k = 0; k < items.rows.size(); ++k) {
    const auto rate = item_rate(read.figures, *column, first, items.rows[k]);
    if (!rate) return std::nullopt;
    rated.push_back({*rate, items.amounts[k]->value});
    first = items.rows[k] + 1;
  }
  return rated;
}

// The tax rate an allowance or charge line prints in a cell of its own words
// or under a tax head ("19 % UST (S)"); nothing when none or two.
std::optional<Decimal> line_rate(const Row& row, const std::vector<ColumnInfo>& columns, size_t amount_column) {
  std::optional<Decimal> found;
  for (size_t c = 0; c < row.cells.size(); ++c) {
    if (c == amount_column) continue;
    const std::string& text = row.cells[c].text;
    const bool names_tax = read_invoice_line(text) == InvoiceLine::tax ||
                           (c < columns.size() && read_invoice_line(columns[c].header) == InvoiceLine::tax);
    const auto rate = names_tax ? printed_rate(text) : std::nullopt;
    if (!rate) continue;
    if (found) return std::nullopt;
    found = rate;
  }
  return found;
}

// Each allowance (as a deduction) and charge with its rate; nothing when one
// prints no rate.
std::optional<std::vector<RatedItem>> rated_adjustments(const Table& table, const ReadTable& read,
                                                        const AllowanceLines& lines) {
  std::vector<RatedItem> rated;
  const auto add = [&](const std::vector<size_t>& rows, const std::vector<const Amount*>& amounts, bool deducted) {
    for (size_t k = 0; k < rows.size(); ++k) {
      const auto rate = line_rate(table.rows[rows[k]], read.columns, lines.amount_column);
      if (!rate) return false;
      Decimal value = amounts[k]->value;
      if (deducted && value.units > 0) value.units = -value.units;
      rated.push_back({*rate, value});
    }
    return true;
  };
  if (!add(lines.discount_rows, lines.discounts, true) || !add(lines.charge_rows, lines.charges, false))
    return std::nullopt;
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

enum class Adjusting { no, totals, lines };

// Whether a table names allowances or charges: only as their totals
// ("Gesamtbetrag der Abschläge"), which leave the rates to a list elsewhere,
// or as lines of their own.
Adjusting adjusts(const Table& table, const CellFigures& figures) {
  Adjusting found = Adjusting::no;
  for (size_t r = 0; r < table.rows.size(); ++r) {
    if (table.rows[r].header) continue;
    const bool figured = std::ranges::any_of(figures[r], [](const auto& f) { return f.has_value(); });
    const std::string label = row_label(table.rows[r], figures[r]);
    const InvoiceLine role = read_invoice_line(label);
    if (!figured || (role != InvoiceLine::discount && role != InvoiceLine::charge)) continue;
    if (read_total_label(label).rank == TotalRank::none) return Adjusting::lines;
    found = Adjusting::totals;
  }
  return found;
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
  std::vector<RatedItem> adjustments;
  std::optional<Breakdown> breakdown;
  bool listed = false, totalled = false;  // allowances or charges in a list, in a total
  for (size_t t = 0; t < tables.size(); ++t) {
    std::vector<ColumnInfo> found = read_columns(tables[t], read[t].figures);
    read[t].columns = with_column_heads(tables[t], found, read[t].figures);
    if (const auto lines = read_allowance_lines(tables[t], read[t].figures)) {
      const auto rated = rated_adjustments(tables[t], read[t], *lines);
      if (!rated) return;
      listed = true;
      adjustments.insert(adjustments.end(), rated->begin(), rated->end());
      continue;
    }
    const Adjusting adjusting = adjusts(tables[t], read[t].figures);
    if (adjusting == Adjusting::lines) return;
    totalled = totalled || adjusting == Adjusting::totals;
    if (const auto lines = read_item_lines(tables[t], found, read[t].figures)) {
      if (items_table) return;  // items in several tables: one may continue another, or not
      items_table = t;
      items = rated_items(tables[t], read[t], *lines);
      if (!items) return;
      continue;
    }
    auto grid = breakdown_columns(read[t].columns);
    if (!grid) continue;
    if (breakdown) return;
    grid->table = t;
    breakdown = grid;
  }
  if (!items || !breakdown || (totalled && !listed)) return;
  const Table& table = tables[breakdown->table];
  const ReadTable& grid = read[breakdown->table];
  // The rates the breakdown prints; every item's and line's rate must be among them.
  std::vector<std::pair<size_t, Decimal>> rows;
  for (size_t r = 0; r < table.rows.size(); ++r) {
    const auto& rate_figure = grid.figures[r][breakdown->rate];
    const auto& base = grid.figures[r][breakdown->base];
    if (table.rows[r].header || !rate_figure || !base || base->percent || base->dash) continue;
    if (const auto rate = rate_of(*rate_figure)) rows.emplace_back(r, *rate);
  }
  const auto printed = [&](const RatedItem& item) {
    return std::ranges::any_of(rows, [&](const auto& row) { return row.second == item.rate; });
  };
  if (!std::ranges::all_of(*items, printed) || !std::ranges::all_of(adjustments, printed)) return;
  TableCheck& check = checks[breakdown->table];
  for (const auto& [r, rate] : rows) {
    std::optional<Decimal> sum = Decimal{};
    int terms = 0;
    bool adjusted = false;
    for (const auto* part : {&*items, &adjustments})
      for (const RatedItem& item : *part) {
        if (item.rate != rate || !sum) continue;
        sum = checked_add(*sum, item.value);
        ++terms;
        adjusted = adjusted || part == &adjustments;
      }
    if (!sum || terms == 0) continue;
    const Amount& base = *grid.figures[r][breakdown->base];
    const auto kind = tables[*items_table].page < table.page ? CheckKind::cross_page
                      : adjusted                             ? CheckKind::derived
                                                             : CheckKind::sum;
    record_derived(check, table, row_label(table.rows[r], grid.figures[r]), column_name(grid.columns, breakdown->base),
                   {kind, r, breakdown->base, &base, {}, *sum});
  }
  settle_verdict(check);
}

}  // namespace pallix::engine
