// Signs come from the summary itself. Where any line between the balances is
// printed signed ("-$4,000.00", "2,934.00 CR"), every figure is taken as
// printed: the issuer signs what reduces the balance. Otherwise each line's
// label must say which way it moves the balance; one line that does not leaves
// the column unchecked. Lines indented under another are its breakdown, not
// further movements; a running balance column is not a list of movements.
#include "checks/roll_forward.h"

#include <algorithm>
#include <optional>

#include "checks/account_columns.h"
#include "checks/balance_label.h"
#include "checks/balance_sign.h"
#include "checks/finding.h"
#include "checks/label_text.h"
#include "checks/movement_direction.h"

namespace pallix::engine {
namespace {

struct Block {
  size_t opening = 0, closing = 0;
  std::vector<size_t> movements;
};

bool usable(const std::optional<Amount>& a) { return a && !a->percent; }

// "△0", "(0)": a figure too small to print, so the printed ones are rounded
// even where the document does not say so.
bool rounded_to_nothing(const std::optional<Amount>& a) { return a && a->negative && a->value == Decimal{}; }

// Left edge of the row's label cell, to tell a breakdown line set in from its parent.
std::optional<double> label_left_edge(const Table& table, size_t row, const std::string& label) {
  for (const auto& cell : table.rows[row].cells)
    if (!cell.text.empty() && cell.text == label && !cell.box.empty()) return cell.box.x0;
  return std::nullopt;
}

bool is_total_accepted(const TableCheck& check, size_t row) {
  return std::ranges::find(check.total_rows, static_cast<int>(row)) != check.total_rows.end();
}

// The lines from an opening balance to the next balance in column `c`; nothing
// when the structure between them is unclear.
std::optional<Block> block_from(size_t opening, size_t c, const Table& table, const std::vector<RowRole>& roles,
                                const TableCheck& check) {
  Block block{opening, 0, {}};
  const auto edge = label_left_edge(table, opening, roles[opening].label);
  bool details_above = false;
  for (size_t r = opening + 1; r < roles.size(); ++r) {
    const RowRole& role = roles[r];
    if (role.kind == RowKind::header) return std::nullopt;
    if (role.kind != RowKind::detail && role.kind != RowKind::total) continue;
    if (!usable(role.amounts[c])) continue;
    if (role.balance == BalanceSide::closing || role.balance == BalanceSide::dated) {
      block.closing = r;
      return block.movements.empty() ? std::nullopt : std::optional(block);
    }
    if (role.balance == BalanceSide::opening) return std::nullopt;
    const auto left = label_left_edge(table, r, role.label);
    if (edge && left && *left > *edge + 3.0) continue;  // a breakdown of the line above
    if (role.kind == RowKind::total) {
      if (is_total_accepted(check, r)) continue;  // its rows are counted already
      if (details_above) return std::nullopt;     // does it add the lines above or move the balance itself?
    } else {
      details_above = true;
    }
    block.movements.push_back(r);
  }
  return std::nullopt;
}

std::optional<Decimal> signed_value(const Amount& a, Direction d) {
  if (a.value == Decimal{}) return a.value;
  const auto magnitude = checked_abs(a.value);
  if (!magnitude || d == Direction::unknown) return std::nullopt;
  return d == Direction::increases ? magnitude : checked_negate(*magnitude);
}

struct Computed {
  Decimal value;
  bool bank_marks = false;
  std::vector<size_t> movements;  // the lines counted, breakdowns left out
};

Direction direction_of(const RowRole& role, AccountSide side) {
  return movement_direction(normalise_label(role.label), side);
}

// Lines right under a signed line that say nothing of their own direction and
// add up exactly to it ("Appel de fonds", then "ADF n°11" with the same figure)
// are its breakdown. Gives the index after them, or `i + 1` when there is none.
size_t breakdown_end(const Block& block, size_t i, size_t c, const std::vector<RowRole>& roles, AccountSide side) {
  const Decimal parent = roles[block.movements[i]].amounts[c]->value;
  Decimal sum;
  for (size_t j = i + 1; j < block.movements.size(); ++j) {
    const RowRole& role = roles[block.movements[j]];
    if (direction_of(role, side) != Direction::unknown) break;
    const auto next = checked_add(sum, role.amounts[c]->value);
    if (!next) break;
    sum = *next;
    if (sum == parent && !(parent == Decimal{})) return j + 1;
  }
  return i + 1;
}

std::optional<Computed> roll(const Block& block, size_t c, const std::vector<RowRole>& roles, const Table& table) {
  bool signed_lines = false, card = names_card_spending(normalise_label(table.title));
  for (size_t r : block.movements) {
    const Amount& a = *roles[r].amounts[c];
    signed_lines = signed_lines || a.negative || marked_credit_debit(a);
    card = card || names_card_spending(normalise_label(roles[r].label));
  }
  Computed out;
  out.bank_marks = !signed_lines && !card;
  out.value = balance_value(*roles[block.opening].amounts[c], out.bank_marks);
  const AccountSide side = card ? AccountSide::card : AccountSide::bank;
  for (size_t i = 0; i < block.movements.size();) {
    const size_t r = block.movements[i];
    const Amount& a = *roles[r].amounts[c];
    const auto value = signed_lines ? std::optional(a.value) : signed_value(a, direction_of(roles[r], side));
    if (!value) return std::nullopt;
    const auto sum = checked_add(out.value, *value);
    if (!sum) return std::nullopt;
    out.value = *sum;
    out.movements.push_back(r);
    i = signed_lines ? i + 1 : breakdown_end(block, i, c, roles, side);
  }
  return out;
}

// A summary printed across one line: "Opening balance | Earned | Redeemed |
// Closing balance" over the figures. The heads between the two balances must
// each say which way they move it.
void roll_across(TableCheck& check, const Table& table, const std::vector<RowRole>& roles,
                 const std::vector<ColumnInfo>& columns, RoundingPolicy policy) {
  std::optional<size_t> opening, closing;
  for (size_t c = 0; c < columns.size(); ++c) {
    const BalanceSide side = read_balance_label(columns[c].header);
    if (side == BalanceSide::opening && !opening) opening = c;
    else if (side == BalanceSide::closing && opening && !closing) closing = c;
  }
  if (!opening || !closing || *closing < *opening + 2) return;
  bool card = names_card_spending(normalise_label(table.title));
  for (size_t c = *opening + 1; c < *closing; ++c)
    card = card || names_card_spending(normalise_label(columns[c].header));
  const AccountSide side = card ? AccountSide::card : AccountSide::bank;
  for (size_t r = 0; r < roles.size(); ++r) {
    const RowRole& role = roles[r];
    if (role.kind != RowKind::detail || !usable(role.amounts[*opening]) || !usable(role.amounts[*closing])) continue;
    bool signed_lines = false;
    for (size_t c = *opening + 1; c < *closing; ++c)
      if (role.amounts[c])
        signed_lines = signed_lines || role.amounts[c]->negative || marked_credit_debit(*role.amounts[c]);
    std::optional<Decimal> value = role.amounts[*opening]->value;
    int figures = 1;
    RoundingPolicy here = policy;
    for (size_t c = *opening + 1; c < *closing && value; ++c) {
      const auto& a = role.amounts[c];
      here.declared = here.declared || rounded_to_nothing(a);
      if (!a || a->dash) continue;
      ++figures;
      if (!columns[c].amounts || a->percent) return;
      const auto moved = signed_lines ? std::optional(a->value)
                                      : signed_value(*a, movement_direction(normalise_label(columns[c].header), side));
      if (!moved) return;
      value = checked_add(*value, *moved);
    }
    if (!value) continue;
    const Amount& printed = *role.amounts[*closing];
    const auto comparison = compare_sum(printed, *value, figures, here);
    if (!comparison) continue;
    Finding finding{
        .kind = CheckKind::roll_forward, .row = r, .column = *closing, .terms = {r}, .comparison = *comparison};
    record_finding(check, table, printed, role.label, columns[*closing].header, finding);
  }
}

}  // namespace

void check_roll_forward(TableCheck& check, const Table& table, const std::vector<RowRole>& roles,
                        const std::vector<ColumnInfo>& columns, RoundingPolicy policy) {
  roll_across(check, table, roles, columns, policy);
  const AccountColumns account = read_account_columns(table, roles, columns);
  for (size_t c = 0; c < columns.size(); ++c) {
    if (!columns[c].amounts || columns[c].rate) continue;
    // A running balance is a column of balances, not of movements.
    const bool running = std::ranges::any_of(check.marks, [&](const Mark& m) {
      return m.kind == CheckKind::running_balance && m.column == static_cast<int>(c);
    });
    if (running || (account.from_heads && account.balance == c && account.has_movements())) continue;
    for (size_t r = 0; r < roles.size(); ++r) {
      const RowRole& role = roles[r];
      if (role.kind != RowKind::detail || !usable(role.amounts[c])) continue;
      if (role.balance != BalanceSide::opening && role.balance != BalanceSide::dated) continue;
      const auto block = block_from(r, c, table, roles, check);
      if (!block) continue;
      const auto computed = roll(*block, c, roles, table);
      if (!computed) continue;
      const Amount& printed = *roles[block->closing].amounts[c];
      Amount compared = printed;
      compared.value = balance_value(printed, computed->bank_marks);
      std::vector<size_t> terms{block->opening};
      terms.insert(terms.end(), computed->movements.begin(), computed->movements.end());
      RoundingPolicy here = policy;
      for (size_t term : terms) here.declared = here.declared || rounded_to_nothing(roles[term].amounts[c]);
      const auto comparison = compare_sum(compared, computed->value, static_cast<int>(terms.size()), here);
      if (!comparison) continue;
      Finding finding{.kind = CheckKind::roll_forward,
                      .row = block->closing,
                      .column = c,
                      .terms = terms,
                      .comparison = *comparison};
      const std::string header = column_name(columns, c);
      record_finding(check, table, compared, roles[block->closing].label, header, finding);
      r = block->closing - 1;  // a dated closing balance opens the next period
    }
  }
}

}  // namespace pallix::engine
