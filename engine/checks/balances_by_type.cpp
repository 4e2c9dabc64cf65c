// The split is a column headed by the word for a balance alone, whose every
// figure stands on a line naming a kind of card spending; a head that says
// more ("Balance subject to interest rate", "Average daily balance") is some
// other measure of the balance, and a total row under the split is the
// table's own sum to check, not this one.
#include "checks/balances_by_type.h"

#include <optional>

#include "checks/account_lines.h"
#include "checks/finding.h"
#include "checks/label_text.h"
#include "checks/movement_direction.h"
#include "checks/phrase_match.h"

namespace pallix::engine {
namespace {

constexpr std::u32string_view kBalanceHeads[] = {U"balance", U"saldo", U"solde", U"balans"};
constexpr std::u32string_view kOtherTypes[] = {U"balance transfer", U"balance transfers", U"saldoübertrag"};

bool balance_head(const std::string& header) {
  std::u32string head = normalise_label(header);
  for (auto word : kBalanceHeads)
    if (head == word) return true;
  return false;
}

bool names_balance_type(const std::string& label) {
  const std::u32string text = normalise_label(label);
  return names_card_spending(text) || contains_any(text, kOtherTypes);
}

struct Split {
  size_t table = 0;
  std::vector<size_t> rows;
  Decimal sum;
};

std::optional<Split> split_in(const TableReading& reading, size_t t) {
  std::optional<Split> found;
  for (size_t c = 0; c < reading.columns.size(); ++c) {
    if (!reading.columns[c].amounts || !balance_head(reading.columns[c].header)) continue;
    Split split{t, {}, {}};
    for (size_t r = 0; r < reading.roles.size(); ++r) {
      const RowRole& role = reading.roles[r];
      const auto& a = c < role.amounts.size() ? role.amounts[c] : std::nullopt;
      if (role.kind == RowKind::header || !a) continue;
      if (role.kind != RowKind::detail || a->dash || a->percent || !names_balance_type(role.label)) return std::nullopt;
      const auto sum = checked_add(split.sum, a->value);
      if (!sum) return std::nullopt;
      split.sum = *sum;
      split.rows.push_back(r);
    }
    if (split.rows.size() < 2 || found) return std::nullopt;
    found = std::move(split);
  }
  return found;
}

}  // namespace

void check_balances_by_type(const std::vector<Table>& tables, std::vector<TableCheck>& checks) {
  std::vector<TableReading> readings;
  for (const Table& table : tables) readings.push_back(read_table(table));
  std::optional<Split> split;
  for (size_t t = 0; t < readings.size(); ++t) {
    auto here = split_in(readings[t], t);
    if (!here) continue;
    if (split) return;  // two splits: which one makes the balance is not settled
    split = std::move(here);
  }
  if (!split) return;
  for (const AccountLine& closing : the_closing_balance(readings)) {
    if (closing.table == split->table) continue;  // the table's own rows are its own checks' matter
    const Table& table = tables[closing.table];
    const Finding finding{
        .kind = table.page != tables[split->table].page ? CheckKind::cross_page : CheckKind::sum,
        .row = closing.row,
        .column = closing.column,
        .terms = split->rows,
        .comparison = {closing.amount.value == split->sum ? SumOutcome::tie : SumOutcome::mismatch, split->sum}};
    const TableReading& reading = readings[closing.table];
    record_finding(checks[closing.table], table, closing.amount, reading.roles[closing.row].label,
                   column_name(reading.columns, closing.column), finding);
    settle_verdict(checks[closing.table]);
  }
}

}  // namespace pallix::engine
