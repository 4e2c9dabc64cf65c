#include "batch/statement_balances.h"

#include <algorithm>

#include "checks/account_lines.h"
#include "checks/balance_label.h"
#include "checks/table_reading.h"

namespace pallix::engine {
namespace {

// One figure for the side, or nothing when the lines disagree.
std::optional<PrintedBalance> agreed(const std::vector<PrintedBalance>& found) {
  if (found.empty()) return std::nullopt;
  for (const PrintedBalance& b : found)
    if (b.value != found.front().value) return std::nullopt;
  return found.front();
}

// A row one of whose cells names the side: the label of a statement's balance
// row often stands after its date, where a row's label is not looked for.
bool names_side(const Row& row, BalanceSide side) {
  return std::any_of(row.cells.begin(), row.cells.end(),
                     [side](const Cell& cell) { return read_balance_label(cell.text) == side; });
}

std::vector<PrintedBalance> table_lines(const std::vector<Table>& tables, const std::vector<TableReading>& readings,
                                        BalanceSide side) {
  std::vector<PrintedBalance> found;
  for (std::size_t t = 0; t < tables.size(); ++t) {
    const auto& roles = readings[t].roles;
    for (std::size_t r = 0; r < roles.size() && r < tables[t].rows.size(); ++r) {
      const Row& row = tables[t].rows[r];
      if (roles[r].kind == RowKind::header || !names_side(row, side)) continue;
      const auto only = the_only_figure(roles[r]);
      if (only && *only < row.cells.size()) found.push_back({row.cells[*only].text, roles[r].amounts[*only]->value});
    }
  }
  return found;
}

// "Closing balance  1,234.56" as one line of text: the label, then the figure last.
std::vector<PrintedBalance> text_lines(const std::vector<TextLine>& text, BalanceSide side) {
  std::vector<PrintedBalance> found;
  for (const TextLine& line : text) {
    const auto space = line.text.find_last_of(' ');
    if (space == std::string::npos) continue;
    const std::string figure = line.text.substr(space + 1);
    const auto amount = parse_amount(figure);
    if (amount && !amount->percent && !amount->dash && read_balance_label(line.text.substr(0, space)) == side)
      found.push_back({figure, amount->value});
  }
  return found;
}

std::optional<PrintedBalance> read_side(const std::vector<Table>& tables, const std::vector<TableReading>& readings,
                                        const std::vector<TextLine>& text, BalanceSide side) {
  const auto in_tables = table_lines(tables, readings, side);
  return agreed(in_tables.empty() ? text_lines(text, side) : in_tables);
}

}  // namespace

StatementBalances read_statement_balances(const std::vector<Table>& tables, const std::vector<TextLine>& text) {
  std::vector<TableReading> readings;
  readings.reserve(tables.size());
  for (const Table& t : tables) readings.push_back(read_table(t));
  return {read_side(tables, readings, text, BalanceSide::opening),
          read_side(tables, readings, text, BalanceSide::closing)};
}

}  // namespace pallix::engine
