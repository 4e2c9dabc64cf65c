#include "checks/misread_figures.h"

#include <algorithm>
#include <ranges>
#include <optional>
#include <string>
#include <string_view>

#include "amounts/amount.h"
#include "checks/finding.h"

namespace pallix::engine {
namespace {

// A figure as a misreading changes it: sign, digits and decimal point, without
// grouping, currency or brackets, and without trailing decimal zeros ("2.30"
// and "2.3" are one figure).
std::string plain(Decimal value) {
  std::string text = to_string(value);
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

// One character apart: one substituted, added or dropped.
bool one_apart(std::string_view a, std::string_view b) {
  if (a.size() == b.size())
    return std::ranges::count_if(std::views::iota(std::size_t{0}, a.size()),
                                 [&](std::size_t i) { return a[i] != b[i]; }) == 1;
  const std::string_view longer = a.size() > b.size() ? a : b, shorter = a.size() > b.size() ? b : a;
  if (longer.size() != shorter.size() + 1) return false;
  std::size_t i = 0;
  while (i < shorter.size() && shorter[i] == longer[i]) ++i;
  return shorter.substr(i) == longer.substr(i + 1);
}

std::string without_point(std::string text) {
  std::erase(text, '.');
  return text;
}

// Whether recognition could have made `as_read` of `would_tie`: one character
// read otherwise, or the decimal point lost, added or moved (faint and small,
// it is the mark recognition misses most), with at most one character besides.
bool one_misreading_apart(Decimal as_read, Decimal would_tie) {
  const std::string a = plain(as_read), b = plain(would_tie);
  if (a == b) return false;
  if (one_apart(a, b)) return true;
  const std::string digits_a = without_point(a), digits_b = without_point(b);
  return digits_a == digits_b || one_apart(digits_a, digits_b);
}

// Checks whose figures all count positively towards their total.
bool adds_its_terms(CheckKind kind) { return kind == CheckKind::sum || kind == CheckKind::total_of_subtotals; }

const Cell* cell_at(const Table& table, int row, int column) {
  if (row < 0 || column < 0 || static_cast<std::size_t>(row) >= table.rows.size()) return nullptr;
  const auto& cells = table.rows[static_cast<std::size_t>(row)].cells;
  return static_cast<std::size_t>(column) < cells.size() ? &cells[static_cast<std::size_t>(column)] : nullptr;
}

// The cells whose figures the check combined, as far as the mark says: its
// total's column in each of its rows, or its row's other figures.
std::vector<CellPosition> term_cells(const Mark& mark, const Table& table) {
  std::vector<CellPosition> cells;
  if (adds_across_its_row(mark)) {
    const Cell* first = cell_at(table, mark.row, 0);
    const int columns = first ? static_cast<int>(table.rows[static_cast<std::size_t>(mark.row)].cells.size()) : 0;
    for (int c = 0; c < columns; ++c)
      if (c != mark.column) cells.push_back({mark.row, c});
    return cells;
  }
  if (mark.kind == CheckKind::cross_page) return cells;  // its figures lie in other tables
  for (const int row : mark.terms) cells.push_back({row, mark.column});
  return cells;
}

// The figure that would tie, written as the cell prints its figures but with
// every decimal it needs: "313" would tie as "3.3", not as "3".
std::string written_as(Decimal would_tie, const Amount& as_read) {
  AmountStyle style = style_of(as_read);
  const std::string text = plain(would_tie);
  if (const auto point = text.find('.'); point != std::string::npos)
    style.decimals = std::max(style.decimals, static_cast<int>(text.size() - point - 1));
  return format_decimal(would_tie, style);
}

// Cells named for one difference at most: a difference of ten is explained
// by every figure with a tens digit, and a long list points nowhere, so
// beyond this none is named.
constexpr std::size_t kMostNamedCells = 3;

void name_for(Mark& mark, const Table& table) {
  const auto figures = figures_of(mark);
  if (!figures) return;
  const Amount& printed = figures->printed;
  const Decimal difference = figures->difference;
  auto consider = [&mark](CellPosition at, const Amount& as_read, const std::string& text, Decimal would_tie) {
    if (!one_misreading_apart(as_read.value, would_tie)) return;
    if (std::ranges::find(mark.misread, at, &PossibleMisreading::at) != mark.misread.end()) return;
    mark.misread.push_back({at, text, written_as(would_tie, as_read)});
  };
  consider({mark.row, mark.column}, printed, mark.printed, figures->computed.value);
  const auto negated = checked_negate(difference);
  for (const CellPosition at : term_cells(mark, table)) {
    const Cell* cell = cell_at(table, at.row, at.column);
    if (!cell || cell->covered) continue;
    const auto term = parse_amount(cell->text, printed.mark);
    if (!term || term->percent) continue;
    // A figure larger by the difference ties a sum; one a check subtracts
    // ties when smaller by it.
    if (const auto up = checked_add(term->value, difference)) consider(at, *term, cell->text, *up);
    if (adds_its_terms(mark.kind) || !negated) continue;
    if (const auto down = checked_add(term->value, *negated)) consider(at, *term, cell->text, *down);
  }
  if (mark.misread.size() > kMostNamedCells) mark.misread.clear();
}

}  // namespace

void name_possible_misreadings(const std::vector<Table>& tables, const std::vector<int>& recognised_pages,
                               std::vector<TableCheck>& checks) {
  for (std::size_t i = 0; i < tables.size() && i < checks.size(); ++i) {
    if (std::ranges::find(recognised_pages, tables[i].page) == recognised_pages.end()) continue;
    TableCheck& check = checks[i];
    for (Mark& mark : check.marks) {
      if (mark.verdict != Verdict::mismatch) continue;
      name_for(mark, tables[i]);
      if (mark.misread.empty()) continue;
      if (const auto paired = mismatch_of(check, mark); paired != check.mismatches.end())
        paired->misread = mark.misread;
    }
  }
}

}  // namespace pallix::engine
