// Only lines whose words say what they are take part, and only in the order an
// invoice prints them: a discount or a charge between net and gross, or a
// second tax rate with no base of its own, leaves the figure it would change
// unchecked rather than guessed.
#include "checks/invoice_totals.h"

#include "checks/derived_figure.h"
#include "checks/invoice_net.h"
#include "checks/invoice_words.h"
#include "checks/tax_amounts.h"

namespace pallix::engine {
namespace {

int label_cells(const Row& row, const std::vector<std::optional<Amount>>& figures) {
  int count = 0;
  for (size_t c = 0; c < row.cells.size(); ++c) count += !row.cells[c].text.empty() && !figures[c];
  return count;
}

void record_line(TableCheck& check, const Table& table, const std::vector<ColumnInfo>& columns, const SummaryLine& line,
                 CheckKind kind, std::vector<size_t> terms, Decimal computed) {
  record_derived(check, table, line.label, column_name(columns, line.column),
                 {kind, line.row, line.column, line.value, std::move(terms), computed});
}

// Net + its taxes, once every tax line since the net line is known.
void check_gross(TableCheck& check, const Table& table, const std::vector<ColumnInfo>& columns, const SummaryLine& net,
                 const std::vector<const SummaryLine*>& taxes, const SummaryLine& gross) {
  if (taxes.empty()) return;
  std::optional<Decimal> sum = net.value->value;
  std::vector<size_t> terms{net.row};
  for (const SummaryLine* tax : taxes) {
    if (sum) sum = checked_add(*sum, tax->value->value);
    terms.push_back(tax->row);
  }
  if (sum) record_line(check, table, columns, gross, CheckKind::derived, std::move(terms), *sum);
}

// One tax line on one net figure: its rate applies to all of it.
void check_single_tax(TableCheck& check, const Table& table, const std::vector<ColumnInfo>& columns,
                      const SummaryLine& net, const std::vector<const SummaryLine*>& taxes) {
  if (taxes.size() != 1) return;
  const auto rate = printed_rate(taxes[0]->label);
  if (!rate) return;
  Decimal computed;
  if (!tax_ties(net.value->value, *rate, *taxes[0]->value, computed)) return;
  record_line(check, table, columns, *taxes[0], CheckKind::tax, {net.row}, computed);
}

// What was paid before is subtracted whichever way it is printed. With no
// payment printed in the block, the payments may stand elsewhere (a table of
// payments received): a due equal to the gross then ties, any other stays open.
void check_due(TableCheck& check, const Table& table, const std::vector<ColumnInfo>& columns, const SummaryLine& gross,
               const std::vector<const SummaryLine*>& paid, const SummaryLine& due) {
  if (paid.empty() && due.value->value != gross.value->value) return;
  std::optional<Decimal> rest = gross.value->value;
  std::vector<size_t> terms{gross.row};
  for (const SummaryLine* p : paid) {
    const auto size = checked_abs(p->value->value);
    if (rest && size) rest = checked_sub(*rest, *size);
    else rest.reset();
    terms.push_back(p->row);
  }
  if (rest) record_line(check, table, columns, due, CheckKind::derived, std::move(terms), *rest);
}

}  // namespace

// The figure of a summary line is its rightmost amount; rates stay out. A row
// of two label/value pairs ("Exclusief BTW 593,36  Subtotaal 717,97") does not
// say in which order its lines are read, so it takes no part.
std::vector<SummaryLine> summary_lines(const Table& table, const std::vector<ColumnInfo>& columns,
                                       const CellFigures& figures) {
  std::vector<SummaryLine> lines;
  for (size_t r = 0; r < table.rows.size(); ++r) {
    if (table.rows[r].header) continue;
    SummaryLine line;
    line.row = r;
    for (size_t c = 0; c < columns.size(); ++c) {
      const auto& figure = figures[r][c];
      if (figure && !figure->percent && !columns[c].rate) {
        line.column = c;
        line.value = &*figure;
      }
    }
    if (line.value == nullptr || label_cells(table.rows[r], figures[r]) != 1) continue;
    line.label = row_label(table.rows[r], figures[r]);
    line.role = read_invoice_line(line.label);
    if (line.role != InvoiceLine::none) lines.push_back(std::move(line));
  }
  return lines;
}

void check_invoice_totals(const Table& table, const std::vector<ColumnInfo>& columns, const CellFigures& figures,
                          TableCheck& check) {
  const auto lines = summary_lines(table, columns, figures);
  const SummaryLine* net = nullptr;
  const SummaryLine* gross = nullptr;
  const SummaryLine* items = nullptr;
  std::vector<const SummaryLine*> taxes, paid, adjustments;
  bool adjusted = false;  // a discount or charge since the last net or gross line
  for (const SummaryLine& line : lines) {
    // Only charges and discounts stand between the lines' sum and the net.
    const bool between = line.role == InvoiceLine::discount || line.role == InvoiceLine::charge;
    if (!between && line.role != InvoiceLine::net) items = nullptr;
    switch (line.role) {
      case InvoiceLine::items:
        items = &line;
        adjustments.clear();
        break;
      case InvoiceLine::net:
        if (items != nullptr) check_net_of_items(check, table, columns, *items, adjustments, line);
        items = nullptr;
        net = &line;
        gross = nullptr;
        taxes.clear();
        adjusted = false;
        break;
      case InvoiceLine::tax:
        if (net != nullptr && gross == nullptr) taxes.push_back(&line);
        break;
      case InvoiceLine::gross:
        if (net != nullptr && !adjusted) {
          check_single_tax(check, table, columns, *net, taxes);
          check_gross(check, table, columns, *net, taxes, line);
        }
        net = nullptr;
        gross = &line;
        paid.clear();
        adjusted = false;
        break;
      case InvoiceLine::prepaid:
        if (gross != nullptr) paid.push_back(&line);
        break;
      case InvoiceLine::due:
        if (gross != nullptr && !adjusted) check_due(check, table, columns, *gross, paid, line);
        gross = nullptr;
        break;
      case InvoiceLine::discount:
      case InvoiceLine::charge:
        adjusted = true;
        if (items != nullptr) adjustments.push_back(&line);
        break;
      case InvoiceLine::none:
        break;
    }
  }
  // A block that stops at the tax lines still settles a single rate's tax.
  if (net != nullptr && !adjusted) check_single_tax(check, table, columns, *net, taxes);
}

}  // namespace pallix::engine
