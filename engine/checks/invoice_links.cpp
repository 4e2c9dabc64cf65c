// Links are made only where the document settles the pairing: one summary of
// an invoice in the whole document, one table of tax amounts, one table of
// payments, and item tables that all print the same heads. Any other table
// with figures between the items and the summary may hold items of its own,
// so the items sum then stays unchecked rather than compared with a part.
// Items joined from several tables or pages are told only when they tie.
#include "checks/invoice_links.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "checks/allowance_lines.h"
#include "checks/continued_items.h"
#include "checks/derived_figure.h"
#include "checks/finding.h"
#include "checks/invoice_totals.h"
#include "checks/invoice_words.h"
#include "checks/item_lines.h"
#include "checks/line_amounts.h"
#include "checks/payments_table.h"
#include "checks/table_columns.h"

namespace pallix::engine {
namespace {

struct ReadTable {
  std::vector<ColumnInfo> columns;
  CellFigures figures;
};

struct Document {
  const std::vector<Table>& tables;
  std::vector<ReadTable> read;
  std::vector<TableCheck>& checks;
  size_t summary = 0;  // the table of the invoice's summary lines
  std::vector<SummaryLine> lines;
};

bool sums_up(InvoiceLine role) {
  return role == InvoiceLine::items || role == InvoiceLine::net || role == InvoiceLine::gross ||
         role == InvoiceLine::due;
}

// The one table whose lines sum up the invoice; nothing when none or several.
std::optional<size_t> find_summary(Document& doc) {
  std::optional<size_t> found;
  for (size_t t = 0; t < doc.tables.size(); ++t) {
    auto lines = summary_lines(doc.tables[t], doc.read[t].columns, doc.read[t].figures);
    if (!std::ranges::any_of(lines, [](const SummaryLine& l) { return sums_up(l.role); })) continue;
    if (found) return std::nullopt;
    found = t;
    doc.lines = std::move(lines);
  }
  return found;
}

void record_link(Document& doc, const SummaryLine& line, CheckKind kind, std::vector<size_t> terms, Decimal computed) {
  const Table& table = doc.tables[doc.summary];
  record_derived(doc.checks[doc.summary], table, line.label, column_name(doc.read[doc.summary].columns, line.column),
                 {kind, line.row, line.column, line.value, std::move(terms), computed});
}

bool has_letters(const std::string& text) {
  return std::ranges::any_of(text, [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || (c & 0x80); });
}

// Rows with figures whose words name a tax: a breakdown printed between the
// items and the summary, not a part of the items. A label wrapped over lines
// beside figures centred under it ("Umsatzsteuer (K) / Mehrwertsteuer-
// befreiung / für die") leaves the figures' row without words of its own:
// the label lines just above it then name it.
bool only_tax_lines(const Table& table, const CellFigures& figures) {
  std::string wrapped;  // label lines since the last row of figures
  for (size_t r = 0; r < table.rows.size(); ++r) {
    std::string label = row_label(table.rows[r], figures[r]);
    if (std::ranges::none_of(figures[r], [](const auto& f) { return f.has_value(); })) {
      if (!table.rows[r].header && has_letters(label)) wrapped += (wrapped.empty() ? "" : " ") + label;
      continue;
    }
    if (!has_letters(label)) label = wrapped;
    wrapped.clear();
    if (read_invoice_line(label) != InvoiceLine::tax) return false;
  }
  return true;
}

bool has_tax_marks(const TableCheck& check) {
  return std::ranges::any_of(check.marks, [](const Mark& m) { return m.kind == CheckKind::tax; });
}

// The summary's one line of a role; nothing when it prints none or several
// (and a second "items" or "tax" line says the summary is read otherwise).
const SummaryLine* only_line(const Document& doc, InvoiceLine role) {
  const SummaryLine* found = nullptr;
  for (const SummaryLine& line : doc.lines) {
    if (line.role != role) continue;
    if (found != nullptr) return nullptr;
    found = &line;
  }
  return found;
}

// The line the items add up to: one named for the items, or a net that opens
// the summary with nothing between it and the items.
const SummaryLine* items_line(const Document& doc) {
  const SummaryLine* found = only_line(doc, InvoiceLine::items);
  if (found == nullptr && !doc.lines.empty() && doc.lines.front().role == InvoiceLine::net) found = &doc.lines.front();
  return found;
}

// Items continued on the next page under no head of their own, read under
// the heads of the item table they continue; their lines are checked there.
std::optional<ItemLines> continued_items(Document& doc, std::optional<size_t> last_items, size_t t) {
  if (!last_items) return std::nullopt;
  auto continued = read_continued_items(doc.tables[*last_items], doc.read[*last_items].columns, doc.tables[t],
                                        doc.read[t].columns, doc.read[t].figures);
  if (!continued) return std::nullopt;
  check_line_amounts(doc.tables[t], continued->columns, doc.read[t].figures, doc.checks[t]);
  settle_verdict(doc.checks[t]);
  return std::move(continued->lines);
}

void link_items(Document& doc) {
  const SummaryLine* target = items_line(doc);
  if (target == nullptr) return;
  std::optional<std::string> heads;
  std::optional<Decimal> sum = Decimal{};
  std::vector<size_t> terms;  // rows of the summary's own table
  bool earlier_page = false;
  int item_tables = 0;
  std::optional<size_t> last_items;
  for (size_t t = 0; t <= doc.summary; ++t) {
    const Table& table = doc.tables[t];
    const ReadTable& read = doc.read[t];
    auto items = read_item_lines(table, read.columns, read.figures);
    if (!items && t < doc.summary) items = continued_items(doc, last_items, t);
    if (items) last_items = t;
    if (!items) {
      // Figures of another kind after the items came first may be items the
      // heads did not reveal; a table of allowances and charges is none.
      if (heads && t < doc.summary && holds_money(read.columns, read.figures) && !has_tax_marks(doc.checks[t]) &&
          !only_tax_lines(table, read.figures) && !read_allowance_lines(table, read.figures))
        return;
      continue;
    }
    if (heads && *heads != items->heads) return;  // two kinds of item table: which belong to this sum?
    heads = items->heads;
    ++item_tables;
    // Items end at a line of the summary only where that line is the one checked.
    if (items->closed && (t != doc.summary || items->closed_at != target->row)) return;
    if (t == doc.summary && !items->closed) return;
    for (size_t k = 0; k < items->rows.size() && sum; ++k) {
      sum = checked_add(*sum, items->amounts[k]->value);
      if (t == doc.summary) terms.push_back(items->rows[k]);
    }
    earlier_page = earlier_page || table.page < doc.tables[doc.summary].page;
  }
  if (!heads || !sum) return;
  // Items printed on earlier pages may stand partly outside any table the
  // layout found; there the join is taken at its word only when it ties.
  if ((earlier_page || item_tables > 1) && *sum != target->value->value) return;
  record_link(doc, *target, earlier_page ? CheckKind::cross_page : CheckKind::sum, std::move(terms), *sum);
}

// The summary's one tax line that prints no rate: the total of the breakdown.
const SummaryLine* tax_total_line(const Document& doc) {
  const SummaryLine* found = only_line(doc, InvoiceLine::tax);
  return found != nullptr && !printed_rate(found->label) ? found : nullptr;
}

void link_tax_total(Document& doc) {
  const SummaryLine* target = tax_total_line(doc);
  if (target == nullptr) return;
  std::optional<size_t> breakdown;
  for (size_t t = 0; t < doc.tables.size(); ++t) {
    if (t == doc.summary || !has_tax_marks(doc.checks[t])) continue;
    if (breakdown) return;
    breakdown = t;
  }
  if (!breakdown) return;
  const TableCheck& check = doc.checks[*breakdown];
  const ReadTable& read = doc.read[*breakdown];
  std::optional<int> column;
  std::optional<Decimal> sum = Decimal{};
  for (const Mark& mark : check.marks) {
    if (mark.kind != CheckKind::tax) continue;
    if (column && *column != mark.column) return;  // tax amounts in two columns
    column = mark.column;
  }
  // Every figure of the tax column is a rate's tax amount, checked or not.
  for (size_t r = 0; r < read.figures.size() && sum; ++r) {
    const auto& figure = read.figures[r][static_cast<size_t>(*column)];
    if (!figure) continue;
    if (figure->percent || figure->dash) return;
    sum = checked_add(*sum, figure->value);
  }
  if (!sum) return;
  const bool earlier_page = doc.tables[*breakdown].page < doc.tables[doc.summary].page;
  record_link(doc, *target, earlier_page ? CheckKind::cross_page : CheckKind::sum, {}, *sum);
}

void link_payments(Document& doc) {
  const SummaryLine *gross = nullptr, *due = nullptr;
  for (const SummaryLine& line : doc.lines) {
    if (line.role == InvoiceLine::prepaid) return;  // the summary prints what was paid itself
    if (line.role == InvoiceLine::gross && due == nullptr) gross = &line;
    if (line.role == InvoiceLine::due && gross != nullptr) {
      if (due != nullptr) return;
      due = &line;
    }
  }
  if (gross == nullptr || due == nullptr || due->value->value == gross->value->value) return;
  std::optional<Payments> paid;
  for (size_t t = 0; t < doc.tables.size(); ++t) {
    auto found = read_payments(doc.tables[t], doc.read[t].columns, doc.read[t].figures);
    if (!found) continue;
    if (paid) return;  // two tables of payments: which ones settle this invoice?
    paid = std::move(found);
  }
  if (!paid || paid->total.units <= 0) return;
  const auto rest = checked_sub(gross->value->value, paid->total);
  if (rest) record_link(doc, *due, CheckKind::derived, {gross->row}, *rest);
}

// The summary's totals of allowances and of charges against the one table
// that lists them.
void link_allowances(Document& doc) {
  std::optional<AllowanceLines> listed;
  size_t at = 0;
  for (size_t t = 0; t < doc.tables.size(); ++t) {
    if (t == doc.summary) continue;
    auto found = read_allowance_lines(doc.tables[t], doc.read[t].figures);
    if (!found) continue;
    if (listed) return;  // two such tables: which one does the summary total?
    listed = std::move(found);
    at = t;
  }
  if (!listed) return;
  const bool earlier_page = doc.tables[at].page < doc.tables[doc.summary].page;
  for (const InvoiceLine role : {InvoiceLine::discount, InvoiceLine::charge}) {
    const SummaryLine* line = only_line(doc, role);
    const auto& rows = role == InvoiceLine::discount ? listed->discounts : listed->charges;
    if (line == nullptr || rows.empty()) continue;
    if (const auto sum = signed_like(rows, *line->value))
      record_link(doc, *line, earlier_page ? CheckKind::cross_page : CheckKind::sum, {}, *sum);
  }
}

}  // namespace

void check_invoice_links(const std::vector<Table>& tables, std::vector<TableCheck>& checks) {
  Document doc{tables, std::vector<ReadTable>(tables.size()), checks, 0, {}};
  for (size_t t = 0; t < tables.size(); ++t) doc.read[t].columns = read_columns(tables[t], doc.read[t].figures);
  const auto summary = find_summary(doc);
  if (!summary) return;
  doc.summary = *summary;
  link_items(doc);
  link_tax_total(doc);
  link_payments(doc);
  link_allowances(doc);
  settle_verdict(checks[doc.summary]);
}

}  // namespace pallix::engine
