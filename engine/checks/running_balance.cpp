// Which way a movement counts is decided once per table: a bank account's
// balance is what the holder has (credits add), a card or loan account's is
// what is owed (debits add); a signed amount column may be printed either way.
// The convention chosen is the one under which the chain holds; a table where
// it holds under none is not a running-balance table and stays unchecked.
#include "checks/running_balance.h"

#include <optional>

#include "checks/account_columns.h"
#include "checks/account_movement.h"
#include "checks/account_roll_forward.h"
#include "checks/balance_sign.h"
#include "checks/finding.h"

namespace pallix::engine {
namespace {

// One balance compared with the one before it and the movements since.
struct Step {
  size_t row = 0;
  std::vector<size_t> terms;  // the previous balance's row, then the rows moving it
  Decimal computed;
  bool holds = false;
  bool moved = false;  // the balance changed: an unchanged one ties on any reading
};

bool marked_credit_debit(const std::optional<Amount>& a) { return a && marked_credit_debit(*a); }

bool bank_marks_on_balances(const std::vector<RowRole>& roles, const AccountColumns& cols) {
  bool on_balances = false;
  for (const auto& role : roles) {
    if (role.amounts.empty()) continue;
    on_balances = on_balances || marked_credit_debit(role.amounts[*cols.balance]);
    for (auto c : {cols.debit, cols.credit, cols.signed_amount, cols.shared})
      if (c && marked_credit_debit(role.amounts[*c])) return false;
  }
  return on_balances;
}

// Walks the balance column; nothing when arithmetic overflows.
std::optional<std::vector<Step>> walk(const Table& table, const std::vector<RowRole>& roles, const AccountColumns& cols,
                                      int sign, bool bank_marks) {
  std::vector<Step> steps;
  std::optional<size_t> previous;
  Decimal moved;
  std::vector<size_t> moving;
  for (size_t r = cols.first_row; r < roles.size(); ++r) {
    const RowRole& role = roles[r];
    if (role.kind != RowKind::detail && role.kind != RowKind::total) continue;
    // A total's figures are neither movements nor a balance the next line
    // starts from (its balance cell may add up the column); a labelled balance
    // ("Carried forward") only anchors the chain.
    if (role.kind == RowKind::total && role.balance == BalanceSide::none) continue;
    const bool anchor_only = role.balance != BalanceSide::none;
    if (!anchor_only) {
      if (const auto m = account_movement(table, r, role, cols, sign)) {
        const auto sum = checked_add(moved, *m);
        if (!sum) return std::nullopt;
        moved = *sum;
        moving.push_back(r);
      }
    }
    const auto& printed = role.amounts[*cols.balance];
    if (!printed || printed->dash || printed->percent) continue;
    if (previous && !moving.empty() && !anchor_only) {
      const auto& before = *roles[*previous].amounts[*cols.balance];
      const auto computed = checked_add(balance_value(before, bank_marks), moved);
      if (!computed) return std::nullopt;
      Step step{r, {*previous}, *computed, *computed == balance_value(*printed, bank_marks), !(moved == Decimal{})};
      step.terms.insert(step.terms.end(), moving.begin(), moving.end());
      steps.push_back(std::move(step));
    }
    previous = r;
    moved = Decimal{};
    moving.clear();
  }
  return steps;
}

int count_holding(const std::vector<Step>& steps) {
  int n = 0;
  for (const auto& s : steps) n += s.holds && s.moved;
  return n;
}

// The chain holds almost everywhere: a break or two is a finding, many breaks
// mean the columns were not read as a running balance. One misprinted balance
// breaks two steps in a row; that counts as one break.
bool holds_elsewhere(const std::vector<Step>& steps) {
  int breaks = 0;
  for (size_t i = 0; i < steps.size(); ++i) breaks += !steps[i].holds && (i == 0 || steps[i - 1].holds);
  const int holding = count_holding(steps);
  return holding >= 2 && 2 * breaks <= holding;
}

struct Chain {
  std::vector<Step> steps;
  int sign = 0;
  bool bank_marks = false;
};

std::optional<Chain> choose_chain(const Table& table, const std::vector<RowRole>& roles, const AccountColumns& cols) {
  if (!cols.balance || !cols.has_movements()) return std::nullopt;
  const bool bank_marks = bank_marks_on_balances(roles, cols);
  std::optional<Chain> chosen;
  for (int sign : {1, -1}) {
    auto steps = walk(table, roles, cols, sign, bank_marks);
    if (!steps || !holds_elsewhere(*steps)) continue;
    if (!chosen || count_holding(*steps) > count_holding(chosen->steps))
      chosen = Chain{std::move(*steps), sign, bank_marks};
  }
  return chosen;
}

}  // namespace

std::optional<RunningBalanceReading> read_running_balance(const Table& table, const std::vector<RowRole>& roles,
                                                          const std::vector<ColumnInfo>& columns) {
  const AccountColumns cols = read_account_columns(table, roles, columns);
  const auto chain = choose_chain(table, roles, cols);
  if (!chain) return std::nullopt;
  return RunningBalanceReading{cols, chain->sign, chain->bank_marks};
}

void check_running_balance(TableCheck& check, const Table& table, const std::vector<RowRole>& roles,
                           const std::vector<ColumnInfo>& columns) {
  const AccountColumns cols = read_account_columns(table, roles, columns);
  auto chain = choose_chain(table, roles, cols);
  if (!chain) return;
  const std::optional<std::vector<Step>> chosen = std::move(chain->steps);
  const int chosen_sign = chain->sign;
  const bool bank_marks = chain->bank_marks;
  const std::string& header = columns[*cols.balance].header;
  bool after_break = false;
  for (const Step& step : *chosen) {
    // A balance right after a broken one rests on a disputed figure: only the first break is reported.
    if (after_break && !step.holds) {
      after_break = false;
      continue;
    }
    after_break = !step.holds;
    const Amount& printed = *roles[step.row].amounts[*cols.balance];
    Finding finding{.kind = CheckKind::running_balance,
                    .row = step.row,
                    .column = *cols.balance,
                    .terms = step.terms,
                    .comparison = {step.holds ? SumOutcome::tie : SumOutcome::mismatch, step.computed}};
    Amount compared = printed;
    compared.value = balance_value(printed, bank_marks);
    record_finding(check, table, compared, roles[step.row].label, header, finding);
  }
  check_account_roll_forward(check, table, roles, columns, cols, chosen_sign, bank_marks);
}

}  // namespace pallix::engine
