// The closing balance is worth checking on its own even where every running
// balance ties: it is the figure a reader carries to the next statement, and a
// closing line printed apart from the transactions is not one of the chain's
// steps. The lines are summed from the opening balance rather than taken from
// the last running balance, so a misprinted movement shows here too.
#include "checks/account_roll_forward.h"

#include <optional>

#include "checks/account_movement.h"
#include "checks/balance_sign.h"
#include "checks/finding.h"

namespace pallix::engine {
namespace {

const Amount* balance_figure(const RowRole& role, size_t column) {
  const auto& a = role.amounts[column];
  return a && !a->dash && !a->percent ? &*a : nullptr;
}

}  // namespace

void check_account_roll_forward(TableCheck& check, const Table& table, const std::vector<RowRole>& roles,
                                const std::vector<ColumnInfo>& columns, const AccountColumns& cols, int sign,
                                bool bank_marks) {
  const size_t b = *cols.balance;
  std::optional<size_t> start;
  Decimal value;
  std::vector<size_t> moving;
  for (size_t r = cols.first_row; r < roles.size(); ++r) {
    const RowRole& role = roles[r];
    if (role.kind != RowKind::detail && role.kind != RowKind::total) continue;
    if (role.kind == RowKind::total && role.balance == BalanceSide::none) continue;  // adds the lines, moves nothing
    const Amount* printed = balance_figure(role, b);
    if (role.balance == BalanceSide::opening || (role.balance == BalanceSide::dated && !start)) {
      if (printed) start = r, value = balance_value(*printed, bank_marks), moving.clear();
      continue;
    }
    if (role.balance == BalanceSide::closing || role.balance == BalanceSide::dated) {
      if (!printed || !start || moving.empty()) continue;
      std::vector<size_t> terms{*start};
      terms.insert(terms.end(), moving.begin(), moving.end());
      Amount compared = *printed;
      compared.value = balance_value(*printed, bank_marks);
      const bool holds = compared.value == value;
      Finding finding{.kind = CheckKind::roll_forward,
                      .row = r,
                      .column = b,
                      .terms = terms,
                      .comparison = {holds ? SumOutcome::tie : SumOutcome::mismatch, value}};
      record_finding(check, table, compared, role.label, column_name(columns, b), finding);
      start = r, value = compared.value, moving.clear();  // the next period starts from it
      continue;
    }
    const auto m = account_movement(table, r, role, cols, sign);
    if (m) {
      const auto sum = checked_add(value, *m);
      if (!sum) return;
      value = *sum;
      moving.push_back(r);
    }
    // With no labelled opening balance, the first balance printed opens the period.
    if (!start && printed) start = r, value = balance_value(*printed, bank_marks), moving.clear();
  }
}

}  // namespace pallix::engine
