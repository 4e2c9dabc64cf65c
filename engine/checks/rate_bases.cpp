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
#include "checks/continued_items.h"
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

// The rate a cell of a rate column prints: a percentage read as a figure, or
// one inside words ("19 % VAT (S)").
std::optional<Decimal> printed_rate_of(const Table& table, const CellFigures& figures, size_t r, size_t column) {
  if (const auto& figure = figures[r][column]) return rate_of(*figure);
  const Row& row = table.rows[r];
  if (column >= row.cells.size() || row.cells[column].covered) return std::nullopt;
  return printed_rate(row.cells[column].text);
}

// The column of the items' rates: left of their amounts, printed as
// percentages or under a head that names a tax rate, and not a discount.
std::optional<size_t> rate_column(const Table& table, const std::vector<ColumnInfo>& columns,
                                  const CellFigures& figures, size_t amount_column) {
  std::optional<size_t> found;
  for (size_t c = 0; c < amount_column; ++c) {
    const InvoiceColumn head = read_invoice_column(columns[c].header);
    const bool names_tax = head == InvoiceColumn::tax_rate || read_invoice_line(columns[c].header) == InvoiceLine::tax;
    bool percentages = false;
    for (size_t r = 0; r < figures.size() && !percentages; ++r)
      percentages = !table.rows[r].header && ((figures[r][c] && figures[r][c]->percent) ||
                                              (!figures[r][c] && printed_rate_of(table, figures, r, c).has_value()));
    if (head == InvoiceColumn::discount || !names_tax || !percentages) continue;
    if (found) return std::nullopt;  // two rate columns: which one is the tax's?
    found = c;
  }
  return found;
}

// The rate printed for the item whose amount stands on `amount_row`: on that
// row or on one of its sub-lines above it, below the previous item's amount.
// Nothing when none or two are printed there.
std::optional<Decimal> item_rate(const Table& table, const CellFigures& figures, size_t column, size_t first,
                                 size_t amount_row) {
  std::optional<Decimal> found;
  for (size_t r = first; r <= amount_row; ++r) {
    const bool printed =
        figures[r][column] || (column < table.rows[r].cells.size() && !table.rows[r].cells[column].covered &&
                               !table.rows[r].cells[column].text.empty());
    if (!printed) continue;
    if (found) return std::nullopt;
    found = printed_rate_of(table, figures, r, column);
    if (!found) return std::nullopt;
  }
  return found;
}

// Every item with its rate; nothing when one item lacks it.
std::optional<std::vector<RatedItem>> rated_items(const Table& table, const ReadTable& read, const ItemLines& items) {
  const auto column = rate_column(table, read.columns, read.figures, items.amount_column);
  if (!column) return std::nullopt;
  std::vector<RatedItem> rated;
  size_t first = 0;
  while (first < table.rows.size() && table.rows[first].header) ++first;
  for (size_t k = 0; k < items.rows.size(); ++k) {
    const auto rate = item_rate(table, read.figures, *column, first, items.rows[k]);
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
  // A grid that shows how each base is made: the value of the goods at the
  // rate ("Warenwert") and its allowances and charges ("Zu-/Abschlag").
  std::optional<size_t> goods, adjustments;
};

// A breakdown's heads name a rate and, right of it or left, a base; it prints
// no quantities. A "net price" column without quantities is the base. One
// column of allowances and charges may stand before the base, and the value
// of the goods before that.
std::optional<Breakdown> breakdown_columns(const std::vector<ColumnInfo>& columns) {
  std::optional<size_t> rate, base, price, goods, adjustments;
  bool goods_twice = false;
  for (size_t c = 0; c < columns.size(); ++c) {
    const InvoiceLine line = read_invoice_line(columns[c].header);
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
        return std::nullopt;
      case InvoiceColumn::discount:
        if (adjustments) return std::nullopt;  // two: which holds what?
        adjustments = c;
        break;
      default:
        if (line == InvoiceLine::discount || line == InvoiceLine::charge) {
          if (adjustments) return std::nullopt;
          adjustments = c;
        } else if (line == InvoiceLine::items || line == InvoiceLine::net) {
          goods_twice = goods_twice || goods.has_value();
          goods = c;
        }
    }
  }
  if (!base) base = price;
  if (!rate || !base) return std::nullopt;
  // Allowances after the base would make it the value before them.
  if (adjustments && *adjustments > *base) return std::nullopt;
  if (goods_twice || (goods && (!adjustments || *goods > *adjustments))) goods.reset();
  return Breakdown{0, *rate, *base, goods, adjustments};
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
  return figured && (role == InvoiceLine::discount || role == InvoiceLine::charge) &&
         !names_item_price_terms(line.text);
}

// The figures of one rate, from items or from allowances and charges.
struct RateSum {
  Decimal sum;
  int terms = 0;
};

std::optional<RateSum> sum_at(const std::vector<RatedItem>& items, const Decimal& rate) {
  RateSum out;
  for (const RatedItem& item : items) {
    if (item.rate != rate) continue;
    const auto sum = checked_add(out.sum, item.value);
    if (!sum) return std::nullopt;
    out.sum = *sum;
    ++out.terms;
  }
  return out;
}

// Items continued on the next page under no head of their own, read under
// the heads of the table they continue.
std::optional<ItemLines> continued_items(const std::vector<Table>& tables, std::vector<ReadTable>& read,
                                         std::optional<size_t> last_items, size_t t) {
  if (!last_items) return std::nullopt;
  auto continued =
      read_continued_items(tables[*last_items], read[*last_items].columns, tables[t], read[t].columns, read[t].figures);
  if (!continued) return std::nullopt;
  read[t].columns = std::move(continued->columns);
  return std::move(continued->lines);
}

}  // namespace

void check_rate_bases(const std::vector<Table>& tables, const std::vector<TextLine>& text,
                      std::vector<TableCheck>& checks) {
  if (std::ranges::any_of(text, [](const TextLine& line) { return adjusts(line); })) return;
  std::vector<ReadTable> read(tables.size());
  std::optional<std::vector<RatedItem>> items;
  std::optional<size_t> last_items;
  int items_page = 0;  // the last page that prints items
  std::vector<RatedItem> adjustments;
  int adjustments_page = 0;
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
      adjustments_page = std::max(adjustments_page, tables[t].page);
      continue;
    }
    const Adjusting adjusting = adjusts(tables[t], read[t].figures);
    if (adjusting == Adjusting::lines) return;
    totalled = totalled || adjusting == Adjusting::totals;
    auto lines = read_item_lines(tables[t], found, read[t].figures);
    const bool continues = !lines && (lines = continued_items(tables, read, last_items, t)).has_value();
    if (lines) {
      if (last_items && !continues) return;  // items in several tables: one may continue another, or not
      const auto rated = rated_items(tables[t], read[t], *lines);
      if (!rated) return;
      if (!items) items.emplace();
      items->insert(items->end(), rated->begin(), rated->end());
      last_items = t;
      items_page = tables[t].page;
      continue;
    }
    auto grid = breakdown_columns(read[t].columns);
    if (!grid) {
      // Money no words explain between the items and the breakdown may be items.
      if (last_items && !breakdown && holds_money(read[t].columns, read[t].figures)) return;
      continue;
    }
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
  const auto kind_from = [&](int page, CheckKind same_page) {
    return page < table.page ? CheckKind::cross_page : same_page;
  };
  const auto record = [&](size_t r, size_t column, CheckKind kind, const Decimal& computed) {
    const auto& figure = grid.figures[r][column];
    if (!money_figure(figure)) return;
    record_derived(check, table, row_label(table.rows[r], grid.figures[r]), column_name(grid.columns, column),
                   {kind, r, column, &*figure, {}, computed});
  };
  for (const auto& [r, rate] : rows) {
    const auto from_items = sum_at(*items, rate);
    const auto from_adjustments = sum_at(adjustments, rate);
    if (!from_items || !from_adjustments || from_items->terms == 0) continue;
    if (breakdown->goods) record(r, *breakdown->goods, kind_from(items_page, CheckKind::sum), from_items->sum);
    if (breakdown->adjustments && listed && from_adjustments->terms > 0)
      record(r, *breakdown->adjustments, kind_from(adjustments_page, CheckKind::sum), from_adjustments->sum);
    const auto base = checked_add(from_items->sum, from_adjustments->sum);
    if (!base) continue;
    const bool adjusted = from_adjustments->terms > 0;
    record(r, breakdown->base,
           kind_from(std::max(items_page, adjusted ? adjustments_page : 0),
                     adjusted ? CheckKind::derived : CheckKind::sum),
           *base);
  }
  settle_verdict(check);
}

}  // namespace pallix::engine
